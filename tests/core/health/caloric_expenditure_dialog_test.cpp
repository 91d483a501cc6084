/*
 * Checks the calorie arithmetic and the dialog built on it, from the activity table through the
 * free functions to the controls. Calories are factor × pounds × minutes / 1100, cut to a whole
 * number, and the repetitions text divides 3200 by that result. The dialog tests store their
 * settings first, then construct and open a dialog, drive it by control id and read back texts or
 * settings. The order matters, because the stored values must be in place before the dialog takes
 * them over. Stored inputs outside their range are expected to be pulled to a limit, not refused.
 */
#include "health/caloric_expenditure_dialog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "health_fixture.h"
#include "platform/string_table.h"

namespace mw {
namespace {

// Rows of the activity table that several tests share. The first test ties each index to its name
// and factor, so a reordered table shows up there.
constexpr int kAxChoppingFast = 3;
constexpr int kLyingStill = 63;
constexpr int kRunning8MinMile = 81;
constexpr int kWalkingAsphalt = 119;

TEST(Activities, NamesAndFactorsAsListed) {
  std::set<std::string> names;
  // Both starting values lie outside the range of the factors, so the first row replaces them.
  int lowest = 1000, highest = 0;
  for (int i = 0; i < kActivityCount; ++i) {
    EXPECT_FALSE(ActivityName(i).empty()) << i;
    names.emplace(ActivityName(i));
    lowest = std::min(lowest, ActivityFactor(i));
    highest = std::max(highest, ActivityFactor(i));
  }
  // The set drops repeated names, so 130 entries mean 130 different names.
  EXPECT_EQ(names.size(), 130u);
  EXPECT_EQ(lowest, 8);
  EXPECT_EQ(highest, 148);
  const struct {
    int index;
    const char *name;
    int factor;
  } rows[] = {
      {0, "Aerobic dance, intense", 67},
      {kAxChoppingFast, "Ax chopping, fast", 148},
      {57, "Jumping rope,  70 jumps per minute", 81},  // two blanks keep the numbers aligned
      {kLyingStill, "Lying still", 8},
      {79, "Running,  6 min mile", 126},
      {kRunning8MinMile, "Running,  8 min mile", 104},
      {kWalkingAsphalt, "Walking, normal pace, asphalt road", 40},
      {129, "Writing, sitting", 14},
  };
  for (const auto &r : rows) {
    EXPECT_EQ(ActivityName(r.index), r.name);
    EXPECT_EQ(ActivityFactor(r.index), r.factor) << r.name;
  }
  // An index outside the table is answered, not rejected: the factor past the end is 0, which
  // makes any calorie product 0, and the name below the start is empty.
  EXPECT_EQ(ActivityFactor(130), 0);
  EXPECT_TRUE(ActivityName(-1).empty());
}

TEST(Activities, CaloriesAndRepetitions) {
  // First row: 104 × 150 × 30 / 1100 = 425.45, kept as 425. The text has one decimal below 100 and
  // none from 100 upwards; 3200 / 32 is exactly 100 and falls on the side without one.
  const struct {
    int activity;
    unsigned pounds, minutes;
    int kcal;
    const char *times;
  } cases[] = {
      {kRunning8MinMile, 150, 30, 425, "7.5 times."},  // 7.53
      {kLyingStill, 100, 10, 7, "457 times."},         // 457.1
      {kAxChoppingFast, 300, 180, 7265, "0.4 times."},
      {kLyingStill, 150, 30, 32, "100 times."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(ActivityName(c.activity));
    const int kcal = CaloriesExpended(c.activity, c.pounds, c.minutes);
    EXPECT_EQ(kcal, c.kcal);
    // The text is derived from the truncated calories, not from the exact product: 3200 / 7 gives
    // 457, while 3200 / 7.27 would give 440.
    EXPECT_EQ(RepetitionsText(kcal), c.times);
  }
}

using CaloricEquivalenceTest = testing::HealthDialogTest;

// The minutes invert the calorie formula: 500 × 1100 / (40 × 200) = 68.75, cut to 68. An energy of
// 0 still gets a sentence, while a negative one or a missing weight gives an empty text. A
// favourite that is missing or outside the table, such as 130 or -1, gives the request to choose
// one.
TEST_F(CaloricEquivalenceTest, StatusBarText) {
  const std::string ask(LoadString(20068));
  ASSERT_EQ(ask, "Please select your favorite exercise from Caloric Expenditure Dialog.");
  const struct {
    int weight;    // -9999: not stored
    int favorite;  // -9999: not stored
    int energy;
    std::string text;
  } cases[] = {
      {200, kWalkingAsphalt, 500, "Caloric equivalence: 68 minutes of Walking, normal pace, asphalt road"},
      {300, kAxChoppingFast, 250, "Caloric equivalence: 6 minutes of Ax chopping, fast"},
      {200, kWalkingAsphalt, 0, "Caloric equivalence: 0 minutes of Walking, normal pace, asphalt road"},
      {200, kWalkingAsphalt, -1, ""},
      {-9999, kWalkingAsphalt, 500, ""},
      {200, -9999, 500, ask},
      {200, 130, 500, ask},
      {200, -1, 500, ask},
      // A weight of 0 typed into the file must not divide by zero.
      {0, kWalkingAsphalt, 500, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.weight << " lb, favourite " << c.favorite << ", " << c.energy);
    // A new settings file for each case, so that a key left out is really absent and not a
    // leftover of the row before.
    auto owned = FreshStore();
    CSettingsStore &fresh = *owned;
    if (c.weight != -9999) WriteSettingInt(fresh, "CalExp", "Current Weight", c.weight);
    if (c.favorite != -9999) WriteSettingInt(fresh, "CalExp", "Favorite Activity", c.favorite);
    EXPECT_EQ(CaloricEquivalenceText(fresh, c.energy), c.text);
  }
}

using CaloricExpenditureDlgTest = testing::HealthDialogTest;

// With nothing stored, row 0, 200 pounds and 45 minutes apply. Control 256 shows the weight in
// kilograms, cut to 90, and 3200 / 548 = 5.84 gives the repetitions.
TEST_F(CaloricExpenditureDlgTest, OpensWithTheListAndDefaults) {
  CCaloricExpenditureDlg dlg(*store, ui);
  EXPECT_EQ(dlg.Caption(), "Caloric Expenditure");
  Open(dlg);
  ASSERT_EQ(dlg.ItemCount(261), kActivityCount);
  for (int i : {0, 57, 129}) EXPECT_EQ(dlg.ItemText(261, i), ActivityName(i));
  EXPECT_EQ(dlg.GetSelection(261), 0);
  EXPECT_EQ(dlg.GetText(167), "200");
  EXPECT_EQ(dlg.GetText(256), "90");
  EXPECT_EQ(dlg.GetText(254), "45");
  EXPECT_EQ(dlg.GetText(255), "548");  // 67 × 200 × 45 / 1100
  EXPECT_EQ(dlg.GetText(147), "5.8 times.");
  EXPECT_EQ(dlg.Control(154).IntProperty("Delay"), 50);
  EXPECT_EQ(dlg.Control(155).IntProperty("Delay"), 50);
}

// A stored current weight wins over the profile's ideal weight: with 250 and 150 the dialog opens
// at 250. Weights are held to 100 to 300 pounds and durations to 10 to 180 minutes. An activity
// past the end opens on the last row, and so does -1, because it counts as a large unsigned
// number.
TEST_F(CaloricExpenditureDlgTest, FirstOpeningReadsTheSettings) {
  const struct {
    int idealWeight, currentWeight, duration, activity;  // -9999: not stored
    std::uint16_t weight, minutes, row;
  } cases[] = {
      {150, -9999, -9999, -9999, 150, 45, 0},  // the profile's ideal weight stands in
      {50, -9999, -9999, -9999, 100, 45, 0},  {150, 250, 5, 200, 250, 10, 129},
      {-9999, 400, 500, -1, 300, 180, 129},   {-9999, 0, 0, kWalkingAsphalt, 100, 10, kWalkingAsphalt},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.idealWeight << "/" << c.currentWeight << "/" << c.duration << "/" << c.activity);
    auto owned = FreshStore();
    CSettingsStore &fresh = *owned;
    if (c.idealWeight != -9999) WriteSettingInt(fresh, "Caloric Need", "Ideal Weight", c.idealWeight);
    if (c.currentWeight != -9999) WriteSettingInt(fresh, "CalExp", "Current Weight", c.currentWeight);
    if (c.duration != -9999) WriteSettingInt(fresh, "CalExp", "Duration", c.duration);
    if (c.activity != -9999) WriteSettingInt(fresh, "CalExp", "Activity", c.activity);
    CCaloricExpenditureDlg dlg(fresh, ui);
    Open(dlg);
    EXPECT_EQ(dlg.Weight(), c.weight);
    EXPECT_EQ(dlg.Duration(), c.minutes);
    EXPECT_EQ(dlg.Activity(), c.row);
    EXPECT_EQ(dlg.GetSelection(261), c.row);
  }
}

TEST_F(CaloricExpenditureDlgTest, ChoosingAnActivityAndSpinningRecompute) {
  Put("CalExp", "Current Weight", 150);
  Put("CalExp", "Duration", 31);
  CCaloricExpenditureDlg dlg(*store, ui);
  Open(dlg);
  dlg.SelectItem(261, kRunning8MinMile);
  EXPECT_EQ(dlg.GetText(255), "439");
  dlg.SpinDown(155);
  EXPECT_EQ(dlg.GetText(254), "30");
  EXPECT_EQ(dlg.GetText(255), "425");
  EXPECT_EQ(dlg.GetText(147), "7.5 times.");
  dlg.SpinUp(154);
  EXPECT_EQ(dlg.GetText(167), "151");
  EXPECT_EQ(dlg.GetText(256), "68");
  EXPECT_EQ(dlg.GetText(255), "428");
}

TEST_F(CaloricExpenditureDlgTest, NoSelectionShowsNoResult) {
  CCaloricExpenditureDlg dlg(*store, ui);
  Open(dlg);
  dlg.Control(261).SetCurSel(-1);
  // Sent by hand so that the dialog takes over the cleared selection.
  dlg.HandleEvent(261, {EventKind::kSelChange});
  // The -1 has become a large unsigned value, so it lies above the last row and cannot be mistaken
  // for one. The calories are then 0, and the question mark stands where 3200 would be divided by
  // 0.
  EXPECT_GT(dlg.Activity(), 129);
  EXPECT_EQ(dlg.GetText(255), "0");
  EXPECT_EQ(dlg.GetText(147), "? times.");
}

TEST_F(CaloricExpenditureDlgTest, SpinsChangeNothingAtTheLimits) {
  const struct {
    int weight, duration;
    bool up;
  } cases[] = {{100, 10, false}, {300, 180, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.weight);
    // Both rows share one store. The second overwrites the values of the first, and no dialog here
    // is confirmed, so these two keys are all it holds.
    Put("CalExp", "Current Weight", c.weight);
    Put("CalExp", "Duration", c.duration);
    CCaloricExpenditureDlg dlg(*store, ui);
    Open(dlg);
    const std::string kcal = dlg.GetText(255);
    if (c.up) {
      dlg.SpinUp(154);
      dlg.SpinUp(155);
    } else {
      dlg.SpinDown(154);
      dlg.SpinDown(155);
    }
    // A step at a limit must leave the value, its text and the result as they were, neither
    // wrapping round nor going one beyond.
    EXPECT_EQ(dlg.Weight(), c.weight);
    EXPECT_EQ(dlg.Duration(), c.duration);
    EXPECT_EQ(dlg.GetText(167), std::to_string(c.weight));
    EXPECT_EQ(dlg.GetText(254), std::to_string(c.duration));
    EXPECT_EQ(dlg.GetText(255), kcal);
  }
}

// A double click and button 253 both write the favourite at once, whereas selecting a row writes
// nothing. Escape therefore cannot take the favourite back, while the weight and the activity wait
// for OK and stay absent.
TEST_F(CaloricExpenditureDlgTest, FavoriteIsWrittenAtOnceAndSurvivesCancel) {
  CCaloricExpenditureDlg dlg(*store, ui);
  Open(dlg);
  dlg.DoubleClickItem(261, kWalkingAsphalt);
  EXPECT_EQ(Get("CalExp", "Favorite Activity"), kWalkingAsphalt);
  dlg.SelectItem(261, kLyingStill);
  EXPECT_EQ(Get("CalExp", "Favorite Activity"), kWalkingAsphalt);
  dlg.Click(253);
  EXPECT_EQ(Get("CalExp", "Favorite Activity"), kLyingStill);
  dlg.PressEscape();
  EXPECT_TRUE(dlg.IsEnded());
  EXPECT_EQ(Get("CalExp", "Favorite Activity"), kLyingStill);
  EXPECT_FALSE(Has("CalExp", "Current Weight"));
  EXPECT_FALSE(Has("CalExp", "Activity"));
}

// The callback must fire once, on OK, and not while the inputs change. The favourite is not among
// the inputs that OK stores.
TEST_F(CaloricExpenditureDlgTest, OkStoresTheInputsAndMarksTheReferencesChanged) {
  int changed = 0;
  CCaloricExpenditureDlg dlg(*store, ui, [&] { ++changed; });
  Open(dlg);
  dlg.SpinDown(154);
  dlg.SpinUp(155);
  dlg.SelectItem(261, kAxChoppingFast);
  EXPECT_EQ(changed, 0);
  dlg.Click(IDOK);
  EXPECT_EQ(dlg.Result(), IDOK);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Get("CalExp", "Current Weight"), 199);
  EXPECT_EQ(Get("CalExp", "Duration"), 46);
  EXPECT_EQ(Get("CalExp", "Activity"), kAxChoppingFast);
  EXPECT_FALSE(Has("CalExp", "Favorite Activity"));

  // A counter of its own, so that a call made on Escape would show up as 1.
  int cancelled = 0;
  CCaloricExpenditureDlg again(*store, ui, [&] { ++cancelled; });
  Open(again);
  again.PressEscape();
  EXPECT_EQ(cancelled, 0);
}

}  // namespace
}  // namespace mw
