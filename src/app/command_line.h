#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// The program's command line: the batch modes, the options every mode shares, and what is left for
// the window (a day file, or a shell request).
struct CommandLine {
  enum class Mode {
    kWindow,
    kHelp,
    kVersion,
    kAnalyze,
    kReport,
    kGenerate,
    kExportCsv,
    kSummary,
    kFindFood,
    kError
  };
  Mode mode = Mode::kWindow;
  std::string error;  // for kError: what was wrong, for standard error

  std::string settingsFile;  // --settings FILE
  std::string directory;     // --dir DIR: the working directory of the day and data files

  // The arguments that are not options, in their order: the day files of a batch mode, the calorie
  // level of --generate.
  std::vector<std::string> files;
  bool json = false;    // --json: --analyze, --summary
  bool csv = false;     // --csv: --summary
  std::string pdfFile;  // --report … --pdf OUT
  int calories = 0;     // --generate [KCAL]: 0 is "random"
  bool seeded = false;  // --seed N
  unsigned seed = 0;
  std::string outFile;  // --out FILE: --generate, --export-csv
  // --find-food WORDS...: the words are the files.
  int foodGroup = 0;  // --group CODE, 0 for all
  int foodSort = 0;   // --sort NUTRIENT: 0 for the best match, -1 by name, else the nutrient
  bool foodSortGiven = false;
  std::size_t foodLimit = 50;  // --limit N, 0 for every match

  // For the window: the arguments it takes as the old command line (a file name or -e).
  std::vector<std::string> windowArgs;
  bool diaryToday = false;           // --today: today's day of the diary
  std::string diaryDate;             // --date YYYY-MM-DD: that day of the diary (checked to be a real day)
  std::string screenshotDir;         // --screenshots DIR: render every window and dialog, then exit
  bool exitAfterFirstPaint = false;  // --exit-after-first-paint: for the start-up benchmark
};

// One row of the option table: what ParseCommandLine accepts and what --help says of it.
struct CommandLineOption {
  std::string_view name;   // "--analyze"
  std::string_view alias;  // "-h", or empty
  // The value's name in --help ("FILE") when the option takes the next argument as its value.
  std::string_view value;
  // The modes the option may be given in (a bit per CommandLine::Mode); an option that starts a mode
  // names that mode alone.
  unsigned modes;
  bool startsMode;
  // Stores the value; returns what is wrong with it, or nothing.
  std::string (*apply)(CommandLine &cl, const std::string &value);
  std::string_view usage;  // the left column of --help after the name ("FILE.ffa... [--json]")
  std::string_view help;   // the right column; each '\n' starts another line of it
};

constexpr unsigned ModeBit(CommandLine::Mode m) {
  return 1u << static_cast<unsigned>(m);
}

// Every option, in the order --help lists them.
const std::vector<CommandLineOption> &CommandLineOptions();

CommandLine ParseCommandLine(const std::vector<std::string> &args);

// The text of --help.
std::string CommandLineHelp();

// Exit statuses of every mode.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFileFailed = 1;  // a file could not be read or written
inline constexpr int kExitUsage = 2;       // the command line is wrong

}  // namespace mw
