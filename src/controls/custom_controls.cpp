#include "controls/custom_controls.h"

#include <algorithm>
#include <cstdint>

namespace mw {

Color ColorProperty(const CControl &c, std::string_view name, Color fallback) {
  if (!c.GetProperty(name)) return fallback;
  return Color{static_cast<std::uint32_t>(c.IntProperty(name)) & 0xFFFFFFu};
}

SpinButtonModel SpinButtonModel::From(const CControl &c) {
  SpinButtonModel m;
  // A delay of 0 or less would repeat as fast as the event loop runs.
  m.delay = std::clamp(c.IntProperty("Delay", kDefaultDelay), 10, 10000);
  m.orientation = c.IntProperty("SpinOrientation", 0);
  m.foreColor = ColorProperty(c, "ForeColor", m.foreColor);
  m.borderThickness = std::clamp(c.IntProperty("BorderThickness", 1), 0, 8);
  m.bevelThickness = std::clamp(c.IntProperty("TdThickness", 1), 0, 8);
  return m;
}

PanelModel PanelModel::From(const CControl &c) {
  PanelModel m;
  m.floodPercent = std::clamp(c.IntProperty("FloodPercent", 0), 0, 100);
  m.floodColor = ColorProperty(c, "FloodColor", m.floodColor);
  int type = c.IntProperty("FloodType", static_cast<int>(FloodType::kLeftToRight));
  m.floodType = type >= 0 && type <= 5 ? static_cast<FloodType>(type) : FloodType::kNone;
  m.showPercent = c.IntProperty("FloodShowPct", 1) != 0;
  m.bevelWidth = std::clamp(c.IntProperty("BevelWidth", 1), 0, 16);
  m.borderWidth = std::clamp(c.IntProperty("BorderWidth", 0), 0, 16);
  m.outline = c.IntProperty("Outline", 0) != 0;
  m.foreColor = ColorProperty(c, "ForeColor", m.foreColor);
  m.caption = c.GetProperty("Caption") ? c.TextProperty("Caption") : c.text;
  return m;
}

Rect PanelModel::FloodRect(const Rect &in) const {
  if (floodType == FloodType::kNone || floodPercent <= 0 || in.IsEmpty()) return {};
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
      int x = in.left + (in.Width() - d) / 2, y = in.top + (in.Height() - d) / 2;
      return Rect::FromSize(x, y, d, d);
    }
    case FloodType::kNone:
      break;
  }
  return {};
}

std::string PanelModel::PercentText() const {
  if (!showPercent || floodType == FloodType::kNone) return {};
  return std::to_string(floodPercent) + "%";
}

Command3DModel Command3DModel::From(const CControl &c) {
  Command3DModel m;
  m.caption = c.GetProperty("Caption") ? c.TextProperty("Caption") : c.text;
  m.picture = c.TextProperty("Picture");
  m.bevelWidth = std::clamp(c.IntProperty("BevelWidth", 2), 0, 8);
  m.foreColor = ColorProperty(c, "ForeColor", m.foreColor);
  return m;
}

}  // namespace mw
