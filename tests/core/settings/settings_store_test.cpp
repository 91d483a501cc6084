/*
 * Checks settings from the table row to the line in the file and back: defaults, read rules,
 * 16-bit storage, and values built from more than one key. One test walks the whole key table,
 * while the others pin single rows with literal stored texts. Values are written through the store
 * and then read again, either by the row's typed reader, which applies its rule, or as raw text,
 * which shows what was really stored.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "settings/settings_values.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_.File("ATH.INI"); }
  std::string FileText() const {
    std::ifstream f(Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // A failed ASSERT here leaves only this helper, so the calling test still runs on.
  void Put(const char *section, const char *key, const char *value) {
    ASSERT_TRUE(Succeeded(WriteSettingString(store_, section, key, value)));
  }

  // Must be declared before store_, whose initializer takes its path from this directory.
  test::TempDir dir_;
  CSettingsStore store_{Path()};
};

// The numbers of a row: one, or first to last of a numbered key.
std::vector<int> Numbers(const SettingKey &row) {
  // Rows without numbers still need one pass; the 0 only fills the argument.
  if (row.form != KeyForm::kNumbered) return {0};
  std::vector<int> n;
  for (int i = row.first; i <= row.last; ++i) n.push_back(i);
  return n;
}

// A value the row's rule keeps as it is.
int KeptValue(const SettingKey &row) {
  // Each value would come back changed under the wrong rule. The upper bound survives a clamp or a
  // range check. 40000 is stored as 40000 - 65536 = -25536 and returns intact only if read as
  // unsigned. -5 survives only where nothing limits the value.
  switch (row.rule) {
    case ReadRule::kClamp:
    case ReadRule::kReplaceOutside:
      return row.hi;
    case ReadRule::kUnsigned16:
      return 40000;
    case ReadRule::kNone:
      break;
  }
  return -5;
}

TEST_F(SettingsStoreTest, EveryKeyOfTheTableReadsItsDefaultAndRoundTrips) {
  constexpr const char *kScreen = "600x16";
  for (const SettingKey &row : AllSettingKeys()) {
    ASSERT_FALSE(row.section.empty());
    // An empty key marks a row named by the screen mode; numbered rows may also have one, since
    // their number can be the whole name.
    ASSERT_EQ(row.form == KeyForm::kScreenMode, row.key.empty() && row.form != KeyForm::kNumbered)
        << row.section << "/" << row.key;
    ASSERT_LE(row.lo, row.hi);
    for (int n : Numbers(row)) {
      const std::string name = SettingKeyName(row, n, kScreen);
      SCOPED_TRACE(std::string(row.section) + "/" + name + " (" + std::string(row.reader) + ")");
      // This file is never written, so every read from it falls back to the row's default.
      CSettingsStore fresh(dir_.File("fresh.ini"));
      if (row.type == SettingType::kInt) {
        // The default goes through 16 bits and the read rule just as a stored number does, so the
        // expectation has to do the same.
        EXPECT_EQ(ReadSetting(fresh, row, n, kScreen),
                  ApplyReadRule(row, static_cast<std::int16_t>(row.intDefault)));
        const int v = KeptValue(row);
        ASSERT_TRUE(Succeeded(WriteSetting(store_, row, v, n, kScreen)));
        EXPECT_EQ(ReadSetting(store_, row, n, kScreen), v);
      } else {
        EXPECT_EQ(ReadSettingText(fresh, row, n, kScreen), row.stringDefault);
        const std::string v = "text of " + name;
        ASSERT_TRUE(Succeeded(WriteSettingText(store_, row, v, n, kScreen)));
        EXPECT_EQ(ReadSettingText(store_, row, n, kScreen), v);
      }
    }
  }
  // Rows of one key share one line of the file.
  std::set<std::string> keys;
  // Looks for duplicates in the finished file. The section header is put before each key because
  // the same key name may occur in different sections; insert reports false when the pair was
  // already seen.
  std::istringstream in(FileText());
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (line.front() == '[')
      section = line;
    else
      EXPECT_TRUE(keys.insert(section + line.substr(0, line.find('='))).second) << section << line;
  }
}

// Only the low 16 bits are kept, read as signed: 49344 becomes 49344 - 65536 = -16192, and 65536
// becomes 0.
TEST_F(SettingsStoreTest, IntegersAreWrittenAsSigned16BitDecimals) {
  const std::pair<int, const char *> cases[] = {{0, "0"},          {-1, "-1"},    {32767, "32767"},
                                                {49344, "-16192"}, {65535, "-1"}, {65536, "0"},
                                                {-32768, "-32768"}};
  for (const auto &[value, text] : cases) {
    ASSERT_TRUE(Succeeded(WriteSettingInt(store_, "S", "k", value)));
    EXPECT_EQ(ReadSettingString(store_, "S", "k", ""), text) << value;
  }
}

// Rows differ in what they do outside their range: 200 for kCalExpActivity is clamped to 129,
// while 130 for kCalExpFavoriteActivity is replaced by -1. A stored "-1" for
// kCaloricNeedActivityDialog lands on the upper bound 10, not the lower bound 1. 4294967341 is
// 2^32 + 45, so cutting it to 32 bits would give a plausible 45; the default 30 is expected
// instead.
TEST_F(SettingsStoreTest, ReadRulesOfTheTable) {
  using namespace settings;
  struct Case {
    const SettingKey &row;
    const char *stored;
    int expected;
  } cases[] = {
      {kCaloricNeedActivityDialog, "0", 1},
      {kCaloricNeedActivityDialog, "11", 10},
      {kCaloricNeedActivityDialog, "-1", 10},
      {kCaloricNeedActivity, "0", 0},
      {kFatWarningPercentDialog, "100", 99},
      {kFatWarningPercentDialog, "150", 99},
      {kFatWarningPercentDialog, "45", 45},
      {kFatWarningPercent, "150", 150},
      {kCalExpFavoriteActivity, "130", -1},
      {kCalExpFavoriteActivity, "-5", -1},
      {kCalExpFavoriteActivity, "129", 129},
      {kCalExpFavoriteActivity, "0", 0},
      {kCalExpActivity, "200", 129},
      {kMealGraphNutrient, "15", 1},
      {kMealGraphNutrient, "-1", 1},
      {kMealGraphNutrient, "14", 14},
      {kUsePda, "2", 0},
      {kUsePda, "1", 1},
      {kScoutCaloriesDialog, "0", 800},
      {kScoutCaloriesDialog, "5000", 3000},
      {kScoutCalories, "5000", 5000},
      {kThrAge, "abc", 15},
      {kViewColorLow, "-16192", 49344},
      {kViewColorHigh, "192", 192},
      {kBmiWeight, "-1", 400},
      {kPlanDays, "3", 7},
      // Far outside 16 bits: the key's default and its range, never a wrapped value.
      {kCaloricNeedAgeDialog, "99999999999999999999", 40},
      {kCaloricNeedAge, "-2147483649", 0},
      {kFatWarningPercentDialog, "4294967341", 30},
      {kScoutCaloriesDialog, "-99999999999999999999", 800},
  };
  for (const Case &c : cases) {
    // Put takes C strings, so the views in the table must cover whole null-terminated literals.
    Put(c.row.section.data(), c.row.key.data(), c.stored);
    EXPECT_EQ(ReadSetting(store_, c.row), c.expected)
        << c.row.key << "=" << c.stored << " (" << c.row.reader << ")";
  }
}

// The steps build on one store. With neither key present the result is 200; a profile weight of
// 150 is then used as it is, one of 50 is raised to 100, and once the row's own key holds 250 the
// profile no longer counts.
TEST_F(SettingsStoreTest, ExpenditureWeightStartsFromTheProfileWhenMissing) {
  using settings::kCalExpCurrentWeightDialog;
  EXPECT_EQ(ReadSetting(store_, kCalExpCurrentWeightDialog), 200);
  Put("Caloric Need", "Ideal Weight", "150");
  EXPECT_EQ(ReadSetting(store_, kCalExpCurrentWeightDialog), 150);
  Put("Caloric Need", "Ideal Weight", "50");
  EXPECT_EQ(ReadSetting(store_, kCalExpCurrentWeightDialog), 100);
  Put("CalExp", "Current Weight", "250");
  EXPECT_EQ(ReadSetting(store_, kCalExpCurrentWeightDialog), 250);
  // The status bar reads the same key with no fallback.
  EXPECT_EQ(ReadSetting(CSettingsStore(dir_.File("none.ini")), settings::kCalExpCurrentWeightStatusBar), -1);
}

// The color is split into 16-bit halves: 0xC0C0C0 gives a low half of 0xC0C0 = 49344, stored as
// -16192, and a high half of 192. The low half must be read back as unsigned, or its sign bits
// would spill into the high half.
TEST_F(SettingsStoreTest, ViewColorIsComposedFromItsTwoHalves) {
  EXPECT_EQ(ReadViewColor(store_), 12632256u);  // light grey, 0xC0C0C0

  ASSERT_TRUE(Succeeded(WriteViewColor(store_, 0xC0C0C0)));
  EXPECT_EQ(ReadSettingString(store_, "Color", "View LW", ""), "-16192");
  EXPECT_EQ(ReadSettingString(store_, "Color", "View HW", ""), "192");
  EXPECT_EQ(ReadSetting(store_, settings::kViewColorLow), 49344);

  // The low half 0x8040 also has its top bit set, while the high half now differs from the
  // default.
  ASSERT_TRUE(Succeeded(WriteViewColor(store_, 0x00FF8040)));
  EXPECT_EQ(ReadViewColor(store_), 0x00FF8040u);
}

TEST(SettingsValues, StartWithTheStartUpValues) {
  SettingsValues v;
  EXPECT_EQ(v.CurrentEnergy(), -1);
  EXPECT_EQ(v.MouseButtonOption(SettingsValues::kLeftButton), 1);
  EXPECT_EQ(v.MouseButtonOption(SettingsValues::kRightButton), 2);
  EXPECT_TRUE(v.PrinterFontFromSettingsPending());
  EXPECT_EQ(v.MissingNumberText(), "NA ");

  // Changing one button must leave the other at its start-up value.
  v.SetMouseButtonOption(SettingsValues::kRightButton, 3);
  EXPECT_EQ(v.MouseButtonOption(SettingsValues::kLeftButton), 1);
  EXPECT_EQ(v.MouseButtonOption(SettingsValues::kRightButton), 3);
}

}  // namespace
}  // namespace mw
