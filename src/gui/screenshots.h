#pragma once

#include <QString>

#include "app/command_line.h"

namespace mw::gui {

// Renders the main window with an empty day and every dialog of the screenshot table into PNG files
// in dir, from a fresh working directory and settings file, so that the pictures do not depend on
// the user's own. Returns the exit status: 0 when every picture was written.
int RunScreenshots(const QString &dir, const CommandLine &cl);

}  // namespace mw::gui
