/*
 * Checks how the program's arguments become a mode, its values or an error message. A table of
 * command lines covers the modes and the refusals, a second test reads the parsed fields, and a
 * third holds the help text against the option table. Arguments that are not options go to the
 * window's list or to the list of files, depending on the mode, and an error turns the mode into
 * kError.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "data/usda_foods.h"

namespace mw {
namespace {

using M = CommandLine::Mode;

// Every mode, and every way a command line is refused, with the start of what it says.
TEST(CommandLine, ModesAndRefusals) {
  // The rows also fix which rule wins. --help beats a complete --analyze command, but an unknown
  // option beats --help and --version. Limits are tried from outside: 799 and 3001 are refused
  // because the calorie level runs from 800 to 3000.
  struct Case {
    std::vector<std::string> args;
    M mode;
    // Only the start of the message, so long lists at its end need not be repeated here. A row
    // that leaves it out checks the mode alone.
    const char *error = "";
  } cases[] = {
      {{}, M::kWindow},
      {{"day.ffa"}, M::kWindow},
      {{"-e"}, M::kWindow},
      {{"/e", "--dir", "d"}, M::kWindow},
      {{"--help"}, M::kHelp},
      {{"-h"}, M::kHelp},
      {{"--analyze", "d.ffa", "--help"}, M::kHelp},
      {{"--version"}, M::kVersion},
      {{"--analyze", "d.ffa"}, M::kAnalyze},
      {{"--analyze", "d.ffa", "e.ffa", "--json", "--settings", "s.ini"}, M::kAnalyze},
      {{"a.ffa", "--analyze", "--settings=s.ini", "b.ffa"}, M::kAnalyze},
      {{"--analyze", "--", "-odd.ffa"}, M::kAnalyze},
      {{"--summary", "a.ffa", "b.ffa", "--csv"}, M::kSummary},
      {{"--summary", "a.ffa", "--json"}, M::kSummary},
      {{"--export-csv", "a.ffa", "b.ffa", "--out", "o.csv"}, M::kExportCsv},
      {{"--report", "d.ffa", "--pdf", "o.pdf"}, M::kReport},
      {{"--generate", "--out", "g.ffa"}, M::kGenerate},
      {{"--generate", "2000", "--seed", "7", "--out", "g.ffa"}, M::kGenerate},
      {{"--find-food", "milk", "whole", "--group", "01", "--limit", "5", "--json"}, M::kFindFood},
      {{"--find-food", "--sort", "vitamin_c"}, M::kFindFood},
      // Unknown options, wherever they stand.
      {{"--frobnicate"}, M::kError, "unknown option --frobnicate"},
      {{"--version", "--bogus"}, M::kError, "unknown option --bogus"},
      {{"--help", "--bogus"}, M::kError, "unknown option --bogus"},
      {{"--analyze", "d.ffa", "-x"}, M::kError, "unknown option -x"},
      {{"--json=yes", "--analyze", "d.ffa"}, M::kError, "--json takes no value"},
      // Values and arguments missing or wrong.
      {{"--analyze"}, M::kError, "--analyze needs at least one day file"},
      {{"--summary", "--json"}, M::kError, "--summary needs at least one day file"},
      {{"--settings"}, M::kError, "--settings needs FILE"},
      {{"--report", "d.ffa"}, M::kError, "--report needs --pdf OUT.pdf"},
      {{"--report", "d.ffa", "e.ffa", "--pdf", "o.pdf"}, M::kError, "--report takes one day file"},
      {{"--export-csv", "d.ffa"}, M::kError, "--export-csv needs --out OUT.csv"},
      {{"--generate"}, M::kError, "--generate needs --out FILE.ffa"},
      {{"--generate", "799", "--out", "g.ffa"},
       M::kError,
       "the calorie level must be a number from 800 to 3000"},
      {{"--generate", "3001", "--out", "g.ffa"}, M::kError, "the calorie level must be"},
      {{"--generate", "abc", "--out", "g.ffa"}, M::kError, "the calorie level must be"},
      {{"--generate", "--seed", "x", "--out", "g"}, M::kError, "--seed needs a whole number"},
      {{"--summary", "a.ffa", "--json", "--csv"}, M::kError, "--json and --csv cannot be combined"},
      {{"--find-food"}, M::kError, "--find-food needs words to search for, or --sort"},
      {{"--find-food", "x", "--group", "23"}, M::kError, "--group needs a USDA food group code"},
      {{"--find-food", "x", "--sort", "calcium"}, M::kError, "--sort needs name or a nutrient (energy, "},
      {{"--find-food", "x", "--limit", "-1"}, M::kError, "--limit needs a whole number"},
      {{"--analyze", "d.ffa", "--sort", "fat"}, M::kError, "--sort cannot be given with --analyze"},
      // Options that belong to another mode.
      {{"--analyze", "d.ffa", "--report", "d.ffa"}, M::kError, "--report cannot be combined with --analyze"},
      {{"--json"}, M::kError, "--json goes with --analyze, --summary or --find-food"},
      {{"--out", "x"}, M::kError, "--out goes with --export-csv or --generate"},
      {{"--analyze", "d.ffa", "--pdf", "o.pdf"}, M::kError, "--pdf cannot be given with --analyze"},
      {{"--analyze", "d.ffa", "--screenshots", "dir"},
       M::kError,
       "--screenshots cannot be given with --analyze"},
      // The diary's days.
      {{"--today"}, M::kWindow},
      {{"--date", "2028-02-29"}, M::kWindow},
      {{"--date"}, M::kError, "--date needs YYYY-MM-DD"},
      {{"--date", "2026-02-30"},
       M::kError,
       "2026-02-30: not a day of the calendar; give it as YYYY-MM-DD, e.g. 2026-12-25"},
      {{"--date", "2026-2-3"}, M::kError, "2026-2-3: not a day of the calendar"},
      {{"--today", "--date", "2026-12-24"}, M::kError, "--today and --date cannot be combined"},
      {{"--today", "day.ffa"}, M::kError, "--today and --date open a day of the diary, not also day.ffa"},
      {{"--today", "--analyze", "d.ffa"}, M::kError, "--today cannot be given with --analyze"},
  };
  for (const auto &c : cases) {
    // Joins the arguments for the failure message, since the table's rows have no names.
    std::string line;
    for (const auto &a : c.args) line += a + " ";
    CommandLine cl = ParseCommandLine(c.args);
    EXPECT_EQ(cl.mode, c.mode) << line << ": " << cl.error;
    EXPECT_TRUE(cl.error.starts_with(c.error)) << line << ": " << cl.error;
  }
}

TEST(CommandLine, Values) {
  // --dir stands before the mode here: options are accepted on either side of it.
  CommandLine g =
      ParseCommandLine({"--dir", "/tmp/d", "--generate", "2000", "--seed", "42", "--out", "g.ffa"});
  EXPECT_EQ(g.directory, "/tmp/d");
  EXPECT_EQ(g.calories, 2000);
  // A separate flag tells a given seed from none, as any number could be a seed.
  EXPECT_TRUE(g.seeded);
  EXPECT_EQ(g.seed, 42u);
  EXPECT_EQ(g.outFile, "g.ffa");
  // 0 stands for no calorie level given. It cannot clash with a real one, which is at least 800.
  EXPECT_EQ(ParseCommandLine({"--generate", "--out", "g.ffa"}).calories, 0);
  CommandLine w = ParseCommandLine({"my", "day.ffa", "--settings", "x.ini"});
  // Without a mode option the plain arguments belong to the window, and the order they were typed
  // in is kept.
  EXPECT_EQ(w.windowArgs, (std::vector<std::string>{"my", "day.ffa"}));
  EXPECT_EQ(w.settingsFile, "x.ini");
  EXPECT_TRUE(ParseCommandLine({"--today"}).diaryToday);
  // A value may follow its option after "=" as well as in the next argument.
  EXPECT_EQ(ParseCommandLine({"--date=2026-12-24"}).diaryDate, "2026-12-24");
  // Files count on both sides of the mode option. After "--" nothing is read as an option, so
  // "--c.ffa" is a file name despite its dashes.
  CommandLine a = ParseCommandLine({"a.ffa", "--analyze", "b.ffa", "--", "--c.ffa"});
  EXPECT_EQ(a.files, (std::vector<std::string>{"a.ffa", "b.ffa", "--c.ffa"}));
  // The first file was read before the mode was known, and it must still end up among the files
  // and not in the window's list.
  EXPECT_TRUE(a.windowArgs.empty());
  // In this mode the plain arguments are search words, kept in the same list as file names.
  CommandLine f = ParseCommandLine({"--find-food", "milk", "--group", "9", "--sort", "name", "--limit", "0"});
  EXPECT_EQ(f.files, (std::vector<std::string>{"milk"}));
  // The group is stored as a number, so "9" needs no leading zero. The table above has it written
  // as "01".
  EXPECT_EQ(f.foodGroup, 9);
  EXPECT_EQ(f.foodSort, kUsdaSortName);
  // 0 is a limit in its own right and is not replaced by the default of 50.
  EXPECT_EQ(f.foodLimit, 0u);
  EXPECT_EQ(ParseCommandLine({"--find-food", "x"}).foodLimit, 50u);
  // Sorting by a nutrient stores that nutrient's index, and --sort alone is enough without search
  // words.
  EXPECT_EQ(ParseCommandLine({"--find-food", "--sort", "zinc"}).foodSort, int{kZinc});
}

// --help lists every option of the table that is meant for users, and the exit statuses.
TEST(CommandLine, HelpNamesEveryListedOption) {
  const std::string help = CommandLineHelp();
  // Works in both directions: an option with a help text must appear, and one with an empty help
  // text must not. The name is searched as plain text, so a hidden option whose name is part of a
  // listed one would fail here.
  for (const CommandLineOption &o : CommandLineOptions())
    EXPECT_EQ(help.find(std::string(o.name)) != std::string::npos, !o.help.empty()) << o.name;
  EXPECT_NE(help.find("Exit status: 0"), std::string::npos);
  // Walks the text line by line, with next at the line's newline and the following line starting
  // just after it. This relies on the text ending with a newline, so that find succeeds for each
  // start.
  for (std::size_t at = 0, next; at < help.size(); at = next + 1) {
    next = help.find('\n', at);
    // The length leaves out the newline and counts bytes, so a character of several bytes counts
    // more than once.
    EXPECT_LE(next - at, 100u) << help.substr(at, next - at);
  }
}

}  // namespace
}  // namespace mw
