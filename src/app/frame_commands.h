#pragma once

#include <span>
#include <string_view>

#include "platform/command_table.h"
#include "platform/ui_services.h"

namespace mw {

class CProgramState;

// What the main frame offers the commands it runs: its status bar.
class FrameSite {
 public:
  virtual ~FrameSite() = default;
  // The message pane, until the next menu or button help replaces it.
  virtual void SetMessageText(std::string_view text) = 0;
  // Pane 1 to 3: the CAP, NUM and SCRL indicators.
  virtual void SetPaneText(int pane, std::string_view text) = 0;
  // Paints the status bar now: long commands run without returning to the event loop.
  virtual void RepaintStatusBar() = 0;
};

struct FrameContext {
  CProgramState &state;
  UiServices &ui;
  FrameSite &site;
};

// A command the frame handles whether or not a day is open. A row without a handler is a command
// whose dialog is not built yet: it stays in its menu, disabled.
struct FrameCommand {
  unsigned id;
  void (*run)(FrameContext &ctx);
};

// Every frame command, wired or not.
std::span<const FrameCommand> FrameCommands();

// Fills the frame's command table from FrameCommands(); ctx must outlive the table.
void RegisterFrameCommands(CommandTable &table, FrameContext &ctx);

}  // namespace mw
