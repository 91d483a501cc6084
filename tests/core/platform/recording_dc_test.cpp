/*
 * Checks the text layout and the call log of RecordingDC, a drawing surface that stores calls
 * instead of painting them. With fixed character sizes the expected positions can be worked out by
 * hand. Measuring calls write their result into the caller's rectangle, while drawing calls add an
 * entry holding the laid-out lines and the colours and modes selected at that moment.
 */
#include "platform/recording_dc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mw {
namespace {

// One text with its expected lines and measured rectangle. The right edge of calc is the widest
// line and its bottom the line count times 16: "The quick" has 9 characters, so two lines give 72
// by 32.
struct WrapCase {
  const char *text;
  int width;
  std::vector<std::string> lines;
  Rect calc;
};

// Blanks at a break are dropped, however many there are, while blanks at the start of the text are
// kept and measured. A line break at the very end opens no further line: "a\r\n\r\nb\n" gives
// three lines, 48 high.
TEST(RecordingDC, WordBreakLaysOutAndMeasuresLikeDrawText) {
  // Every character 8 wide, lines 16 high; a width of 80 holds ten characters.
  const WrapCase cases[] = {
      {"The quick brown fox", 80, {"The quick", "brown fox"}, {0, 0, 72, 32}},
      {"abcdefghij", 80, {"abcdefghij"}, {0, 0, 80, 16}},
      {"abcde fghij", 80, {"abcde", "fghij"}, {0, 0, 40, 32}},
      {"a b", 80, {"a b"}, {0, 0, 24, 16}},
      // A word wider than the rectangle keeps a line of its own and widens the result.
      {"Supercalifragilistic is long", 80, {"Supercalifragilistic", "is long"}, {0, 0, 160, 32}},
      {"one\ntwo three four", 80, {"one", "two three", "four"}, {0, 0, 72, 48}},
      {"a\r\n\r\nb\n", 80, {"a", "", "b"}, {0, 0, 8, 48}},
      {"word     next", 80, {"word", "next"}, {0, 0, 32, 32}},
      {"  lead", 80, {"  lead"}, {0, 0, 48, 16}},
      {"Milk, evaporated, skim, undiluted [1 cup] x 1.0",
       160,
       {"Milk, evaporated,", "skim, undiluted [1", "cup] x 1.0"},
       {0, 0, 144, 48}},
      {"", 80, {}, {0, 0, 0, 0}},
  };
  for (const auto &c : cases) {
    RecordingDC dc;
    // The height starts at 0 because kCalcRect fills it in; the width is what limits the lines.
    Rect r{0, 0, c.width, 0};
    int height = dc.DrawText(c.text, r, dt::kWordBreak | dt::kCalcRect | dt::kNoPrefix);
    EXPECT_EQ(r, c.calc) << c.text;
    EXPECT_EQ(height, c.calc.Height()) << c.text;
    EXPECT_TRUE(dc.Calls().empty()) << "measuring draws nothing";

    dc.DrawText(c.text, Rect{0, 0, c.width, 200}, dt::kWordBreak | dt::kNoPrefix);
    // The empty text also leaves one call, with no lines in it.
    ASSERT_EQ(dc.Calls().size(), 1u);
    std::vector<std::string> drawn;
    for (const auto &line : dc.Calls()[0].lines) drawn.push_back(line.text);
    EXPECT_EQ(drawn, c.lines) << c.text;
  }
}

TEST(RecordingDC, AlignmentPlacesEachLine) {
  RecordingDC dc;
  dc.DrawText("87%", Rect{100, 10, 180, 40}, dt::kRight | dt::kSingleLine | dt::kVCenter);
  dc.DrawText("ab", Rect{0, 0, 100, 50}, dt::kCenter | dt::kSingleLine | dt::kBottom);
  dc.DrawText("one two", Rect{0, 0, 40, 50}, dt::kRight | dt::kWordBreak);
  const auto &calls = dc.Calls();
  // Three characters are 24 wide: 180 - 24 = 156. Vertically, half the spare height is added to
  // the top: 10 + (30 - 16) / 2 = 17.
  EXPECT_EQ(calls[0].lines[0].origin, (Point{156, 17}));
  // Centred across, (100 - 16) / 2 = 42; set at the bottom, 50 - 16 = 34.
  EXPECT_EQ(calls[1].lines[0].origin, (Point{42, 34}));
  ASSERT_EQ(calls[2].lines.size(), 2u);
  // A width of 40 holds five characters, so the text breaks, and both 24-wide words start at 40 -
  // 24 = 16.
  EXPECT_EQ(calls[2].lines[0].origin, (Point{16, 0}));
  EXPECT_EQ(calls[2].lines[1].origin, (Point{16, 16}));
}

TEST(RecordingDC, PrefixMarksAreTakenOutUnlessAskedNotTo) {
  RecordingDC dc;
  Rect r{0, 0, 500, 0};
  dc.DrawText("&Hide && seek", r, dt::kSingleLine | dt::kCalcRect);
  EXPECT_EQ(r.Width(), 11 * 8) << "\"Hide & seek\"";
  // The measuring call above narrowed r to 88, so it needs its full width back.
  r = {0, 0, 500, 0};
  dc.DrawText("&Hide", r, dt::kSingleLine | dt::kCalcRect | dt::kNoPrefix);
  EXPECT_EQ(r.Width(), 5 * 8);
  dc.DrawText("&Hide", Rect{0, 0, 100, 20}, dt::kSingleLine);
  EXPECT_EQ(dc.Calls()[0].text, "&Hide") << "the call keeps the text it was given";
  EXPECT_EQ(dc.Calls()[0].lines[0].text, "Hide");
}

TEST(RecordingDC, FontsScaleTheFixedMetrics) {
  RecordingDC dc(
      {.charWidth = 6, .charHeight = 12, .externalLeading = 2, .caps = {300, 300, 2400, 3150, true}});
  EXPECT_EQ(dc.GetTextExtent("abcd"), (Size{24, 12}));
  TextMetrics tm = dc.GetTextMetrics();
  EXPECT_EQ(tm.height, 12);
  EXPECT_EQ(tm.ascent + tm.descent, 12);
  EXPECT_EQ(tm.aveCharWidth, 6);
  EXPECT_EQ(tm.externalLeading, 2);
  // A height of -24 is twice the base 12, and the width grows with it from 6 to 12, so four
  // characters measure 48.
  FontSpec big{"Arial", -24, 0, 900};
  FontSpec before = dc.SelectFont(big);
  EXPECT_EQ(before, FontSpec{});
  EXPECT_EQ(dc.GetTextExtent("abcd"), (Size{48, 24}));
  // SelectFont hands back the font it replaces, which lets a caller restore the earlier one.
  EXPECT_EQ(dc.SelectFont(before), big);
  EXPECT_EQ(dc.GetDeviceCaps().pixelsPerInchY, 300);
  EXPECT_TRUE(dc.GetDeviceCaps().printing);

  Rect r{0, 0, 100, 0};
  dc.DrawText("a\nb", r, dt::kCalcRect | dt::kExternalLeading);
  // Two lines of 12 + 2 each, in the base font that was just put back.
  EXPECT_EQ(r.Height(), 28) << "external leading only when asked";
}

TEST(RecordingDC, RecordsEachCallWithItsState) {
  RecordingDC dc;
  dc.FillRect({0, 0, 10, 10}, RGB(192, 192, 192));
  dc.SelectPen({RGB(128, 128, 128), 1, PenStyle::kSolid});
  dc.SelectBrush({RGB(255, 255, 0)});
  dc.Rectangle({1, 2, 3, 4});
  dc.MoveTo({5, 6});
  dc.LineTo({5, 20});
  dc.LineTo({30, 20});
  dc.SetTextColor(RGB(0, 0, 255));
  dc.SetBkMode(BkMode::kTransparent);
  dc.TextOut({7, 8}, "Protein");
  dc.DrawText("Day", Rect{0, 0, 50, 16}, dt::kSingleLine);

  auto lines = dc.CallsOf(DrawCall::Kind::kLine);
  ASSERT_EQ(lines.size(), 2u);
  // MoveTo records nothing, and LineTo moves the current position to its end, so the second line
  // starts where the first stopped.
  EXPECT_EQ(lines[1]->from, (Point{5, 20}));
  EXPECT_EQ(lines[1]->to, (Point{30, 20}));
  EXPECT_EQ(lines[1]->color, RGB(128, 128, 128));
  const DrawCall &rect = *dc.CallsOf(DrawCall::Kind::kRectangle).at(0);
  EXPECT_EQ(rect.brush.color, RGB(255, 255, 0));
  EXPECT_EQ(dc.Calls()[0].color, RGB(192, 192, 192));

  EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"Protein", "Day"}));
  const DrawCall *protein = dc.FindText("Protein");
  ASSERT_NE(protein, nullptr);
  // TextOut is given just a point. The recorded rectangle is measured from the text: 7 characters
  // times 8 is 56.
  EXPECT_EQ(protein->rect, (Rect{7, 8, 7 + 56, 8 + 16}));
  EXPECT_EQ(protein->color, RGB(0, 0, 255));
  EXPECT_EQ(protein->bkMode, BkMode::kTransparent);
  EXPECT_EQ(dc.FindText("Meal"), nullptr);
  dc.Clear();
  EXPECT_TRUE(dc.Calls().empty());
}

}  // namespace
}  // namespace mw
