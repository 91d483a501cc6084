/*
 * Checks how a day's servings are shown as a food pyramid, in a dialog and in a drawn picture. The
 * dialog tests fill a day with foods, open the dialog through the fixture's helper, and read
 * servings, range flags, flood percentages and texts back from it. The picture tests compute a
 * panel layout, draw into a recording device context, and compare the recorded fills and lines
 * with rectangles worked out from the servings. In both, 40 g of fat count as one serving. Group
 * numbers start at 1, while the arrays of servings start at 0.
 */
#include "analysis/pyramid_analysis.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "controls/custom_controls.h"
#include "platform/recording_dc.h"
#include "platform/scripted_ui.h"

namespace mw {
namespace {

using Dlg = CPyramidAnalysisDlg;

constexpr FoodId kMilk = 0;     // 244 g a milk serving
constexpr FoodId kBagel = 320;  // 53 g a bread serving

// Each Open builds a new dialog from the current day, so a test changes the day first and opens
// afterwards.
class PyramidDialogTest : public testing::Test {
 protected:
  // Opens the dialog on the day, with the day's fat as the view's total holds it.
  Dlg &Open(std::int32_t fatGrams = 0) {
    CNutrients total = DayTotals(day_, foods_);
    // Overwrites the fat that the foods themselves gave, so a test can set fats and sweets without
    // finding a food to match.
    total[kTotalFat] = fatGrams;
    // Replaces the dialog of an earlier Open and so destroys it: a reference from that call must
    // not be used any more.
    dlg_ = std::make_unique<Dlg>(day_, total, foods_, ui_);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // reference.
    EXPECT_TRUE(dlg_->BeginModal()) << dlg_->TemplateError().Message();
    return *dlg_;
  }
  // The -1 passed along equals none of the percentages the tests expect, so it cannot pass for an
  // empty row's 0.
  int Percent(int id) const { return dlg_->Control(id).IntProperty("FloodPercent", -1); }

  // The dialog is built from these three members. Declared before it, they are destroyed after it.
  CFoodDatabase foods_;
  CDay day_;
  ScriptedUi ui_;
  std::unique_ptr<Dlg> dlg_;
};

TEST_F(PyramidDialogTest, FatCountsAsFatsAndSweets) {
  struct Case {
    std::int32_t fat;
    float servings;
    bool flagged;
    int chosen;
    int topPercent;
  } cases[] = {
      {80, 2.0f, false, 2, 10},  // within 0 to 2.5: the first group out of range is the empty milk
      {100, 2.5f, false, 2, 12},
      {101, 2.525f, true, 1, 12},
      // 17,000 entries of butter at 65,535 g: a percentage past the integers still fills the row.
      {900'000'000, 2.25e7f, true, 1, 100},
      {std::numeric_limits<std::int32_t>::max(), 5.368709e7f, true, 1, 100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fat);
    Dlg &dlg = Open(c.fat);
    EXPECT_FLOAT_EQ(dlg.Servings()[0], c.servings);
    // Group 1 here is the entry at index 0 of Servings().
    EXPECT_EQ(dlg.IsOutOfRange(1), c.flagged);
    EXPECT_EQ(dlg.ChosenGroup(), c.chosen);
    // Fats and sweets fill the whole top row, so both halves carry the same percentage.
    EXPECT_EQ(Percent(Dlg::kTopLeft), c.topPercent);
    EXPECT_EQ(Percent(Dlg::kTopRight), c.topPercent);
  }
}

TEST_F(PyramidDialogTest, CellsSpreadFromTheCentreLine) {
  // 12 servings of the 20 that the bread row stands for: 12 / 20 gives 60 in each half.
  day_.Meal(kLunch).Add(CFood(kBagel, 12 * 53));
  Dlg &dlg = Open();
  EXPECT_EQ(Percent(Dlg::kBottomLeft), 60);
  EXPECT_EQ(Percent(Dlg::kBottomRight), 60);
  for (int id : {Dlg::kTopLeft, Dlg::kTopRight, Dlg::kSecondLeft, Dlg::kSecondRight, Dlg::kThirdLeft,
                 Dlg::kThirdRight})
    EXPECT_EQ(Percent(id), 0) << id;

  const std::array<std::pair<int, Color>, 8> colours = {{{Dlg::kTopLeft, RGB(0, 0, 0)},
                                                         {Dlg::kTopRight, RGB(0, 0, 0)},
                                                         {Dlg::kSecondLeft, RGB(255, 255, 255)},
                                                         {Dlg::kSecondRight, RGB(255, 0, 0)},
                                                         {Dlg::kThirdLeft, RGB(0, 128, 0)},
                                                         {Dlg::kThirdRight, RGB(255, 255, 0)},
                                                         {Dlg::kBottomLeft, RGB(0, 0, 255)},
                                                         {Dlg::kBottomRight, RGB(0, 0, 255)}}};
  for (auto [id, colour] : colours) {
    SCOPED_TRACE(id);
    const PanelModel m = PanelModel::From(dlg.Control(id));
    EXPECT_EQ(m.floodColor, colour);
    // Left halves flood from right to left and right halves from left to right, so both grow
    // outwards from the middle of the pyramid.
    const bool left =
        id == Dlg::kTopLeft || id == Dlg::kSecondLeft || id == Dlg::kThirdLeft || id == Dlg::kBottomLeft;
    EXPECT_EQ(m.floodType, left ? FloodType::kRightToLeft : FloodType::kLeftToRight);
    EXPECT_FALSE(m.showPercent);
    EXPECT_EQ(m.bevelWidth, 0);
    EXPECT_EQ(m.borderWidth, 0);
  }
  const PanelModel sample = PanelModel::From(dlg.Control(Dlg::kColorSample));
  EXPECT_EQ(sample.floodType, FloodType::kCircle);
  EXPECT_EQ(sample.floodPercent, 90);
  EXPECT_TRUE(sample.outline);
}

TEST_F(PyramidDialogTest, FullRowsAreCapped) {
  day_.Meal(kLunch).Add(CFood(kBagel, 25 * 53));   // 25 servings: more than the 20 a row stands for
  day_.Meal(kDinner).Add(CFood(kMilk, 12 * 244));  // 12: more than the 10 of a middle row
  Open(30 * 40);                                   // 30 of fats and sweets
  EXPECT_EQ(Percent(Dlg::kBottomLeft), 100);
  EXPECT_EQ(Percent(Dlg::kSecondLeft), 100);
  EXPECT_EQ(Percent(Dlg::kTopLeft), 100);
  // Milk and meat share the second row but are separate groups, so the full milk half leaves the
  // meat half empty.
  EXPECT_EQ(Percent(Dlg::kSecondRight), 0);
}

TEST_F(PyramidDialogTest, UpperBoundIsWithinRange) {
  // Exactly 3 servings, the top of the 2 to 3 range, which is 30 % of a middle row's 10.
  day_.Meal(kBreakfast).Add(CFood(kMilk, 3 * 244));
  EXPECT_FALSE(Open().IsOutOfRange(2));
  EXPECT_EQ(Percent(Dlg::kSecondLeft), 30);

  // One gram more makes 733 / 244, just over 3. The servings are summed over the meals, so it may
  // stand in another one. An entry of 0 g would not do, as that counts as a whole serving.
  day_.Meal(kDinner).Add(CFood(kMilk, 1));
  EXPECT_TRUE(Open().IsOutOfRange(2));
}

TEST_F(PyramidDialogTest, ChosenGroupShowsItsSuggestionAndServings) {
  day_.Meal(kBreakfast).Add(CFood(kMilk, 244));
  day_.Meal(kLunch).Add(CFood(kMilk, 366));  // 2.5 servings in all
  Dlg &dlg = Open();
  EXPECT_EQ(dlg.ItemCount(Dlg::kGroupChooser), 6);
  EXPECT_EQ(dlg.ItemText(Dlg::kGroupChooser, 5), "6 - Bread, Cereal and Pasta");
  EXPECT_EQ(dlg.ChosenGroup(), 3);  // milk is within its range, meat is not

  // The chooser's items count from 0, so item 1 is group 2, milk.
  ASSERT_TRUE(dlg.SelectItem(Dlg::kGroupChooser, 1));
  EXPECT_EQ(dlg.GetText(Dlg::kSuggestion), "2 - 3 servings");
  EXPECT_EQ(dlg.GetText(Dlg::kYouEat), "2.5 servings");
  // The sample takes the colour of the chosen group's cell. RGB(1, 2, 3) is no group's colour, so
  // it cannot be mistaken for the expected one.
  EXPECT_EQ(ColorProperty(dlg.Control(Dlg::kColorSample), "FloodColor", RGB(1, 2, 3)), RGB(255, 255, 255));

  ASSERT_TRUE(dlg.SelectItem(Dlg::kGroupChooser, 0));
  EXPECT_EQ(dlg.GetText(Dlg::kSuggestion), "Eat sparingly.");
  EXPECT_EQ(dlg.GetText(Dlg::kYouEat), "0 servings");
  EXPECT_EQ(ColorProperty(dlg.Control(Dlg::kColorSample), "FloodColor", RGB(1, 2, 3)), RGB(0, 0, 0));
}

TEST(PyramidTexts, YouEat) {
  // One decimal is kept and a zero decimal is dropped: 0.04 rounds to 0.0 and reads "0", 0.07
  // rounds up to 0.1, and 12.0 reads "12".
  EXPECT_EQ(YouEatText(0.04f), "0 servings");
  EXPECT_EQ(YouEatText(0.07f), "0.1 servings");
  EXPECT_EQ(YouEatText(2.5f), "2.5 servings");
  EXPECT_EQ(YouEatText(12.0f), "12 servings");
}

// ---------------------------------------------------------------- the picture

class PyramidPictureTest : public testing::Test {
 protected:
  PyramidPictureTest() {
    std::array<bool, kNutrientCount> shown{};
    shown.fill(true);
    layout_ = AnalysisPanelLayout::Compute({0, 0, 800, 600}, 16, shown);
  }
  // Copies the recorded calls in drawing order, so the result does not depend on the recorder
  // afterwards.
  std::vector<DrawCall> Fills() const {
    std::vector<DrawCall> out;
    for (const DrawCall *c : dc_.CallsOf(DrawCall::Kind::kFillRect)) out.push_back(*c);
    return out;
  }
  // Rows 1 to 4 of the food column hold the four levels, from the fats down to the bread.
  Rect Cell(int row) const { return layout_.ValueCell(row, kFoodColumn); }

  AnalysisPanelLayout layout_;
  RecordingDC dc_;
};

TEST_F(PyramidPictureTest, LevelsStandOnTheCentreLine) {
  CServings s;
  s[0] = 1.0f;  // with 40 g of fat: 2 servings of fats and sweets
  s[1] = 2.0f;
  s[2] = 2.5f;
  s[3] = 3.0f;
  s[4] = 1.5f;
  s[5] = 7.0f;
  DrawPyramidPicture(dc_, layout_, s, 40);

  const Rect c0 = Cell(0);
  // One serving is u pixels wide, a sixteenth of the column, which leaves room for 8 servings on
  // each side of the centre line x0.
  const int u = c0.Width() / 16, x0 = c0.left + c0.Width() / 2;
  // With u at 0 the expected rectangles would have no width and comparing them would prove little.
  ASSERT_GT(u, 0);
  const std::vector<DrawCall> fills = Fills();
  ASSERT_EQ(fills.size(), 6u);
  // A level with a single group is spread over both sides: 2 servings of fats reach u to each
  // side, and 7 of bread reach 3.5 u. In the middle levels each group has its own side, so 2
  // servings of milk reach 2 u to the left. Fractions of a pixel are cut off.
  const Rect expected[] = {
      {x0 - u, Cell(1).top, x0 + u, Cell(1).bottom + 1},
      {x0 - 2 * u, Cell(2).top, x0, Cell(2).bottom},
      {x0, Cell(2).top, x0 + static_cast<int>(u * 2.5f), Cell(2).bottom + 1},
      {x0 - 3 * u, Cell(3).top - 1, x0, Cell(3).bottom + 1},
      {x0, Cell(3).top, x0 + static_cast<int>(u * 1.5f), Cell(3).bottom + 1},
      {x0 - static_cast<int>(u * 3.5f), Cell(4).top, x0 + static_cast<int>(u * 3.5f), Cell(4).bottom},
  };
  const Color colours[] = {RGB(0, 0, 0),   RGB(255, 255, 255), RGB(255, 0, 0),
                           RGB(0, 128, 0), RGB(255, 255, 0),   RGB(0, 0, 255)};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(fills[static_cast<std::size_t>(i)].rect, expected[i]) << "level " << i;
    EXPECT_EQ(fills[static_cast<std::size_t>(i)].color, colours[i]) << "level " << i;
  }

  // The outline goes once around: up the left side in gray, down the right side in white.
  const auto lines = dc_.CallsOf(DrawCall::Kind::kLine);
  // Four sides and three steps going up, the top, then three steps and four sides going down: 4 +
  // 3 + 1 + 3 + 4 = 15.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front()->from, (Point{expected[5].left, Cell(4).bottom}));
  EXPECT_EQ(lines.back()->to, (Point{expected[5].right - 1, Cell(4).bottom}));
  // Every line starts where the one before it ended, so the outline has no gaps.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i]->to, lines[i + 1]->from);
  for (const DrawCall *l : lines) {
    // y grows downwards, so a line going up ends at the smaller y. Level lines are neither and get
    // their own checks below.
    const bool up = l->to.y<l->from.y, down = l->to.y> l->from.y;
    if (up) {
      EXPECT_EQ(l->pen.color, kFrameGray);
    }
    if (down) {
      EXPECT_EQ(l->pen.color, kPanelWhite);
    }
  }
  // The top of the fats level faces up; the narrower meat below the fats level shows its underside.
  EXPECT_EQ(lines[7]->pen.color, kFrameGray);
  EXPECT_EQ(lines[7]->to, (Point{expected[0].right - 1, Cell(1).top}));
  EXPECT_EQ(lines[9]->to.x, expected[2].right - 1);
  EXPECT_EQ(lines[9]->pen.color, kFrameGray);  // meat reaches further out than the fats
  // Drawing must leave the default pen selected, or later drawing would inherit the outline's
  // colour.
  EXPECT_EQ(dc_.CurrentPen(), Pen{});
}

// 60 servings of bread would reach 30 u to each side where the column has about 8, so the fill is
// held to the row's edges.
TEST_F(PyramidPictureTest, TooMuchBreadFillsItsRow) {
  struct Case {
    int panelWidth;
    float bread;
    std::int32_t fat;
  } cases[] = {
      {800, 60.0f, 0},
      // The most fat a day's total holds, on a panel 8,192 pixels wide: the fats level reaches past both
      // edges of the column, which clips it, and its width stays a number.
      {8192, 60.0f, std::numeric_limits<std::int32_t>::max()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.panelWidth);
    std::array<bool, kNutrientCount> shown{};
    shown.fill(true);
    layout_ = AnalysisPanelLayout::Compute({0, 0, c.panelWidth, 600}, 16, shown);
    // A fresh recorder for each case, or the second would count the first one's six fills as well.
    dc_ = RecordingDC();
    CServings s;
    s[5] = c.bread;
    DrawPyramidPicture(dc_, layout_, s, c.fat);
    const Rect row4 = Cell(4);
    const std::vector<DrawCall> fills = Fills();
    // Groups without servings are filled too, so the first fill is the fats and the last the bread
    // whatever the amounts.
    ASSERT_EQ(fills.size(), 6u);
    EXPECT_EQ(fills.back().rect, (Rect{row4.left, row4.top, row4.right - 1, row4.bottom}));
    if (c.fat > 0) {
      // Unlike the bread, the fats level is not held to the row: its rectangle passes both edges.
      EXPECT_LT(fills.front().rect.left, row4.left);
      EXPECT_GT(fills.front().rect.right, row4.right);
    }
  }
}

}  // namespace
}  // namespace mw
