/*
 * Drives the profile dialog and the functions that read its result, checking that the same inputs
 * lead to the same allowances on screen, in the settings and for the caller. RecommendedAllowances
 * uses a stored profile if there is one and otherwise shows the dialog until it is confirmed;
 * there the onModal script plays the user. The other tests open the dialog themselves and press
 * its controls. Table-driven tests use a new settings file per row, so that keys not written take
 * their defaults: age 40, 180 pounds, activity 5, male.
 */
#include "health/caloric_need_dialog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// Built anew for each test, so no setting carries over. Members are destroyed in reverse order,
// which means that the store goes before the directory holding its file.
class CaloricNeedTest : public testing::Test {
 protected:
  CaloricNeedTest() {
    path_ = (fs::path(dir_.Path()) / "ATH.INI").string();
    store_ = std::make_unique<CSettingsStore>(path_);
  }

  void Put(const char *key, int value) { WriteSettingInt(*store_, "Caloric Need", key, value); }
  // -9999 stands for an absent key; no test here stores that number.
  int Get(const char *key) { return ReadSettingInt(*store_, "Caloric Need", key, -9999); }
  // Reads the file itself instead of asking the store, because only the text shows the order of
  // the keys.
  std::string FileText() const {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // ASSERT_TRUE can be used only in a function returning void, so this returns nothing. If the
  // dialog does not open, the failure carries the template's error text.
  void Open(CDialog &dlg) { ASSERT_TRUE(dlg.BeginModal()) << dlg.TemplateError().Message(); }

  // The fourteen outputs as shown, energy first.
  static std::vector<std::string> Outputs(const CCaloricNeedDlg &dlg) {
    std::vector<std::string> texts;
    // Relies on kEnergy to kZinc being consecutive, which also fixes the order of the expected
    // lists.
    for (int i = kEnergy; i <= kZinc; ++i) texts.push_back(dlg.GetText(CCaloricNeedDlg::OutputId(i)));
    return texts;
  }

  test::TempDir dir_;
  std::string path_;
  std::unique_ptr<CSettingsStore> store_;
  ScriptedUi ui_;
};

TEST_F(CaloricNeedTest, WithoutAProfileTheDialogComesUntilConfirmed) {
  int confirmed = 0;
  int shown = 0;
  std::vector<std::string> firstOutputs;
  // Runs for each modal dialog and has to end it. The cast is to a reference, so a dialog of
  // another type throws instead of passing unnoticed. Escape on the first showing and OK on the
  // second exercise the repetition.
  ui_.onModal = [&](CDialog &d) {
    auto &dlg = dynamic_cast<CCaloricNeedDlg &>(d);
    if (++shown == 1) {
      // The defaults, then closed without OK.
      EXPECT_EQ(dlg.GetText(CCaloricNeedDlg::kAge), "40");
      EXPECT_EQ(dlg.GetText(CCaloricNeedDlg::kPounds), "180");
      EXPECT_EQ(dlg.GetText(CCaloricNeedDlg::kKilograms), "81");
      EXPECT_EQ(dlg.GetText(CCaloricNeedDlg::kActivity), "5");
      EXPECT_EQ(dlg.GetText(CCaloricNeedDlg::kStatus), "Male");
      EXPECT_EQ(dlg.Control(CCaloricNeedDlg::kWeightSpin).IntProperty("Delay"), 100);
      firstOutputs = Outputs(dlg);
      dlg.PressEscape();
      return;
    }
    dlg.Click(IDOK);
  };

  const CNutrients r = RecommendedAllowances(*store_, ui_, [&] { ++confirmed; });

  // Two showings but one confirmation: Escape brings the dialog back without calling the callback.
  EXPECT_EQ(ui_.modalDialogs, (std::vector<unsigned>{103, 103}));
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(firstOutputs, (std::vector<std::string>{"2649", "65", "331", "88", "1000", "2000", "2", "60",
                                                    "1700", "1500", "10", "350", "800", "15"}));
  EXPECT_EQ(r, RequirementsFor(40, 180, 5, kMale));
  EXPECT_EQ(r[kEnergy], 2649);

  // The five keys, in the order they are written.
  const std::string text = FileText();
  // Each search starts behind the previous hit, so the order is checked too. This matters for
  // "Weight=180", which is also the tail of "Ideal Weight=180": if the shorter key were missing,
  // it would match there, and the next search, starting one character further on, would not find
  // the longer key.
  std::size_t at = 0;
  for (const char *key : {"Age=40", "Weight=180", "Ideal Weight=180", "Activity=5", "Sex=0"}) {
    const std::size_t found = text.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " after " << at << " in\n" << text;
    at = found + 1;
  }
}

TEST_F(CaloricNeedTest, AProfileThatCannotBeStoredServesAsGiven) {
  // Writes never reach the disk, as in a settings directory the user cannot write.
  struct Unwritable : FileSystem {
    // Passes reads on and refuses every other access. The access mode is a field within the flags,
    // not a single bit, so it is masked out before the comparison.
    int Open(const std::string &path, int flags, unsigned mode) override {
      // The comma expression sets errno first and then yields -1, the way open reports a failure.
      if ((flags & O_ACCMODE) != O_RDONLY) return errno = EACCES, -1;
      return FileSystem::Open(path, flags, mode);
    }
  } unwritable;
  CSettingsStore store(path_, unwritable);
  ui_.onModal = [](CDialog &dlg) {
    dlg.SpinDown(CCaloricNeedDlg::kAgeSpin);
    dlg.Click(IDOK);
  };
  // The confirmed inputs must come back although no file keeps them: age 39 is one step down from
  // 40. The failed write must not bring the dialog up a second time.
  EXPECT_EQ(RecommendedAllowances(store, ui_), RequirementsFor(39, 180, 5, kMale));
  EXPECT_EQ(ui_.modalDialogs, (std::vector<unsigned>{103}));
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(CaloricNeedTest, AStoredProfileNeedsNoDialog) {
  Put("Age", 30);
  Put("Weight", 200);  // the dialog's key; the allowances read "Ideal Weight"
  Put("Ideal Weight", 150);
  Put("Activity", 3);
  Put("Sex", kFemale);
  // Because the two stored weights differ, reading the wrong key would give the allowances for 200
  // pounds and fail here.
  EXPECT_EQ(RecommendedAllowances(*store_, ui_), RequirementsFor(30, 150, 3, kFemale));
  EXPECT_TRUE(ui_.modalDialogs.empty());

  // Age alone is not a profile.
  auto other = std::make_unique<CSettingsStore>(path_ + ".2");
  WriteSettingInt(*other, "Caloric Need", "Age", 30);
  EXPECT_FALSE(StoredProfile(*other).has_value());
}

// All other inputs stay at their defaults. Energy rises by 300, from 2649 to 2949, but the fifth
// output falls from 1000 to 800, so a status does not simply raise every figure.
TEST_F(CaloricNeedTest, StatusChangesTheOutputs) {
  CCaloricNeedDlg dlg(*store_, ui_);
  Open(dlg);
  ASSERT_TRUE(dlg.SelectItem(CCaloricNeedDlg::kStatus, kPregnant));
  EXPECT_EQ(dlg.Status(), kPregnant);
  EXPECT_EQ(Outputs(dlg), (std::vector<std::string>{"2949", "60", "368", "98", "800", "2200", "2", "70",
                                                    "1600", "1500", "30", "300", "1200", "15"}));
}

// Each row stores one key. Ages are held to 20 to 65, weights to 100 to 300 pounds and the
// activity to 1 to 10. Age -3 opens at 65 and not at 20, because a negative number counts as a
// large unsigned one. Activity 7 lies within its range and is kept.
TEST_F(CaloricNeedTest, StoredValuesAreHeldToTheDialogsRanges) {
  struct Case {
    const char *key;
    int stored;
    int age, weight, activity;
  };
  const Case cases[] = {
      {"Age", 70, 65, 180, 5},       {"Age", 5, 20, 180, 5},      {"Age", -3, 65, 180, 5},
      {"Weight", 50, 40, 100, 5},    {"Weight", 400, 40, 300, 5}, {"Activity", 0, 40, 180, 1},
      {"Activity", 12, 40, 180, 10}, {"Activity", 7, 40, 180, 7},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
    CSettingsStore store(path_ + ".case" + std::to_string(++n));
    WriteSettingInt(store, "Caloric Need", c.key, c.stored);
    CCaloricNeedDlg dlg(store, ui_);
    Open(dlg);
    EXPECT_EQ(dlg.Age(), c.age);
    EXPECT_EQ(dlg.Weight(), c.weight);
    EXPECT_EQ(dlg.Activity(), c.activity);
    EXPECT_EQ(dlg.GetText(CCaloricNeedDlg::kAge), std::to_string(c.age));
  }
}

TEST_F(CaloricNeedTest, SpinButtonsStopAtTheirLimits) {
  // One press of a spin button: start is stored under key before opening, spin is the button, and
  // shown is the control whose text must then equal expected. Equal start and expected mark a
  // press at a limit.
  struct Case {
    const char *what;
    const char *key;
    int start;
    int spin;
    bool up;
    int shown;
    int expected;
  };
  const Case cases[] = {
      {"age down at 20", "Age", 20, CCaloricNeedDlg::kAgeSpin, false, CCaloricNeedDlg::kAge, 20},
      {"age down", "Age", 21, CCaloricNeedDlg::kAgeSpin, false, CCaloricNeedDlg::kAge, 20},
      {"age up at 65", "Age", 65, CCaloricNeedDlg::kAgeSpin, true, CCaloricNeedDlg::kAge, 65},
      {"age up", "Age", 64, CCaloricNeedDlg::kAgeSpin, true, CCaloricNeedDlg::kAge, 65},
      {"weight up at 300", "Weight", 300, CCaloricNeedDlg::kWeightSpin, true, CCaloricNeedDlg::kPounds, 300},
      {"weight down at 100", "Weight", 100, CCaloricNeedDlg::kWeightSpin, false, CCaloricNeedDlg::kPounds,
       100},
      {"weight up", "Weight", 100, CCaloricNeedDlg::kWeightSpin, true, CCaloricNeedDlg::kPounds, 101},
      {"activity down at 1", "Activity", 1, CCaloricNeedDlg::kActivitySpin, false, CCaloricNeedDlg::kActivity,
       1},
      {"activity up at 10", "Activity", 10, CCaloricNeedDlg::kActivitySpin, true, CCaloricNeedDlg::kActivity,
       10},
      {"activity up", "Activity", 9, CCaloricNeedDlg::kActivitySpin, true, CCaloricNeedDlg::kActivity, 10},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CSettingsStore store(path_ + ".spin" + std::to_string(++n));
    WriteSettingInt(store, "Caloric Need", c.key, c.start);
    CCaloricNeedDlg dlg(store, ui_);
    Open(dlg);
    const std::vector<std::string> before = Outputs(dlg);
    // The press has to be accepted even at a limit; it is the value that stops, not the button.
    ASSERT_TRUE(c.up ? dlg.SpinUp(c.spin) : dlg.SpinDown(c.spin));
    EXPECT_EQ(dlg.GetText(c.shown), std::to_string(c.expected));
    // At a limit none of the outputs may move. Otherwise the energy shown is compared with the
    // dialog's own Requirements(), so the text cannot lag behind the inputs.
    if (c.expected == c.start)
      EXPECT_EQ(Outputs(dlg), before);
    else
      EXPECT_EQ(Outputs(dlg)[0], std::to_string(dlg.Requirements()[kEnergy]));
  }
}

// 100 and 101 pounds are 45.4 and 45.8 kilograms and both show 45, while 102 pounds is 46.3 and
// shows 46. Rounding to the nearest would already give 46 for 101.
TEST_F(CaloricNeedTest, KilogramsFollowTheTruncatedConversion) {
  Put("Weight", 100);
  CCaloricNeedDlg dlg(*store_, ui_);
  Open(dlg);
  std::vector<std::string> kg = {dlg.GetText(CCaloricNeedDlg::kKilograms)};
  for (int i = 0; i < 2; ++i) {
    dlg.SpinUp(CCaloricNeedDlg::kWeightSpin);
    kg.push_back(dlg.GetText(CCaloricNeedDlg::kKilograms));
  }
  EXPECT_EQ(kg, (std::vector<std::string>{"45", "45", "46"}));
}

TEST_F(CaloricNeedTest, OkStoresTheProfileEscapeNothing) {
  {
    CCaloricNeedDlg dlg(*store_, ui_);
    Open(dlg);
    dlg.SpinUp(CCaloricNeedDlg::kAgeSpin);
    dlg.PressEscape();
    // Neither opening the dialog nor leaving it with Escape may create the file.
    EXPECT_FALSE(fs::exists(path_));
  }
  int confirmed = 0;
  // Starts from age 40 again, since the step made in the first dialog was dropped; OK therefore
  // stores 41, not 42.
  CCaloricNeedDlg dlg(*store_, ui_, [&] { ++confirmed; });
  Open(dlg);
  dlg.SpinUp(CCaloricNeedDlg::kAgeSpin);
  dlg.SpinDown(CCaloricNeedDlg::kWeightSpin);
  dlg.SpinDown(CCaloricNeedDlg::kActivitySpin);
  dlg.SelectItem(CCaloricNeedDlg::kStatus, kLactatingSecond6Months);
  ASSERT_TRUE(dlg.Click(IDOK));
  EXPECT_TRUE(dlg.IsEnded());
  EXPECT_EQ(dlg.Result(), IDOK);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(Get("Age"), 41);
  // One weight goes under two keys: the dialog opens with "Weight", and StoredProfile reads "Ideal
  // Weight".
  EXPECT_EQ(Get("Weight"), 179);
  EXPECT_EQ(Get("Ideal Weight"), 179);
  EXPECT_EQ(Get("Activity"), 4);
  EXPECT_EQ(Get("Sex"), kLactatingSecond6Months);
  EXPECT_EQ(StoredProfile(*store_)->idealWeight, 179);
}

}  // namespace
}  // namespace mw
