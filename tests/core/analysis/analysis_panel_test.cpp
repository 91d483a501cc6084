/*
 * Checks the geometry and the drawing of the analysis panel by letting it draw onto a recording DC
 * and reading back the logged calls. The layout tests pin the rectangles as plain numbers; the
 * drawing tests take their expected rectangles from the panel's own layout and pick out calls by
 * position with CallsInside and TextsInside. Call order counts, because later calls cover earlier
 * ones. The recording grows with further drawing, so a test that counts or indexes calls after
 * another draw calls Clear first.
 */
#include "analysis/analysis_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_dc.h"
#include "settings/number_format.h"

namespace mw {
namespace {

using Kind = DrawCall::Kind;

// With this selection row numbers and nutrient numbers coincide, so the tests can pass a constant
// such as kProtein (2) where a row is expected.
std::array<bool, kNutrientCount> AllDisplayed() {
  std::array<bool, kNutrientCount> d;
  d.fill(true);
  return d;
}

// The recording DC's default font is 8 × 16 with no external leading: h = 16, h2 = 8. On an 800 × 600
// client with all fifteen rows that gives W = (800 − 7 × 8) / 6 = 124, P = 600 − 8 − 16 × 17 = 320,
// column lefts 8 + 132k and row tops 344 + 16j.
AnalysisPanelLayout Layout800(const std::array<bool, kNutrientCount> &displayed = AllDisplayed(),
                              int clientWidth = 800) {
  return AnalysisPanelLayout::Compute({0, 0, clientWidth, 600}, 16, displayed);
}

// The right and bottom edges count as inside, since border lines run exactly on them: the Meal
// header box ends at x = 396, and so does its right-hand line.
bool Inside(const Rect &outer, Point p) {
  return p.x >= outer.left && p.x <= outer.right && p.y >= outer.top && p.y <= outer.bottom;
}

// Asks for full containment, not overlap: a fill larger than outer, such as the panel background,
// does not count as lying in a cell.
bool Inside(const Rect &outer, const Rect &r) {
  return r.left >= outer.left && r.right <= outer.right && r.top >= outer.top && r.bottom <= outer.bottom;
}

// Whether everything the call touches lies in outer.
bool CallInside(const Rect &outer, const DrawCall &c) {
  if (c.kind == Kind::kLine) return Inside(outer, c.from) && Inside(outer, c.to);
  return Inside(outer, c.rect);
}

// Keeps the order in which CallsOf lists the calls, which lets callers index the result by step.
// It holds the DC's own pointers, so a test gathers them again after Clear.
std::vector<const DrawCall *> CallsInside(const RecordingDC &dc, const Rect &outer, Kind kind) {
  std::vector<const DrawCall *> out;
  for (const DrawCall *c : dc.CallsOf(kind))
    if (CallInside(outer, *c)) out.push_back(c);
  return out;
}

// Goes by the rectangle of the call. Goal column texts sit one pixel above their cell, so a search
// in GoalCell itself would miss them; callers shift the cell by Offset(0, -1) or build the text
// rectangle.
std::vector<std::string> TextsInside(const RecordingDC &dc, const Rect &outer) {
  std::vector<std::string> out;
  for (const auto &c : dc.Calls())
    if ((c.kind == Kind::kDrawText || c.kind == Kind::kTextOut) && CallInside(outer, c))
      out.push_back(c.text);
  return out;
}

// 10 g fat in 310 kcal is exactly 30 % of the calories; protein and carbohydrate take 35 % each.
CNutrients ThirtyPercentFat() {
  CNutrients v;
  v[kWeight] = 120;
  v[kEnergy] = 310;
  v[kProtein] = 10;
  v[kCarbohydrate] = 10;
  v[kTotalFat] = 10;
  return v;
}

TEST(AnalysisPanelLayout, RectanglesFollowFromClientLineHeightAndRows) {
  AnalysisPanelLayout l = Layout800();
  EXPECT_EQ(l.RowCount(), 15);
  EXPECT_EQ(l.HalfLine(), 8);
  EXPECT_EQ(l.ColumnWidth(), 124);
  EXPECT_EQ(l.PanelTop(), 320);
  EXPECT_EQ(l.Background(), (Rect{0, 316, 800, 600}));
  EXPECT_EQ(l.ColumnRect(3), (Rect{404, 320, 528, 592}));
  EXPECT_EQ(l.ColumnRect(5).right, 792) << "the last column ends h2 inside the client";
  EXPECT_EQ(l.HeaderBox(1), (Rect{140, 320, 264, 336}));
  EXPECT_EQ(l.BodyFrame(2), (Rect{272, 340, 396, 592}));
  EXPECT_EQ(l.RowTop(0), 344);
  // Name cells are inset by 8 on the left but by 2 on the right, which leaves 124 − 10 = 114
  // pixels for a name; value cells lose 8 on both sides and are 108 wide.
  EXPECT_EQ(l.NameCell(2), (Rect{16, 376, 130, 392}));
  EXPECT_EQ(l.ValueCell(14, kDayColumn), (Rect{412, 568, 520, 584}));
  EXPECT_EQ(l.GoalCell(1), (Rect{544, 360, 652, 374}));
  EXPECT_EQ(l.UnitCell(0), (Rect{676, 344, 784, 360}));

  // The client need not start at the origin; an odd line height halves down.
  AnalysisPanelLayout shifted = AnalysisPanelLayout::Compute({10, 20, 810, 620}, 17, AllDisplayed());
  EXPECT_EQ(shifted.HalfLine(), 8);
  EXPECT_EQ(shifted.PanelTop(), 620 - 8 - 17 * 17);
  EXPECT_EQ(shifted.ColumnLeft(0), 18);
  EXPECT_EQ(shifted.Background(), (Rect{10, 323 - 4, 810, 620}));
}

TEST(AnalysisPanelLayout, RowsAreTheDisplayedNutrientsAndTheFirstFiveAlways) {
  // The flags start out false and those of the first five stay so: the layout must list these rows
  // regardless, then append the flagged nutrients in nutrient order.
  std::array<bool, kNutrientCount> displayed{};
  displayed[kVitaminC] = displayed[kIron] = displayed[kZinc] = true;
  AnalysisPanelLayout l = Layout800(displayed);
  ASSERT_EQ(l.RowCount(), 8);
  const int rows[] = {kWeight, kEnergy, kProtein, kCarbohydrate, kTotalFat, kVitaminC, kIron, kZinc};
  for (int j = 0; j < 8; ++j) EXPECT_EQ(l.RowNutrient(j), rows[j]) << j;
  EXPECT_EQ(l.ColumnRect(0).Height(), 16 * 10) << "eight rows make a panel ten lines high";
  // The last row ends h2 above the frame's bottom. The panel shrinks from the top: eight rows
  // start at 456, and row 7 ends at 584, as row 14 does with fifteen rows.
  EXPECT_EQ(l.RowTop(7) + 16, l.BodyFrame(0).bottom - 8);
}

// Food holds 1 to 15, Meal 100 to 114, Day 200 to 214 and the goals 10 to 140 percent, so a number
// in the recording tells its column and row: "202" is the Day column, row 2.
class AnalysisPanelTest : public ::testing::Test {
 protected:
  AnalysisPanelTest() : panel_(Layout800()) {
    state_.entry = CNutrients();
    for (int i = 0; i < kNutrientCount; ++i) {
      (*state_.entry)[i] = i + 1;
      state_.mealTotal[i] = 100 + i;
      state_.dayTotal[i] = 200 + i;
      if (i > 0) goal_.percent[static_cast<std::size_t>(i)] = 10 * i;
      goal_.intake[static_cast<std::size_t>(i)] = IntakeRange::kWithin;
    }
    state_.foodSize = FoodSize::Servings(1.5);
    goal_.referenceText = "RDA";
  }

  const AnalysisPanelLayout &L() const { return panel_.Layout(); }

  RecordingDC dc_;
  CAnalysisPanel panel_;
  AnalysisPanelState state_;
  GoalColumnData goal_;
};

TEST_F(AnalysisPanelTest, PaintDrawsInItsOrderWithNamesBeforeTheGoalColumn) {
  panel_.Paint(dc_, state_, goal_);

  std::vector<std::string> expected = {"Nutrient  ", "Food  ", "Meal  ", "Day  ", "% Goal  ", "Unit  "};
  // The food values start at row 1 and read 2 to 15: the weight cell shows the size text, pushed
  // next, so the entry's weight of 1 is not drawn.
  for (int i = 1; i < kNutrientCount; ++i) expected.push_back(std::to_string(i + 1));
  expected.push_back(FoodSizeText(FoodSize::Servings(1.5)));
  for (int i = 0; i < kNutrientCount; ++i) expected.push_back(std::to_string(100 + i));
  for (int i = 0; i < kNutrientCount; ++i) expected.push_back(std::to_string(200 + i));
  for (int i = 0; i < kNutrientCount; ++i) {
    expected.emplace_back(NutrientName(i, NutrientText::kFullName));
    expected.emplace_back(NutrientName(i, NutrientText::kUnitWord));
  }
  expected.push_back("RDA");
  for (int i = 1; i < kNutrientCount; ++i) expected.push_back(std::to_string(10 * i) + "%");
  EXPECT_EQ(dc_.Texts(), expected);

  const auto &calls = dc_.Calls();
  // One background fill, one outer frame and two frames for each of the six columns make 1 + 1 +
  // 12 = 14 calls. The check guards the indexing below, which goes up to calls[13].
  ASSERT_GE(calls.size(), 14u);
  EXPECT_EQ(calls[0].kind, Kind::kFillRect);
  EXPECT_EQ(calls[0].rect, L().Background());
  EXPECT_EQ(calls[0].color, kPanelGray);
  EXPECT_EQ(calls[1].kind, Kind::kFrameRect);
  EXPECT_EQ(calls[1].color, kFrameGray);
  for (int k = 0; k < kPanelColumnCount; ++k) {  // etched frames: gray, then white one pixel down-right
    EXPECT_EQ(calls[2 + 2 * k].rect, L().BodyFrame(k));
    EXPECT_EQ(calls[2 + 2 * k].color, kFrameGray);
    EXPECT_EQ(calls[3 + 2 * k].rect, L().BodyFrame(k).Offset(1, 1));
    EXPECT_EQ(calls[3 + 2 * k].color, kPanelWhite);
  }

  for (const auto &c : calls) {
    if (c.kind != Kind::kDrawText && c.kind != Kind::kTextOut) continue;
    EXPECT_EQ(c.bkMode, BkMode::kTransparent) << c.text;
  }
  EXPECT_EQ(dc_.FindText("Food  ")->color, kHeaderTextColor);
  EXPECT_EQ(dc_.FindText("Food  ")->rect, L().ColumnRect(kFoodColumn));
  EXPECT_EQ(dc_.FindText("RDA")->color, kHeaderTextColor);
  EXPECT_EQ(dc_.FindText("201")->color, kOddRowColor);
  EXPECT_EQ(dc_.FindText("202")->color, kEvenRowColor);
  EXPECT_EQ(dc_.FindText("202")->format, dt::kSingleLine | dt::kRight | dt::kVCenter);
  EXPECT_EQ(dc_.FindText("Protein")->rect.TopLeft(), L().NameCell(2).TopLeft());
}

TEST_F(AnalysisPanelTest, HeaderBoxIsRaisedWhiteAboveAndLeftGrayBelowAndRight) {
  panel_.Paint(dc_, state_, goal_);
  Rect box = L().HeaderBox(kMealColumn);
  std::vector<const DrawCall *> lines = CallsInside(dc_, box, Kind::kLine);
  ASSERT_EQ(lines.size(), 4u);
  // One closed stroke: up the left side from the bottom left corner, along the top, down the right
  // side and back along the bottom. The color changes at the top right corner.
  EXPECT_EQ(lines[0]->from, (Point{box.left, box.bottom}));
  EXPECT_EQ(lines[0]->to, (Point{box.left, box.top}));
  EXPECT_EQ(lines[1]->to, (Point{box.right, box.top}));
  EXPECT_EQ(lines[2]->to, (Point{box.right, box.bottom}));
  EXPECT_EQ(lines[3]->to, (Point{box.left, box.bottom}));
  EXPECT_EQ(lines[0]->color, kPanelWhite);
  EXPECT_EQ(lines[1]->color, kPanelWhite);
  EXPECT_EQ(lines[2]->color, kFrameGray);
  EXPECT_EQ(lines[3]->color, kFrameGray);
}

TEST_F(AnalysisPanelTest, WithoutASelectedEntryTheFoodColumnShowsOnlyItsFrameAndHeader) {
  state_.entry.reset();
  panel_.Paint(dc_, state_, goal_);
  // The first and last value cells together span the body of the column, so the loop catches
  // numbers, bars, grid lines and the size text alike. The header text is not caught, because it
  // is drawn with the larger column rectangle.
  Rect body = L().ValueCell(0, kFoodColumn).Union(L().ValueCell(14, kFoodColumn));
  for (const auto &c : dc_.Calls()) {
    if (c.kind == Kind::kFillRect && c.rect == L().Background()) continue;
    EXPECT_FALSE(CallInside(body, c)) << "call of kind " << static_cast<int>(c.kind) << " at " << c.rect;
  }
  EXPECT_EQ(TextsInside(dc_, L().ColumnRect(kMealColumn)).size(), 16u) << "header and fifteen totals";
  EXPECT_EQ(TextsInside(dc_, L().ColumnRect(kDayColumn)).size(), 16u);
}

TEST_F(AnalysisPanelTest, WeightRowShowsGramsSizeAndReferenceButNeverAGoalBar) {
  goal_.percent[0] = 500;  // whatever the data says, weight has no goal
  panel_.Paint(dc_, state_, goal_);
  EXPECT_EQ(TextsInside(dc_, L().ValueCell(0, kMealColumn)), std::vector<std::string>{"100"});
  EXPECT_EQ(TextsInside(dc_, L().ValueCell(0, kDayColumn)), std::vector<std::string>{"200"});
  EXPECT_EQ(TextsInside(dc_, L().ValueCell(0, kFoodColumn)), std::vector<std::string>{"1.5 units"});
  EXPECT_TRUE(CallsInside(dc_, L().GoalCell(0), Kind::kRectangle).empty());

  const DrawCall *rda = dc_.FindText("RDA");
  ASSERT_NE(rda, nullptr);
  Rect cell = L().GoalCell(0);
  EXPECT_EQ(rda->rect, (Rect{cell.left, cell.top - 1, cell.right - 2, cell.bottom - 1}));
  EXPECT_EQ(rda->format & dt::kRight, dt::kRight);

  dc_.Clear();
  goal_.referenceText = "Personal";
  panel_.DrawGoalColumn(dc_, goal_);
  EXPECT_NE(dc_.FindText("Personal"), nullptr);
}

TEST_F(AnalysisPanelTest, FoodSizeSaysOneUnitAfterAnAddAndTheServingsAfterASelect) {
  EXPECT_EQ(FoodSizeText(FoodSize::Added()), "1 unit ");
  EXPECT_EQ(FoodSizeText(FoodSize::Servings(1.5)), FormatOneDecimal(1.5) + " units");

  // The size can be redrawn by itself: the fill removes the former text first, so a shorter text
  // leaves nothing of a longer one behind.
  panel_.DrawFoodSize(dc_, FoodSize::Added());
  Rect cell = L().ValueCell(0, kFoodColumn);
  ASSERT_EQ(dc_.Calls().size(), 2u);
  EXPECT_EQ(dc_.Calls()[0].kind, Kind::kFillRect);
  EXPECT_EQ(dc_.Calls()[0].rect, cell);
  EXPECT_EQ(dc_.Calls()[1].text, "1 unit ");
  EXPECT_EQ(dc_.Calls()[1].rect, cell);
  // Seven characters of 8 pixels, the trailing space included, take 56, so the text starts at 256
  // − 56 = 200.
  EXPECT_EQ(dc_.Calls()[1].lines[0].origin.x, cell.right - 7 * 8) << "right-aligned";
}

// An empty percent means that the nutrient has no goal and goes with a null text, unlike 0, which
// has no bar but still shows "0%".
struct GoalBarCase {
  std::optional<std::int32_t> percent;
  int length;  // 0: no bar
  const char *text;
};

// The length is percent × 108 / 300, cut to whole pixels: 150 gives 54, and 87 gives 31.32, thus
// 31. At 2 percent 0.72 becomes 0 and the bar is left out. From 200 on the bar stays at 72 while
// the text goes on counting.
TEST_F(AnalysisPanelTest, GoalBarGrowsAThirdPerHundredPercentUpToTwoThirds) {
  // The goal cells are 108 wide.
  const GoalBarCase cases[] = {
      {100, 36, "100%"}, {150, 54, "150%"}, {200, 72, "200%"}, {350, 72, "350%"},
      {87, 31, "87%"},   {2, 0, "2%"},      {0, 0, "0%"},      {std::nullopt, 0, nullptr},
  };
  Rect cell = L().GoalCell(3);
  for (const auto &c : cases) {
    dc_.Clear();
    goal_.percent[kCarbohydrate] = c.percent;
    goal_.intake[kCarbohydrate] = IntakeRange::kAbove;
    panel_.DrawGoalColumn(dc_, goal_);

    // The one fill is the gray clearing of the cell, needed with or without a goal so that a
    // former bar disappears. The bar itself is a rectangle call and is counted apart.
    std::vector<const DrawCall *> fills = CallsInside(dc_, cell, Kind::kFillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect, cell);
    EXPECT_EQ(fills[0]->color, kPanelGray);

    std::vector<const DrawCall *> bars = CallsInside(dc_, cell, Kind::kRectangle);
    std::vector<const DrawCall *> lines = CallsInside(dc_, cell, Kind::kLine);
    if (c.length == 0) {
      EXPECT_TRUE(bars.empty());
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(bars.size(), 1u);
      EXPECT_EQ(bars[0]->rect, (Rect{cell.left, cell.top, cell.left + c.length, cell.bottom}));
      EXPECT_EQ(bars[0]->brush.color, RGB(255, 0, 255));
      EXPECT_EQ(bars[0]->pen.color, kFrameGray);
      ASSERT_EQ(lines.size(), 2u);  // the white inner edge, bottom then right
      // These lines lie one pixel inside the rectangle's bottom and right edges; for 100 % they
      // run from x = 544 to 579 and then up to the top.
      EXPECT_EQ(lines[0]->from, (Point{cell.left, cell.bottom - 1}));
      EXPECT_EQ(lines[0]->to, (Point{cell.left + c.length - 1, cell.bottom - 1}));
      EXPECT_EQ(lines[1]->to, (Point{cell.left + c.length - 1, cell.top}));
      EXPECT_EQ(lines[1]->color, kPanelWhite);
    }

    Rect textRect{cell.left, cell.top - 1, cell.right - 2, cell.bottom - 1};
    std::vector<std::string> texts = TextsInside(dc_, textRect);
    if (c.text) {
      EXPECT_EQ(texts, std::vector<std::string>{c.text});
      EXPECT_EQ(dc_.FindText(c.text)->color, kOddRowColor);
    } else {
      EXPECT_TRUE(texts.empty()) << "no goal: an empty gray cell";
    }
  }
}

// Drawing from a reference first updates it if it is marked as changed, which also takes the mark
// away. The percentages set the day's intake against the fetched values: 3000 of 2000 is 150, 100
// of 400 is 25, and protein without an allowance gets neither bar nor text.
TEST_F(AnalysisPanelTest, GoalColumnFetchesChangedAllowancesBeforeItDraws) {
  CAnalysisReference reference;
  int fetches = 0;
  reference.SetAllowanceProvider([&] {
    ++fetches;
    CNutrients a;
    a[kEnergy] = 2000;  // protein has no allowance
    a[kCarbohydrate] = 400;
    return a;
  });
  // The upper bound of 2500 serves twice: 3000 lies above it, which selects the bar color, and it
  // takes the place of the allowance once the goal is personal.
  reference.SetBounds(kEnergy, 1, 2500);
  reference.SetReferencesChanged();

  CNutrients day;
  day[kEnergy] = 3000;
  day[kProtein] = 50;
  day[kCarbohydrate] = 100;
  panel_.DrawGoalColumn(dc_, reference, day);
  EXPECT_EQ(fetches, 1);
  EXPECT_FALSE(reference.ReferencesChanged());

  std::vector<const DrawCall *> bars = CallsInside(dc_, L().GoalCell(1), Kind::kRectangle);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->rect.Width(), 54) << "150 % of the fetched allowance";
  EXPECT_EQ(bars[0]->brush.color, IntakeClassColor(IntakeRange::kAbove));
  EXPECT_EQ(TextsInside(dc_, L().GoalCell(1).Offset(0, -1)), std::vector<std::string>{"150%"});
  EXPECT_TRUE(TextsInside(dc_, L().GoalCell(2).Offset(0, -1)).empty()) << "an allowance of 0";
  EXPECT_TRUE(CallsInside(dc_, L().GoalCell(2), Kind::kRectangle).empty());
  EXPECT_EQ(TextsInside(dc_, L().GoalCell(3).Offset(0, -1)), std::vector<std::string>{"25%"});

  panel_.DrawGoalColumn(dc_, reference, day);
  EXPECT_EQ(fetches, 1) << "unchanged references are not fetched again";

  // The whole paint draws the goal column from the reference too.
  dc_.Clear();
  // With the personal goal the percentage is taken against the upper bound, 3000 of 2500, hence
  // the 120 below. Marking the reference as changed again makes the paint fetch a second time.
  reference.SetGoal(GoalReference::kPersonal);
  reference.SetReferencesChanged();
  AnalysisPanelState state;
  state.dayTotal = day;
  panel_.Paint(dc_, state, reference);
  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(dc_.Texts().back(), "0%") << "zinc: 0 of the upper bound 9999";
  EXPECT_NE(dc_.FindText("Personal"), nullptr);
  EXPECT_EQ(TextsInside(dc_, L().GoalCell(1).Offset(0, -1)), std::vector<std::string>{"120%"});
}

struct FatLevelCase {
  int level;
  Color fatBar;
};

TEST_F(AnalysisPanelTest, CalorieBarsSpanTwoThirdsAtFullAndTheFatBarTurnsWhiteAtTheLevel) {
  // Fat makes up 30 % of the calories in these runs. White means that the share has reached the
  // level, gray that it is still below, so equality counts as reached.
  const FatLevelCase cases[] = {{29, kPanelWhite}, {30, kPanelWhite}, {31, kFrameGray}};
  for (const auto &c : cases) {
    dc_.Clear();
    panel_.DrawMealColumn(dc_, ThirtyPercentFat(), c.level);
    // Cells are 108 wide: 35 % gives trunc(108 × 0.66 × 35 / 100) = 24, 30 % gives 21.
    const int lengths[] = {24, 24, 21};
    for (int row = kProtein; row <= kTotalFat; ++row) {
      Rect cell = L().ValueCell(row, kMealColumn);
      Rect bar{cell.left, cell.top + 2, cell.left + lengths[row - kProtein], cell.bottom - 2};
      std::vector<const DrawCall *> fills = CallsInside(dc_, cell, Kind::kFillRect);
      ASSERT_EQ(fills.size(), 1u) << "level " << c.level << " row " << row;
      EXPECT_EQ(fills[0]->rect, bar);
      EXPECT_EQ(fills[0]->color, row == kTotalFat ? c.fatBar : kFrameGray) << "level " << c.level;
    }
  }

  // Fat alone is 100 % and spans trunc(108 × 0.66) = 71 pixels; nothing at 0 %.
  dc_.Clear();
  CNutrients oil;
  oil[kEnergy] = 90;
  oil[kTotalFat] = 10;
  panel_.DrawDayColumn(dc_, oil, 30);
  EXPECT_TRUE(CallsInside(dc_, L().ValueCell(kProtein, kDayColumn), Kind::kFillRect).empty());
  std::vector<const DrawCall *> fat = CallsInside(dc_, L().ValueCell(kTotalFat, kDayColumn), Kind::kFillRect);
  ASSERT_EQ(fat.size(), 1u);
  EXPECT_EQ(fat[0]->rect.Width(), 71);
  EXPECT_EQ(fat[0]->color, kPanelWhite);
}

TEST_F(AnalysisPanelTest, CalorieGridHasTenStepsAndClosesAtTheHundredPercentMark) {
  panel_.DrawDayColumn(dc_, ThirtyPercentFat(), 30);
  Rect u = L().ValueCell(kProtein, kDayColumn).Union(L().ValueCell(kTotalFat, kDayColumn));
  // 0.66 of 108 is 71, steps of 7: lines at left + 6, 13, …, 69, then 70 and 71.
  std::vector<int> expected;
  // The step is 71 / 10 = 7 in whole pixels, so ten steps end at 69, short of the mark, and two
  // further lines close the gap. With the cell starting at 412 the lines stand at 418, 425, … 481,
  // then 482 and 483.
  for (int i = 1; i <= 10; ++i) expected.push_back(u.left + 7 * i - 1);
  expected.push_back(u.left + 70);
  expected.push_back(u.left + 71);

  std::vector<int> xs;
  for (const DrawCall *line : dc_.CallsOf(Kind::kLine)) {
    EXPECT_EQ(line->from.y, u.top);
    EXPECT_EQ(line->to.y, u.bottom);
    EXPECT_EQ(line->from.x, line->to.x);
    EXPECT_EQ(line->color, kPanelGray);
    xs.push_back(line->from.x);
  }
  EXPECT_EQ(xs, expected);

  // The numbers lie over the bars and the grid.
  const auto &calls = dc_.Calls();
  std::size_t lastLine = 0, firstText = calls.size();
  for (std::size_t n = 0; n < calls.size(); ++n) {
    if (calls[n].kind == Kind::kLine) lastLine = n;
    if (calls[n].kind == Kind::kDrawText) firstText = std::min(firstText, n);
  }
  EXPECT_LT(lastLine, firstText);
}

struct NameCase {
  int clientWidth;
  int nutrient;
  const char *name;
};

// The first of full name, short name and abbreviation that fits is drawn. "Carbohydrate" needs 12
// × 8 = 96 pixels, which fits into 114 but not into 80. At 600, W is (600 − 56) / 6 = 90 in whole
// pixels.
TEST(AnalysisPanelNames, NameFallsBackToShortNameThenAbbreviationByWidth) {
  // Name cells are W − 10 wide: 114 at 800, 80 at 600, 47 at 400; characters are 8 wide.
  const NameCase cases[] = {
      {800, kCarbohydrate, "Carbohydrate"},
      {600, kCarbohydrate, "Car."},  // its short name is just as long
      {600, kVitaminB12, "Vit. B-12"},
      {600, kPhosphorus, "Phosphorus"},  // exactly 80: fits
      {400, kVitaminB12, "B12"},
      {400, kTotalFat, "Fat"},
      {400, kZinc, "Zinc"},
  };
  for (const auto &c : cases) {
    CAnalysisPanel panel(Layout800(AllDisplayed(), c.clientWidth));
    RecordingDC dc;
    panel.Paint(dc, AnalysisPanelState{}, GoalColumnData{});
    EXPECT_EQ(TextsInside(dc, panel.Layout().NameCell(c.nutrient)), std::vector<std::string>{c.name})
        << c.clientWidth << " " << c.nutrient;
  }
}

TEST(AnalysisPanelRows, EightDisplayedNutrientsDrawRowsZeroToSevenOnly) {
  std::array<bool, kNutrientCount> displayed{};
  displayed[kVitaminA] = displayed[kRiboflavin] = displayed[kMagnesium] = true;
  CAnalysisPanel panel(Layout800(displayed));
  const AnalysisPanelLayout &l = panel.Layout();
  AnalysisPanelState state;
  state.entry = ThirtyPercentFat();
  GoalColumnData goal;
  // Hidden nutrients and weight get a percentage too, so the count of seven bars below shows that
  // just rows 1 to 7 have one drawn.
  for (auto &p : goal.percent) p = 50;
  RecordingDC dc;
  panel.Paint(dc, state, goal);

  EXPECT_EQ(dc.Calls()[0].rect.Height(), 16 * 10 + 8 + 4) << "background: the panel, h2 below, h2 / 2 above";
  int belowRows = l.RowTop(8);
  for (const auto &c : dc.Calls()) {
    if (c.kind == Kind::kDrawText || c.kind == Kind::kTextOut) {
      // Header texts carry the rectangle of the whole column, which ends at 592 and would break
      // the limit of 584.
      if (c.rect.top < l.RowTop(0)) continue;  // headers
      EXPECT_LE(c.rect.bottom, belowRows) << c.text;
    }
  }
  std::vector<std::string> names = TextsInside(dc, l.ColumnRect(kNameColumn));
  EXPECT_EQ(names, (std::vector<std::string>{"Nutrient  ", "Weight", "Energy", "Protein", "Carbohydrate",
                                             "Total Fat", "Vitamin A", "Riboflavin", "Magnesium"}));
  EXPECT_EQ(CallsInside(dc, l.ColumnRect(kGoalColumn), Kind::kRectangle).size(), 7u);
  EXPECT_EQ(TextsInside(dc, l.ColumnRect(kDayColumn)).size(), 9u);
}

// The operations can be called one at a time, outside of Paint, to refresh part of the panel. A
// call that strayed over the column's edge would damage a neighbor that is not being redrawn.
TEST_F(AnalysisPanelTest, EachColumnOperationDrawsInsideItsColumnOnly) {
  struct Op {
    const char *name;
    int column;
    std::function<void()> run;
  };
  const CNutrients v = ThirtyPercentFat();
  const Op ops[] = {
      {"food", kFoodColumn, [&] { panel_.DrawFoodColumn(dc_, v, 30); }},
      {"meal", kMealColumn, [&] { panel_.DrawMealColumn(dc_, v, 30); }},
      {"day", kDayColumn, [&] { panel_.DrawDayColumn(dc_, v, 30); }},
      {"goal", kGoalColumn, [&] { panel_.DrawGoalColumn(dc_, goal_); }},
      {"size", kFoodColumn, [&] { panel_.DrawFoodSize(dc_, FoodSize::Servings(2.5)); }},
      {"clear", kFoodColumn, [&] { panel_.ClearFoodColumn(dc_); }},
  };
  for (const auto &op : ops) {
    dc_.Clear();
    op.run();
    // Without this check an operation that draws nothing would pass the loop below.
    ASSERT_FALSE(dc_.Calls().empty()) << op.name;
    Rect column = L().ColumnRect(op.column);
    for (const auto &c : dc_.Calls())
      EXPECT_TRUE(CallInside(column, c))
          << op.name << ": kind " << static_cast<int>(c.kind) << " at " << c.rect;
  }

  // The Food column leaves row 0 to the size text; clearing it is one gray fill of the value cells.
  dc_.Clear();
  panel_.DrawFoodColumn(dc_, v, 30);
  EXPECT_TRUE(TextsInside(dc_, L().ValueCell(0, kFoodColumn)).empty());
  dc_.Clear();
  panel_.ClearFoodColumn(dc_);
  ASSERT_EQ(dc_.Calls().size(), 1u);
  EXPECT_EQ(dc_.Calls()[0].rect, L().ValueCell(0, kFoodColumn).Union(L().ValueCell(14, kFoodColumn)));
  EXPECT_EQ(dc_.Calls()[0].color, kPanelGray);
}

TEST_F(AnalysisPanelTest, DrawingPutsTheDeviceStateBack) {
  dc_.SetTextColor(RGB(1, 2, 3));
  dc_.SetBkMode(BkMode::kOpaque);
  dc_.SelectPen(Pen{RGB(4, 5, 6), 2});
  dc_.SelectBrush(Brush{RGB(7, 8, 9)});
  panel_.Paint(dc_, state_, goal_);
  EXPECT_EQ(dc_.CurrentPen(), (Pen{RGB(4, 5, 6), 2}));
  EXPECT_EQ(dc_.CurrentBrush(), (Brush{RGB(7, 8, 9)}));
  // Text color and background mode are read from a probe text, because they show up in the
  // recorded calls. Clear drops the calls but keeps the state, so the probe is call 0.
  dc_.Clear();
  dc_.TextOut({0, 0}, "x");
  EXPECT_EQ(dc_.Calls()[0].color, RGB(1, 2, 3));
  EXPECT_EQ(dc_.Calls()[0].bkMode, BkMode::kOpaque);
}

}  // namespace
}  // namespace mw
