#pragma once

#include <string>
#include <vector>

namespace mw {

// The program's command line: the batch modes, the options every mode shares, and what is left for
// the window (a day file, or a shell request).
struct CommandLine {
  enum class Mode { kWindow, kHelp, kVersion, kAnalyze, kReport, kGenerate, kError };
  Mode mode = Mode::kWindow;
  std::string error;  // for kError: what was wrong, for standard error

  std::string settingsFile;  // --settings FILE
  std::string directory;     // --dir DIR: the working directory of the day and data files

  std::string dayFile;  // --analyze FILE, --report FILE
  bool json = false;    // --analyze … --json
  std::string pdfFile;  // --report … --pdf OUT
  int calories = 0;     // --generate [KCAL]: 0 is "random"
  bool seeded = false;  // --seed N
  unsigned seed = 0;
  std::string outFile;  // --generate … --out FILE

  // For the window: the arguments it takes as the old command line (a file name or -e).
  std::vector<std::string> windowArgs;
  std::string screenshotDir;         // --screenshots DIR: render every window and dialog, then exit
  bool exitAfterFirstPaint = false;  // --exit-after-first-paint: for the start-up benchmark
};

CommandLine ParseCommandLine(const std::vector<std::string> &args);

// The text of --help.
std::string CommandLineHelp();

}  // namespace mw
