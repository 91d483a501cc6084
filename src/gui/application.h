#pragma once

#include "app/command_line.h"

namespace mw::gui {

// Runs the windowed program: start-up, the event loop, shutdown. Returns the exit status.
int RunApplication(int &argc, char **argv, const CommandLine &cl);

}  // namespace mw::gui
