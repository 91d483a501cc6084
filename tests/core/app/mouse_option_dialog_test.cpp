/*
 * Checks how the mouse option dialog moves the choices for the left and right buttons between the
 * settings store, its two lists and the program-wide values. Each test prepares the store, then
 * runs the dialog with a callback that acts as the person, and afterwards looks at the store, the
 * values or what the callback captured. Accepting writes both places, while Escape leaves both as
 * they were.
 */
#include "app/mouse_option_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

class MouseOptionDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<CSettingsStore>((fs::path(dir_.Path()) / "ATH.INI").string());
  }
  void TearDown() override { fs::remove_all(dir_.Path()); }

  // Returns the id that closed the dialog. The callback is finished by then, so it may capture the
  // caller's locals by reference.
  int Run(std::function<void(CDialog &)> person) {
    CMouseOptionDlg dlg(ui_, *store_, values_);
    EXPECT_TRUE(dlg.IsValid()) << dlg.TemplateError().path;
    ui_.onModal = std::move(person);
    return dlg.DoModal();
  }
  bool Stored(const char *key) { return HasSetting(*store_, "Mouse Option", key); }
  // The fallback of -99 matches no value expected here, so a missing key cannot pass for a stored
  // one.
  int Read(const char *key) { return ReadSettingInt(*store_, "Mouse Option", key, -99); }

  test::TempDir dir_;
  std::unique_ptr<CSettingsStore> store_;
  SettingsValues values_;
  ScriptedUi ui_;
};

TEST_F(MouseOptionDlgTest, OpensOnTheStoredChoicesOrTheDefaults) {
  struct Case {
    std::optional<int> left, right;
    int shownLeft, shownRight;
  };
  // The rows share one store and their order matters: the first needs both keys absent, and later
  // rows overwrite them. In the last, 4 is one past the end and -1 one before the start, and both
  // show as -1.
  const Case cases[] = {
      {std::nullopt, std::nullopt, 1, 2},  // serving portion and ounce
      {3, 0, 3, 0},
      {4, -1, -1, -1},  // outside 0..3: no choice shown
  };
  for (const auto &c : cases) {
    if (c.left) WriteSettingInt(*store_, "Mouse Option", "Left", *c.left);
    if (c.right) WriteSettingInt(*store_, "Mouse Option", "Right", *c.right);
    // Starts at -5 because -1 is a real result, so a callback that never ran would fail the
    // checks.
    int left = -5, right = -5;
    std::vector<std::string> items;
    Run([&](CDialog &d) {
      left = d.GetSelection(IDC_MOUSE_LEFT);
      right = d.GetSelection(IDC_MOUSE_RIGHT);
      items = d.Control(IDC_MOUSE_RIGHT).Items();
    });
    EXPECT_EQ(left, c.shownLeft);
    EXPECT_EQ(right, c.shownRight);
    EXPECT_EQ(items, (std::vector<std::string>{"Off", "Serving portion", "Ounce", "Gram"}));
  }
}

TEST_F(MouseOptionDlgTest, OkWritesBothButtonsAndTheProgramWideOptions) {
  EXPECT_EQ(Run([](CDialog &d) {
              d.SelectItem(IDC_MOUSE_LEFT, 3);   // Gram
              d.SelectItem(IDC_MOUSE_RIGHT, 0);  // Off
              d.Click(IDOK);
            }),
            IDOK);
  EXPECT_EQ(Read("Left"), 3);
  EXPECT_EQ(Read("Right"), 0);
  EXPECT_EQ(values_.MouseButtonOption(SettingsValues::kLeftButton), 3);
  EXPECT_EQ(values_.MouseButtonOption(SettingsValues::kRightButton), 0);
}

TEST_F(MouseOptionDlgTest, AValueOutsideTheChoicesIsWrittenBackUnchanged) {
  // No list row stands for 7, so nothing is selected on the left. Accepting without a choice must
  // keep the 7 and not store the -1 of an empty selection.
  WriteSettingInt(*store_, "Mouse Option", "Left", 7);
  Run([](CDialog &d) { d.PressEnter(); });
  EXPECT_EQ(Read("Left"), 7);
  EXPECT_EQ(Read("Right"), 2) << "the default, now stored";
  EXPECT_EQ(values_.MouseButtonOption(SettingsValues::kLeftButton), 7);
}

TEST_F(MouseOptionDlgTest, EscapeWritesNothing) {
  EXPECT_EQ(Run([](CDialog &d) {
              d.SelectItem(IDC_MOUSE_LEFT, 3);
              d.PressEscape();
            }),
            IDCANCEL);
  EXPECT_FALSE(Stored("Left"));
  EXPECT_FALSE(Stored("Right"));
  // Still the default 1 and not the 3 picked above, so a selection takes effect only on
  // acceptance.
  EXPECT_EQ(values_.MouseButtonOption(SettingsValues::kLeftButton), 1);
}

}  // namespace
}  // namespace mw
