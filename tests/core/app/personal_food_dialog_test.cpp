/*
 * Plays the person at the dialog that adds a food to the personal database, with a scripted UI in
 * place of a screen. A test builds the dialog from a meal's nutrients, the fixture's open database
 * and the UI, then passes Run a callback that types, selects and clicks while the dialog is modal.
 * Afterwards it compares what the dialog left behind: the messages shown, the count of foods added
 * and the exact bytes of the file. The fixture opens the database before each test, and the dialog
 * appends to that same file, so file and dialog can be compared directly.
 */
#include "app/personal_food_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/food_database.h"
#include "data/personal_foods.h"
#include "platform/scripted_ui.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using Dlg = CAddPersonalFoodDlg;
using test::Slurp;

class AddPersonalFoodDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (fs::path(dir_.Path()) / kPersonalFoodFileName).string();
    // A fatal failure here makes the framework skip the test body, so no test runs on a database
    // that did not open. TearDown still runs.
    ASSERT_TRUE(Succeeded(foods_.Open(path_)));
  }
  void TearDown() override { foods_.Close(); }

  // An 8 oz glass of milk as the current meal.
  static CNutrients MilkMeal() {
    CNutrients n;
    // Value i is shown in control 1001 + i: the weight 244 in 1001, the energy 150 in 1002 and the
    // last value, 1, in 1015.
    const std::int32_t v[kNutrientCount] = {244, 150, 8, 11, 8, 76, 100, 1, 2, 400, 90, 0, 33, 228, 1};
    for (int i = 0; i < kNutrientCount; ++i) n[i] = v[i];
    return n;
  }

  // Runs the dialog with the person's actions and returns its result.
  int Run(Dlg &dlg, std::function<void(CDialog &)> person) {
    // The callback has to be in place before DoModal, because it runs inside that call. DoModal
    // returns even when the callback never ends the dialog, so a test need not click Close.
    ui_.onModal = std::move(person);
    return dlg.DoModal();
  }

  // Declared first and therefore destroyed last: the directory outlives the database whose file is
  // in it.
  test::TempDir dir_;
  std::string path_;
  CPersonalFoodDatabase foods_;
  ScriptedUi ui_;
};

TEST_F(AddPersonalFoodDlgTest, OpensWithTheMealTotalsAndTheDefaults) {
  Dlg dlg(MilkMeal(), foods_, ui_);
  ASSERT_TRUE(dlg.IsValid()) << dlg.TemplateError().path;
  Run(dlg, [](CDialog &d) {
    EXPECT_EQ(d.Caption(), "Add Recipe or Food to Personal Database");
    EXPECT_EQ(d.GetText(Dlg::kName), "Please enter food or recipe name here.");
    EXPECT_EQ(d.GetText(Dlg::kUnit), "1 serving");
    EXPECT_EQ(d.GetText(1001), "244");
    EXPECT_EQ(d.GetText(1002), "150");
    EXPECT_EQ(d.GetText(1015), "1");
    // The index of an item equals its pyramid code, 0 to 6, so the selection can be compared with
    // the code stored in the file.
    ASSERT_EQ(d.ItemCount(Dlg::kPyramidGroup), 7);
    EXPECT_EQ(d.ItemText(Dlg::kPyramidGroup, 0), "0 - Don't know");
    EXPECT_EQ(d.ItemText(Dlg::kPyramidGroup, 1), "1 - Sweets");
    EXPECT_EQ(d.ItemText(Dlg::kPyramidGroup, 2), "2 - Milk, Yogurt and Cheese");
    EXPECT_EQ(d.GetSelection(Dlg::kPyramidGroup), 6);
    EXPECT_EQ(d.GetText(Dlg::kPyramidGroup), "6 - Bread, Cereal and Pasta");
    EXPECT_EQ(d.DefaultButton(), Dlg::kAdd);
  });
}

TEST_F(AddPersonalFoodDlgTest, AddWritesTheLineAndTheFoodIsUsableAtOnce) {
  Dlg dlg(MilkMeal(), foods_, ui_);
  const int result = Run(dlg, [](CDialog &d) {
    // Quotes and brackets delimit the name and the unit in the stored line, so each one typed
    // becomes a space. The name ends in "]", which leaves one space, and the separator before the
    // unit adds another: two spaces stand before "[1".
    d.TypeText(Dlg::kName, "Milk \"shake\" [home]");
    d.TypeText(Dlg::kUnit, "1 [tall] glass");
    d.SelectItem(Dlg::kPyramidGroup, 2);
    EXPECT_TRUE(d.PressEnter());  // Enter is "&Add"
    EXPECT_FALSE(d.IsEnded());
    // The count of added foods is shown in the name field itself, so the typed name is gone after
    // a successful add.
    EXPECT_EQ(d.GetText(Dlg::kName), "You have added 1 food entry.");
    // The rest stays for the next food.
    EXPECT_EQ(d.GetText(Dlg::kUnit), "1 [tall] glass");
    EXPECT_EQ(d.GetSelection(Dlg::kPyramidGroup), 2);
    EXPECT_EQ(d.GetText(1001), "244");
    d.Click(IDCANCEL);  // "&Close"
  });
  // Closing returns IDCANCEL even though a food was stored. Whether anything was added is told by
  // AddedCount, not by the result.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(dlg.AddedCount(), 1);

  const std::string line =
      "\"Milk  shake   home  [1  tall  glass]\", 244, 150, 8, 11, 8, 76, 100, 1, 2, 400, 90, 0, 33, 228, 1, "
      "2";
  EXPECT_EQ(Slurp(path_), line + "\r\n");
  ASSERT_EQ(foods_.PersonalFoodCount(), 1u);
  CFoodDatabase db(&foods_);
  EXPECT_EQ(db.FoodName(kFirstPersonalFoodId), "643;Milk  shake   home  [1  tall  glass]");
}

TEST_F(AddPersonalFoodDlgTest, AddingAgainWithoutANewNameStoresTheMessageAsTheName) {
  Dlg dlg(MilkMeal(), foods_, ui_);
  Run(dlg, [](CDialog &d) {
    d.TypeText(Dlg::kName, "Cocoa");
    d.Click(Dlg::kAdd);
    // The name field now holds the message of the first add, and nothing sets it apart from a
    // typed name, so it is stored as the second food's name.
    d.Click(Dlg::kAdd);
    EXPECT_EQ(d.GetText(Dlg::kName), "You have added 2 food entries.");
  });
  ASSERT_EQ(foods_.PersonalFoodCount(), 2u);
  CFoodDatabase db(&foods_);
  EXPECT_EQ(db.FoodName(643), "643;Cocoa [1 serving]");
  EXPECT_EQ(db.FoodName(644), "644;You have added 1 food entry. [1 serving]");
}

TEST_F(AddPersonalFoodDlgTest, AnEmptyMealFailsTheWeightCheck) {
  Dlg dlg(CNutrients{}, foods_, ui_);
  Run(dlg, [](CDialog &d) {
    EXPECT_EQ(d.GetText(1001), "0");
    // An empty meal weighs 0, below the minimum of 10. The focus moves to the weight and the name
    // keeps its prompt, since nothing was added.
    d.Click(Dlg::kAdd);
    EXPECT_EQ(d.FocusId(), 1001);
    EXPECT_EQ(d.GetText(Dlg::kName), "Please enter food or recipe name here.");
  });
  EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Please enter an integer between 10 and 9999."});
  EXPECT_EQ(foods_.PersonalFoodCount(), 0u);
  EXPECT_EQ(Slurp(path_), "");
}

// Each refusal names the first failing field in the order of the form; nothing is written.
TEST_F(AddPersonalFoodDlgTest, ChecksEachFieldInOrder) {
  struct Case {
    const char *what;
    std::function<void(CDialog &)> edit;
    int focus;
    const char *message;
  } cases[] = {
      {"name of 81 characters", [](CDialog &d) { d.SetText(Dlg::kName, std::string(81, 'x')); }, Dlg::kName,
       "Please enter no more than 80 characters."},
      {"unit of 21 characters",
       [](CDialog &d) {
         d.SetText(Dlg::kUnit, std::string(21, 'u'));
         d.TypeText(1002, "abc");  // later fields are not looked at yet
       },
       Dlg::kUnit, "Please enter no more than 20 characters."},
      {"weight not a number", [](CDialog &d) { d.TypeText(1001, "12g"); }, 1001, "Please enter an integer."},
      {"weight 10000", [](CDialog &d) { d.TypeText(1001, "10000"); }, 1001,
       "Please enter an integer between 10 and 9999."},
      {"energy 100000", [](CDialog &d) { d.TypeText(1002, "100000"); }, 1002,
       "Please enter an integer between 0 and 99999."},
      {"zinc negative", [](CDialog &d) { d.TypeText(1015, "-1"); }, 1015,
       "Please enter an integer between 0 and 99999."},
      {"first bad field wins",
       [](CDialog &d) {
         // The later field is spoiled first, to show that the order of the form decides and not
         // the order of editing.
         d.TypeText(1009, "x");
         d.TypeText(1003, "-4");
       },
       1003, "Please enter an integer between 0 and 99999."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the messages of the case before, so that each case can be compared with exactly one
    // message. Run sets the callback again afterwards.
    ui_.Clear();
    // A new dialog for each case starts from the valid milk meal, so the only bad fields are those
    // the case edits.
    Dlg dlg(MilkMeal(), foods_, ui_);
    Run(dlg, [&](CDialog &d) {
      c.edit(d);
      d.Click(Dlg::kAdd);
      EXPECT_EQ(d.FocusId(), c.focus);
      EXPECT_FALSE(d.IsEnded());
    });
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(dlg.AddedCount(), 0);
  }
  EXPECT_EQ(foods_.PersonalFoodCount(), 0u);
}

TEST_F(AddPersonalFoodDlgTest, BoundsAreAccepted) {
  Dlg dlg(CNutrients{}, foods_, ui_);
  Run(dlg, [](CDialog &d) {
    d.TypeText(Dlg::kName, std::string(80, 'n'));
    d.TypeText(Dlg::kUnit, std::string(20, 'u'));
    // Spaces around a number are accepted. The field then shows "9999" without them, because it is
    // filled again from the parsed value.
    d.TypeText(1001, " 9999 ");
    d.TypeText(1002, "99999");
    d.SelectItem(Dlg::kPyramidGroup, 0);
    d.Click(Dlg::kAdd);
    EXPECT_EQ(d.GetText(1001), "9999");  // shown again from the dialog's data
  });
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(Slurp(path_), "\"" + std::string(80, 'n') + " [" + std::string(20, 'u') +
                              "]\", 9999, 99999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n");
}

TEST_F(AddPersonalFoodDlgTest, ARefusedAppendIsReportedAndKeepsTheFields) {
  // Only writing fails, with the error for a full disk, so Open below still succeeds and the
  // failure comes when the food is appended.
  test::FaultyFileSystem disk(test::FaultyFileSystem::Op::kWrite, ENOSPC);
  CPersonalFoodDatabase foods(disk);
  ASSERT_TRUE(Succeeded(foods.Open(path_)));
  Dlg dlg(MilkMeal(), foods, ui_);
  Run(dlg, [](CDialog &d) {
    d.TypeText(Dlg::kName, "Cocoa");
    d.Click(Dlg::kAdd);
    // After a refused append the typed name stays, so the person can try again without retyping
    // it. The count message would have replaced it.
    EXPECT_EQ(d.GetText(Dlg::kName), "Cocoa");
    EXPECT_FALSE(d.IsEnded());
  });
  EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Destination disk drive is full.\nThe food was not "
                                                         "added to the personal database."});
  EXPECT_EQ(dlg.AddedCount(), 0);
  EXPECT_EQ(foods.PersonalFoodCount(), 0u);
  EXPECT_EQ(Slurp(path_), "");
}

TEST_F(AddPersonalFoodDlgTest, ALineTooLongForTheFileIsRefused) {
  // Eighty characters of three bytes each make a line longer than one read of the file.
  std::string typed;
  // The limit of 80 counts characters, not bytes, so these 240 bytes pass the field check and the
  // refusal comes later, for the length of the whole line.
  for (int i = 0; i < 80; ++i) typed += "\xE2\x82\xAC";
  Dlg dlg(MilkMeal(), foods_, ui_);
  Run(dlg, [&](CDialog &d) {
    d.TypeText(Dlg::kName, typed);
    d.Click(Dlg::kAdd);
    EXPECT_EQ(d.GetText(Dlg::kName), typed);
  });
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(
      ui_.messages[0].text,
      "The name and the unit are too long to be stored.\nThe food was not added to the personal database.");
  EXPECT_EQ(foods_.PersonalFoodCount(), 0u);
}

TEST_F(AddPersonalFoodDlgTest, AFullDatabaseSaysSo) {
  // As many foods as the 16-bit food ids can name: one more would take a built-in food's id.
  foods_.Close();
  {
    // The inner scope ends the stream, which flushes and closes the file before Open reads it.
    std::ofstream f(path_, std::ios::binary);
    // A line with only a weight and an energy still counts as a food, which keeps this large file
    // short.
    for (std::uint32_t k = 0; k < kMaxPersonalFoodCount; ++k) f << "\"F [1]\", 100, 1\r\n";
  }
  ASSERT_TRUE(Succeeded(foods_.Open(path_)));
  Dlg dlg(MilkMeal(), foods_, ui_);
  Run(dlg, [](CDialog &d) {
    d.TypeText(Dlg::kName, "Cocoa");
    d.Click(Dlg::kAdd);
  });
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text,
            "The personal food database is full: it holds as many foods as food ids can name.\nThe food was "
            "not added to the personal database.");
  // The count stays at the maximum: the refused food is neither appended nor put in place of
  // another.
  EXPECT_EQ(foods_.PersonalFoodCount(), kMaxPersonalFoodCount);
}

TEST_F(AddPersonalFoodDlgTest, HelpOpensTheDialogsTopic) {
  Dlg dlg(MilkMeal(), foods_, ui_);
  Run(dlg, [](CDialog &d) {
    d.Click(Dlg::kHelp);
    EXPECT_FALSE(d.IsEnded());
  });
  EXPECT_EQ(ui_.helpContexts, std::vector<unsigned>{kHelpDialogBase + 150});
}

}  // namespace
}  // namespace mw
