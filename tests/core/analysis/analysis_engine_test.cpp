/*
 * These tests pin down the arithmetic of the nutrition analysis: calorie shares, warnings, intake
 * ranges, stored numbers, goal percentages and the running totals of a day. The pure functions are
 * tested with tables whose rows sit on the limits where truncation or clamping shows.
 * ReferenceTest counts calls to a provider to check when allowances are fetched. DayAnalysisTest
 * applies edits to running totals and compares them with a fresh count of the same day.
 */
#include "analysis/analysis_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mw {
namespace {

// Sets just the four values the calorie functions are tested with; the arguments follow the order
// energy, protein, carbohydrate, fat.
CNutrients Macros(std::int32_t energy, std::int32_t protein, std::int32_t carbohydrate, std::int32_t fat) {
  CNutrients v;
  v[kEnergy] = energy;
  v[kProtein] = protein;
  v[kCarbohydrate] = carbohydrate;
  v[kTotalFat] = fat;
  return v;
}

// The expected shares follow from fat first, as 930 × fat / energy, then protein as its part of
// the remainder by grams, and carbohydrate as what is left. For 200, 10, 30, 2 this is 1860 / 200
// = 9, then 91 × 10 / 40 = 22, then 69. Beside protein or carbohydrate, fat is held at 99. Every
// row except the empty one adds up to 100.
TEST(CaloriePercentTest, SharesOfFatProteinAndCarbohydrate) {
  struct Case {
    const char *what;
    std::int32_t energy, protein, carbohydrate, fat;
    int fatPct, proteinPct, carbohydratePct;
  };
  const Case cases[] = {
      {"nothing at all", 0, 0, 0, 0, 0, 0, 0},
      {"no fat", 160, 10, 30, 0, 0, 25, 75},
      {"an oil, whatever its energy", 90, 0, 0, 10, 100, 0, 0},
      {"an oil without energy", 0, 0, 0, 10, 100, 0, 0},
      {"fat and protein without energy", 0, 10, 0, 5, 99, 1, 0},
      {"fat and carbohydrate without energy", 0, 0, 10, 5, 99, 0, 1},
      {"930 × 10 / 90 is 103, held at 99", 90, 5, 5, 10, 99, 0, 1},
      {"exactly 100 is held at 99", 930, 1, 0, 100, 99, 1, 0},
      {"just below 100", 930, 1, 0, 99, 99, 1, 0},
      {"9 / 22 / 69", 200, 10, 30, 2, 9, 22, 69},
      {"protein without carbohydrate takes the rest", 400, 20, 0, 10, 23, 77, 0},
      {"930 is the factor, not 900", 300, 10, 10, 10, 31, 34, 35},
  };
  for (const Case &c : cases) {
    // Names the failing row, since all rows share the same three expectations.
    SCOPED_TRACE(c.what);
    const CNutrients v = Macros(c.energy, c.protein, c.carbohydrate, c.fat);
    EXPECT_EQ(FatCaloriePercent(v), c.fatPct);
    EXPECT_EQ(ProteinCaloriePercent(v), c.proteinPct);
    EXPECT_EQ(CarbohydrateCaloriePercent(v), c.carbohydratePct);
  }
}

TEST(CaloriePercentTest, HugeTotalsDoNotWrap) {
  // 3 million grams of fat times 930 is beyond 32 bits.
  const CNutrients v = Macros(40'000'000, 1, 0, 3'000'000);
  // 2790000000 / 40000000 is 69.75, truncated to 69; protein, without carbohydrate, takes the
  // other 31.
  EXPECT_EQ(FatCaloriePercent(v), 69);
  EXPECT_EQ(ProteinCaloriePercent(v), 31);
}

// The rows fit 9.3 kilocalories a gram for fat and 4.1 for the other two, truncated toward zero: 7
// grams give 65.1 and 28.7, so 65 and 28. The row with -7 tells truncation from rounding down,
// which would give -66 and -29.
TEST(CaloriesBySourceTest, TruncatedKilocalories) {
  struct Case {
    std::int32_t grams;
    int fat, other;
  };
  const Case cases[] = {
      {0, 0, 0},
      {1, 9, 4},
      {7, 65, 28},
      {10, 93, 41},
      {100, 930, 410},
      {-7, -65, -28},
      // far past any day, held at the 16-bit limit
      {1'000'000, 32767, 32767},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.grams);
    // The same grams go into all three nutrients, so one expected column serves protein and
    // carbohydrate alike.
    const CNutrients v = Macros(0, c.grams, c.grams, c.grams);
    EXPECT_EQ(FatCalories(v), c.fat);
    EXPECT_EQ(ProteinCalories(v), c.other);
    EXPECT_EQ(CarbohydrateCalories(v), c.other);
  }
}

// With an energy of 930 the fat percentage equals the grams of fat, which puts the rows exactly
// on, above and below the level. The oil row works at level 99 because fat alone may reach 100.
TEST(FatWarningTest, ScreenWarnsAtTheLevelPrintOnlyAbove) {
  struct Case {
    const char *what;
    CNutrients v;
    int level;
    bool screen, print;
  };
  const Case cases[] = {
      {"exactly 30 at level 30", Macros(930, 1, 0, 30), 30, true, false},
      {"31 at level 30", Macros(930, 1, 0, 31), 30, true, true},
      {"29 at level 30", Macros(930, 1, 0, 29), 30, false, false},
      {"no fat at level 0", Macros(100, 5, 20, 0), 0, true, false},
      {"a little fat at level 0", Macros(930, 10, 10, 1), 0, true, true},
      {"99 at level 99", Macros(930, 1, 0, 99), 99, true, false},
      {"an oil at level 99", Macros(90, 0, 0, 10), 99, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FatWarningOnScreen(c.v, c.level), c.screen);
    EXPECT_EQ(FatWarningInPrint(c.v, c.level), c.print);
  }
}

// The lower bound belongs to the range and the upper one does not. Far above starts half a range
// beyond the upper bound: for 100 to 200 that is 200 + 50 = 250, so 249 is still only above.
TEST(IntakeClassTest, RangesAroundThePreference) {
  struct Case {
    std::int32_t d, f, t;
    IntakeRange expected;
  };
  const Case cases[] = {
      {99, 100, 200, IntakeRange::kBelow},
      {100, 100, 200, IntakeRange::kWithin},
      {199, 100, 200, IntakeRange::kWithin},
      {200, 100, 200, IntakeRange::kAbove},
      {249, 100, 200, IntakeRange::kAbove},
      {250, 100, 200, IntakeRange::kFarAbove},
      {100, 100, 100, IntakeRange::kFarAbove},  // an empty range has no "above"
      {0, 0, 9999, IntakeRange::kWithin},
      {0, 1, 9999, IntakeRange::kBelow},
      // (T − F) / 2 truncates: 100 + 1 / 2 = 100
      {100, 99, 100, IntakeRange::kFarAbove},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + " in " + std::to_string(c.f) + ".." + std::to_string(c.t));
    EXPECT_EQ(ClassifyIntake(c.d, c.f, c.t), c.expected);
  }
  EXPECT_EQ(IntakeClassColor(IntakeRange::kBelow), RGB(255, 255, 0));
  EXPECT_EQ(IntakeClassColor(IntakeRange::kWithin), RGB(0, 255, 0));
  EXPECT_EQ(IntakeClassColor(IntakeRange::kAbove), RGB(255, 0, 255));
  EXPECT_EQ(IntakeClassColor(IntakeRange::kFarAbove), RGB(255, 0, 0));
}

// Parsing stops at the first character that does not fit, and a sign counts only directly before a
// digit, so "- 5" is 0. Values beyond 32 bits are held at the nearest limit. The lowest one is
// written as -2147483647 - 1 because 2147483648 does not fit an int.
TEST(ParseStoredNumberTest, LeadingNumberOfAStoredText) {
  struct Case {
    const char *text;
    std::int32_t expected;
  };
  const Case cases[] = {{"1", 1},
                        {"9999", 9999},
                        {"  42", 42},
                        {"-7", -7},
                        {"+8", 8},
                        {"12abc", 12},
                        {"abc", 0},
                        {"", 0},
                        {"- 5", 0},
                        {"3000000000", 2147483647},
                        {"-99999999999999999999999", -2147483647 - 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseStoredNumber(c.text), c.expected);
  }
}

class ReferenceTest : public testing::Test {
 protected:
  void SetUp() override {
    allowances_[kWeight] = 1;
    allowances_[kEnergy] = 2000;
    allowances_[kProtein] = 50;
    allowances_[kVitaminC] = 0;  // an allowance the profile does not define
    // The provider reads the fixture's allowances_ at the time of each call, so a test can alter
    // them and see whether a new fetch took place.
    ref_.SetAllowanceProvider([this] {
      ++fetches_;
      return allowances_;
    });
    // One fetch is already counted when a test body starts.
    ref_.FetchAllowances();
  }

  CNutrients allowances_;
  int fetches_ = 0;
  CAnalysisReference ref_;
};

// Energy is 3000 of an allowance of 2000, so 150 percent, and 3000 of the personal upper bound of
// 1500, so 200. A reference of 0 gives no percentage instead of a division by zero. Weight and the
// index one past the last nutrient give none either.
TEST_F(ReferenceTest, GoalPercentAgainstTheAllowanceOrTheUpperBound) {
  CNutrients day;
  day[kWeight] = 500;
  day[kEnergy] = 3000;
  day[kProtein] = 49;
  day[kVitaminC] = 80;
  ref_.SetBounds(kEnergy, 1000, 1500);
  ref_.SetBounds(kVitaminC, 10, 0);

  EXPECT_EQ(ref_.ReferenceText(), "RDA");
  EXPECT_EQ(ref_.GoalPercent(day, kEnergy), 150);
  EXPECT_EQ(ref_.GoalPercent(day, kProtein), 98);
  EXPECT_EQ(ref_.GoalPercent(day, kVitaminC), std::nullopt);
  EXPECT_EQ(ref_.GoalPercent(day, kWeight), std::nullopt);
  EXPECT_EQ(ref_.GoalPercent(day, kNutrientCount), std::nullopt);

  ref_.SetGoal(GoalReference::kPersonal);
  EXPECT_EQ(ref_.ReferenceText(), "Personal");
  EXPECT_EQ(ref_.GoalPercent(day, kEnergy), 200);
  EXPECT_EQ(ref_.GoalPercent(day, kProtein), 0);  // 49 of the default 9999
  EXPECT_EQ(ref_.GoalPercent(day, kVitaminC), std::nullopt);
  // The class follows the preference whichever goal is in use.
  EXPECT_EQ(ref_.IntakeClass(day, kEnergy), IntakeRange::kFarAbove);
  ref_.SetGoal(GoalReference::kAllowance);
  EXPECT_EQ(ref_.IntakeClass(day, kEnergy), IntakeRange::kFarAbove);
  EXPECT_EQ(ref_.IntakeClass(day, kVitaminC), IntakeRange::kFarAbove);
}

// The default range starts at 1, so a nutrient of 0 counts as below it.
TEST_F(ReferenceTest, EmptyDayIsBelowEveryDefaultRange) {
  const CNutrients day;
  for (int i = 1; i <= kPreferenceCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ref_.LowerBound(i), 1);
    EXPECT_EQ(ref_.UpperBound(i), 9999);
    EXPECT_EQ(ref_.IntakeClass(day, i), IntakeRange::kBelow);
  }
  // Eating nothing is still a valid 0 percent of 2000, unlike a nutrient without an allowance,
  // which gives no value.
  EXPECT_EQ(ref_.GoalPercent(day, kEnergy), 0);
}

// Changing the source is not enough, and neither is the flag: the old 2000 stays in use until the
// next FetchAllowancesIfChanged. That fetch also clears the flag, so the call after it fetches
// nothing.
TEST_F(ReferenceTest, AllowancesAreFetchedAgainOnlyAfterAChange) {
  EXPECT_EQ(fetches_, 1);
  ref_.FetchAllowancesIfChanged();
  EXPECT_EQ(fetches_, 1);

  allowances_[kEnergy] = 2500;
  ref_.SetReferencesChanged();
  EXPECT_EQ(ref_.Allowances()[kEnergy], 2000);
  ref_.FetchAllowancesIfChanged();
  EXPECT_EQ(fetches_, 2);
  EXPECT_FALSE(ref_.ReferencesChanged());
  EXPECT_EQ(ref_.Allowances()[kEnergy], 2500);
  ref_.FetchAllowancesIfChanged();
  EXPECT_EQ(fetches_, 2);
}

// ---------------------------------------------------------------- the open day's totals

constexpr std::string_view kFoods =
    "id\tgroup\tname\tunit\tserving_g\tenergy\tprotein\tcarbohydrate\tfat\tvitamin_a\tvitamin_b6\t"
    "vitamin_b12\tvitamin_c\triboflavin\tthiamin\tiron\tmagnesium\tphosphorus\tzinc\tpyr1\tpyr2\tpyr3\tpyr4\t"
    "pyr5\tpyr6\tportion0\tportion1\tportion2\tsource\n"
    "0\t0\tMilk\t1 cup\t244\t614\t329\t466\t334\t31\t42\t36\t0\t162\t38\t50\t134\t934\t38\t"
    "0\t244\t0\t0\t0\t0\t195\t195\t244\tgiven\n"
    "1\t0\tOdd\t1 piece\t33\t777\t333\t999\t111\t7\t9\t13\t77\t11\t3\t5777\t19\t7\t99\t"
    "0\t0\t0\t0\t0\t0\t10\t20\t30\tgiven\n";

// foods_ holds a pointer into table_, so table_ must be declared first: it is then built before
// foods_ and destroyed after it. The uneven figures of the second food make truncation visible
// when amounts are scaled.
class DayAnalysisTest : public testing::Test {
 protected:
  // A day recomputed from nothing, as the view's first display counts it.
  CDayAnalysis Fresh(const CDay &day) const {
    CDayAnalysis a(foods_);
    a.OnFirstShown(day);
    return a;
  }
  // Meals and day are compared separately, so a day total that drifted from its meals would be
  // noticed.
  void ExpectSameTotals(const CDayAnalysis &a, const CDayAnalysis &b) const {
    for (int m = 0; m < kMealCount; ++m) EXPECT_EQ(a.MealTotal(m), b.MealTotal(m)) << "meal " << m;
    EXPECT_EQ(a.DayTotal(), b.DayTotal());
  }

  std::unique_ptr<const BuiltInFoodTable> table_ = ParseFoodTable(kFoods);
  CFoodDatabase foods_{nullptr, table_.get()};
  CDay day_;
};

TEST_F(DayAnalysisTest, FirstDisplayCountsEveryEntry) {
  day_.Meal(kBreakfast).Add(CFood(0, 0));
  day_.Meal(kBreakfast).Add(CFood(1, 17));
  day_.Meal(kDinner).Add(CFood(kMissingFoodId, 50));
  const CDayAnalysis a = Fresh(day_);

  EXPECT_EQ(a.MealTotal(kBreakfast), MealTotals(day_.Meal(kBreakfast), foods_));
  // The milk was added with an amount of 0 and counts as 244 grams, its serving weight in the
  // table.
  EXPECT_EQ(a.MealTotal(kBreakfast)[kWeight], 244 + 17);
  EXPECT_EQ(a.MealTotal(kDinner)[kWeight], 1);  // a food that no longer exists weighs 1 g
  EXPECT_EQ(a.MealTotal(kDinner)[kEnergy], 0);
  EXPECT_EQ(a.DayTotal(), DayTotals(day_, foods_));
  // The last entry counted is the current one.
  EXPECT_EQ(a.CurrentEntry(), foods_.FoodEntryValues(kMissingFoodId, 50));
}

// Each step tells the analysis about one edit and compares it with a recount. Since values are
// truncated for each entry, the totals match only if an edit removes exactly the truncated values
// that were added.
TEST_F(DayAnalysisTest, EditsKeepTheTotalsOfARecount) {
  day_.Meal(kLunch).Add(CFood(1, 40));
  CDayAnalysis a = Fresh(day_);
  const CDayAnalysis before = Fresh(day_);

  // Added, then deleted: nothing changes, truncation and all.
  const CFood added(1, 123);
  // Only the analysis hears of this food; day_ never holds it, so after the deletion the totals
  // must equal the first count.
  a.EntryAdded(kLunch, added);
  EXPECT_EQ(a.CurrentEntry(), foods_.FoodEntryValues(1, 123));
  a.EntryDeleted(kLunch, added);
  ExpectSameTotals(a, before);

  // Changed to the same grams: nothing changes.
  a.EntrySelected(day_.Meal(kLunch)[0]);
  a.AmountChanged(kLunch, day_.Meal(kLunch)[0]);
  ExpectSameTotals(a, before);

  // Changed to other grams: as if the day had been counted that way.
  day_.Meal(kLunch)[0].amount = 0;
  a.AmountChanged(kLunch, day_.Meal(kLunch)[0]);
  ExpectSameTotals(a, Fresh(day_));

  // A meal pasted twice into another, then that meal cleared.
  CMeal clip;
  clip.Add(CFood(0, 100));
  clip.Add(CFood(1, 0));
  // The analysis takes both pastes before the day does; the totals are compared once the two have
  // caught up. CopyMealTo must append, or the second copy would not count.
  a.MealPasted(kEveningSnack, clip);
  a.MealPasted(kEveningSnack, clip);
  CopyMealTo(clip, day_.Meal(kEveningSnack));
  CopyMealTo(clip, day_.Meal(kEveningSnack));
  ExpectSameTotals(a, Fresh(day_));
  // Lunch is still there, so clearing the snack may take only its own part out of the day total.
  a.MealCleared(kEveningSnack);
  day_.Meal(kEveningSnack).RemoveAll();
  ExpectSameTotals(a, Fresh(day_));

  a.AllMealsCleared();
  // day_ still holds lunch here, hence the comparison with a new empty day.
  ExpectSameTotals(a, Fresh(CDay()));
}

}  // namespace
}  // namespace mw
