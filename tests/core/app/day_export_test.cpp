// The exports of days: CSV read back field by field, the JSON shapes, and the summary's averages,
// classes and top foods over a fixture of a few days.
#include "app/day_export.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/export_fixture.h"

namespace mw {
namespace {

// Holds three foods read from a small table and three days that use them, so every expected figure
// can be added up by hand.
class DayExportTest : public testing::Test {
 protected:
  DayExportTest() : table_(ParseFoodTable(test::kFoodTable)), foods_(nullptr, table_.get()) {
    // Milk and cheese at breakfast; an empty day; crème brûlée and a serving of milk (0 g) at dinner.
    days_[0].Meal(kBreakfast).Add(CFood(0, 200));
    days_[0].Meal(kBreakfast).Add(CFood(1, 30));
    days_[2].Meal(kDinner).Add(CFood(2, 100));
    days_[2].Meal(kDinner).Add(CFood(0, 0));
  }
  CDaySummary Summary() const {
    CDaySummary s(foods_);
    const char *names[] = {"a.ffa", "b.ffa", "c.ffa"};
    // The order of adding gives each day its index, which Totals, LowestDay and HighestDay use.
    for (int d = 0; d < 3; ++d) s.AddDay(names[d], days_[d]);
    return s;
  }

  // Must stay ahead of foods_: members are built in the order of their declaration, and foods_
  // takes its pointer from table_.
  std::unique_ptr<const BuiltInFoodTable> table_;
  CFoodDatabase foods_;
  CDay days_[3];
};

TEST_F(DayExportTest, FixtureFoodsAreRead) {
  ASSERT_EQ(table_->rowsRead, 3);
  // One serving of milk is 200 g and gives 200 kcal, the base of most sums below.
  EXPECT_EQ(foods_.FoodEntryValues(0, 200)[kEnergy], 200);
  EXPECT_EQ(foods_.FoodEntryValues(1, 30)[kProtein], 7);
}

TEST_F(DayExportTest, DayCsvReadsBackAsWritten) {
  // DayCsv writes the header and DayCsvRows only the entries, so days can be joined under a single
  // header: 1 + 2 + 2 = 5 rows.
  const auto rows = test::ParseCsv(DayCsv(days_[0], foods_) + DayCsvRows(days_[2], foods_));
  ASSERT_EQ(rows.size(), 5u);
  // Six columns describe the entry and one follows for each nutrient, so a nutrient stands at 6
  // plus its index.
  for (const auto &r : rows) EXPECT_EQ(r.size(), 6u + kNutrientCount);
  EXPECT_EQ(rows[0][0], "meal");
  EXPECT_EQ(rows[0][4], "grams (g)");
  EXPECT_EQ(rows[0][6], "Weight (g)");
  EXPECT_EQ(rows[0][7], "Energy (kcal)");
  EXPECT_EQ(rows[0][20], "Zinc (mg)");

  struct Row {
    const char *meal, *id, *name, *unit, *grams, *servings, *energy;
  } expected[] = {
      {"BREAKFAST", "0", "Milk, whole", "1 cup", "200", "1", "200"},
      {"BREAKFAST", "1", "\"Quoted\" cheese", "1 oz", "30", "1", "120"},
      {"DINNER", "2", "Crème brûlée", "1 portion", "100", "1", "300"},
      // 0 g is one serving: the grams and servings say what was counted.
      {"DINNER", "0", "Milk, whole", "1 cup", "200", "1", "200"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto &r = rows[i + 1];
    const Row &e = expected[i];
    // Only the descriptive columns are compared as a whole; energy follows on its own as a sample
    // of the nutrients.
    EXPECT_EQ(std::vector<std::string>(r.begin(), r.begin() + 6),
              (std::vector<std::string>{e.meal, e.id, e.name, e.unit, e.grams, e.servings}));
    EXPECT_EQ(r[7], e.energy) << e.name;
  }

  // A file column first, and servings with "." as the decimal mark.
  CDay half;
  half.Meal(kLunch).Add(CFood(0, 50));
  // The comma in the name makes the field need quotes, so this also checks that the file column is
  // escaped.
  const std::string file = "days/2026-12-25, lunch.ffa";
  const auto withFile = test::ParseCsv(DayCsvHeader(true) + DayCsvRows(half, foods_, &file));
  ASSERT_EQ(withFile.size(), 2u);
  EXPECT_EQ(withFile[0][0], "file");
  EXPECT_EQ(withFile[1][0], file);
  // 50 g of a 200 g serving. The file column moves servings from index 5 to 6.
  EXPECT_EQ(withFile[1][6], "0.25");
}

TEST_F(DayExportTest, CsvFieldsAndNumbers) {
  // A field is quoted only if it holds a comma, a quote or a line break, and quotes inside it are
  // doubled. Other text, accents included, passes unchanged.
  struct {
    const char *in, *out;
  } fields[] = {{"plain", "plain"},
                {"a,b", "\"a,b\""},
                {"say \"hi\"", "\"say \"\"hi\"\"\""},
                {"two\nlines", "\"two\nlines\""},
                {"", ""},
                {"Crème", "Crème"}};
  for (const auto &f : fields) EXPECT_EQ(CsvField(f.in), f.out);
  // Rounds to the given number of decimals and then drops trailing zeros. A tiny negative number
  // must come out as "0" and not as "-0".
  struct {
    double v;
    int decimals;
    const char *out;
  } numbers[] = {
      {273.3333, 2, "273.33"}, {1.0, 2, "1"}, {0.5, 2, "0.5"}, {-0.001, 2, "0"}, {1234567.0, 1, "1234567"}};
  for (const auto &n : numbers) EXPECT_EQ(CsvNumber(n.v, n.decimals), n.out) << n.v;
  // The part up to the semicolon is dropped and the brackets give the unit. Text with neither is
  // all name and has an empty unit.
  EXPECT_EQ(SplitFoodName("12;Milk [1 cup]").name, "Milk");
  EXPECT_EQ(SplitFoodName("12;Milk [1 cup]").unit, "1 cup");
  EXPECT_EQ(SplitFoodName("Food deleted").name, "Food deleted");
  EXPECT_EQ(SplitFoodName("Food deleted").unit, "");
}

TEST_F(DayExportTest, SummaryAveragesExtremesAndTopFoods) {
  const CDaySummary s = Summary();
  ASSERT_EQ(s.DayCount(), 3u);  // the empty day is a day
  // 200 kcal of milk and 120 of cheese. The last day has 300 and 200, so the three days sum to
  // 820.
  EXPECT_EQ(s.Totals(0)[kEnergy], 320);
  EXPECT_EQ(s.Totals(1), CNutrients());
  EXPECT_EQ(s.Totals(2)[kEnergy], 500);
  // Divided by 3 and not by 2, as the empty day counts in the average.
  EXPECT_DOUBLE_EQ(s.Average(kEnergy), 820.0 / 3);
  EXPECT_DOUBLE_EQ(s.Average(kProtein), 27.0 / 3);
  EXPECT_EQ(s.RoundedAverage()[kEnergy], 273);
  // The empty day, with 0 kcal.
  EXPECT_EQ(s.LowestDay(kEnergy), 1u);
  EXPECT_EQ(s.HighestDay(kEnergy), 2u);
  // Vitamin C only on the last day; the first of equal days is the lowest.
  EXPECT_EQ(s.LowestDay(kVitaminC), 0u);
  EXPECT_EQ(s.HighestDay(kVitaminC), 2u);

  const auto energy = s.TopFoods(kEnergy);
  ASSERT_EQ(energy.size(), 3u);
  EXPECT_EQ(energy[0].id, 0);
  // Milk was eaten on two days, and its entries are added up under one food: 200 + 200.
  EXPECT_EQ(energy[0].amount, 400);
  // The share is taken of the nutrient's total over all days. The list runs from the largest
  // amount down: 400, 300, 120.
  EXPECT_DOUBLE_EQ(energy[0].share, 400.0 / 820);
  EXPECT_EQ(energy[1].id, 2);
  EXPECT_EQ(energy[2].id, 1);
  EXPECT_EQ(s.TopFoods(kEnergy, 2).size(), 2u);
  // A food that gave none of the nutrient is not among its top foods.
  const auto protein = s.TopFoods(kProtein);
  ASSERT_EQ(protein.size(), 2u);
  // The food left out gave no protein, so the other two make up the whole.
  EXPECT_DOUBLE_EQ(protein[0].share + protein[1].share, 1.0);
  EXPECT_TRUE(s.TopFoods(kZinc).empty());
  EXPECT_TRUE(CDaySummary(foods_).TopFoods(kEnergy).empty());
  // Without days the average is 0 and nothing is divided by the number of days.
  EXPECT_EQ(CDaySummary(foods_).Average(kEnergy), 0);
}

TEST_F(DayExportTest, SummaryGoalsAndClassesOfTheAverage) {
  CAnalysisReference ref;
  CNutrients allowances;
  allowances.Fill(1);
  allowances[kEnergy] = 2000;
  allowances[kVitaminC] = 0;
  ref.SetAllowances(allowances);
  // Bounds are numbered like the nutrients, from 1 for energy, since the weight at 0 has none.
  for (int i = 1; i <= kPreferenceCount; ++i) ref.SetBounds(i, 1, 9999);
  // The upper bound is set to exactly the rounded average, to show that a value equal to it is
  // already above the range.
  ref.SetBounds(kEnergy, 200, 273);
  ref.SetBounds(kProtein, 10, 20);
  const GoalClasses c = ClassifyAgainst(Summary().RoundedAverage(), ref);
  // 27,300 / 2,000 is 13.65, cut to 13. An allowance of 0, as for vitamin C, gives no percentage.
  EXPECT_EQ(c.goal[kEnergy - 1], 13);  // 273 of 2000
  EXPECT_EQ(c.goal[kVitaminC - 1], std::nullopt);
  EXPECT_EQ(c.intake[kEnergy - 1], IntakeRange::kAbove);   // the range ends before its upper bound
  EXPECT_EQ(c.intake[kProtein - 1], IntakeRange::kBelow);  // 9 g
}

TEST_F(DayExportTest, SummaryCsvAndJson) {
  const CDaySummary s = Summary();
  const auto rows = test::ParseCsv(SummaryCsv(s));
  // The header, the three days and the average.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0][0], "file");
  EXPECT_EQ(rows[0][2], "Energy (kcal)");
  // The empty day keeps its row, with "0" in every nutrient column and no blank fields.
  std::vector<std::string> emptyDay(1 + kNutrientCount, "0");
  emptyDay[0] = "b.ffa";
  EXPECT_EQ(rows[2], emptyDay);
  EXPECT_EQ(rows[4][0], "average");
  // The CSV rounds the average to two decimals, while the JSON below carries it in full.
  EXPECT_EQ(rows[4][2], "273.33");

  const auto j = nlohmann::json::parse(SummaryJson(s));
  ASSERT_EQ(j["nutrients"].size(), 15u);
  EXPECT_EQ(j["nutrients"][1], (nlohmann::json{{"name", "Energy"}, {"unit", "kcal"}}));
  ASSERT_EQ(j["days"].size(), 3u);
  EXPECT_EQ(j["days"][2]["file"], "c.ffa");
  EXPECT_EQ(j["days"][2]["totals"].size(), 15u);
  // Totals follow the order of the "nutrients" array, so index 1 is energy in both.
  EXPECT_EQ(j["days"][2]["totals"][1], 500);
  ASSERT_EQ(j["average"].size(), 15u);
  EXPECT_DOUBLE_EQ(j["average"][1].get<double>(), 820.0 / 3);  // not rounded
}

TEST(AnalysisJsonTest, ObjectWithEveryKeyAndItsColumns) {
  // Filled in by hand and not by an analysis, so that each of the four intake classes and a
  // missing goal occur in one report.
  DayAnalysisReport r;
  r.meals[kBreakfast][kWeight] = 244;
  r.meals[kBreakfast][kEnergy] = 149;
  r.day = r.meals[kBreakfast];
  r.goal.fill(0);
  r.goal[kEnergy - 1] = 5;
  r.goal[kZinc - 1] = std::nullopt;
  r.intake.fill(IntakeRange::kBelow);
  r.intake[kEnergy - 1] = IntakeRange::kWithin;
  r.intake[kProtein - 1] = IntakeRange::kAbove;
  r.intake[kZinc - 1] = IntakeRange::kFarAbove;
  r.reference = "RDA";
  r.proteinPercent = 21;
  r.carbohydratePercent = 30;
  r.fatPercent = 49;
  r.fatWarning = true;

  const auto j = nlohmann::json::parse(AnalysisJson({"days/mon, day.ffa", r}));
  ASSERT_TRUE(j.is_object());
  // Counts the keys, so a key added to the object has to be added here as well.
  EXPECT_EQ(j.size(), 9u);
  EXPECT_EQ(j["file"], "days/mon, day.ffa");
  ASSERT_EQ(j["nutrients"].size(), 15u);
  EXPECT_EQ(j["nutrients"][0], (nlohmann::json{{"name", "Weight"}, {"unit", "g"}}));
  EXPECT_EQ(j["nutrients"][14], (nlohmann::json{{"name", "Zinc"}, {"unit", "mg"}}));
  ASSERT_EQ(j["meals"].size(), 6u);
  EXPECT_EQ(j["meals"][0]["name"], "BREAKFAST");
  EXPECT_EQ(j["meals"][5]["name"], "SNACK - Evening");
  for (const auto &meal : j["meals"]) EXPECT_EQ(meal["totals"].size(), 15u);
  EXPECT_EQ(j["meals"][0]["totals"][1], 149);
  EXPECT_EQ(j["meals"][1]["totals"][1], 0);
  ASSERT_EQ(j["day"].size(), 15u);
  EXPECT_EQ(j["day"][0], 244);
  // One fewer than the day's totals, because the weight has no goal: index 0 is energy here but
  // weight in "day".
  ASSERT_EQ(j["goal"].size(), 14u);
  EXPECT_EQ(j["goal"][0], 5);
  // A goal without a value is written as null, which keeps the later positions in place and
  // differs from 0 %.
  EXPECT_TRUE(j["goal"][13].is_null());
  ASSERT_EQ(j["class"].size(), 14u);
  EXPECT_EQ(j["class"][0], "within");
  EXPECT_EQ(j["class"][1], "above");
  EXPECT_EQ(j["class"][2], "below");
  EXPECT_EQ(j["class"][13], "far above");
  EXPECT_EQ(j["reference"], "RDA");
  EXPECT_EQ(j["calories"], (nlohmann::json{{"protein", 21}, {"carbohydrate", 30}, {"fat", 49}}));
  EXPECT_EQ(j["fat_warning"], true);

  // Several days become an array of the same objects, in the order given.
  const auto several = nlohmann::json::parse(AnalysisJsonArray({{"a.ffa", r}, {"b.ffa", r}}));
  ASSERT_TRUE(several.is_array());
  ASSERT_EQ(several.size(), 2u);
  EXPECT_EQ(several[1]["file"], "b.ffa");
  EXPECT_EQ(several[1]["day"], j["day"]);
}

}  // namespace
}  // namespace mw
