/*
 * Runs the dialog for renaming food groups against a settings file in a temporary directory and an
 * attribute database in memory. A test builds the dialog, hands Run a function that plays the
 * person at the controls, and afterwards checks the names in the store and the bits in the
 * database. The two are checked apart because they change at different times: names are written on
 * OK, while emptying a group changes the database at once and Cancel does not undo it.
 */
#include "settings/food_groups_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/food_attributes.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using Dlg = CRenamePersonalFoodGroupsDlg;

// Groups count from 1 and the control ids of a column are consecutive, so group 3 is at kFirstName
// + 2. The next two helpers work the same way.
constexpr int NameId(int g) {
  return Dlg::kFirstName + g - 1;
}
constexpr int EmptyId(int g) {
  return Dlg::kFirstEmpty + g - 1;
}
constexpr int CountId(int g) {
  return Dlg::kFirstCount + g - 1;
}

class RenameFoodGroupsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<CSettingsStore>((fs::path(dir_.Path()) / "ATH.INI").string());
    attributes_.ResetAttributes();
    // Group 3: built-in foods 0, 10 and 642 and the personal foods 643 and 700. Food 10 is also in
    // group 5 and hidden.
    for (FoodId id : {0, 10, 642, 643, 700}) attributes_.SetAttribute(id, PersonalGroupMask(3));
    // This adds to the bits food 10 already has, so it stays in group 3 and counts there as well
    // as in group 5.
    attributes_.SetAttribute(10, PersonalGroupMask(5) | kHiddenAttribute);
    attributes_.SetAttribute(20, PersonalGroupMask(7));
    attributes_.SetAttribute(900, PersonalGroupMask(7));
  }
  void TearDown() override { fs::remove_all(dir_.Path()); }

  std::string Stored(int g) { return ReadSettingString(*store_, "FoodGroups", std::to_string(g), "<none>"); }

  // The function must be in place before DoModal, which runs it while the dialog is open.
  int Run(Dlg &dlg, std::function<void(CDialog &)> person) {
    ui_.onModal = std::move(person);
    return dlg.DoModal();
  }

  test::TempDir dir_;
  std::unique_ptr<CSettingsStore> store_;
  CFoodAttributeDatabase attributes_;
  ScriptedUi ui_;
};

TEST_F(RenameFoodGroupsDlgTest, OpensWithTheNamesAndTheCountsOfBuiltInFoods) {
  ASSERT_TRUE(Succeeded(WriteSettingString(*store_, "FoodGroups", "1", "Snacks")));
  ASSERT_TRUE(Succeeded(WriteSettingString(*store_, "foodgroups", "2", "")));
  Dlg dlg(*store_, attributes_, ui_);
  ASSERT_TRUE(dlg.IsValid()) << dlg.TemplateError().path;
  Run(dlg, [](CDialog &d) {
    EXPECT_EQ(d.Caption(), "Rename Personal Food Groups");
    EXPECT_EQ(d.GetText(NameId(1)), "Snacks");
    EXPECT_EQ(d.GetText(NameId(2)), "Personal list 2");
    EXPECT_EQ(d.GetText(NameId(7)), "Personal list 7");
    // Only foods below id 643 count. Group 3 has five foods but shows 3 (0, 10 and 642), group 5
    // shows 1 although food 10 is hidden, and group 7 counts food 20 but not 900.
    const char *counts[] = {"0", "0", "3", "0", "1", "0", "1"};
    for (int g = 1; g <= 7; ++g) EXPECT_EQ(d.GetText(CountId(g)), counts[g - 1]) << g;
  });
}

TEST_F(RenameFoodGroupsDlgTest, OkWritesEveryNameAndAnEmptyOneAsItsDefault) {
  ASSERT_TRUE(Succeeded(WriteSettingString(*store_, "FoodGroups", "1", "Snacks")));
  ASSERT_TRUE(Succeeded(WriteSettingString(*store_, "FoodGroups", "2", "")));
  Dlg dlg(*store_, attributes_, ui_);
  const int result = Run(dlg, [](CDialog &d) {
    d.TypeText(NameId(4), "Sunday brunch");
    // Exactly 40 characters, the longest name accepted.
    d.TypeText(NameId(7), std::string(40, 'z'));
    d.PressEnter();
  });
  EXPECT_EQ(result, IDOK);
  const std::string expected[] = {"Snacks",          "Personal list 2", "Personal list 3",   "Sunday brunch",
                                  "Personal list 5", "Personal list 6", std::string(40, 'z')};
  for (int g = 1; g <= 7; ++g) EXPECT_EQ(Stored(g), expected[g - 1]) << g;
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(RenameFoodGroupsDlgTest, CancelWritesNoName) {
  Dlg dlg(*store_, attributes_, ui_);
  EXPECT_EQ(Run(dlg,
                [](CDialog &d) {
                  d.TypeText(NameId(1), "Snacks");
                  d.Click(IDCANCEL);
                }),
            IDCANCEL);
  // Not even the default names shown in the fields are written.
  for (int g = 1; g <= 7; ++g) EXPECT_EQ(Stored(g), "<none>") << g;
}

// A name longer than 40 characters is refused in every row alike, the last one too.
TEST_F(RenameFoodGroupsDlgTest, ANameOfFortyOneCharactersIsRefused) {
  for (int g = 1; g <= 7; ++g) {
    SCOPED_TRACE(g);
    // Drops the message of the previous row, so that exactly one is expected for each group.
    ui_.Clear();
    Dlg dlg(*store_, attributes_, ui_);
    Run(dlg, [g](CDialog &d) {
      const std::string longName(41, 'a');
      d.TypeText(NameId(g), longName);  // typing stops at the limit
      EXPECT_EQ(d.GetText(NameId(g)), std::string(40, 'a'));
      d.SetText(NameId(g), longName);  // as a paste past the limit would leave it
      d.Click(IDOK);
      EXPECT_FALSE(d.IsEnded());
      EXPECT_EQ(d.FocusId(), NameId(g));
      d.Click(IDCANCEL);
    });
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Please enter no more than 40 characters."});
    // With g at 7 the six rows before it hold valid names, yet none is stored: one bad name keeps
    // back all of them.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(Stored(k), "<none>");
  }
}

TEST_F(RenameFoodGroupsDlgTest, EmptyGroupClearsBuiltInFoodsAtOnceAndPutsBackTheOpeningNames) {
  ASSERT_TRUE(Succeeded(WriteSettingString(*store_, "FoodGroups", "3", "Lunch box")));
  Dlg dlg(*store_, attributes_, ui_);
  Run(dlg, [this](CDialog &d) {
    d.TypeText(NameId(3), "Typed but not kept");
    // Group 6 is not the one emptied, but its typed name is lost too, since the click resets every
    // name field.
    d.TypeText(NameId(6), "Nor this");
    d.Click(EmptyId(3));
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(d.GetText(CountId(3)), "0");
    EXPECT_EQ(d.GetText(CountId(5)), "1");
    EXPECT_EQ(d.GetText(NameId(3)), "Lunch box");
    EXPECT_EQ(d.GetText(NameId(6)), "Personal list 6");
    // The database changes while the dialog is still open.
    EXPECT_EQ(attributes_.CountInGroup(3), 0);
    d.Click(IDCANCEL);
  });
  // Cancel keeps the emptying; personal foods stay in the group; other bits are untouched.
  for (FoodId id : {0, 10, 642}) EXPECT_EQ(attributes_.TestAttribute(id, PersonalGroupMask(3)), 0) << id;
  for (FoodId id : {643, 700}) EXPECT_NE(attributes_.TestAttribute(id, PersonalGroupMask(3)), 0) << id;
  EXPECT_EQ(attributes_.Word(10), PersonalGroupMask(5) | kHiddenAttribute);
  EXPECT_EQ(attributes_.CountInGroup(7), 1);
  EXPECT_EQ(Stored(3), "Lunch box");
}

TEST_F(RenameFoodGroupsDlgTest, EmptyGroupThenOkWritesTheNamesTypedAfterIt) {
  Dlg dlg(*store_, attributes_, ui_);
  Run(dlg, [](CDialog &d) {
    d.Click(EmptyId(7));
    // Typed after the click, because a name typed before it would be put back to the opening one.
    d.TypeText(NameId(7), "Dinner ideas");
    d.Click(IDOK);
  });
  EXPECT_EQ(attributes_.CountInGroup(7), 0);
  EXPECT_NE(attributes_.TestAttribute(900, PersonalGroupMask(7)), 0);
  EXPECT_EQ(Stored(7), "Dinner ideas");
}

TEST_F(RenameFoodGroupsDlgTest, AnAttributeDatabaseNotYetLoadedCountsNothing) {
  // Neither reset nor loaded, so it holds no words at all.
  CFoodAttributeDatabase empty;
  Dlg dlg(*store_, empty, ui_);
  Run(dlg, [](CDialog &d) {
    d.Click(EmptyId(1));
    for (int g = 1; g <= 7; ++g) EXPECT_EQ(d.GetText(CountId(g)), "0");
    d.Click(IDOK);
  });
  // Counting, emptying and OK have not made the database grow, and the names are still saved.
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(Stored(1), "Personal list 1");
}

}  // namespace
}  // namespace mw
