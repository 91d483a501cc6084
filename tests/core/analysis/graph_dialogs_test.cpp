/*
 * Drives the meal and calorie graph dialogs with a scripted UI and checks the graph models they
 * fill, the input that ends them and the nutrient choice they store. A test starts a dialog with
 * Open, acts on it by control, key or surface click, and reads titles, points and counters back
 * from the models. The fixture keeps its settings store in a temporary directory, so a setting
 * written in a test is seen by the next dialog of that test and removed afterwards.
 */
#include "analysis/graph_dialogs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_engine.h"
#include "data/diet_document.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

class GraphDialogTest : public ::testing::Test {
 protected:
  GraphDialogTest() {
    // Assigned in the body because dir_ is declared after store and so is constructed after it; a
    // member initializer for store would use the path too early.
    store = std::make_unique<CSettingsStore>((fs::path(dir_.Path()) / "ATH.INI").string());
  }
  ~GraphDialogTest() override { fs::remove_all(dir_.Path()); }

  std::string File(const std::string &name) const { return (fs::path(dir_.Path()) / name).string(); }
  // ASSERT_TRUE needs a function that returns void. BeginModal comes back with the dialog still
  // open, which lets the test act on it afterwards.
  static void Open(CDialog &dlg) { ASSERT_TRUE(dlg.BeginModal()) << dlg.TemplateError().Message(); }

  ScriptedUi ui;
  std::unique_ptr<CSettingsStore> store;

 private:
  test::TempDir dir_;
};

// Meal m holds (m + 1) × 10 of every nutrient but the lunch, which is empty.
std::array<CNutrients, kMealCount> SampleMeals() {
  std::array<CNutrients, kMealCount> meals;
  for (int m = 0; m < kMealCount; ++m)
    if (m != kLunch) meals[static_cast<std::size_t>(m)].Fill((m + 1) * 10);
  // Breakfast protein differs from the other nutrients, so a switch to protein shows in the first
  // point: 25 instead of 10.
  meals[kBreakfast][kProtein] = 25;
  return meals;
}

// Reads series 0. The expected points are whole numbers, so comparing the floats for equality is
// exact.
std::vector<float> Row(const GraphModel &g, int points) {
  std::vector<float> row;
  for (int p = 0; p < points; ++p) row.push_back(g.Value(0, p));
  return row;
}

using N = CNutrientGraphDlg;

TEST_F(GraphDialogTest, NutrientGraphOpensOnTheStoredNutrient) {
  const struct {
    int stored;  // -2: nothing stored
    int opens;
  } cases[] = {{-2, kEnergy}, {15, kEnergy}, {-1, kEnergy}, {kProtein, kProtein}, {kZinc, kZinc}};
  // The cases share one store, so the one without a setting must run first; later ones leave
  // theirs behind. 15 is one past zinc and -1 lies below the range, and both fall back to energy.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored != -2) WriteSettingInt(*store, "MealGraph", "Nutrient", c.stored);
    N dlg(SampleMeals(), *store, ui);
    EXPECT_EQ(dlg.Caption(), "MealGraph");
    Open(dlg);
    EXPECT_EQ(dlg.Nutrient(), c.opens);
    EXPECT_EQ(dlg.GetSelection(N::kNutrient), c.opens);
    EXPECT_EQ(dlg.Graph()->Title(), std::string(NutrientName(c.opens)) + " Percentage from Each Meal");
  }
}

TEST_F(GraphDialogTest, NutrientGraphChartsEachMealAndFollowsTheChooser) {
  N dlg(SampleMeals(), *store, ui);
  Open(dlg);
  ASSERT_EQ(dlg.ItemCount(N::kNutrient), kNutrientCount);
  EXPECT_EQ(dlg.ItemText(N::kNutrient, 0), "Weight");
  EXPECT_EQ(dlg.ItemText(N::kNutrient, 14), "Zinc");

  const GraphModel &g = *dlg.Graph();
  EXPECT_EQ(g.GraphType(), 2);
  EXPECT_EQ(g.NumPoints(), kMealCount);
  EXPECT_EQ(g.Legends(), (std::vector<std::string>{"BREAKFAST", "SNACK - Morning", "LUNCH",
                                                   "SNACK - Afternoon", "DINNER", "SNACK - Evening"}));
  EXPECT_EQ(Row(g, kMealCount), (std::vector<float>{10, 20, 0, 40, 50, 60}));  // the empty lunch gives 0

  // Taken after opening, so that the draws of the opening do not count: a change of the chooser
  // must cost exactly one redraw. The chooser lists the nutrients by number, which is why kProtein
  // can serve as its index.
  const int redraws = g.RedrawCount();
  ASSERT_TRUE(dlg.SelectItem(N::kNutrient, kProtein));
  EXPECT_EQ(g.Title(), "Protein Percentage from Each Meal");
  EXPECT_EQ(Row(g, kMealCount), (std::vector<float>{25, 20, 0, 40, 50, 60}));
  EXPECT_EQ(g.RedrawCount(), redraws + 1);
  EXPECT_EQ(g.Legends().size(), 6u) << "the legends are given once";

  ASSERT_TRUE(dlg.Click(N::kPrint));
  EXPECT_EQ(g.PrintStyle(), 1);
  EXPECT_EQ(g.PrintCount(), 1);
}

TEST_F(GraphDialogTest, NutrientGraphStoresItsChoiceOnlyOnOk) {
  {
    N dlg(SampleMeals(), *store, ui);
    Open(dlg);
    ASSERT_TRUE(dlg.SelectItem(N::kNutrient, kIron));
    ASSERT_TRUE(dlg.PressEscape());
    EXPECT_FALSE(HasSetting(*store, "MealGraph", "Nutrient"));
  }
  N dlg(SampleMeals(), *store, ui);
  Open(dlg);
  ASSERT_TRUE(dlg.SelectItem(N::kNutrient, kIron));
  ASSERT_TRUE(dlg.Click(IDOK));
  EXPECT_EQ(dlg.Result(), IDOK);
  // The default of -1 is what an absent setting would give, so it cannot be mistaken for iron.
  EXPECT_EQ(ReadSettingInt(*store, "MealGraph", "Nutrient", -1), kIron);
}

using C = CCaloricGraphDlg;

TEST_F(GraphDialogTest, CaloricGraphOfPureFat) {
  CNutrients oil;
  oil[kWeight] = 14;
  oil[kEnergy] = 124;
  oil[kTotalFat] = 14;
  C dlg(CaloricGraphSubject::FoodItem(oil), ui);
  EXPECT_EQ(dlg.Caption(), "");
  Open(dlg);

  const GraphModel &right = *dlg.PercentGraph();
  EXPECT_EQ(right.Title(), "124 calories");
  EXPECT_EQ(right.NumPoints(), 3);
  EXPECT_EQ(right.GraphStyle(), 4);
  // This graph shows shares of the calories and the other one grams, both in the order protein,
  // carbohydrate, fat: 14 g of fat as the sole source gives 100 here and 14 there.
  EXPECT_EQ(Row(right, 3), (std::vector<float>{0, 0, 100}));

  const GraphModel &left = *dlg.GramsGraph();
  EXPECT_EQ(left.Title(), "Nutrients from food item");
  EXPECT_EQ(left.NumPoints(), 3);
  EXPECT_EQ(left.FontPercent(GraphFontUse::kLabels), 200);
  EXPECT_EQ(left.Labels(), (std::vector<std::string>{"Protein", "Carbo.", "Fat"}));
  EXPECT_EQ(left.Legends(), (std::vector<std::string>{"Protein", "Carbo.", "Fat"}));
  EXPECT_EQ(Row(left, 3), (std::vector<float>{0, 0, 14}));
}

TEST_F(GraphDialogTest, CaloricGraphSubjects) {
  CNutrients day;
  day[kEnergy] = 2000;
  day[kProtein] = 75;
  day[kCarbohydrate] = 250;
  day[kTotalFat] = 70;
  C ofDay(CaloricGraphSubject::Day(day), ui);
  Open(ofDay);
  EXPECT_EQ(ofDay.GramsGraph()->Title(), "Nutrients from current day");
  EXPECT_EQ(Row(*ofDay.GramsGraph(), 3), (std::vector<float>{75, 250, 70}));
  const GraphModel &shares = *ofDay.PercentGraph();
  // Shares rounded one by one could add up to 99 or 101; the dialog has to reach exactly 100 and
  // agree with FatCaloriePercent.
  EXPECT_EQ(shares.Value(0, 0) + shares.Value(0, 1) + shares.Value(0, 2), 100);
  EXPECT_EQ(shares.Value(0, 2), FatCaloriePercent(day));

  // A plan's day file that has gone since: all zeros under its name.
  CFoodDatabase foods;
  C gone(CaloricGraphSubject::DayFile("monday.ffa", File("monday.ffa"), foods), ui);
  Open(gone);
  EXPECT_EQ(gone.GramsGraph()->Title(), "Nutrients from monday.ffa");
  EXPECT_EQ(gone.PercentGraph()->Title(), "0 calories");
  EXPECT_EQ(Row(*gone.GramsGraph(), 3), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(Row(*gone.PercentGraph(), 3), (std::vector<float>{0, 0, 0}));

  // One that is there charts its totals.
  CDay saved;
  saved.Meal(kDinner).Add(CFood(0, 0));
  ASSERT_TRUE(Succeeded(SaveDayDocument(File("tuesday.ffa"), saved)));
  // The expected figures are computed from the day in memory with the same food database, so the
  // dialog has to load the file and arrive at the same totals.
  const CNutrients totals = DayTotals(saved, foods);
  C there(CaloricGraphSubject::DayFile("tuesday.ffa", File("tuesday.ffa"), foods), ui);
  Open(there);
  EXPECT_EQ(there.PercentGraph()->Title(), std::to_string(totals[kEnergy]) + " calories");
  EXPECT_EQ(there.GramsGraph()->Value(0, 0), static_cast<float>(totals[kProtein]));
}

TEST_F(GraphDialogTest, CaloricGraphClosesOnAnyKeyOrClick) {
  enum class Act { kKey, kEnter, kEscape, kLeftClick, kRightClick, kGramsGraph, kPercentGraph };
  const struct {
    Act act;
    bool closes;
  } cases[] = {{Act::kKey, true},         {Act::kEnter, true},       {Act::kEscape, true},
               {Act::kLeftClick, true},   {Act::kRightClick, false}, {Act::kGramsGraph, true},
               {Act::kPercentGraph, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.act));
    // An ended dialog cannot show what a further act does, so each case opens a new one. The right
    // button is the one act here that leaves it open.
    C dlg(CaloricGraphSubject::Day(CNutrients()), ui);
    Open(dlg);
    switch (c.act) {
      case Act::kKey:
        dlg.PressKey('A');
        break;
      case Act::kEnter:
        dlg.PressEnter();
        break;
      case Act::kEscape:
        dlg.PressEscape();
        break;
      case Act::kLeftClick:
        dlg.ClickSurface({290, 10});
        break;
      case Act::kRightClick:
        dlg.ClickSurface({290, 10}, MouseButton::kRight);
        break;
      case Act::kGramsGraph:
        dlg.Click(C::kGramsGraph);
        break;
      case Act::kPercentGraph:
        dlg.Click(C::kPercentGraph);
        break;
    }
    EXPECT_EQ(dlg.IsEnded(), c.closes);
  }
}

// Closing on a key belongs to the calorie graph: the nutrient graph does not take the key and
// stays open.
TEST_F(GraphDialogTest, OtherDialogsTakeNoKeys) {
  N dlg(SampleMeals(), *store, ui);
  Open(dlg);
  EXPECT_FALSE(dlg.PressKey('A'));
  EXPECT_FALSE(dlg.IsEnded());
}

}  // namespace
}  // namespace mw
