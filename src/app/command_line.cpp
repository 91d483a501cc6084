#include "app/command_line.h"

#include <charconv>

namespace mw {
namespace {

bool ParseWhole(const std::string &s, long long &out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &args) {
  CommandLine cl;
  auto fail = [&cl](std::string why) {
    cl.mode = CommandLine::Mode::kError;
    cl.error = std::move(why);
    return cl;
  };
  auto setMode = [&cl](CommandLine::Mode m) {
    if (cl.mode != CommandLine::Mode::kWindow && cl.mode != m) return false;
    cl.mode = m;
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    auto value = [&](std::string &out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      cl.mode = CommandLine::Mode::kHelp;
      return cl;
    }
    if (a == "--version") {
      cl.mode = CommandLine::Mode::kVersion;
      return cl;
    }
    if (a == "--settings") {
      if (!value(cl.settingsFile)) return fail("--settings needs a file name");
    } else if (a == "--dir") {
      if (!value(cl.directory)) return fail("--dir needs a directory");
    } else if (a == "--analyze") {
      if (!setMode(CommandLine::Mode::kAnalyze))
        return fail("--analyze cannot be combined with another mode");
      if (!value(cl.dayFile)) return fail("--analyze needs a day file");
    } else if (a == "--json") {
      cl.json = true;
    } else if (a == "--report") {
      if (!setMode(CommandLine::Mode::kReport)) return fail("--report cannot be combined with another mode");
      if (!value(cl.dayFile)) return fail("--report needs a day file");
    } else if (a == "--pdf") {
      if (!value(cl.pdfFile)) return fail("--pdf needs a file name");
    } else if (a == "--generate") {
      if (!setMode(CommandLine::Mode::kGenerate))
        return fail("--generate cannot be combined with another mode");
      long long kcal = 0;
      if (i + 1 < args.size() && ParseWhole(args[i + 1], kcal)) {
        ++i;
        if (kcal < 800 || kcal > 3000) return fail("Please enter an integer between 800 and 3000.");
        cl.calories = static_cast<int>(kcal);
      }
    } else if (a == "--seed") {
      std::string s;
      long long n = 0;
      if (!value(s) || !ParseWhole(s, n) || n < 0 || n > 0xFFFFFFFFLL)
        return fail("--seed needs a whole number");
      cl.seeded = true;
      cl.seed = static_cast<unsigned>(n);
    } else if (a == "--out") {
      if (!value(cl.outFile)) return fail("--out needs a file name");
    } else if (a == "--screenshots") {
      if (!value(cl.screenshotDir)) return fail("--screenshots needs a directory");
    } else if (a == "--exit-after-first-paint") {
      cl.exitAfterFirstPaint = true;
    } else if (a.starts_with("--")) {
      return fail("unknown option " + a);
    } else {
      cl.windowArgs.push_back(a);
    }
  }
  using M = CommandLine::Mode;
  if (cl.json && cl.mode != M::kAnalyze) return fail("--json goes with --analyze");
  if (!cl.pdfFile.empty() && cl.mode != M::kReport) return fail("--pdf goes with --report");
  if ((cl.seeded || !cl.outFile.empty()) && cl.mode != M::kGenerate)
    return fail("--seed and --out go with --generate");
  if (cl.mode == M::kReport && cl.pdfFile.empty()) return fail("--report needs --pdf OUT.pdf");
  if (cl.mode == M::kGenerate && cl.outFile.empty()) return fail("--generate needs --out FILE.ffa");
  if (cl.mode != M::kWindow && !cl.windowArgs.empty())
    return fail("unexpected argument " + cl.windowArgs.front());
  return cl;
}

std::string CommandLineHelp() {
  return "Usage: ath [OPTION]... [FILE.ffa]\n"
         "Records what you eat in a day and analyses its nutrients.\n"
         "\n"
         "  FILE.ffa                   open this day file (a running program opens it instead)\n"
         "  -e, /e                     start without opening a day (as the desktop does)\n"
         "  --analyze FILE.ffa [--json]\n"
         "                             print the day's analysis and exit\n"
         "  --report FILE.ffa --pdf OUT.pdf\n"
         "                             write the printed analysis to a PDF file and exit; the paper\n"
         "                             is Letter where the locale (LC_ALL, LC_PAPER or LANG) is of\n"
         "                             the US or Canada (_US, _CA), else A4\n"
         "  --generate [KCAL] [--seed N] --out FILE.ffa\n"
         "                             generate a menu (KCAL 800 to 3000, default random) and exit\n"
         "  --settings FILE            use this settings file instead of ATH.INI\n"
         "  --dir DIR                  keep day and data files in DIR (the working directory)\n"
         "  --help                     show this help and exit\n"
         "  --version                  show the version and exit\n"
         "\n"
         "The settings file is ATH.INI in $MEALWRIGHT_HOME, or else in $XDG_CONFIG_HOME/mealwright\n"
         "(~/.config/mealwright).\n";
}

}  // namespace mw
