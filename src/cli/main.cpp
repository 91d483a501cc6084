// The program's entry point: batch modes run without a window; everything else starts the window.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "cli/batch_modes.h"
#include "gui/application.h"

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  mw::CommandLine cl = mw::ParseCommandLine(args);
  using M = mw::CommandLine::Mode;
  switch (cl.mode) {
    case M::kError:
      std::fprintf(stderr, "ath: %s\nTry 'ath --help'.\n", cl.error.c_str());
      return 2;
    case M::kHelp:
      std::fputs(mw::CommandLineHelp().c_str(), stdout);
      return 0;
    case M::kVersion:
      std::printf("ath (Mealwright) %s\n", MEALWRIGHT_VERSION);
      return 0;
    default:
      break;
  }
  if (!cl.directory.empty() && ::chdir(cl.directory.c_str()) != 0) {
    std::fprintf(stderr, "ath: cannot change to the directory %s\n", cl.directory.c_str());
    return 2;
  }
  switch (cl.mode) {
    case M::kAnalyze:
      return mw::cli::RunAnalyze(cl);
    case M::kReport:
      return mw::cli::RunReport(argc, argv, cl);
    case M::kGenerate:
      return mw::cli::RunGenerate(cl);
    default:
      return mw::gui::RunApplication(argc, argv, cl);
  }
}
