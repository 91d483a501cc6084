// ath --generate: a generated day of meals written to a day file, without a window.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "analysis/pyramid_analysis.h"
#include "cli/batch_modes.h"
#include "cli/cli_support.h"
#include "data/diet_document.h"
#include "data/food_database.h"
#include "menugen/menu_generator.h"
#include "platform/c_random.h"
#include "platform/string_table.h"

namespace mw::cli {
namespace {

// Milliseconds since the system started, as the window's start-up counts them.
std::uint32_t TickCount() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Adds up in 64 bits, then keeps the low 32, so the count wraps after about 49.7 days. For
  // example, 12 s and 345000000 ns give 12000 + 345 = 12345.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                                    static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u);
}

}  // namespace

int RunGenerate(const CommandLine &cl) {
  CRandom random;
  // A given seed is used as it is, 0 included, because the seeded flag decides. Otherwise the tick
  // count is added to the clock's seconds, so that runs within the same second can still differ.
  random.Seed(cl.seeded ? cl.seed : static_cast<std::uint32_t>(std::time(nullptr)) + TickCount());

  // Generated menus name built-in foods only.
  const CFoodDatabase foods;
  CAthDoc doc;
  doc.OnNewDocument();
  // The generator reaches the document through this target, so the document must be set up before
  // it and saved only after Generate.
  CDocumentMenuTarget target(doc, foods);
  const MenuGeneration run = CMenuGenerator(foods, random).Generate(target, cl.calories);

  // Saving comes before any output, so "Menu written" is printed only for a file that was saved.
  if (Status s = SaveDayDocument(cl.outFile, doc); !Succeeded(s)) {
    s.op = FileOp::kWrite;
    ReportFileError(cl.outFile, s);
    return kExitFileFailed;
  }

  const CNutrients &day = target.DayTotal();
  CServings servings = DayServings(doc, foods);
  // Only the first group is adjusted, using the day's total fat.
  servings[0] = FatAdjustedServings(servings[0], day[kTotalFat]);
  std::string out = "Menu written to " + cl.outFile + "\n";
  out +=
      "Target: " + std::to_string(run.target) + " kcal (portion level " + std::to_string(run.level) + ")\n";
  out += "Energy: " + std::to_string(day[kEnergy]) + " kcal\n";
  out += "Pyramid servings:\n";
  // Groups count from 1 but servings from 0, hence g - 1.
  for (int g = 1; g <= kPyramidGroupCount; ++g) {
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", static_cast<double>(servings[g - 1]));
    out += "  " + std::string(LoadString(PyramidGroup(g).nameId)) + ": " + value + "\n";
  }
  return PrintOutput(out) ? kExitDone : kExitFileFailed;
}

}  // namespace mw::cli
