/*
 * Turns the loosely typed properties of three controls into plain structs for drawing. Each From
 * reads the control afresh, puts a default where a property is missing and forces sizes and
 * percentages into a fixed range. The panel's flood rectangle and percentage text are then worked
 * out from those limited fields, not from the control.
 */
#include "controls/custom_controls.h"
#include "controls/control_properties.h"

#include <algorithm>
#include <cstdint>

namespace mw {

// Tests for presence first, so a stored 0 gives black and not the fallback. The cast to unsigned
// comes before the mask, which turns -1 into 0xFFFFFF.
Color ColorProperty(const CControl &c, std::string_view name, Color fallback) {
  if (!c.GetProperty(name)) return fallback;
  return Color{static_cast<std::uint32_t>(c.IntProperty(name)) & 0xFFFFFFu};
}

SpinButtonModel SpinButtonModel::From(const CControl &c) {
  SpinButtonModel m;
  // A delay of 0 or less would repeat as fast as the event loop runs.
  m.delay = std::clamp(c.IntProperty(prop::kDelay, kDefaultDelay), 10, 10000);
  m.orientation = c.IntProperty(prop::kSpinOrientation, 0);
  m.foreColor = ColorProperty(c, prop::kForeColor, m.foreColor);
  m.borderThickness = std::clamp(c.IntProperty(prop::kBorderThickness, 1), 0, 8);
  m.bevelThickness = std::clamp(c.IntProperty(prop::kTdThickness, 1), 0, 8);
  return m;
}

PanelModel PanelModel::From(const CControl &c) {
  PanelModel m;
  m.floodPercent = std::clamp(c.IntProperty(prop::kFloodPercent, 0), 0, 100);
  m.floodColor = ColorProperty(c, prop::kFloodColor, m.floodColor);
  int type = c.IntProperty(prop::kFloodType, static_cast<int>(FloodType::kLeftToRight));
  // Checked rather than clamped: a type of 9 means no flood, where clamping would turn it into a
  // circle.
  m.floodType = type >= 0 && type <= 5 ? static_cast<FloodType>(type) : FloodType::kNone;
  m.showPercent = c.IntProperty(prop::kFloodShowPct, 1) != 0;
  m.bevelWidth = std::clamp(c.IntProperty(prop::kBevelWidth, 1), 0, 16);
  m.borderWidth = std::clamp(c.IntProperty(prop::kBorderWidth, 0), 0, 16);
  m.outline = c.IntProperty(prop::kOutline, 0) != 0;
  m.foreColor = ColorProperty(c, prop::kForeColor, m.foreColor);
  // Presence decides, not content, so an empty "Caption" still wins over the control's text.
  m.caption = c.GetProperty(prop::kCaption) ? c.TextProperty(prop::kCaption) : c.text;
  return m;
}

Rect PanelModel::FloodRect(const Rect &in) const {
  if (floodType == FloodType::kNone || floodPercent <= 0 || in.IsEmpty()) return {};
  // Multiplying before dividing keeps the fraction until the end: 33 percent of 50 is 1650 / 100 =
  // 16, while 33 / 100 first would give 0.
  int w = in.Width() * floodPercent / 100, h = in.Height() * floodPercent / 100;
  switch (floodType) {
    case FloodType::kLeftToRight:
      return {in.left, in.top, in.left + w, in.bottom};
    case FloodType::kRightToLeft:
      return {in.right - w, in.top, in.right, in.bottom};
    case FloodType::kTopToBottom:
      return {in.left, in.top, in.right, in.top + h};
    case FloodType::kBottomToTop:
      return {in.left, in.bottom - h, in.right, in.bottom};
    case FloodType::kCircle: {
      // The full circle just fits the shorter side of the panel.
      int d = std::min(in.Width(), in.Height()) * floodPercent / 100;
      // In a panel of 100 by 40 at 50 percent, d is 20 and the square starts 40 from the left and
      // 10 from the top.
      int x = in.left + (in.Width() - d) / 2, y = in.top + (in.Height() - d) / 2;
      return Rect::FromSize(x, y, d, d);
    }
    case FloodType::kNone:
      break;
  }
  return {};
}

// At 0 percent the text is still "0%", although FloodRect is empty then.
std::string PanelModel::PercentText() const {
  if (!showPercent || floodType == FloodType::kNone) return {};
  return std::to_string(floodPercent) + "%";
}

Command3DModel Command3DModel::From(const CControl &c) {
  Command3DModel m;
  m.caption = c.GetProperty(prop::kCaption) ? c.TextProperty(prop::kCaption) : c.text;
  m.picture = c.TextProperty(prop::kPicture);
  m.bevelWidth = std::clamp(c.IntProperty(prop::kBevelWidth, 2), 0, 8);
  m.foreColor = ColorProperty(c, prop::kForeColor, m.foreColor);
  return m;
}

}  // namespace mw
