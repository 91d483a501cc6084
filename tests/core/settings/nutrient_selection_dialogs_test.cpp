/*
 * Drives the display and print nutrient dialogs through a scripted user interface and checks the
 * boxes, the messages and the text left in the settings file. Each test may store a selection
 * first, then opens a dialog through Run, whose callback plays the person, and reads the key back
 * with Stored. A selection is a text of fifteen "1" and "0" characters, one for each box in order.
 * The display dialog keeps one text per screen mode and guards its first five boxes; the print
 * dialog has a single key and no guarded boxes.
 */
#include "settings/nutrient_selection_dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
constexpr int kFirstBox = CNutrientChecksDlg::kFirstBox;

// Gives each test its own settings file in a fresh directory, so a key is absent until the test or
// a dialog writes it.
class NutrientSelectionDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<CSettingsStore>((fs::path(dir_.Path()) / "ATH.INI").string());
  }
  void TearDown() override { fs::remove_all(dir_.Path()); }

  // The boxes as a selection text, to compare at a glance.
  static std::string Boxes(const CDialog &d) {
    std::string s;
    // Box ids must be consecutive from kFirstBox, in nutrient order, for character i to stand for
    // nutrient i.
    for (int i = 0; i < kNutrientCount; ++i) s.push_back(d.IsChecked(kFirstBox + i) ? '1' : '0');
    return s;
  }
  std::string Stored(std::string_view key) { return ReadSettingString(*store_, "Options", key, "<none>"); }

  // The script has to be in place before DoModal, which runs it against the open dialog; the
  // return value is the dialog's result, such as IDOK or IDCANCEL.
  int Run(CDialog &dlg, std::function<void(CDialog &)> person) {
    ui_.onModal = std::move(person);
    return dlg.DoModal();
  }

  test::TempDir dir_;
  std::unique_ptr<CSettingsStore> store_;
  ScriptedUi ui_;
};

ScreenMetrics Screen(int width, int height, int fontHeight) {
  ScreenMetrics s;
  s.width = width;
  s.height = height;
  s.systemFontHeight = fontHeight;
  return s;
}

// The height alone decides the name: 640 x 480 is VGA, and one more line at the same width makes
// it SVGA.
TEST(DisplayModeText, NamesTheModeByItsHeight) {
  EXPECT_EQ(DisplayModeText(Screen(800, 600, 16)), "SVGA 800 x 600");
  EXPECT_EQ(DisplayModeText(Screen(640, 480, 16)), "VGA 640 x 480");
  EXPECT_EQ(DisplayModeText(Screen(640, 481, 16)), "SVGA 640 x 481");
  EXPECT_EQ(DisplayModeText(Screen(1920, 1080, 20)), "SVGA 1920 x 1080");
}

TEST_F(NutrientSelectionDlgTest, DisplayWithNoSettingsChecksEverythingAndShowsTheLimit) {
  // An 800 x 600 screen with a 20-pixel font has room for eleven rows; the dialog does not apply it.
  CSelectDisplayNutrientsDlg dlg(*store_, Screen(800, 600, 20), ui_);
  // A dialog whose template failed to load could not be scripted, so stop here and print the path
  // of the template error.
  ASSERT_TRUE(dlg.IsValid()) << dlg.TemplateError().path;
  const int result = Run(dlg, [this](CDialog &d) {
    EXPECT_EQ(d.Caption(), "Select Nutrients to Display");
    EXPECT_EQ(d.GetText(CSelectDisplayNutrientsDlg::kDisplayMode), "SVGA 800 x 600");
    EXPECT_EQ(d.GetText(CSelectDisplayNutrientsDlg::kMaximum), "11");
    EXPECT_EQ(Boxes(d), "111111111111111");
    EXPECT_TRUE(d.PressEnter());
    // The restart message comes only after the dialog has ended, so the list is still empty here
    // and holds one text after Run returns.
    EXPECT_TRUE(ui_.messages.empty()) << "the dialog closes before its message";
  });
  EXPECT_EQ(result, IDOK);
  // The key is made of screen height and font height, here 600 and 20.
  EXPECT_EQ(Stored("600x20"), "111111111111111");
  EXPECT_EQ(Stored("600x16"), "<none>");  // another screen mode keeps its own choice
  EXPECT_EQ(ui_.MessageTexts(),
            std::vector<std::string>{"New selections will be in effect when you restart program."});
}

// OK writes all fifteen characters even when the stored text was shorter or held other characters.
// In "11111x1?0111111" the "x" and "?" at indexes 5 and 7 become "0". An empty text opens with
// every box checked, although CNutrientSelection displays just the first five nutrients for it.
TEST_F(NutrientSelectionDlgTest, DisplayShowsAndWritesBackStoredTexts) {
  struct Case {
    const char *what;
    const char *stored;
    const char *boxes;  // as opened, and as written by OK without a change
  } cases[] = {
      {"fifteen characters", "111110101010101", "111110101010101"},
      {"fourteen: the last box starts clear", "11111000001111", "111110000011110"},
      {"a cleared nutrient among the first five stays cleared", "101111111111111", "101111111111111"},
      {"other characters deselect", "11111x1?0111111", "111110100111111"},
      {"empty checks every box", "", "111111111111111"},
  };
  // Each round overwrites the same key and builds a new dialog.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Succeeded(WriteSettingString(*store_, "Options", "600x16", c.stored)));
    CSelectDisplayNutrientsDlg dlg(*store_, Screen(800, 600, 16), ui_);
    Run(dlg, [&](CDialog &d) {
      EXPECT_EQ(Boxes(d), c.boxes);
      d.Click(IDOK);
    });
    EXPECT_EQ(Stored("600x16"), c.boxes);
  }
}

// From "101111111111111", the clicks on boxes 1 and 4 are refused with a message each, and those
// on 5 and 14 clear their boxes, leaving "101110111111110". The guard keeps a box as it was
// stored, checked or not.
TEST_F(NutrientSelectionDlgTest, TheFirstFiveBoxesCannotBeChanged) {
  ASSERT_TRUE(Succeeded(WriteSettingString(*store_, "Options", "600x16", "101111111111111")));
  CSelectDisplayNutrientsDlg dlg(*store_, Screen(800, 600, 16), ui_);
  Run(dlg, [](CDialog &d) {
    d.Click(kFirstBox + 1);  // "Energy", stored as "0": it cannot be checked either
    d.Click(kFirstBox + 4);  // "Total Fat"
    d.Click(kFirstBox + 5);  // "Vitamin A" can be
    d.Click(kFirstBox + 14);
    EXPECT_EQ(Boxes(d), "101110111111110");
    d.Click(IDOK);
  });
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{
                                    "The first 5 items must be displayed.",
                                    "The first 5 items must be displayed.",
                                    "New selections will be in effect when you restart program.",
                                }));
  EXPECT_EQ(Stored("600x16"), "101110111111110");
}

TEST_F(NutrientSelectionDlgTest, ClickingEnergyKeepsItChecked) {
  CSelectDisplayNutrientsDlg dlg(*store_, Screen(800, 600, 16), ui_);
  Run(dlg, [](CDialog &d) {
    d.Click(kFirstBox + 1);
    EXPECT_EQ(d.IsChecked(kFirstBox + 1), 1);
    EXPECT_FALSE(d.IsEnded());
  });
  // Stops the test before messages[0] is read from an empty list.
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "The first 5 items must be displayed.");
  EXPECT_EQ(ui_.messages[0].buttons, MessageButtons::kOk);
}

// Both dialogs get a changed box before Escape, so a write on the wrong path would show up as a
// stored text. The restart message must stay away too.
TEST_F(NutrientSelectionDlgTest, CancelWritesNothing) {
  CSelectDisplayNutrientsDlg display(*store_, Screen(800, 600, 16), ui_);
  EXPECT_EQ(Run(display,
                [](CDialog &d) {
                  d.Click(kFirstBox + 7);
                  d.PressEscape();
                }),
            IDCANCEL);
  CSelectPrintNutrientsDlg print(*store_, ui_);
  EXPECT_EQ(Run(print,
                [](CDialog &d) {
                  d.Click(kFirstBox);
                  d.PressEscape();
                }),
            IDCANCEL);
  EXPECT_EQ(Stored("600x16"), "<none>");
  EXPECT_EQ(Stored("Print nutrients"), "<none>");
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(NutrientSelectionDlgTest, PrintShowsWhatWillBePrintedAndWritesFifteenCharacters) {
  struct Case {
    const char *what;
    const char *stored;  // nullptr: never written
    const char *boxes;
  } cases[] = {
      {"never written prints everything", nullptr, "111111111111111"},
      {"empty prints everything", "", "111111111111111"},
      {"fifteen characters", "110000000000001", "110000000000001"},
      // Boxes past the end of a short text start clear, though the print lists those nutrients.
      {"two characters", "10", "100000000000000"},
  };
  // The never-written case has to come first: the store lives through the whole loop, and OK
  // writes the key in every round.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stored) {
      ASSERT_TRUE(Succeeded(WriteSettingString(*store_, "Options", "Print nutrients", c.stored)));
    }
    CSelectPrintNutrientsDlg dlg(*store_, ui_);
    ASSERT_TRUE(dlg.IsValid()) << dlg.TemplateError().path;
    Run(dlg, [&](CDialog &d) {
      EXPECT_EQ(d.Caption(), "Select Nutrients for Printing");
      EXPECT_EQ(Boxes(d), c.boxes);
      d.Click(IDOK);
    });
    EXPECT_EQ(Stored("Print nutrients"), c.boxes);
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(NutrientSelectionDlgTest, PrintBoxesAllToggle) {
  CSelectPrintNutrientsDlg dlg(*store_, ui_);
  Run(dlg, [](CDialog &d) {
    // Clears the eight even-numbered boxes, 0 to 14, three of which the display dialog would
    // refuse to change.
    for (int i = 0; i < kNutrientCount; i += 2) d.Click(kFirstBox + i);
    d.PressEnter();
  });
  EXPECT_EQ(Stored("Print nutrients"), "010101010101010");
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
}  // namespace mw
