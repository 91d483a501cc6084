#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace mw {

// A menu bar from resources/menus/<id>.menu, and the accelerator table that goes with it.
struct MenuItem {
  enum class Kind { kCommand, kSeparator, kPopup, kRecentFiles };
  Kind kind = Kind::kCommand;
  unsigned id = 0;              // command id of a command item
  std::string text;             // "&New\tCtrl+N": the mnemonic after "&", the shortcut text after a tab
  std::vector<MenuItem> items;  // of a popup
};

struct Accelerator {
  std::string key;  // "Ctrl+N", "Shift+Del", "F1"
  unsigned command = 0;
};

struct MenuResource {
  unsigned id = 0;
  std::vector<MenuItem> popups;
  std::vector<Accelerator> accelerators;
};

// The format, one statement a line ("#" starts a comment line):
//   MENU <id>
//   POPUP "<text>" … END          (popups nest)
//   ITEM <command id> "<text>"
//   SEPARATOR
//   RECENT                        (where the recent-file list goes)
//   ACCEL <key> <command id>
// In texts, \t is a tab and \" a double quote.
Result<MenuResource> ParseMenuResource(std::string_view text);
Result<MenuResource> LoadMenuResource(unsigned id);

}  // namespace mw
