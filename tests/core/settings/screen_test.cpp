/*
 * Checks how screen measures turn into a nutrient limit, a size class and a settings key. The
 * limit depends on height and font height together, and the key joins those same two numbers.
 */
#include "settings/screen.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

ScreenMetrics Screen(int width, int height, int font) {
  ScreenMetrics s;
  s.width = width;
  s.height = height;
  s.systemFontHeight = font;
  return s;
}

// At 480 lines, a font one pixel taller than 16 lowers the limit from 10 to 8. At 601 lines even a
// 30-pixel font leaves all 15, and a font height of -1 gives the same limit as 16.
TEST(Screen, MaxDisplayableNutrients) {
  struct Case {
    int height, font, expected;
  } cases[] = {
      {350, 16, 5},  {459, 16, 5}, {460, 16, 10}, {480, 16, 10}, {480, 17, 8},  {600, 16, 15},
      {600, 20, 11}, {600, 21, 8}, {601, 30, 15}, {768, 20, 15}, {600, -1, 15}, {480, -1, 10},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MaxDisplayableNutrients(Screen(800, c.height, c.font)), c.expected)
        << c.height << "x" << c.font;
}

TEST(Screen, Classification) {
  const ScreenMetrics vga = Screen(640, 480, 16), svga = Screen(800, 600, 16), xga = Screen(1024, 768, 20);
  EXPECT_TRUE(ScreenIs480(vga));
  EXPECT_FALSE(ScreenBelow480(vga));
  EXPECT_TRUE(ScreenBelow480(Screen(640, 350, 16)));
  EXPECT_TRUE(ScreenAtLeast600(svga));
  EXPECT_FALSE(ScreenAbove600(svga));
  EXPECT_TRUE(ScreenAbove600(xga));
  EXPECT_FALSE(ScreenAtLeast600(vga));

  ScreenMetrics mono = vga;
  mono.colorPlanes = 1;
  mono.bitsPerPixel = 1;
  EXPECT_TRUE(IsMonochromeScreen(mono));
  // One bit per pixel is not enough for monochrome; there must also be a single plane.
  mono.colorPlanes = 4;  // sixteen colours in planes
  EXPECT_FALSE(IsMonochromeScreen(mono));
}

TEST(Screen, ModeKey) {
  EXPECT_EQ(ScreenModeKey(Screen(800, 600, 16)), "600x16");
  EXPECT_EQ(ScreenModeKey(Screen(1024, 768, 20)), "768x20");
  EXPECT_EQ(ScreenModeKey(Screen(800, 600, -1)), "600xNA ");
}

}  // namespace
}  // namespace mw
