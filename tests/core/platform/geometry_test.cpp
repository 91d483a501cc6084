/*
 * Checks colour packing, scaling with rounding, and rectangle union and hit testing.
 */
#include "platform/geometry.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(Geometry, ColourKeepsTheOldByteOrder) {
  EXPECT_EQ(RGB(255, 0, 255).ref, 16711935u);  // magenta, as the spin buttons are set
  EXPECT_EQ(RGB(192, 192, 192).ref, 12632256u);
  // Red is the lowest byte: 216 is 0xD8, 35 is 0x23, 112 is 0x70.
  EXPECT_EQ(RGB(216, 35, 112).ref, 0x007023D8u);
  Color c = RGB(1, 2, 3);
  EXPECT_EQ(c.Red(), 1);
  EXPECT_EQ(c.Green(), 2);
  EXPECT_EQ(c.Blue(), 3);
}

// 10 * 7 / 4 = 17.5 gives 18. The product of 1 << 30 and 8 needs more than 32 bits, and a zero
// divisor gives -1.
TEST(Geometry, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  } cases[] = {{10, 7, 4, 18}, {9, 1, 2, 5}, {-9, 1, 2, -5},
               {9, -1, 2, -5}, {7, 1, 3, 2}, {1 << 30, 8, 16, 1 << 29},
               {5, 5, 0, -1}};
  for (const auto &k : cases) EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
}

TEST(Geometry, UnionIgnoresEmptyRectangles) {
  Rect a{10, 10, 20, 20}, b{15, 0, 30, 12};
  EXPECT_EQ(a.Union(b), (Rect{10, 0, 30, 20}));
  EXPECT_EQ(a.Union(Rect{}), a);
  EXPECT_EQ(Rect{}.Union(a), a);
  EXPECT_TRUE(a.Contains({10, 19}));
  EXPECT_FALSE(a.Contains({20, 15})) << "right and bottom lie outside";
}

}  // namespace
}  // namespace mw
