/*
 * Checks line wrapping and the revision counter of a list's items. LayoutText is compared with a
 * plain reference that takes each character as equally wide; the callback it measures with uses
 * the same width and counts its calls. The second test changes a list step by step and asks after
 * each step whether the counter moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas_dc.h"
#include "platform/control.h"

namespace mw {
namespace {

// The wrapping as it is defined: word by word, each line as many whole words as fit.
std::vector<std::string> ReferenceWrap(std::string_view para, int maxWidth, int charWidth) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::vector<std::string> lines;
  std::size_t pos = 0;
  const std::size_t n = para.size();
  while (pos < n) {
    // The end of the last word that still fits, or npos while the line has none.
    std::size_t fit = std::string_view::npos, i = pos;
    while (i < n) {
      while (i < n && blank(para[i])) ++i;
      if (i == n) break;
      while (i < n && !blank(para[i])) ++i;
      if (static_cast<int>(i - pos) * charWidth > maxWidth) {
        // A first word wider than the line is taken whole, so it sticks out but the loop always
        // advances.
        if (fit == std::string_view::npos) fit = i;
        break;
      }
      fit = i;
    }
    // Only blanks were left, and they make no line: "   " yields none at all.
    if (fit == std::string_view::npos) break;
    lines.emplace_back(para.substr(pos, fit - pos));
    // The blanks at a break are dropped. Those at the start of the text are kept and count towards
    // the width of the first line.
    pos = fit;
    while (pos < n && blank(para[pos])) ++pos;
  }
  return lines;
}

// Texts that fit whole are measured once; the others line by line as before, and every line's width
// is the one measured for it.
TEST(LayoutText, WrapsAsWordByWordAndMeasuresAFittingTextOnce) {
  constexpr int kChar = 8;
  const std::string_view texts[] = {
      "Milk [1 cup]",
      "- Oatmeal recipe 17 with milk [1 bowl]",
      "  leading blanks and trailing   ",
      "averyveryverylongwordthatcannotfit next",
      "a b c d e f g h i j k l m n o p",
      "   ",
      "one\ttab  two",
  };
  for (std::string_view text : texts) {
    for (int width : {0, 40, 96, 160, 400}) {
      SCOPED_TRACE(::testing::Message() << '"' << text << "\" in " << width);
      int calls = 0;
      const auto lines = LayoutText(text, Rect{0, 0, width, 100}, dt::kWordBreak | dt::kNoPrefix, 16,
                                    [&](std::string_view s) {
                                      ++calls;
                                      return static_cast<int>(s.size()) * kChar;
                                    });
      const std::vector<std::string> expected = ReferenceWrap(text, width, kChar);
      ASSERT_EQ(lines.size(), expected.size());
      for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i]);
        EXPECT_EQ(lines[i].width, static_cast<int>(expected[i].size()) * kChar);
        EXPECT_EQ(lines[i].origin, (Point{0, static_cast<int>(i) * 16}));
      }
      // A single line does not prove a fit, since an overlong word gets one too; hence the second
      // condition.
      if (expected.size() == 1 && static_cast<int>(expected[0].size()) * kChar <= width) {
        EXPECT_EQ(calls, 1);
      }
    }
  }
}

// A list window compares its items only when the revision moved.
TEST(ControlItemsRevision, MovesWithEveryChangeOfTheItemsAndOnlyThen) {
  CControl list(ControlKind::kListBox, 5);
  std::uint64_t seen = list.ItemsRevision();
  // Stores the revision on each call, so an answer covers only what happened since the last one.
  auto moved = [&] {
    const bool m = list.ItemsRevision() != seen;
    seen = list.ItemsRevision();
    return m;
  };
  list.AddString("a");
  EXPECT_TRUE(moved());
  list.InsertString(0, "b");
  EXPECT_TRUE(moved());
  list.SetCurSel(1);
  list.text = "ignored";
  EXPECT_FALSE(moved());
  // Position 7 is past the two items. A refused change must not move the revision.
  EXPECT_EQ(list.InsertString(7, "c"), CControl::kErr);
  EXPECT_EQ(list.DeleteString(9), CControl::kErr);
  EXPECT_FALSE(moved());
  list.DeleteString(0);
  EXPECT_TRUE(moved());
  list.ResetContent();
  EXPECT_TRUE(moved());
  // The list was just emptied, so one item fits and the next is refused for space.
  list.itemLimit = 1;
  list.AddString("x");
  EXPECT_TRUE(moved());
  EXPECT_EQ(list.AddString("full"), CControl::kErrSpace);
  EXPECT_FALSE(moved());
}

}  // namespace
}  // namespace mw
