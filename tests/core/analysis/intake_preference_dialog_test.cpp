/*
 * Tests the default intake ranges, the dialog that edits a lower and an upper bound per nutrient,
 * the fat warning level dialog and the first-use prompts. The fixture points a settings store at a
 * temporary directory and feeds the reference from its own allowances; a test then types or clicks
 * and reads the outcome from controls, store and reference. A missing settings file is the sign
 * that nothing was written, so a test that checks for it must not store settings beforehand. The
 * first-use tests add a script of answers shared by the substitute prompts and the real preference
 * dialog.
 */
#include "analysis/intake_preference_dialog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/fat_warning_dialog.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using Dlg = CNutrientIntakePreferenceDlg;

// Edit ids run in step with the nutrient index, so adding i to the first id of a column gives the
// edit in that nutrient's row. The stored keys follow the same index: iron is F11 and T11.
int LowerEdit(int i) {
  return Dlg::kFirstLowerEdit + i;
}
int UpperEdit(int i) {
  return Dlg::kFirstUpperEdit + i;
}

class PreferenceTest : public testing::Test {
 protected:
  PreferenceTest() {
    // Only the path is fixed here. Creating the store must not create the file, or the checks that
    // it does not exist would fail.
    path_ = (fs::path(dir_.Path()) / "ATH.INI").string();
    store_ = std::make_unique<CSettingsStore>(path_);
    allowances_ = RequirementsFor(40, 180, 5, kMale);
    allowances_[kEnergy] = 2900;
    // The provider returns allowances_ as it stands at the moment of the call, so a test can
    // change the profile while a dialog is open. fetches_ shows how often the reference asked.
    reference_.SetAllowanceProvider([this] {
      ++fetches_;
      return allowances_;
    });
  }

  std::string Nip(const std::string &key) { return ReadSettingString(*store_, "NIP", key, "<missing>"); }
  // ASSERT_TRUE needs a void function, and on failure it returns from Open alone; the calling test
  // goes on with its next line.
  void Open(CDialog &dlg) { ASSERT_TRUE(dlg.BeginModal()) << dlg.TemplateError().Message(); }

  test::TempDir dir_;
  std::string path_;
  std::unique_ptr<CSettingsStore> store_;
  CNutrients allowances_;
  int fetches_ = 0;
  CAnalysisReference reference_;
  ScriptedUi ui_;
};

// Energy spans 90 to 110 %: 2900 gives 2610 and 3190. The allowance of 1001 exposes the rounding,
// which cuts off the fraction: protein's 90 % is 900.9, stored as 900, and its 120 % is 1201.2,
// stored as 1201.
TEST(DefaultIntakeRangeTest, FromTheAllowances) {
  CNutrients r;
  for (int i = 0; i < kNutrientCount; ++i) r[i] = 1001;
  r[kEnergy] = 2900;
  struct Case {
    int nutrient;
    std::int32_t f, t;
  };
  const Case cases[] = {
      {kEnergy, 2610, 3190},  {kProtein, 900, 1201},  {kCarbohydrate, 1001, 1501},
      {kTotalFat, 500, 1001}, {kVitaminA, 800, 1201}, {kZinc, 800, 1201},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.nutrient);
    EXPECT_EQ(DefaultIntakeRange(r, c.nutrient), std::make_pair(c.f, c.t));
  }
}

// A stored key wins even when its text is unusable, so T3 shows 0 and not the default. Rows
// without keys are computed from the allowances.
TEST_F(PreferenceTest, OpensWithStoredRangesAndDefaultsForTheRest) {
  WriteSettingString(*store_, "NIP", "F3", "40");
  WriteSettingString(*store_, "NIP", "T3", "x7");  // not a number: 0
  Dlg dlg(*store_, reference_, ui_);
  Open(dlg);
  EXPECT_EQ(dlg.GetText(LowerEdit(kEnergy)), "2610");
  EXPECT_EQ(dlg.GetText(UpperEdit(kEnergy)), "3190");
  EXPECT_EQ(dlg.GetText(LowerEdit(kCarbohydrate)), "40");
  EXPECT_EQ(dlg.GetText(UpperEdit(kCarbohydrate)), "0");
  const auto [f, t] = DefaultIntakeRange(allowances_, kZinc);
  EXPECT_EQ(dlg.GetText(LowerEdit(kZinc)), std::to_string(f));
  EXPECT_EQ(dlg.GetText(UpperEdit(kZinc)), std::to_string(t));
  EXPECT_EQ(dlg.Control(Dlg::kFirstRdaButton + kZinc).text, "RDA");
}

TEST_F(PreferenceTest, RdaResetsOnlyItsRowWithTheCurrentProfile) {
  Dlg dlg(*store_, reference_, ui_);
  Open(dlg);
  dlg.TypeText(LowerEdit(kEnergy), "0012");
  dlg.TypeText(UpperEdit(kVitaminA), "abc");
  dlg.TypeText(LowerEdit(kProtein), "1");
  dlg.TypeText(UpperEdit(kProtein), "2");
  // The button has to ask the provider again: 90 and 120 come from the new 100, while allowances
  // kept from opening time would give other numbers.
  allowances_[kProtein] = 100;  // the profile changed while the dialog was open

  ASSERT_TRUE(dlg.Click(Dlg::kFirstRdaButton + kProtein));
  EXPECT_EQ(dlg.GetText(LowerEdit(kProtein)), "90");
  EXPECT_EQ(dlg.GetText(UpperEdit(kProtein)), "120");
  // The click also reads the other rows and writes them back. Text that parses is normalised, so
  // "0012" becomes "12"; text that does not parse stays as typed and raises no message.
  EXPECT_EQ(dlg.GetText(LowerEdit(kEnergy)), "12");
  EXPECT_EQ(dlg.GetText(UpperEdit(kVitaminA)), "abc");
  EXPECT_FALSE(dlg.IsEnded());
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(fs::exists(path_));
}

// Bounds typed the wrong way round are swapped, not rejected: 500 and 200 are stored as F11 = 200
// and T11 = 500. Blanks around a number are accepted, and an untouched field such as energy's
// upper bound is stored with the default it displayed.
TEST_F(PreferenceTest, OkStoresOrderedRangesAndMarksTheReferencesChanged) {
  Dlg dlg(*store_, reference_, ui_);
  Open(dlg);
  dlg.TypeText(LowerEdit(kIron), "500");
  dlg.TypeText(UpperEdit(kIron), "200");
  dlg.TypeText(LowerEdit(kEnergy), " 2000 ");
  ASSERT_TRUE(dlg.Click(IDOK));
  EXPECT_EQ(dlg.Result(), IDOK);
  EXPECT_TRUE(ui_.messages.empty());

  EXPECT_EQ(Nip("F11"), "200");
  EXPECT_EQ(Nip("T11"), "500");
  EXPECT_EQ(Nip("F1"), "2000");
  EXPECT_EQ(Nip("T1"), "3190");
  // Index 0 has no range, and the last nutrient index is 14, so neither F0 nor F15 may appear.
  EXPECT_EQ(Nip("F0"), "<missing>");
  EXPECT_EQ(Nip("F15"), "<missing>");
  EXPECT_EQ(reference_.LowerBound(kIron), 200);
  EXPECT_EQ(reference_.UpperBound(kIron), 500);
  EXPECT_EQ(reference_.LowerBound(kEnergy), 2000);
  EXPECT_TRUE(reference_.ReferencesChanged());
  EXPECT_TRUE(IntakePreferenceStored(*store_));
}

TEST_F(PreferenceTest, ValidationStopsAtTheFirstBadFieldInTabOrder) {
  struct Case {
    const char *what;
    std::vector<std::pair<int, const char *>> typed;
    const char *message;
    int focus;
  };
  const Case cases[] = {
      {"not a number",
       {{LowerEdit(kCarbohydrate), "abc"}},
       "Please enter an integer.",
       LowerEdit(kCarbohydrate)},
      {"empty", {{UpperEdit(kZinc), ""}}, "Please enter an integer.", UpperEdit(kZinc)},
      {"beyond 16 bits", {{UpperEdit(kEnergy), "40000"}}, "Please enter an integer.", UpperEdit(kEnergy)},
      {"above 9999",
       {{UpperEdit(kThiamin), "10000"}},
       "Please enter an integer between 0 and 9999.",
       UpperEdit(kThiamin)},
      {"below 0",
       {{LowerEdit(kZinc), "-1"}},
       "Please enter an integer between 0 and 9999.",
       LowerEdit(kZinc)},
      // Row 2's upper bound comes before row 3's lower bound.
      {"two bad rows",
       {{LowerEdit(kCarbohydrate), "x"}, {UpperEdit(kProtein), "y"}},
       "Please enter an integer.",
       UpperEdit(kProtein)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The UI and the reference are new for each case, so messages and bounds cannot carry over.
    // The store is shared, which works only because a rejected OK writes nothing.
    ScriptedUi ui;
    CAnalysisReference reference;
    Dlg dlg(*store_, reference, ui);
    Open(dlg);
    for (const auto &[id, text] : c.typed) dlg.TypeText(id, text);
    dlg.Click(IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    // Exactly one message per click, even with two bad rows. 40000 does not fit a signed 16-bit
    // number and so counts as no integer, while 10000 does fit and reaches the range check.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(dlg.FocusId(), c.focus);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_FALSE(reference.ReferencesChanged());
    EXPECT_EQ(reference.UpperBound(kEnergy), kDefaultUpperBound);
  }
}

// ---------------------------------------------------------------- fat warning level

TEST_F(PreferenceTest, FatWarningLevelOpensWithinZeroTo99) {
  struct Case {
    const char *stored;  // null: missing
    int shown;
  };
  // Out-of-range values in both directions end at 99: -1 opens as 99, not as 0. Only a missing
  // entry gives 30.
  const Case cases[] = {{nullptr, 30}, {"0", 0},    {"45", 45}, {"99", 99},
                        {"100", 99},   {"250", 99}, {"-1", 99}};
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "missing");
    // A file of its own for each case keeps an earlier case's value out of the "missing" one and
    // out of the rest.
    CSettingsStore store(path_ + "." + std::to_string(++n));
    if (c.stored) WriteSettingString(store, "Options", "Fat Warning Percent", c.stored);
    SettingsValues values;
    CFatWarningLevelDlg dlg(store, values, ui_);
    Open(dlg);
    EXPECT_EQ(dlg.GetText(CFatWarningLevelDlg::kLevel), std::to_string(c.shown));
    EXPECT_EQ(dlg.Control(CFatWarningLevelDlg::kSpin).IntProperty("Delay"), 50);
  }
}

TEST_F(PreferenceTest, FatWarningSpinStaysWithinZeroTo99) {
  struct Case {
    int start;
    bool up;
    int expected;
  };
  // The spin stops at its ends and does not wrap: up from 99 stays 99, down from 0 stays 0.
  const Case cases[] = {{98, true, 99}, {99, true, 99},  {0, false, 0},
                        {1, false, 0},  {30, false, 29}, {0, true, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.up ? " up" : " down"));
    WriteSettingInt(*store_, "Options", "Fat Warning Percent", c.start);
    SettingsValues values;
    CFatWarningLevelDlg dlg(*store_, values, ui_);
    Open(dlg);
    c.up ? dlg.SpinUp(CFatWarningLevelDlg::kSpin) : dlg.SpinDown(CFatWarningLevelDlg::kSpin);
    EXPECT_EQ(dlg.GetText(CFatWarningLevelDlg::kLevel), std::to_string(c.expected));
    EXPECT_EQ(dlg.Level(), c.expected);
  }
}

// The first dialog steps to 31 and is cancelled. The second must start from 30 again, so two steps
// give 32; a leaked step would give 33.
TEST_F(PreferenceTest, FatWarningOkStoresTheLevelEscapeNothing) {
  SettingsValues values;
  {
    CFatWarningLevelDlg dlg(*store_, values, ui_);
    Open(dlg);
    dlg.SpinUp(CFatWarningLevelDlg::kSpin);
    dlg.PressEscape();
  }
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_EQ(values.FatWarningLevel(), 30);

  CFatWarningLevelDlg dlg(*store_, values, ui_);
  Open(dlg);
  dlg.SpinUp(CFatWarningLevelDlg::kSpin);
  dlg.SpinUp(CFatWarningLevelDlg::kSpin);
  ASSERT_TRUE(dlg.Click(IDOK));
  EXPECT_EQ(dlg.Result(), IDOK);
  EXPECT_EQ(ReadSettingInt(*store_, "Options", "Fat Warning Percent", -1), 32);
  EXPECT_EQ(values.FatWarningLevel(), 32);
}

// ---------------------------------------------------------------- first use

class FirstUseTest : public PreferenceTest {
 protected:
  // The prompts as the view gives them. Each is answered by the script in answers_, in turn ("ok" or
  // "escape"); the profile and weight prompts stand in for their dialogs and store their key on "ok".
  FirstUsePrompts Prompts() {
    FirstUsePrompts p;
    // The numbers pushed here are the prompts' dialog ids, recorded by hand because no real dialog
    // runs. The preference dialog does run, and appears in the same list as 137.
    p.caloricNeed = [this] {
      ui_.modalDialogs.push_back(103);
      if (Next() != "ok") return IDCANCEL;
      WriteSettingInt(*store_, "Caloric Need", "Age", 40);
      // A changed profile makes the allowances stale, so the prompt marks the references for a new
      // fetch.
      reference_.SetReferencesChanged();
      return IDOK;
    };
    p.caloricExpenditure = [this] {
      ui_.modalDialogs.push_back(260);
      if (Next() != "ok") return IDCANCEL;
      WriteSettingInt(*store_, "CalExp", "Current Weight", 170);
      return IDOK;
    };
    return p;
  }
  std::string Next() {
    // An exhausted script answers "ok", so a prompt that repeats until confirmed still comes to an
    // end.
    if (answers_.empty()) return "ok";
    std::string a = answers_.front();
    answers_.erase(answers_.begin());
    return a;
  }
  void SetUp() override {
    // The preference dialog takes its answer from the same queue as the prompts, which makes the
    // order of answers_ the order of all dialogs. For any answer but "ok" the dialog is left
    // unconfirmed.
    ui_.onModal = [this](CDialog &dlg) {
      if (Next() == "ok") dlg.Click(IDOK);
    };
  }

  std::vector<std::string> answers_;
};

TEST_F(FirstUseTest, ProfileFirstPreferenceSecondEachUntilStoredThenWeight) {
  // Read in order: profile refused once, then confirmed; preference refused twice, then confirmed;
  // weight refused once, then confirmed. That gives two, three and two dialogs.
  answers_ = {"escape", "ok", "escape", "escape", "ok", "escape", "ok"};
  EXPECT_TRUE(FirstUsePromptsPending(*store_));
  RunFirstUsePrompts(*store_, reference_, ui_, Prompts());
  EXPECT_FALSE(FirstUsePromptsPending(*store_));
  EXPECT_EQ(ui_.modalDialogs, (std::vector<unsigned>{103, 103, 137, 137, 137, 260, 260}));
  EXPECT_EQ(ReadSettingInt(*store_, "Caloric Need", "Age", 0), 40);
  EXPECT_TRUE(IntakePreferenceStored(*store_));
  EXPECT_EQ(reference_.UpperBound(kEnergy), 3190);  // the preference's OK filled the reference
  EXPECT_FALSE(reference_.ReferencesChanged());     // and the allowances were fetched after it
  EXPECT_GE(fetches_, 1);
}

TEST_F(FirstUseTest, AStoredPreferenceIsLoadedWithoutPrompts) {
  WriteSettingString(*store_, "NIP", "F1", "100");
  WriteSettingString(*store_, "NIP", "T1", "200");
  WriteSettingString(*store_, "NIP", "T2", "50");
  WriteSettingInt(*store_, "CalExp", "Current Weight", 150);
  // No age is stored, yet nothing is pending: a stored preference makes the profile prompt
  // unnecessary.
  EXPECT_FALSE(FirstUsePromptsPending(*store_));
  RunFirstUsePrompts(*store_, reference_, ui_, Prompts());
  EXPECT_TRUE(ui_.modalDialogs.empty());
  EXPECT_EQ(reference_.LowerBound(kEnergy), 100);
  EXPECT_EQ(reference_.UpperBound(kEnergy), 200);
  // Gaps in a stored preference are filled with fixed bounds, not from the allowances: the missing
  // F2 reads as 1 and zinc's missing upper bound as 9999.
  EXPECT_EQ(reference_.LowerBound(kProtein), 1);
  EXPECT_EQ(reference_.UpperBound(kProtein), 50);
  EXPECT_EQ(reference_.UpperBound(kZinc), 9999);
  EXPECT_EQ(fetches_, 1);
  EXPECT_EQ(reference_.Allowances(), allowances_);
}

TEST_F(FirstUseTest, AStoredAgeSkipsTheProfile) {
  WriteSettingInt(*store_, "Caloric Need", "Age", 33);
  WriteSettingInt(*store_, "CalExp", "Current Weight", 150);
  EXPECT_TRUE(FirstUsePromptsPending(*store_));
  RunFirstUsePrompts(*store_, reference_, ui_, Prompts());
  EXPECT_EQ(ui_.modalDialogs, (std::vector<unsigned>{137}));
}

TEST_F(FirstUseTest, APromptWhoseDialogCannotBeMadeEndsItsLoop) {
  FirstUsePrompts p = Prompts();
  int tries = 0;
  // A result of -1 means no dialog came up. Repeating would never succeed, so one try has to be
  // enough, and the later prompts still run.
  p.caloricNeed = [&] { return ++tries, -1; };
  RunFirstUsePrompts(*store_, reference_, ui_, p);
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(ui_.modalDialogs, (std::vector<unsigned>{137, 260}));
}

// The loops must end on IDOK itself. If they waited for the key to show up in the store, a file
// that cannot be written would keep them asking forever.
TEST_F(FirstUseTest, ConfirmedValuesThatCannotBeStoredAreNotAskedForAgain) {
  test::FaultyFileSystem unwritable(test::FaultyFileSystem::Op::kOpenForWriting, EACCES);
  CSettingsStore store(path_, unwritable);
  FirstUsePrompts p;
  int profiles = 0, weights = 0;
  p.caloricNeed = [&] { return ++profiles, IDOK; };
  p.caloricExpenditure = [&] { return ++weights, IDOK; };
  RunFirstUsePrompts(store, reference_, ui_, p);
  EXPECT_EQ(profiles, 1);
  // Only 137 is listed because these prompts count their calls and record no id.
  EXPECT_EQ(ui_.modalDialogs, (std::vector<unsigned>{137}));
  EXPECT_EQ(weights, 1);
  // The preference the user confirmed still serves for this run.
  EXPECT_EQ(reference_.UpperBound(kEnergy), 3190);
  EXPECT_FALSE(fs::exists(path_));
}

}  // namespace
}  // namespace mw
