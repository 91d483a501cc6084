// The program's entry point. The batch modes run here, in a process that loads no Qt library; the
// window and the PDF report, which need Qt, run in the window program that this process becomes.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "cli/batch_modes.h"
#include "cli/cli_support.h"
#include "cli/window_program.h"

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  mw::CommandLine cl = mw::ParseCommandLine(args);
  using M = mw::CommandLine::Mode;
  switch (cl.mode) {
    case M::kError:
      return mw::cli::ReportUsageError(cl.error);
    case M::kHelp:
      return mw::cli::PrintOutput(mw::CommandLineHelp()) ? mw::kExitDone : mw::kExitFileFailed;
    case M::kVersion:
      return mw::cli::PrintOutput("ath (Mealwright) " MEALWRIGHT_VERSION "\n") ? mw::kExitDone
                                                                               : mw::kExitFileFailed;
    case M::kWindow:
    case M::kReport:
      // Before --dir is followed: the window program reads the same command line.
      return mw::cli::ExecWindowProgram(argv);
    default:
      break;
  }
  if (!mw::cli::EnterDirectory(cl.directory)) return mw::kExitFileFailed;
  switch (cl.mode) {
    case M::kAnalyze:
      return mw::cli::RunAnalyze(cl);
    case M::kSummary:
      return mw::cli::RunSummary(cl);
    case M::kExportCsv:
      return mw::cli::RunExportCsv(cl);
    case M::kGenerate:
      return mw::cli::RunGenerate(cl);
    case M::kFindFood:
      return mw::cli::RunFindFood(cl);
    default:
      mw::cli::ReportError("this mode has no handler");
      return mw::kExitUsage;
  }
}
