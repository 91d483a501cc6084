/*
 * Derives size classes, the panel's row limit and a settings key from screen measurements the
 * caller passes in.
 */
#include "settings/screen.h"

#include <cstdint>

#include "settings/number_format.h"

namespace mw {

bool IsMonochromeScreen(const ScreenMetrics &screen) {
  return screen.colorPlanes == 1 && screen.bitsPerPixel == 1;
}

bool ScreenBelow480(const ScreenMetrics &screen) {
  return screen.height < 480;
}

bool ScreenIs480(const ScreenMetrics &screen) {
  return screen.height == 480;
}

bool ScreenAtLeast600(const ScreenMetrics &screen) {
  return screen.height >= 600;
}

bool ScreenAbove600(const ScreenMetrics &screen) {
  return screen.height > 600;
}

int SystemFontHeight(const ScreenMetrics &screen) {
  return screen.systemFontHeight;
}

// Larger fonts leave room for fewer rows: at height 600 a font height of 16 gives 15, 20 gives 11
// and 21 gives 8. Below 460 and above 600 the font does not matter.
int MaxDisplayableNutrients(const ScreenMetrics &screen) {
  const int h = screen.height;
  const int f = SystemFontHeight(screen);
  if (h < 460) return 5;
  if (h <= 480) return f <= 16 ? 10 : 8;
  if (h > 600 || f <= 16) return 15;
  return f <= 20 ? 11 : 8;
}

// The width is not in the key, so screens of equal height and font height share one selection.
std::string ScreenModeKey(const ScreenMetrics &screen) {
  return FormatInt(static_cast<std::int16_t>(screen.height)) + "x" +
         FormatInt(static_cast<std::int16_t>(SystemFontHeight(screen)));
}

}  // namespace mw
