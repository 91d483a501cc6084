#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/control.h"
#include "platform/geometry.h"

namespace mw {

// The spin button, the 3-D panel and the 3-D command button keep nothing beyond the last value of
// each property, so their models are read from the control whenever they are drawn.

// Spin button: one "SPINUP" or "SPINDOWN" per press of a half, repeated while held.
struct SpinButtonModel {
  static constexpr int kDefaultDelay = 100;

  int delay = kDefaultDelay;       // milliseconds between repeated events while a half is held
  int orientation = 0;             // as given; the window follows the control's shape
  Color foreColor = RGB(0, 0, 0);  // the arrows
  int borderThickness = 1;
  int bevelThickness = 1;  // "TdThickness"

  static SpinButtonModel From(const CControl &c);
  // The delay before the first repeat: a press is taken as a single step unless it is held.
  int InitialDelay() const { return std::max(250, 3 * delay); }
};

// 3-D panel with a flood bar.
enum class FloodType {
  kNone = 0,
  kLeftToRight = 1,
  kRightToLeft = 2,
  kTopToBottom = 3,
  kBottomToTop = 4,
  kCircle = 5
};

struct PanelModel {
  int floodPercent = 0;  // 0 to 100
  Color floodColor = RGB(0, 0, 255);
  FloodType floodType = FloodType::kLeftToRight;
  bool showPercent = true;
  int bevelWidth = 1;
  int borderWidth = 0;
  bool outline = false;
  Color foreColor = RGB(0, 0, 0);  // the percentage text and the caption
  std::string caption;

  static PanelModel From(const CControl &c);
  // The flooded part of an inner rectangle: a bar from the left, the right, the top or the bottom
  // edge; for a circle the square that bounds it, centred. Empty for no flood or 0 percent.
  Rect FloodRect(const Rect &inner) const;
  // The text shown in the bar, "42%"; empty when the percentage is hidden or there is no flood.
  std::string PercentText() const;
};

// 3-D command button: a push button whose caption comes from its text ("Caption" overrides it).
struct Command3DModel {
  std::string caption;
  std::string picture;  // an image of the program's resources, by name below images/; empty for none
  int bevelWidth = 2;
  Color foreColor = RGB(0, 0, 0);

  static Command3DModel From(const CControl &c);
};

// A colour property: the 24-bit value the controls take, with anything above it ignored.
Color ColorProperty(const CControl &c, std::string_view name, Color fallback);

}  // namespace mw
