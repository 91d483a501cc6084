#pragma once

#include <string>

namespace mw {

// What the program needs to know of the screen; the caller measures it (the Qt layer from the primary
// screen, tests by hand).
struct ScreenMetrics {
  int width = 800;
  int height = 600;
  int colorPlanes = 1;
  int bitsPerPixel = 24;
  int systemFontHeight = 16;  // character height of the default font, -1 when it cannot be measured
};

bool IsMonochromeScreen(const ScreenMetrics &screen);
bool ScreenBelow480(const ScreenMetrics &screen);
bool ScreenIs480(const ScreenMetrics &screen);
bool ScreenAtLeast600(const ScreenMetrics &screen);
bool ScreenAbove600(const ScreenMetrics &screen);
int SystemFontHeight(const ScreenMetrics &screen);

// How many nutrient rows the analysis panel has room for: 5, 8, 10, 11 or 15.
int MaxDisplayableNutrients(const ScreenMetrics &screen);

// The settings key of the displayed nutrients for this screen mode: "600x16", or "600xNA " when the
// font height is unknown.
std::string ScreenModeKey(const ScreenMetrics &screen);

}  // namespace mw
