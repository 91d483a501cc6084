#include "cli/batch_modes.h"

#include <cstdio>

// Each batch mode lives in its own file: analyze_command.cpp, report_command.cpp, generate_command.cpp.
namespace mw::cli {

// The report's machinery has not landed yet: say so instead of pretending to work.
int RunReport(int &, char **, const CommandLine &) {
  std::fprintf(stderr, "ath: --report is not available in this build\n");
  return 3;
}

}  // namespace mw::cli
