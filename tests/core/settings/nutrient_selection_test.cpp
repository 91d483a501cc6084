#include "settings/nutrient_selection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "settings/food_groups.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

class SelectionTest : public ::testing::Test {
 protected:
  static ScreenMetrics Screen(int height, int font) {
    ScreenMetrics s;
    s.height = height;
    s.systemFontHeight = font;
    return s;
  }
  // The displayed nutrients as a text of "1" and "0".
  static std::string Shown(const CNutrientSelection &sel) {
    std::string s;
    for (int i = 0; i < kNutrientCount; ++i) s += sel.IsNutrientDisplayed(i) ? '1' : '0';
    return s;
  }
  static std::string Printed(const CNutrientSelection &sel) {
    std::string s;
    for (int i = 0; i < kNutrientCount; ++i) s += sel.IsNutrientPrinted(i) ? '1' : '0';
    return s;
  }

  test::TempDir dir_;
  CSettingsStore store_{dir_.File("ATH.INI")};
  CNutrientSelection sel_;
};

TEST_F(SelectionTest, DisplayedNutrients) {
  struct Case {
    const char *stored;  // under the screen's key, or under storedKey; nullptr for none
    ScreenMetrics screen;
    const char *shown;
    const char *storedKey = nullptr;
  } cases[] = {
      // Nothing stored: the screen's limit decides (11 rows with a 20-pixel font).
      {nullptr, Screen(600, 20), "111111111110000"},
      {nullptr, Screen(600, 16), "111111111111111"},
      {nullptr, Screen(400, 16), "111110000000000"},
      // Fourteen characters: index 14 is beyond the text and stays off.
      {"11111000001111", Screen(600, 16), "111110000011110"},
      // The first five are shown whatever the text says.
      {"010101111111111", Screen(600, 16), "111111111111111"},
      {"000000000000000", Screen(600, 16), "111110000000000"},
      {"", Screen(600, 16), "111110000000000"},
      // The limit takes the first ones selected in index order.
      {"111110101010101", Screen(480, 17), "111110101010000"},
      // Another screen mode reads another key.
      {"111110000000000", Screen(600, 20), "111111111110000", "600x16"},
  };
  for (const Case &c : cases) {
    if (c.stored) {
      const std::string key = c.storedKey ? c.storedKey : ScreenModeKey(c.screen);
      ASSERT_TRUE(Succeeded(WriteSettingString(store_, "Options", key, c.stored)));
    }
    sel_.LoadDisplayedNutrients(store_, c.screen);
    const std::string shown = Shown(sel_);
    EXPECT_EQ(shown, c.shown) << (c.stored ? c.stored : "(none)") << " on " << ScreenModeKey(c.screen);
    EXPECT_EQ(sel_.DisplayedNutrientCount(), static_cast<int>(std::count(shown.begin(), shown.end(), '1')));
  }
  EXPECT_FALSE(sel_.IsNutrientDisplayed(-1));
  EXPECT_FALSE(sel_.IsNutrientDisplayed(kNutrientCount));
}

TEST_F(SelectionTest, PrintedNutrients) {
  struct Case {
    const char *stored;
    const char *printed;
  } cases[] = {
      {"", "111111111111111"},
      {"10", "101111111111111"},  // weight and everything from protein on, not energy
      {"000000000000000", "000000000000000"},
      {"0000000000000000000", "000000000000000"},
      {"x1y", "010111111111111"},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(Succeeded(WriteSettingString(store_, "Options", "Print nutrients", c.stored)));
    const std::string printed = c.printed;
    EXPECT_EQ(sel_.PrintedNutrientCount(store_),
              static_cast<int>(std::count(printed.begin(), printed.end(), '1')))
        << c.stored;
    EXPECT_EQ(Printed(sel_), printed) << c.stored;
  }
}

TEST_F(SelectionTest, PrintedFlagsAreThoseLastLoaded) {
  sel_.LoadPrintedNutrients(store_);
  ASSERT_TRUE(Succeeded(WriteSettingString(store_, "Options", "Print nutrients", "0")));
  EXPECT_TRUE(sel_.IsNutrientPrinted(0));
  sel_.LoadPrintedNutrients(store_);
  EXPECT_FALSE(sel_.IsNutrientPrinted(0));
}

TEST_F(SelectionTest, PersonalFoodGroupNames) {
  EXPECT_EQ(GroupName(store_, 3), "Personal list 3");
  ASSERT_TRUE(Succeeded(WriteGroupName(store_, 3, "")));
  EXPECT_EQ(GroupName(store_, 3), "Personal list 3");
  ASSERT_TRUE(Succeeded(WriteGroupName(store_, 3, "Snacks")));
  EXPECT_EQ(GroupName(store_, 3), "Snacks");
  // The menus read the section under its lower-case name: one section all the same.
  EXPECT_EQ(ReadSettingString(store_, "foodgroups", "3", "Personal list 3"), "Snacks");
  EXPECT_EQ(GroupName(store_, 7), "Personal list 7");
}

}  // namespace
}  // namespace mw
