/*
 * Checks the heart rate formulas and the dialog that rates a pulse by them. The pulse is counted
 * over 10 seconds and multiplied by 6; its percentage of the maximum, 220 minus the age, sets the
 * fill and the colour of the panel, control 226. The percentage is cut to a whole number before
 * the colour is chosen, which decides the cases close to a band's edge. The dialog tests store
 * values, open the dialog, spin its two inputs and read the controls back.
 */
#include "health/target_heart_rate_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "health_fixture.h"
#include "platform/geometry.h"

namespace mw {
namespace {

// At age 15 the maximum is 205, and 65 % and 85 % of it are 133.25 and 174.25, cut to 133 and 174.
// The ten-second figures are a sixth of that and are cut off too: at age 40, 117 / 6 = 19.5 shows
// as 19.
TEST(TargetHeartRate, RangesByAge) {
  const struct {
    unsigned age;
    int maximum;
    const char *perMinute, *per10Seconds;
  } cases[] = {
      {15, 205, "133 - 174", "22 - 29"},
      {40, 180, "117 - 153", "19 - 25"},
      {65, 155, "100 - 131", "16 - 21"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.age);
    EXPECT_EQ(MaximumHeartRate(c.age), c.maximum);
    EXPECT_EQ(TargetRangePerMinuteText(c.maximum), c.perMinute);
    EXPECT_EQ(TargetRangePer10SecondsText(c.maximum), c.per10Seconds);
  }
}

TEST(TargetHeartRate, FloodColoursAreYellowGreenRed) {
  // The panel takes its colour as an int property, so the constants are cast to unsigned before
  // the comparison.
  EXPECT_EQ(static_cast<std::uint32_t>(kFloodYellow), RGB(255, 255, 0).ref);
  EXPECT_EQ(static_cast<std::uint32_t>(kFloodGreen), RGB(0, 255, 0).ref);
  EXPECT_EQ(static_cast<std::uint32_t>(kFloodRed), RGB(255, 0, 0).ref);
}

// Green includes both its ends, 65 and 85. A percentage above 100 is valid and stays red.
TEST(TargetHeartRate, FloodColourBands) {
  const struct {
    int percent, color;
  } cases[] = {{0, kFloodYellow}, {64, kFloodYellow}, {65, kFloodGreen},
               {85, kFloodGreen}, {86, kFloodRed},    {131, kFloodRed}};
  for (const auto &c : cases) EXPECT_EQ(FloodColorFor(c.percent), c.color) << c.percent;
}

using TargetHeartRateDlgTest = testing::HealthDialogTest;

TEST_F(TargetHeartRateDlgTest, RatesThePulseOnThePanel) {
  const struct {
    int pulse;
    const char *ehr;
    int percent, color;
  } cases[] = {
      {19, "114", 63, kFloodYellow},
      {22, "132", 73, kFloodGreen},
      {26, "156", 86, kFloodRed},  // 86.7 truncates
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pulse);
    // Replaces the pulse of the row before. No age is stored, so the maximum is 180 throughout: 22
    // × 6 = 132, and 13200 / 180 = 73.3 gives 73.
    Put("THR", "Pulse", c.pulse);
    CTargetHeartRateDlg dlg(*store, ui);
    Open(dlg);
    EXPECT_EQ(dlg.GetText(168), "40");
    EXPECT_EQ(dlg.GetText(1000), "117 - 153");
    EXPECT_EQ(dlg.GetText(229), "19 - 25");
    EXPECT_EQ(dlg.GetText(228), std::to_string(c.pulse));
    EXPECT_EQ(dlg.GetText(227), c.ehr);
    EXPECT_EQ(dlg.Control(226).IntProperty("FloodPercent"), c.percent);
    EXPECT_EQ(dlg.Control(226).IntProperty("FloodColor"), c.color);
  }
}

TEST_F(TargetHeartRateDlgTest, OpensWithDefaultsAndItsDelays) {
  CTargetHeartRateDlg dlg(*store, ui);
  EXPECT_EQ(dlg.Caption(), "Target Heart Rate");
  Open(dlg);
  EXPECT_EQ(dlg.Age(), 40);
  EXPECT_EQ(dlg.Pulse(), 22);
  EXPECT_EQ(dlg.Control(169).IntProperty("Delay"), 80);
  EXPECT_EQ(dlg.Control(225).IntProperty("Delay"), 80);
}

// Ages are held to 15 to 65 and pulses to 10 to 34. -1 lands on the upper limits, because it is
// compared as a large unsigned number.
TEST_F(TargetHeartRateDlgTest, StoredValuesAreClamped) {
  const struct {
    int age, pulse;
    std::uint16_t opensAge, opensPulse;
  } cases[] = {{10, 5, 15, 10}, {90, 40, 65, 34}, {-1, -1, 65, 34}};
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.age << "/" << c.pulse);
    Put("THR", "Age", c.age);
    Put("THR", "Pulse", c.pulse);
    CTargetHeartRateDlg dlg(*store, ui);
    Open(dlg);
    EXPECT_EQ(dlg.Age(), c.opensAge);
    EXPECT_EQ(dlg.Pulse(), c.opensPulse);
  }
}

// The pulse stays at 22, or 132 a minute, while the age moves the maximum from 205 to 155. The
// same pulse is therefore yellow at 15 and green at 65.
TEST_F(TargetHeartRateDlgTest, AgeMovesTheRangesAndThePanel) {
  Put("THR", "Age", 16);
  CTargetHeartRateDlg dlg(*store, ui);
  Open(dlg);
  dlg.SpinDown(169);
  // Refused at the lower limit, as the first step went from 16 to 15.
  dlg.SpinDown(169);
  EXPECT_EQ(dlg.Age(), 15);
  EXPECT_EQ(dlg.GetText(168), "15");
  EXPECT_EQ(dlg.GetText(1000), "133 - 174");
  EXPECT_EQ(dlg.GetText(229), "22 - 29");
  EXPECT_EQ(dlg.Control(226).IntProperty("FloodPercent"), 64);  // 13200 / 205
  EXPECT_EQ(dlg.Control(226).IntProperty("FloodColor"), kFloodYellow);
  for (int i = 0; i < 60; ++i) dlg.SpinUp(169);
  EXPECT_EQ(dlg.Age(), 65);
  EXPECT_EQ(dlg.GetText(1000), "100 - 131");
  EXPECT_EQ(dlg.GetText(229), "16 - 21");
  EXPECT_EQ(dlg.Control(226).IntProperty("FloodPercent"), 85);  // 13200 / 155
  EXPECT_EQ(dlg.Control(226).IntProperty("FloodColor"), kFloodGreen);
}

// Going up, 24 of the 30 steps lead from 10 to 34. The resulting 204 a minute exceeds the maximum
// of 180, and the panel receives 113 percent instead of being held to 100.
TEST_F(TargetHeartRateDlgTest, PulseStopsAtTheLimits) {
  Put("THR", "Pulse", 11);
  CTargetHeartRateDlg dlg(*store, ui);
  Open(dlg);
  dlg.SpinDown(225);
  dlg.SpinDown(225);
  EXPECT_EQ(dlg.Pulse(), 10);
  EXPECT_EQ(dlg.GetText(228), "10");
  EXPECT_EQ(dlg.GetText(227), "60");
  for (int i = 0; i < 30; ++i) dlg.SpinUp(225);
  EXPECT_EQ(dlg.Pulse(), 34);
  EXPECT_EQ(dlg.GetText(227), "204");
  EXPECT_EQ(dlg.Control(226).IntProperty("FloodPercent"), 113);  // 20400 / 180
  EXPECT_EQ(dlg.Control(226).IntProperty("FloodColor"), kFloodRed);
}

TEST_F(TargetHeartRateDlgTest, OkWritesAgeAndPulseAndCancelNothing) {
  {
    CTargetHeartRateDlg dlg(*store, ui);
    Open(dlg);
    dlg.SpinUp(169);
    dlg.PressEscape();
    EXPECT_FALSE(Has("THR", "Age"));
  }
  // Opens at age 40 again because Escape dropped the earlier step, so OK stores 41 and not 42.
  CTargetHeartRateDlg dlg(*store, ui);
  Open(dlg);
  dlg.SpinUp(169);
  dlg.SpinDown(225);
  dlg.Click(IDOK);
  EXPECT_EQ(dlg.Result(), IDOK);
  EXPECT_EQ(Get("THR", "Age"), 41);
  EXPECT_EQ(Get("THR", "Pulse"), 21);
}

}  // namespace
}  // namespace mw
