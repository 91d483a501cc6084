/*
 * Checks the text format for menus and the program's own menus 2 and 4. Short texts put the parser
 * through nesting, escapes and refusals. The real menus are then loaded and walked popup by popup,
 * to hold them to rules that the format does not enforce: a command id occurs once in a menu, and
 * certain commands have a letter of their own.
 */
#include "platform/menu_resource.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>

namespace mw {
namespace {

TEST(MenuResource, ParsesNestedPopupsAndAccelerators) {
  auto menu = ParseMenuResource(
      "# comment\nMENU 9\nPOPUP \"&File\"\n  ITEM 57600 \"&New\\tCtrl+N\"\n  SEPARATOR\n  RECENT\n"
      "  POPUP \"&Sub\"\n    ITEM 7 \"Say \\\"hi\\\"\"\n  END\nEND\nACCEL Ctrl+N 57600\n");
  ASSERT_TRUE(menu.ok());
  EXPECT_EQ(menu->id, 9u);
  ASSERT_EQ(menu->popups.size(), 1u);
  const auto &file = menu->popups[0];
  // The nested popup counts as one item, and its own entry lies a level below.
  ASSERT_EQ(file.items.size(), 4u);
  // The resource spells the tab as a backslash and a t; the parser turns that into the character.
  EXPECT_EQ(file.items[0].text, "&New\tCtrl+N");
  EXPECT_EQ(file.items[1].kind, MenuItem::Kind::kSeparator);
  EXPECT_EQ(file.items[2].kind, MenuItem::Kind::kRecentFiles);
  EXPECT_EQ(file.items[3].items.at(0).text, "Say \"hi\"");
  ASSERT_EQ(menu->accelerators.size(), 1u);
  EXPECT_EQ(menu->accelerators[0].key, "Ctrl+N");
}

TEST(MenuResource, RefusesMalformedText) {
  const char *cases[] = {
      "",
      "POPUP \"x\"\nEND\n",                   // no MENU line
      "MENU x\n",                             // id not a number
      "MENU 2\nITEM 1 \"top level item\"\n",  // the bar holds popups only
      "MENU 2\nPOPUP \"x\"\n",                // popup never ended
      "MENU 2\nEND\n",                        // END without a popup
      "MENU 2\nPOPUP \"x\"\nITEM 1 no quotes\nEND\n",
      "MENU 2\nPOPUP \"x\"\nFROB\nEND\n",
      "MENU 2\nACCEL Ctrl+N\n",
  };
  for (const char *c : cases) EXPECT_FALSE(ParseMenuResource(c).ok()) << c;
}

TEST(MenuResource, ProgramMenusLoadWithDistinctCommands) {
  for (unsigned id : {2u, 4u}) {
    auto menu = LoadMenuResource(id);
    ASSERT_TRUE(menu.ok()) << id;
    // Starts empty for each menu, so the two menus may share commands.
    std::set<unsigned> seen;
    // A std::function, because a lambda held in an auto variable cannot call itself by name.
    std::function<void(const std::vector<MenuItem> &)> walk = [&](const auto &items) {
      for (const auto &item : items) {
        if (item.kind == MenuItem::Kind::kCommand) {
          EXPECT_TRUE(seen.insert(item.id).second) << item.id;
        }
        // Descends from every item and ends where one has no items of its own.
        walk(item.items);
      }
    };
    walk(menu->popups);
    EXPECT_EQ(menu->accelerators.size(), 17u);
    EXPECT_TRUE(seen.count(57664)) << "every menu reaches About";
  }
  EXPECT_EQ(LoadMenuResource(4)->popups.size(), 9u);
  EXPECT_EQ(LoadMenuResource(2)->popups.size(), 3u);
}

// The letter after "&", lower case, or 0 without one.
char Mnemonic(const std::string &text) {
  // Stops one short of the end, so a last "&" with nothing after it gives no letter.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    // The cast matters because tolower is undefined for negative values other than EOF.
    if (text[i + 1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    // "&&" is a literal ampersand, so both are skipped: "R&&D &x" gives x, not d.
    ++i;
  }
  return 0;
}

// A letter two items of a popup share only moves between them, so each command added to the
// program's first menus (ids 33100 to 33199) has a letter no other item of its popup uses.
TEST(MenuResource, AddedCommandsHaveAMnemonicOfTheirOwn) {
  for (unsigned id : {2u, 4u}) {
    auto menu = LoadMenuResource(id);
    ASSERT_TRUE(menu.ok()) << id;
    std::function<void(const std::vector<MenuItem> &)> walk = [&](const auto &items) {
      for (const auto &item : items) {
        // Everything outside the range is only searched for nested popups and is not itself
        // required to have a letter.
        if (item.kind != MenuItem::Kind::kCommand || item.id < 33100 || item.id > 33199) {
          walk(item.items);
          continue;
        }
        const char letter = Mnemonic(item.text);
        EXPECT_NE(letter, 0) << item.text;
        for (const auto &other : items) {
          // Items are told apart by address, so a second item with the same text still counts as a
          // clash. An item without a letter gives 0 and matches none.
          if (&other != &item && other.kind != MenuItem::Kind::kSeparator) {
            EXPECT_NE(Mnemonic(other.text), letter)
                << "menu " << id << ": " << item.text << " and " << other.text;
          }
        }
      }
    };
    walk(menu->popups);
  }
}

}  // namespace
}  // namespace mw
