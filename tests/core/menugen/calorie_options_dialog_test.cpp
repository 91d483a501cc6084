/*
 * Drives the calorie options dialog without a real window: a scripted UI stands in for the user
 * and collects the messages. Each test opens the dialog over a settings store in a temporary
 * directory, types a level and ends with OK or Escape. It then looks in two places, the stored
 * setting and the in-memory values, because OK must change both while a refusal or a cancel must
 * change neither.
 */
#include "menugen/calorie_options_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "test_support.h"

namespace mw {
namespace {

using Dlg = CMenuGeneratorOptionsDlg;

class CalorieOptionsTest : public testing::Test {
 protected:
  CalorieOptionsTest() {
    store_ = std::make_unique<CSettingsStore>((std::filesystem::path(dir_.Path()) / "ATH.INI").string());
  }
  ~CalorieOptionsTest() override { std::filesystem::remove_all(dir_.Path()); }

  // Replaces the dialog of an earlier call, so a reference returned before is dead once this runs
  // again.
  Dlg &Open() {
    dlg_ = std::make_unique<Dlg>(*store_, values_, ui_);
    EXPECT_TRUE(dlg_->BeginModal()) << dlg_->TemplateError().Message();
    return *dlg_;
  }
  // The default of -1 is never a valid level, so it tells "nothing stored" apart from a stored 0.
  int Stored() const { return ReadSettingInt(*store_, "Options", "Scout calories", -1); }

  // Declared first because the constructor builds the store's path from it. Destruction runs in
  // reverse, so the dialog goes before the store, values and UI it was given.
  test::TempDir dir_;
  std::unique_ptr<CSettingsStore> store_;
  SettingsValues values_;
  ScriptedUi ui_;
  std::unique_ptr<Dlg> dlg_;
};

TEST_F(CalorieOptionsTest, OpensWithTheStoredLevelWithinRange) {
  struct Case {
    int stored;  // -1: nothing stored
    const char *shown;
  } cases[] = {{-1, "800"}, {0, "800"}, {1999, "1999"}, {3001, "3000"}, {65000, "3000"}};
  // The cases share one store and nothing erases a level, so the case with nothing stored must
  // stay first.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored >= 0) WriteSettingInt(*store_, "Options", "Scout calories", c.stored);
    EXPECT_EQ(Open().GetText(Dlg::kCalories), c.shown);
  }
}

TEST_F(CalorieOptionsTest, OkStoresAWholeNumberInRange) {
  Dlg &dlg = Open();
  EXPECT_EQ(dlg.Caption(), "SET MEALWRIGHT OPTIONS for Pyramid Auto Menu Generator");
  dlg.TypeText(Dlg::kCalories, "1800");
  dlg.Click(IDOK);
  EXPECT_TRUE(dlg.IsEnded());
  EXPECT_EQ(dlg.Result(), IDOK);
  EXPECT_EQ(Stored(), 1800);
  EXPECT_EQ(values_.MenuCalorieLevel(), 1800);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(CalorieOptionsTest, RefusesWhatIsNotALevel) {
  WriteSettingInt(*store_, "Options", "Scout calories", 0);
  struct Case {
    const char *typed;
    const char *message;
  } cases[] = {
      {"5000", "Please enter an integer between 800 and 3000."},
      {"799", "Please enter an integer between 800 and 3000."},
      {"12a", "Please enter an integer."},
      {"", "Please enter an integer."},
      {"70000", "Please enter an integer."},  // more than the field's 16 bits hold
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    ui_.Clear();
    Dlg &dlg = Open();
    dlg.TypeText(Dlg::kCalories, c.typed);
    // Focus leaves the field first, so finding it there afterwards shows that the refusal moved it
    // back.
    dlg.MoveFocus(IDOK);
    dlg.Click(IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(ui_.LastMessage(), c.message);
    EXPECT_EQ(dlg.FocusId(), Dlg::kCalories);
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(values_.MenuCalorieLevel(), 0);
  }
}

TEST_F(CalorieOptionsTest, CancelKeepsWhatWasStored) {
  WriteSettingInt(*store_, "Options", "Scout calories", 2400);
  Dlg &dlg = Open();
  dlg.TypeText(Dlg::kCalories, "1200");
  dlg.PressEscape();
  EXPECT_EQ(dlg.Result(), IDCANCEL);
  EXPECT_EQ(Stored(), 2400);
  EXPECT_EQ(values_.MenuCalorieLevel(), 0);
}

}  // namespace
}  // namespace mw
