#include "platform/menu_resource.h"

#include <gtest/gtest.h>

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
  ASSERT_EQ(file.items.size(), 4u);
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
    std::set<unsigned> seen;
    std::function<void(const std::vector<MenuItem> &)> walk = [&](const auto &items) {
      for (const auto &item : items) {
        if (item.kind == MenuItem::Kind::kCommand) {
          EXPECT_TRUE(seen.insert(item.id).second) << item.id;
        }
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

}  // namespace
}  // namespace mw
