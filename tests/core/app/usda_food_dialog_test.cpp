/*
 * Drives the dialog that turns a food of the USDA table into a personal food, over a table of
 * three foods parsed from text. A callback run by the scripted UI searches, picks a measure and an
 * amount, and adds. The tests follow the values from a table row per 100 g, through scaling by the
 * chosen weight and rounding, to the line in the personal food file. They also cover how the list
 * is ordered and filtered, and that a refused food leaves the file empty.
 */
#include "app/usda_food_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/food_database.h"
#include "data/personal_foods.h"
#include "platform/scripted_ui.h"
#include "test_support.h"

namespace mw {
namespace {

using Dlg = CUsdaFoodDlg;

// Whole milk and a spice whose teaspoon weighs too little to be a personal food, with unknown values.
constexpr const char *kTable =
    "01077\t01\tMilk, whole, 3.25% milkfat, with added vitamin D\t1 cup=244|1 quart=976\t61\t3.15\t4.8\t3."
    "25\t46.167\t36\t0.45\t0\t169\t46\t0.03\t10\t84\t0.37\n"
    "01026\t01\tCheese, mozzarella, whole milk\t1 "
    "oz=28.35\t300\t22.17\t2.19\t22.35\t179\t37\t2.28\t0\t283\t30\t0."
    "44\t20\t354\t2.92\n"
    "02010\t02\tSpices, cinnamon, ground\t1 "
    "tsp=2.6\t247\t3.99\t80.59\t1.24\t\t158\t0\t3.8\t41\t22\t8.32\t60\t64\t1."
    "83\n";

class UsdaFoodDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Succeeded(foods_.Open(dir_.File(kPersonalFoodFileName)))); }
  void TearDown() override { foods_.Close(); }

  // Sets the callback before the modal call that runs it. DoModal returns once the callback has
  // finished, whether or not it closed the dialog.
  int Run(Dlg &dlg, std::function<void(CDialog &)> person) {
    ui_.onModal = std::move(person);
    return dlg.DoModal();
  }

  test::TempDir dir_;
  CPersonalFoodDatabase foods_;
  ScriptedUi ui_;
  // The dialogs get a pointer to this table, so it is a member that outlives the dialog of each
  // test. It is parsed anew for each test.
  CUsdaTable table_ = CUsdaTable::Parse(kTable);
};

TEST_F(UsdaFoodDlgTest, FindMilkPickACupAndAddIt) {
  Dlg dlg(foods_, ui_, &table_);
  ASSERT_TRUE(dlg.IsValid()) << dlg.TemplateError().path;
  Run(dlg, [&](CDialog &d) {
    EXPECT_EQ(d.Caption(), "Add Food from USDA Table");
    EXPECT_EQ(d.FocusId(), Dlg::kSearch);
    EXPECT_EQ(d.ItemCount(Dlg::kResults), 3);  // no words yet: every food, by name
    EXPECT_EQ(d.ItemCount(Dlg::kGroup), 26);
    EXPECT_EQ(d.ItemText(Dlg::kGroup, 0), "All groups");
    EXPECT_EQ(d.ItemText(Dlg::kSort, 9), "Vitamin C, highest first");

    d.TypeText(Dlg::kSearch, "milk");
    // Both foods contain the word, but the one whose name begins with it comes first, although the
    // cheese is earlier by name.
    ASSERT_EQ(d.ItemCount(Dlg::kResults), 2);
    EXPECT_EQ(d.ItemText(Dlg::kResults, 0), "Milk, whole, 3.25% milkfat, with added vitamin D\t61 kcal");
    EXPECT_EQ(d.GetText(Dlg::kResultCount), "2 foods");
    EXPECT_EQ(d.GetText(Dlg::kDescription),
              "Milk, whole, 3.25% milkfat, with added vitamin D\nNDB 01077, Dairy and Egg Products");
    // The two measures of the table row, a cup and a quart, are followed by 100 g, which the
    // dialog adds itself.
    ASSERT_EQ(d.ItemCount(Dlg::kMeasure), 3);
    EXPECT_EQ(d.ItemText(Dlg::kMeasure, 0), "1 cup (244 g)");
    EXPECT_EQ(d.ItemText(Dlg::kMeasure, 2), "100 g");
    EXPECT_EQ(d.GetText(Dlg::kFirstValue), "244");
    // The table gives 61 kcal per 100 g and a cup weighs 244 g: 61 x 2.44 = 148.84, shown as 149.
    EXPECT_EQ(d.GetText(Dlg::kFirstValue + int{kEnergy}), "149");
    EXPECT_EQ(d.GetText(Dlg::kUnknownLine), "All 14 values are known.");
    EXPECT_EQ(d.GetText(Dlg::kName), "Milk, whole, 3.25% milkfat, with added vitamin D");
    EXPECT_EQ(d.GetText(Dlg::kUnit), "1 cup");
    EXPECT_EQ(d.GetSelection(Dlg::kPyramidGroup), 2);

    d.TypeText(Dlg::kAmount, "2");
    EXPECT_EQ(d.GetText(Dlg::kFirstValue + int{kEnergy}), "298");
    EXPECT_EQ(d.GetText(Dlg::kUnit), "2 x 1 cup");
    d.TypeText(Dlg::kAmount, "1");
    d.TypeText(Dlg::kName, "Whole milk");
    EXPECT_TRUE(d.PressEnter());  // Enter is "&Add"
    EXPECT_EQ(d.GetText(Dlg::kAddedLine), "You have added 1 food entry.");
    // The count has its own line in this dialog, so the name is not overwritten by it.
    EXPECT_EQ(d.GetText(Dlg::kName), "Whole milk");  // ready for the next food
  });
  EXPECT_TRUE(ui_.messages.empty()) << ui_.LastMessage();
  EXPECT_EQ(dlg.AddedCount(), 1);

  // Each value is scaled to the cup and then rounded: protein 3.15 x 2.44 = 7.69 is stored as 8,
  // and 0.03 x 2.44 = 0.07 as 0. The last number is the pyramid code.
  EXPECT_EQ(test::Slurp(dir_.File(kPersonalFoodFileName)),
            "\"Whole milk [1 cup]\", 244, 149, 8, 12, 8, 113, 88, 1, 0, 412, 112, 0, 24, 205, 1, 2\r\n");
  ASSERT_EQ(foods_.PersonalFoodCount(), 1u);
  CFoodDatabase db(&foods_);
  EXPECT_EQ(db.FoodName(kFirstPersonalFoodId), "643;Whole milk [1 cup]");
  const PersonalFood read = ParsePersonalFood(*foods_.PersonalFoodLine(0));
  EXPECT_EQ(read.values[kEnergy], 149);
  EXPECT_EQ(read.values[kRiboflavin], 412);
  EXPECT_EQ(read.pyramidCode, 2);
}

TEST_F(UsdaFoodDlgTest, UnknownValuesShowADashAndAreStoredAsZero) {
  Dlg dlg(foods_, ui_, &table_);
  Run(dlg, [](CDialog &d) {
    d.TypeText(Dlg::kSearch, "cinnamon");
    ASSERT_EQ(d.ItemCount(Dlg::kResults), 1);
    // An empty column in the table means unknown and is shown as a dash. A 0 in the table is a
    // known value, so this food has just one unknown.
    EXPECT_EQ(d.GetText(Dlg::kFirstValue + int{kVitaminA}), "\u2014");
    EXPECT_EQ(d.GetText(Dlg::kUnknownLine),
              "1 of the 14 values is unknown: the USDA table has none (\u2014); it is stored as 0.");
    EXPECT_EQ(d.GetSelection(Dlg::kPyramidGroup), 0);  // spices: "Don't know"
    // The row has a single measure, so 100 g is at index 1. It is also heavy enough to be stored,
    // which a teaspoon of 2.6 g is not.
    d.SelectItem(Dlg::kMeasure, 1);                    // 100 g
    EXPECT_EQ(d.GetText(Dlg::kUnit), "100 g");
    d.Click(Dlg::kAdd);
  });
  EXPECT_EQ(
      test::Slurp(dir_.File(kPersonalFoodFileName)),
      "\"Spices, cinnamon, ground [100 g]\", 100, 247, 4, 81, 1, 0, 158, 0, 4, 41, 22, 8, 60, 64, 2, 0\r\n");
}

TEST_F(UsdaFoodDlgTest, RefusalsSayWhyAndWriteNothing) {
  Dlg dlg(foods_, ui_, &table_);
  Run(dlg, [](CDialog &d) {
    d.TypeText(Dlg::kSearch, "cinnamon");
    d.Click(Dlg::kAdd);  // one teaspoon weighs 3 g
    EXPECT_EQ(d.FocusId(), Dlg::kAmount);
    d.TypeText(Dlg::kAmount, "half");
    // The values are cleared as soon as the amount cannot be read, before Add is clicked, so no
    // figures of the old amount remain in view.
    EXPECT_EQ(d.GetText(Dlg::kFirstValue), "");
    d.Click(Dlg::kAdd);
    // A whole number with a fraction is a valid amount. At 1.5 x 2.6 = 3.9 g the food is still too
    // light, yet the message is about the blank name, so the name is checked before the weight.
    d.TypeText(Dlg::kAmount, "1 1/2");
    d.TypeText(Dlg::kName, "  ");
    d.Click(Dlg::kAdd);
    EXPECT_EQ(d.FocusId(), Dlg::kName);
    // With no match no food is chosen, so the values are blank and Add asks for a food.
    d.TypeText(Dlg::kSearch, "nothing like this");
    EXPECT_EQ(d.GetText(Dlg::kResultCount), "No food has all of these words.");
    EXPECT_EQ(d.GetText(Dlg::kFirstValue), "");
    d.Click(Dlg::kAdd);
    EXPECT_EQ(d.GetText(Dlg::kAddedLine), "");
  });
  // One message for each of the four clicks on Add, in their order.
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{
                                    "This amount weighs 3 g; a personal food weighs 10 to 9999 g. Please "
                                    "change the amount or the measure.",
                                    "Please enter an amount above 0 and at most 1000, such as 1, 0.5 or 1/2.",
                                    "Please enter a name for the food.",
                                    "Please choose a food in the list.",
                                }));
  EXPECT_EQ(foods_.PersonalFoodCount(), 0u);
  EXPECT_EQ(test::Slurp(dir_.File(kPersonalFoodFileName)), "");
}

TEST_F(UsdaFoodDlgTest, SortsByANutrientPerServingAndFiltersByGroup) {
  Dlg dlg(foods_, ui_, &table_);
  Run(dlg, [](CDialog &d) {
    // Two other orders come before the nutrients in the list, and energy is the first nutrient, so
    // it lands at index 2.
    d.SelectItem(Dlg::kSort, 2 + int{kEnergy} - 1);  // "Energy, highest first"
    EXPECT_EQ(d.ItemText(Dlg::kResults, 0), "Cheese, mozzarella, whole milk\t300 kcal");
    // A serving is the first measure: a cup of milk has 149 kcal, while an ounce of cheese has 300
    // x 0.2835 = 85, so the order turns round.
    d.SelectItem(Dlg::kBasis, 1);  // per serving: a cup of milk holds more than an ounce of cheese
    EXPECT_EQ(d.ItemText(Dlg::kResults, 0), "Milk, whole, 3.25% milkfat, with added vitamin D\t149 kcal");
    d.SelectItem(Dlg::kGroup, 2);  // Spices and Herbs
    ASSERT_EQ(d.ItemCount(Dlg::kResults), 1);
    // The basis stays per serving when the group changes: 247 x 0.026 = 6.4 kcal for a teaspoon.
    EXPECT_EQ(d.ItemText(Dlg::kResults, 0), "Spices, cinnamon, ground\t6.4 kcal");
  });
}

}  // namespace
}  // namespace mw
