/*
 * Checks the analysis of a single day: totals per meal and day, percentages of the goal, intake
 * classes and the share of calories from fat, protein and carbohydrate. The fixture keeps a
 * settings store in a temporary directory, which starts out without stored values; tests write
 * settings there or rely on the defaults. Days reach the analysis from memory or through a saved
 * file, and personal foods come from a database opened for reading only.
 */
#include "app/day_analysis_report.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/personal_foods.h"
#include "platform/resources.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// Fills from index 0, which is the weight, in the order of the nutrients. The list must not hold
// more values than CNutrients has.
CNutrients Vector(std::initializer_list<std::int32_t> values) {
  CNutrients v;
  int i = 0;
  for (std::int32_t x : values) v[i++] = x;
  return v;
}

class DayAnalysisReportTest : public testing::Test {
 protected:
  // Path() uses dir_, which as a member is already built when this body runs.
  DayAnalysisReportTest() { store_ = std::make_unique<CSettingsStore>(Path("ATH.INI")); }
  ~DayAnalysisReportTest() override { fs::remove_all(dir_.Path()); }

  std::string Path(const std::string &name) const { return (fs::path(dir_.Path()) / name).string(); }
  void SkipWithoutFoodTable() {
    if (EmbeddedResource("foods.tsv").empty()) GTEST_SKIP() << "the built-in food table is not compiled in";
  }

  test::TempDir dir_;
  std::unique_ptr<CSettingsStore> store_;
  CFoodDatabase foods_;
};

TEST_F(DayAnalysisReportTest, OneCupOfMilkAtBreakfast) {
  SkipWithoutFoodTable();
  CDay day;
  // An entry of 0 g counts as one serving, here 244 g.
  day.Meal(kBreakfast).Add(CFood(0, 0));
  ASSERT_TRUE(Succeeded(SaveDayDocument(Path("milk.ffa"), day)));

  Result<DayAnalysisReport> r = AnalyzeDayFile(Path("milk.ffa"), *store_, foods_);
  ASSERT_TRUE(r.ok()) << r.error().Message();
  const CNutrients milk = Vector({244, 149, 8, 11, 8, 75, 102, 0, 0, 395, 92, 0, 32, 227, 0});
  EXPECT_EQ(r->meals[kBreakfast], milk);
  for (int m = kMorningSnack; m < kMealCount; ++m)
    EXPECT_EQ(r->meals[static_cast<std::size_t>(m)], CNutrients());
  EXPECT_EQ(r->day, milk);

  // No profile: the default one's allowances (2649 kcal, 65 g protein, row 3 of the table).
  EXPECT_FALSE(r->profileStored);
  EXPECT_EQ(r->reference, "RDA");
  // The goal arrays leave out the weight, so a nutrient stands at its index less 1. Percentages
  // are cut, not rounded: 14,900 / 2,649 gives 5, and 800 / 65 gives 12.
  EXPECT_EQ(r->goal[kEnergy - 1], 149 * 100 / 2649);
  EXPECT_EQ(r->goal[kProtein - 1], 8 * 100 / 65);
  EXPECT_EQ(r->goal[kRiboflavin - 1], 395 * 100 / 1700);
  EXPECT_EQ(r->goal[kZinc - 1], 0);
  // No preference: every range is 1 to 9999.
  EXPECT_EQ(r->intake[kEnergy - 1], IntakeRange::kWithin);
  EXPECT_EQ(r->intake[kVitaminB12 - 1], IntakeRange::kBelow);

  // 8 × 930 / 149 = 49; 8 × 51 / 19 = 21; the rest 30.
  EXPECT_EQ(r->fatPercent, 49);
  EXPECT_EQ(r->proteinPercent, 21);
  EXPECT_EQ(r->carbohydratePercent, 30);
  EXPECT_EQ(r->fatWarningLevel, 30);
  // 49 % from fat is over the warning level of 30.
  EXPECT_TRUE(r->fatWarning);
}

TEST_F(DayAnalysisReportTest, StoredProfilePreferenceAndLevel) {
  WriteSettingInt(*store_, "Caloric Need", "Age", 30);
  WriteSettingInt(*store_, "Caloric Need", "Ideal Weight", 150);
  WriteSettingInt(*store_, "Caloric Need", "Activity", 3);
  WriteSettingInt(*store_, "Caloric Need", "Sex", kFemale);
  WriteSettingInt(*store_, "Options", "Use PDA", 1);
  WriteSettingInt(*store_, "Options", "Fat Warning Percent", 150);  // beyond the dialog's range, used as is
  // F and T with a nutrient's number hold the lower and upper bound. Energy gets 0 to 0 and
  // protein 0 to 4; zinc is not stored and keeps 1 to 9999.
  WriteSettingString(*store_, "NIP", "F1", "0");
  WriteSettingString(*store_, "NIP", "T1", "0");
  WriteSettingString(*store_, "NIP", "F2", "0");
  WriteSettingString(*store_, "NIP", "T2", "4");

  CDay day;  // no foods: an empty day
  DayAnalysisReport r = AnalyzeDay(day, *store_, foods_);
  EXPECT_TRUE(r.profileStored);
  EXPECT_EQ(r.reference, "Personal");
  // With personal bounds the goal is a percentage of the upper bound, so a bound of 0 gives no
  // value instead of a division by zero.
  EXPECT_EQ(r.goal[kEnergy - 1], std::nullopt);  // upper bound 0
  EXPECT_EQ(r.goal[kProtein - 1], 0);
  // Even an intake of 0 is far above a range that ends at 0, whereas 0 g of protein is within 0 to
  // 4.
  EXPECT_EQ(r.intake[kEnergy - 1], IntakeRange::kFarAbove);
  EXPECT_EQ(r.intake[kProtein - 1], IntakeRange::kWithin);
  EXPECT_EQ(r.intake[kZinc - 1], IntakeRange::kBelow);
  EXPECT_EQ(r.fatWarningLevel, 150);
  EXPECT_FALSE(r.fatWarning);
  // Without energy all three shares are 0. Carbohydrate is not given the remaining 100.
  EXPECT_EQ(r.fatPercent + r.proteinPercent + r.carbohydratePercent, 0);
}

TEST_F(DayAnalysisReportTest, UnreadableDayFilesGiveTheirError) {
  // The temporary stream closes at the end of the statement, so the byte is on disk before the
  // file is read.
  std::ofstream(Path("bad.ffa"), std::ios::binary) << "\x01";
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {Path("missing.ffa"),
       Path("missing.ffa") +
           "\nCannot find this file.\nPlease verify that the correct path and file name are "
           "given."},
      {Path("bad.ffa"), "Unexpected file format."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    Result<DayAnalysisReport> r = AnalyzeDayFile(c.path, *store_, foods_);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().Message(), c.message);
  }
}

TEST_F(DayAnalysisReportTest, PersonalFoodsAreReadButNeverMadeOrChanged) {
  ReadOnlyFileSystem readOnly;
  {
    // Opening a missing file through the read-only file system must fail and must not create it.
    CPersonalFoodDatabase personal(readOnly);
    EXPECT_FALSE(Succeeded(personal.Open(Path("userfood.txt"))));
    EXPECT_FALSE(fs::exists(Path("userfood.txt")));
  }
  // After the name come the 15 nutrient values, beginning with 200 g and 150 kcal, and then one
  // more number.
  const std::string line = "\"Porridge [1 bowl]\", 200, 150, 5, 27, 3, 0, 0, 0, 0, 0, 0, 1, 40, 150, 1, 3";
  std::ofstream(Path("userfood.txt")) << line << "\n";
  CPersonalFoodDatabase personal(readOnly);
  ASSERT_TRUE(Succeeded(personal.Open(Path("userfood.txt"))));
  EXPECT_EQ(personal.PersonalFoodCount(), 1u);
  EXPECT_FALSE(personal.IsWritable());
  EXPECT_FALSE(Succeeded(personal.AppendPersonalFood(line)));
  // The line and its newline: the refused append has left the size as it was.
  EXPECT_EQ(fs::file_size(Path("userfood.txt")), line.size() + 1);

  // The day counts the personal food like any other.
  CFoodDatabase foods(&personal);
  CDay day;
  // 0 g again means one serving, so the day gets the 200 g and 150 kcal of the line above.
  day.Meal(kLunch).Add(CFood(kFirstPersonalFoodId, 0));
  DayAnalysisReport r = AnalyzeDay(day, *store_, foods);
  EXPECT_EQ(r.day[kWeight], 200);
  EXPECT_EQ(r.day[kEnergy], 150);
}

}  // namespace
}  // namespace mw
