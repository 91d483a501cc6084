/*
 * Checks the nutrient texts and scales, the arithmetic on nutrient vectors, and the daily
 * requirements worked out from age, weight, activity and status. RequirementsFor draws on two
 * helpers tested here on their own: ActivityFactor drives the energy, and AllowanceRow selects the
 * vitamins and minerals. The tests share no state and can run in any order.
 */
#include "data/nutrients.h"

#include <gtest/gtest.h>

#include "platform/string_table.h"

namespace mw {
namespace {

TEST(NutrientNames, EveryStyleOfEveryNutrientHasItsText) {
  // Relies on the styles being numbered from 0 with kUnitAbbreviation last; a style added after it
  // would go unchecked.
  for (int s = 0; s <= static_cast<int>(NutrientText::kUnitAbbreviation); ++s)
    for (int i = 0; i < kNutrientCount; ++i)
      EXPECT_FALSE(NutrientName(i, static_cast<NutrientText>(s)).empty()) << "style " << s << " index " << i;
}

TEST(NutrientNames, StylesPickTheirOwnTexts) {
  struct Case {
    int index;
    NutrientText style;
    std::string_view text;
  } cases[] = {
      {0, NutrientText::kFullName, "Weight"},        {4, NutrientText::kFullName, "Total Fat"},
      {14, NutrientText::kFullName, "Zinc"},         {7, NutrientText::kShortName, "Vit. B-12"},
      {3, NutrientText::kShortName, "Carbohydrate"}, {4, NutrientText::kAbbreviation, "Fat"},
      {8, NutrientText::kAbbreviation, "V C"},       {5, NutrientText::kUnitWord, "microgram RE"},
      {1, NutrientText::kUnitWord, "kcalorie"},      {1, NutrientText::kUnitAbbreviation, "kcal"},
      {9, NutrientText::kUnitAbbreviation, "mcg"},   {11, NutrientText::kUnitAbbreviation, "mg"},
  };
  for (const auto &c : cases) EXPECT_EQ(NutrientName(c.index, c.style), c.text) << c.index;
  EXPECT_EQ(NutrientName(-1), "");
  EXPECT_EQ(NutrientName(15), "");
  EXPECT_EQ(LoadString(20047), "(per 100g of food)");
}

// Words of the built-in food table are divided by these: iron 63500 / 1000 is 63.5 mg per 100 g.
TEST(NutrientScale, TableOfFifteen) {
  const std::int32_t expected[kNutrientCount] = {1,  10, 100, 100,  100, 1,  1,  100,
                                                 10, 1,  1,   1000, 10,  10, 100};
  for (int i = 0; i < kNutrientCount; ++i) EXPECT_EQ(NutrientScale(i), expected[i]) << i;
}

// Both directions skip the same entries, so subtracting undoes adding. If only AddTo skipped the
// -40, energy would end at 50 instead of 10.
TEST(CNutrientsArithmetic, AddAndSubtractIgnoreAmountsNotAboveZero) {
  CNutrients entry;
  entry[kWeight] = 100;
  entry[kEnergy] = -40;  // a negative amount is never counted
  entry[kZinc] = 3;
  CNutrients total;
  total.Fill(10);
  entry.AddTo(total);
  EXPECT_EQ(total[kWeight], 110);
  EXPECT_EQ(total[kEnergy], 10);
  EXPECT_EQ(total[kProtein], 10);
  EXPECT_EQ(total[kZinc], 13);
  entry.SubtractFrom(total);
  CNutrients tens;
  tens.Fill(10);
  EXPECT_EQ(total, tens);
}

TEST(CNutrientsArithmetic, DivideByTruncatesTowardZero) {
  CNutrients v;
  v[kEnergy] = 7;
  v[kProtein] = -7;
  CNutrients half = v.DivideBy(2);
  EXPECT_EQ(half[kEnergy], 3);
  EXPECT_EQ(half[kProtein], -3);
}

// Nine equal steps of 8/9 lead from 12 to 20. The comparison is exact, so a result that is merely
// close fails.
TEST(ActivityFactor, SinglePrecisionValuesForEveryLevel) {
  const float expected[10] = {12.0f,      12.888889f, 13.777778f, 14.666667f, 15.555555f,
                              16.444445f, 17.333334f, 18.222221f, 19.111111f, 20.0f};
  for (int a = 1; a <= 10; ++a)
    EXPECT_EQ(ActivityFactor(static_cast<std::uint16_t>(a)), expected[a - 1]) << "activity " << a;
}

// Rows 0 to 4 are male and 5 to 9 female, split after ages 14, 18, 24 and 50. Row 10 serves
// pregnancy at both ages tried, rows 11 and 12 lactation. An unknown status falls back to row 0.
TEST(AllowanceRowTest, AgeGroupsAndStatus) {
  struct Case {
    std::uint16_t age, status;
    int row;
  } cases[] = {
      {14, kMale, 0},
      {15, kMale, 1},
      {18, kMale, 1},
      {19, kMale, 2},
      {24, kMale, 2},
      {25, kMale, 3},
      {50, kMale, 3},
      {51, kMale, 4},
      {14, kFemale, 5},
      {15, kFemale, 6},
      {50, kFemale, 8},
      {51, kFemale, 9},
      {14, kPregnant, 10},
      {51, kPregnant, 10},
      {40, kLactatingFirst6Months, 11},
      {40, kLactatingSecond6Months, 12},
      {40, 5, 0},
      {40, 0xFFFF, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(AllowanceRow(c.age, c.status), c.row) << c.age << "/" << c.status;
}

// The expected energies fit weight × ActivityFactor, plus 10 for each year under 25 or minus 10
// for each year over, plus 300 in pregnancy. In the first case 180 × 15.555555 - 150 is just under
// 2650, cut to 2649. Carbohydrate is energy / 8 = 331 and fat energy / 30 = 88, both cut. Protein
// fits 0.8 per kilogram, 81.6 × 0.8 = 65.3, but is fixed at 60, 65 or 62 in pregnancy and
// lactation.
TEST(RequirementsForTest, EnergyProteinCarbohydrateAndFat) {
  struct Case {
    std::uint16_t age, weight, activity, status;
    std::int32_t energy, protein, carbohydrate, fat;
  } cases[] = {
      {40, 180, 5, kMale, 2649, 65, 331, 88},     // 180 × 15.555555 lies just below 2800
      {40, 180, 3, kMale, 2329, 65, 291, 77},     // not 2330: the factor is single precision
      {30, 150, 1, kMale, 1750, 54, 218, 58},     // factor exactly 12
      {20, 150, 1, kFemale, 1850, 54, 231, 61},   // younger than 25 adds energy
      {65, 100, 10, kFemale, 1600, 36, 200, 53},  // factor exactly 20
      {30, 150, 1, kPregnant, 2050, 60, 256, 68},
      {30, 150, 1, kLactatingFirst6Months, 1750, 65, 218, 58},
      {30, 150, 1, kLactatingSecond6Months, 1750, 62, 218, 58},
      {30, 300, 1, kPregnant, 3850, 60, 481, 128},  // weight still counts for energy
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.age << " " << c.weight << " " << c.activity << " " << c.status);
    CNutrients r = RequirementsFor(c.age, c.weight, c.activity, c.status);
    // Not the person's weight: this slot is 1 whatever weight was passed in.
    EXPECT_EQ(r[kWeight], 1);
    EXPECT_EQ(r[kEnergy], c.energy);
    EXPECT_EQ(r[kProtein], c.protein);
    EXPECT_EQ(r[kCarbohydrate], c.carbohydrate);
    EXPECT_EQ(r[kTotalFat], c.fat);
  }
}

// The ten columns follow the nutrient indexes from kVitaminA to kZinc, so reordering either side
// breaks the match. Rows 3, 9 and 11 are the ones AllowanceRow gives for these people.
TEST(RequirementsForTest, VitaminsAndMineralsComeFromTheAllowanceRow) {
  const std::int32_t row3[10] = {1000, 2000, 2, 60, 1700, 1500, 10, 350, 800, 15};
  const std::int32_t row9[10] = {800, 1600, 2, 60, 1200, 1000, 10, 280, 800, 12};
  const std::int32_t row11[10] = {1300, 2100, 3, 95, 1800, 1600, 15, 355, 1200, 19};
  CNutrients male40 = RequirementsFor(40, 180, 5, kMale);
  CNutrients female60 = RequirementsFor(60, 130, 2, kFemale);
  CNutrients lactating = RequirementsFor(22, 130, 2, kLactatingFirst6Months);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(male40[kVitaminA + i], row3[i]) << i;
    EXPECT_EQ(female60[kVitaminA + i], row9[i]) << i;
    EXPECT_EQ(lactating[kVitaminA + i], row11[i]) << i;
  }
}

// The factors are 0.453592 kg to the pound and 0.0254 m to the inch, and the results must match as
// floats exactly.
TEST(UnitConversions, SinglePrecision) {
  EXPECT_EQ(PoundsToKilograms(180.0f), 81.64656f);
  EXPECT_EQ(PoundsToKilograms(0.0f), 0.0f);
  EXPECT_EQ(InchesToMetres(70.0f), 1.778f);
}

}  // namespace
}  // namespace mw
