/*
 * Checks the healthy weight ranges for height, age group and sex, and the dialog that shows them.
 * Tables test the free functions first, and the dialog tests then expect the same ranges as
 * control texts. Control 167 shows the range for the chosen age group, while 168 shows the one for
 * the younger group whichever is chosen. Without settings of its own the dialog takes the sex from
 * the stored profile, but OK writes to the dialog's own section alone.
 */
#include "health/desirable_weight_dialog.h"

#include <gtest/gtest.h>

#include <ostream>

#include "health_fixture.h"

namespace mw {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of WeightRange; the unnamed namespace below would not be searched. Failed comparisons then print
// the range in readable form.
void PrintTo(const WeightRange &r, std::ostream *os) {
  *os << r.lowPounds << " - " << r.highPounds << " lb, " << r.lowKilograms << " - " << r.highKilograms
      << " kg";
}

namespace {

// The height is in inches, and expected lists low and high pounds, then low and high kilograms.
struct RangeCase {
  std::uint16_t height;
  bool young;
  int sex;  // 0 man, 1 woman
  WeightRange expected;
};

// Kilograms are cut off, not rounded: 165 pounds is 74.8 kg and counts as 74. Sixty inches appears
// with all four combinations of age group and sex, and 57 and 80 are the dialog's limits.
TEST(HealthyWeightRange, FollowsBothGuidelines) {
  const RangeCase cases[] = {
      {68, true, 0, {132, 165, 59, 74}},
      {60, true, 0, {101, 127, 45, 57}},
      {60, true, 1, {97, 120, 43, 54}},
      {60, false, 0, {113, 138, 51, 62}},
      {60, false, 1, {108, 131, 48, 59}},
      {80, false, 0, {199, 243, 90, 110}},
      {80, true, 0, {179, 224, 81, 101}},
      {57, false, 1, {96, 115, 43, 52}},
      {57, true, 1, {86, 106, 39, 48}},
      // Base 100 pounds: 1.05 × 100 must come out as 105, not 104.99…
      {61, true, 0, {105, 131, 47, 59}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << " in, young " << c.young << ", sex " << c.sex);
    EXPECT_EQ(HealthyWeightRange(c.height, c.young, c.sex), c.expected);
  }
}

TEST(HealthyWeightRange, Texts) {
  EXPECT_EQ(WeightRangeText({132, 165, 59, 74}), "132 - 165 lbs.    or    59 - 74 kg.");
  // 68 inches is 5 × 12 + 8, and 172.72 cm is cut to 172.
  EXPECT_EQ(HeightText(68), "5'8\"   or   172 cm.");
  EXPECT_EQ(HeightText(60), "5'0\"   or   152 cm.");
}

using HealthyWeightDlgTest = testing::HealthDialogTest;

TEST_F(HealthyWeightDlgTest, OpensWithDefaultsAndTheProfileSex) {
  CHealthyWeightDlg dlg(*store, ui);
  EXPECT_EQ(dlg.Caption(), "HEALTHY WEIGHT");
  Open(dlg);
  EXPECT_EQ(dlg.GetText(160), "5'8\"   or   172 cm.");
  EXPECT_EQ(dlg.IsChecked(162), 1);
  EXPECT_EQ(dlg.IsChecked(257), 1);  // age group 0, over 34
  EXPECT_EQ(dlg.GetText(167), WeightRangeText(HealthyWeightRange(68, false, 0)));
  EXPECT_EQ(dlg.GetText(168), "132 - 165 lbs.    or    59 - 74 kg.");

  const CControl &spin = dlg.Control(161);
  EXPECT_EQ(spin.IntProperty("Delay"), 150);
  EXPECT_EQ(spin.IntProperty("SpinOrientation"), 1);
  EXPECT_EQ(spin.IntProperty("ForeColor"), 16711935);
  EXPECT_EQ(spin.IntProperty("BorderThickness"), 1);
  EXPECT_EQ(spin.IntProperty("TdThickness"), 2);
}

// Heights are held to 57 to 80 inches. -1 opens at 80 because it is far above the limit once read
// as unsigned, while 0 opens at the lower end.
TEST_F(HealthyWeightDlgTest, StoredValuesAreClampedAsUnsigned) {
  const struct {
    int stored;
    std::uint16_t opens;
  } cases[] = {{90, 80}, {0, 57}, {-1, 80}, {57, 57}, {72, 72}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    Put("Recommended Weight", "Height", c.stored);
    CHealthyWeightDlg dlg(*store, ui);
    Open(dlg);
    EXPECT_EQ(dlg.Height(), c.opens);
  }
}

// The profile has several statuses for women and the dialog one button, so 1 to 4 must all become
// 1. The man's button has to be cleared along with it.
TEST_F(HealthyWeightDlgTest, ProfileStatusOfAWomanChecksFemale) {
  for (int status : {1, 2, 3, 4}) {
    SCOPED_TRACE(status);
    Put("Caloric Need", "Sex", status);
    CHealthyWeightDlg dlg(*store, ui);
    Open(dlg);
    EXPECT_EQ(dlg.Sex(), 1);
    EXPECT_EQ(dlg.IsChecked(163), 1);
    EXPECT_EQ(dlg.IsChecked(162), 0);
  }
}

TEST_F(HealthyWeightDlgTest, SpinStopsAtTheLimits) {
  Put("Recommended Weight", "Height", 58);
  CHealthyWeightDlg dlg(*store, ui);
  Open(dlg);
  dlg.SpinDown(161);
  // Refused, since the first step already reached 57.
  dlg.SpinDown(161);
  EXPECT_EQ(dlg.Height(), 57);
  EXPECT_EQ(dlg.GetText(160), "4'9\"   or   144 cm.");
  // 23 steps reach 80, and the remaining seven change nothing.
  for (int i = 0; i < 30; ++i) dlg.SpinUp(161);
  EXPECT_EQ(dlg.Height(), 80);
  EXPECT_EQ(dlg.GetText(160), "6'8\"   or   203 cm.");
}

TEST_F(HealthyWeightDlgTest, EveryChoiceRecomputesBothLines) {
  Put("Recommended Weight", "Height", 60);
  CHealthyWeightDlg dlg(*store, ui);
  Open(dlg);
  // Button 256 selects age group 1, the younger one, so both lines now show the same range.
  dlg.Click(256);
  EXPECT_EQ(dlg.AgeGroup(), 1);
  EXPECT_EQ(dlg.GetText(167), "101 - 127 lbs.    or    45 - 57 kg.");
  dlg.Click(163);
  EXPECT_EQ(dlg.Sex(), 1);
  EXPECT_EQ(dlg.IsChecked(162), 0);
  EXPECT_EQ(dlg.GetText(167), "97 - 120 lbs.    or    43 - 54 kg.");
  EXPECT_EQ(dlg.GetText(168), "97 - 120 lbs.    or    43 - 54 kg.");
  // Back in the older group, 167 moves and 168 keeps the younger range.
  dlg.Click(257);
  EXPECT_EQ(dlg.GetText(167), "108 - 131 lbs.    or    48 - 59 kg.");
  EXPECT_EQ(dlg.GetText(168), "97 - 120 lbs.    or    43 - 54 kg.");
  dlg.SpinUp(161);
  EXPECT_EQ(dlg.GetText(160), "5'1\"   or   154 cm.");
}

TEST_F(HealthyWeightDlgTest, OkWritesItsOwnSectionOnly) {
  Put("Caloric Need", "Sex", 1);
  CHealthyWeightDlg dlg(*store, ui);
  Open(dlg);
  dlg.SpinUp(161);
  dlg.Click(256);
  // The dialog opened as a woman from the profile; this choice of man must reach its own section
  // and leave the profile's 1 alone.
  dlg.Click(162);
  dlg.Click(IDOK);
  ASSERT_TRUE(dlg.IsEnded());
  EXPECT_EQ(dlg.Result(), IDOK);
  EXPECT_EQ(Get("Recommended Weight", "Height"), 69);
  EXPECT_EQ(Get("Recommended Weight", "Age"), 1);
  EXPECT_EQ(Get("Recommended Weight", "Sex"), 0);
  EXPECT_EQ(Get("Caloric Need", "Sex"), 1);  // the profile is not this dialog's to change
}

// Escape drops the changed height and leaves the keys absent, without writing defaults in their
// place.
TEST_F(HealthyWeightDlgTest, CancelWritesNothing) {
  CHealthyWeightDlg dlg(*store, ui);
  Open(dlg);
  dlg.SpinUp(161);
  dlg.PressEscape();
  EXPECT_TRUE(dlg.IsEnded());
  EXPECT_FALSE(Has("Recommended Weight", "Height"));
  EXPECT_FALSE(Has("Recommended Weight", "Sex"));
}

}  // namespace
}  // namespace mw
