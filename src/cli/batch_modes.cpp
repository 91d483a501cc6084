#include "cli/batch_modes.h"

#include <cstdio>

namespace mw::cli {

// Modes whose machinery has not landed yet say so instead of pretending to work.
static int NotYet(const char *what) {
  std::fprintf(stderr, "ath: %s is not available in this build\n", what);
  return 3;
}

int RunReport(int &, char **, const CommandLine &) {
  return NotYet("--report");
}
int RunGenerate(const CommandLine &) {
  return NotYet("--generate");
}

}  // namespace mw::cli
