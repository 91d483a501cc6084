/*
 * Turns the program's arguments into a CommandLine, or into one in error mode that carries a
 * message. One table of options drives both the parser and the help text, each entry telling which
 * modes it goes with and how it changes the result. The parser reads all arguments first, then
 * lets help and version answer, then checks the options against the mode, and last runs the mode's
 * own rule on the arguments left over. The functions in both tables return an error message, or an
 * empty string for success.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>

#include "data/usda_foods.h"
#include "platform/calendar_date.h"

namespace mw {
namespace {

using M = CommandLine::Mode;

// The whole string must be a number: "12x" stops at the x and is refused, as are a leading blank,
// a plus sign and a number too large for long long. A minus sign is accepted, so callers check the
// range themselves. After a failure out may already be changed.
bool ParseWhole(const std::string &s, long long &out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// A new batch mode has to be added here, or the parser refuses --settings and --dir with it.
constexpr unsigned kBatchModes = ModeBit(M::kAnalyze) | ModeBit(M::kReport) | ModeBit(M::kGenerate) |
                                 ModeBit(M::kExportCsv) | ModeBit(M::kSummary) | ModeBit(M::kFindFood);
constexpr unsigned kEveryMode = ModeBit(M::kWindow) | ModeBit(M::kHelp) | ModeBit(M::kVersion) | kBatchModes;

// For options that the parser handles itself: those that start a mode, and --help and --version,
// which it looks for among the options given.
std::string Nothing(CommandLine &, const std::string &) {
  return {};
}

// The fields are name, alias, value, modes, startsMode, apply, usage and help. A non-empty value
// makes the parser demand an argument, while usage is only shown in the help. An entry that starts
// a mode must have exactly one mode bit. The help lists the entries in this order and leaves out
// those with empty help.
const std::vector<CommandLineOption> kOptions = {
    {"--analyze", "", "", ModeBit(M::kAnalyze), true, Nothing, "FILE.ffa... [--json]",
     "print the analysis of each day and exit; with --json\none JSON object, or an array of them for "
     "several days"},
    {"--summary", "", "", ModeBit(M::kSummary), true, Nothing, "FILE.ffa... [--json | --csv]",
     "print each day's totals and their daily average and exit"},
    {"--export-csv", "", "", ModeBit(M::kExportCsv), true, Nothing, "FILE.ffa... --out OUT.csv",
     "write every entry of the days as CSV and exit"},
    {"--report", "", "", ModeBit(M::kReport), true, Nothing, "FILE.ffa --pdf OUT.pdf",
     "write the printed analysis to a PDF file and exit; the paper\nis Letter where the locale "
     "(LC_ALL, LC_PAPER or LANG) is of\nthe US or Canada (_US, _CA), else A4"},
    {"--generate", "", "", ModeBit(M::kGenerate), true, Nothing, "[KCAL] [--seed N] --out FILE.ffa",
     "generate a menu (KCAL 800 to 3000, default random) and exit"},
    {"--find-food", "", "", ModeBit(M::kFindFood), true, Nothing,
     "WORDS... [--group CODE] [--sort NUTRIENT] [--limit N] [--json]",
     "print the foods of the USDA table (SR24) whose description\nholds every word (or its beginning), the "
     "plain food first,\nwith their measures and values per 100 g, and exit"},
    {"--json", "", "", ModeBit(M::kAnalyze) | ModeBit(M::kSummary) | ModeBit(M::kFindFood), false,
     [](CommandLine &cl, const std::string &) {
       cl.json = true;
       return std::string();
     },
     "", "print JSON (--analyze, --summary, --find-food)"},
    {"--group", "", "CODE", ModeBit(M::kFindFood), false,
     [](CommandLine &cl, const std::string &v) {
       long long code = 0;
       if (!ParseWhole(v, code) || UsdaGroupName(static_cast<int>(code)).empty() || code > 99)
         return "--group needs a USDA food group code such as 01 or 09, not '" + v + "'";
       cl.foodGroup = static_cast<int>(code);
       return std::string();
     },
     "", "only foods of this USDA food group (--find-food)"},
    {"--sort", "", "NUTRIENT", ModeBit(M::kFindFood), false,
     [](CommandLine &cl, const std::string &v) {
       // A result of 0 means no nutrient, which is accepted only for the word "name"; the keys
       // listed in the message therefore start at 1.
       const int n = UsdaNutrientFromKey(v);
       if (n == 0 && v != "name") {
         std::string keys;
         for (int i = 1; i < kNutrientCount; ++i)
           keys += std::string(i == 1 ? "" : ", ") + std::string(UsdaNutrientKey(i));
         return "--sort needs name or a nutrient (" + keys + "), not '" + v + "'";
       }
       cl.foodSort = n == 0 ? kUsdaSortName : n;
       // Kept apart from the sort order so that --find-food can tell a given --sort, even --sort
       // name, from the default and do without words.
       cl.foodSortGiven = true;
       return std::string();
     },
     "", "highest first per 100 g, unknown values last; name sorts by\nname (--find-food)"},
    {"--limit", "", "N", ModeBit(M::kFindFood), false,
     [](CommandLine &cl, const std::string &v) {
       long long n = 0;
       if (!ParseWhole(v, n) || n < 0 || n > 100000)
         return "--limit needs a whole number from 0 (every food) to 100000, not '" + v + "'";
       cl.foodLimit = static_cast<std::size_t>(n);
       return std::string();
     },
     "", "print at most N foods, 0 for all (default 50; --find-food)"},
    {"--csv", "", "", ModeBit(M::kSummary), false,
     [](CommandLine &cl, const std::string &) {
       cl.csv = true;
       return std::string();
     },
     "", "print CSV (--summary)"},
    {"--pdf", "", "OUT.pdf", ModeBit(M::kReport), false,
     [](CommandLine &cl, const std::string &v) {
       cl.pdfFile = v;
       return std::string();
     },
     "", "the PDF file to write (--report)"},
    {"--out", "", "FILE", ModeBit(M::kGenerate) | ModeBit(M::kExportCsv), false,
     [](CommandLine &cl, const std::string &v) {
       cl.outFile = v;
       return std::string();
     },
     "", "the file to write (--generate, --export-csv)"},
    {"--seed", "", "N", ModeBit(M::kGenerate), false,
     [](CommandLine &cl, const std::string &v) {
       long long n = 0;
       // The upper limit is the largest 32-bit unsigned number, so the cast below loses nothing.
       // As 0 is a valid seed, seeded records that one was given.
       if (!ParseWhole(v, n) || n < 0 || n > 0xFFFFFFFFLL)
         return "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
       cl.seeded = true;
       cl.seed = static_cast<unsigned>(n);
       return std::string();
     },
     "", "the same seed gives the same menu (--generate)"},
    {"--settings", "", "FILE", kEveryMode, false,
     [](CommandLine &cl, const std::string &v) {
       cl.settingsFile = v;
       return std::string();
     },
     "", "use this settings file instead of ATH.INI"},
    {"--dir", "", "DIR", kEveryMode, false,
     [](CommandLine &cl, const std::string &v) {
       cl.directory = v;
       return std::string();
     },
     "", "keep day and data files in DIR (the working directory)"},
    {"--today", "", "", ModeBit(M::kWindow), false,
     [](CommandLine &cl, const std::string &) {
       cl.diaryToday = true;
       return std::string();
     },
     "", "open today's day of the diary (a running program opens it)"},
    {"--date", "", "YYYY-MM-DD", ModeBit(M::kWindow), false,
     [](CommandLine &cl, const std::string &v) {
       // The date is only checked here and kept as text; the window's rule takes an empty
       // diaryDate as not given.
       if (!CalendarDate::FromIso(v))
         return v + ": not a day of the calendar; give it as YYYY-MM-DD, e.g. 2026-12-25";
       cl.diaryDate = v;
       return std::string();
     },
     "", "open that day of the diary (a running program opens it)"},
    {"--help", "-h", "", kEveryMode, false, Nothing, "", "show this help and exit"},
    {"--version", "", "", kEveryMode, false, Nothing, "", "show the version and exit"},
    // For the screenshots and the start-up benchmark; not listed.
    {"--screenshots", "", "DIR", ModeBit(M::kWindow), false,
     [](CommandLine &cl, const std::string &v) {
       cl.screenshotDir = v;
       return std::string();
     },
     "", ""},
    {"--exit-after-first-paint", "", "", ModeBit(M::kWindow), false,
     [](CommandLine &cl, const std::string &) {
       cl.exitAfterFirstPaint = true;
       return std::string();
     },
     "", ""},
};

// What each mode makes of the arguments that are not options, and what it needs besides.
struct ModeRule {
  M mode;
  // Runs after all options are applied and may change cl, as the window's rule does when it moves
  // the files.
  std::string (*finish)(CommandLine &cl);
};

std::string NeedFiles(const CommandLine &cl, const char *option) {
  if (cl.files.empty()) return std::string(option) + " needs at least one day file";
  return {};
}

// What cl.files holds depends on the mode: day files, search words or a calorie level. Help and
// version have no rule because the parser returns before it gets here.
const ModeRule kModeRules[] = {
    {M::kWindow,
     [](CommandLine &cl) {
       const bool diary = cl.diaryToday || !cl.diaryDate.empty();
       if (cl.diaryToday && !cl.diaryDate.empty())
         return std::string("--today and --date cannot be combined");
       // Arguments such as -e are in files too, so they can't go with a diary day either.
       if (diary && !cl.files.empty())
         return "--today and --date open a day of the diary, not also " + cl.files[0];
       cl.windowArgs = std::move(cl.files);
       // A moved-from vector has no guaranteed content, so it is emptied explicitly.
       cl.files.clear();
       return std::string();
     }},
    {M::kAnalyze, [](CommandLine &cl) { return NeedFiles(cl, "--analyze"); }},
    {M::kSummary,
     [](CommandLine &cl) {
       if (cl.json && cl.csv) return std::string("--json and --csv cannot be combined");
       return NeedFiles(cl, "--summary");
     }},
    {M::kFindFood,
     [](CommandLine &cl) {
       if (cl.files.empty() && !cl.foodSortGiven)
         return std::string("--find-food needs words to search for, or --sort to rank the whole table");
       return std::string();
     }},
    {M::kExportCsv,
     [](CommandLine &cl) {
       if (std::string e = NeedFiles(cl, "--export-csv"); !e.empty()) return e;
       if (cl.outFile.empty()) return std::string("--export-csv needs --out OUT.csv");
       return std::string();
     }},
    {M::kReport,
     [](CommandLine &cl) {
       if (std::string e = NeedFiles(cl, "--report"); !e.empty()) return e;
       if (cl.files.size() > 1) return "--report takes one day file, not also " + cl.files[1];
       if (cl.pdfFile.empty()) return std::string("--report needs --pdf OUT.pdf");
       return std::string();
     }},
    {M::kGenerate,
     [](CommandLine &cl) {
       if (cl.files.size() > 1) return "--generate takes one calorie level, not also " + cl.files[1];
       // Without an argument calories keeps its default.
       if (!cl.files.empty()) {
         long long kcal = 0;
         if (!ParseWhole(cl.files[0], kcal) || kcal < 800 || kcal > 3000)
           return "the calorie level must be a number from 800 to 3000, not '" + cl.files[0] + "'";
         cl.calories = static_cast<int>(kcal);
       }
       if (cl.outFile.empty()) return std::string("--generate needs --out FILE.ffa");
       return std::string();
     }},
};

// The test for an empty alias keeps an empty name from matching options that have none. The
// pointer leads into the table itself, so the parser can compare two of them to see whether they
// are the same option.
const CommandLineOption *Find(std::string_view name) {
  for (const auto &o : kOptions)
    if (o.name == name || (!o.alias.empty() && o.alias == name)) return &o;
  return nullptr;
}

// "--analyze or --summary": the options that start the modes an option goes with.
std::string ModeNames(unsigned modes) {
  std::vector<std::string_view> names;
  for (const auto &o : kOptions)
    if (o.startsMode && (o.modes & modes)) names.push_back(o.name);
  std::string s;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // For --json this gives "--analyze, --summary or --find-food".
    if (i > 0) s += i + 1 == names.size() ? " or " : ", ";
    s += names[i];
  }
  return s;
}

}  // namespace

const std::vector<CommandLineOption> &CommandLineOptions() {
  return kOptions;
}

// The first argument is parsed like the rest, so the caller must leave out the program's name.
CommandLine ParseCommandLine(const std::vector<std::string> &args) {
  CommandLine cl;
  auto fail = [&cl](std::string why) {
    // An error starts from a fresh CommandLine, so nothing parsed before it reaches the caller.
    CommandLine bad;
    bad.mode = M::kError;
    bad.error = std::move(why);
    return bad;
  };
  const CommandLineOption *modeOption = nullptr;
  std::vector<const CommandLineOption *> given;
  bool optionsEnd = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    // A lone "-" is an ordinary argument, and so is everything after "--".
    const bool looksLikeOption = !optionsEnd && a.size() > 1 && a[0] == '-';
    if (looksLikeOption && a == "--") {
      optionsEnd = true;
      continue;
    }
    if (!looksLikeOption || (!a.starts_with("--") && !Find(a))) {
      // A single-dash argument is the window's ("-e"), or refused by a batch mode below.
      cl.files.push_back(a);
      continue;
    }
    // Only the first equals sign splits: "--out=a=b.csv" names the file "a=b.csv". Without one,
    // substr takes the whole argument as the name.
    const auto eq = a.find('=');
    const std::string name = a.substr(0, eq);
    const CommandLineOption *o = Find(name);
    if (!o) return fail("unknown option " + name);
    std::string value;
    if (!o->value.empty()) {
      // The next argument is taken as the value even if it looks like an option, so "--out --json"
      // names a file "--json".
      if (eq != std::string::npos)
        value = a.substr(eq + 1);
      else if (i + 1 < args.size())
        value = args[++i];
      else
        return fail(name + " needs " + std::string(o->value));
    } else if (eq != std::string::npos) {
      return fail(name + " takes no value");
    }
    if (o->startsMode) {
      // Giving the same mode option twice is allowed.
      if (modeOption && modeOption != o)
        return fail(std::string(o->name) + " cannot be combined with " + std::string(modeOption->name));
      modeOption = o;
      // Turns the single mode bit back into a Mode: 1u << 3 gives mode 3. An entry with two bits
      // would match nothing and leave the mode unchanged.
      for (unsigned m = 0; m < 32; ++m)
        if (o->modes == (1u << m)) cl.mode = static_cast<M>(m);
    }
    given.push_back(o);
    if (std::string why = o->apply(cl, value); !why.empty()) return fail(why);
  }
  // --help and --version answer whatever else is given, once every option is known.
  for (const char *first : {"--help", "--version"})
    if (std::any_of(given.begin(), given.end(), [&](const auto *o) { return o->name == first; })) {
      CommandLine answer;
      // Character 2 is the first after the dashes, h or v. If both options are given, --help wins
      // because the loop tries it first.
      answer.mode = first[2] == 'h' ? M::kHelp : M::kVersion;
      return answer;
    }
  // This waits until all arguments are read because the mode option may come last, as in "--json
  // --analyze day.ffa". Outside window mode modeOption is set, since only a mode option changes
  // the mode.
  for (const CommandLineOption *o : given)
    if (!(o->modes & ModeBit(cl.mode))) {
      if (cl.mode == M::kWindow) return fail(std::string(o->name) + " goes with " + ModeNames(o->modes));
      return fail(std::string(o->name) + " cannot be given with " + std::string(modeOption->name));
    }
  // In a batch mode a leftover such as "-x" is refused, unless "--" was among the arguments.
  if (cl.mode != M::kWindow)
    for (const std::string &f : cl.files)
      if (f.size() > 1 && f[0] == '-' && !optionsEnd) return fail("unknown option " + f);
  for (const ModeRule &rule : kModeRules)
    if (rule.mode == cl.mode)
      if (std::string why = rule.finish(cl); !why.empty()) return fail(why);
  return cl;
}

std::string CommandLineHelp() {
  std::string s =
      "Usage: ath [OPTION]... [FILE.ffa]\n"
      "Records what you eat in a day and analyses its nutrients.\n"
      "\n"
      "  FILE.ffa                   open this day file (a running program opens it instead)\n"
      "  -e, /e                     start without opening a day (as the desktop does)\n";
  // The two lines written out above start their descriptions at this column too.
  constexpr std::size_t kColumn = 29;
  for (const auto &o : kOptions) {
    if (o.help.empty()) continue;
    std::string left = "  ";
    if (!o.alias.empty()) left += std::string(o.alias) + ", ";
    left += o.name;
    if (!o.value.empty()) left += " " + std::string(o.value);
    if (!o.usage.empty()) left += " " + std::string(o.usage);
    // At least two blanks must separate the parts. "  --date YYYY-MM-DD" has 19 characters and is
    // padded to 29; "  --analyze FILE.ffa... [--json]" has 32, so its description starts on the
    // next line.
    if (left.size() + 2 > kColumn)
      left += "\n" + std::string(kColumn, ' ');
    else
      left.resize(kColumn, ' ');
    std::string help(o.help);
    // Indents the further lines of a description. The step skips the line break and the blanks
    // just inserted; otherwise the search would find the same break forever.
    for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += kColumn + 1)
      help.insert(at + 1, kColumn, ' ');
    s += left + help + "\n";
  }
  s += "\n"
       "Exit status: 0 done, 1 a file could not be read or written, 2 the command line is wrong.\n"
       "The settings file is ATH.INI in $MEALWRIGHT_HOME, or else in $XDG_CONFIG_HOME/mealwright\n"
       "(~/.config/mealwright).\n";
  return s;
}

}  // namespace mw
