// The window program, installed under libexec: `ath` hands the window and --report over to it, the
// modes that need Qt, with the command line it was given.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "cli/batch_modes.h"
#include "cli/cli_support.h"
#include "gui/application.h"

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  mw::CommandLine cl = mw::ParseCommandLine(args);
  using M = mw::CommandLine::Mode;
  if (cl.mode == M::kError) return mw::cli::ReportUsageError(cl.error);
  if (cl.mode != M::kWindow && cl.mode != M::kReport) {
    mw::cli::ReportError("the window program opens the window and writes --report; run ath for the rest");
    return mw::kExitUsage;
  }
  if (!mw::cli::EnterDirectory(cl.directory)) return mw::kExitFileFailed;
  if (cl.mode == M::kReport) return mw::cli::RunReport(argc, argv, cl);
  return mw::gui::RunApplication(argc, argv, cl);
}
