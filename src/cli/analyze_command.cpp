// ath --analyze: the day's analysis as a table or as JSON, with the stored settings and no window.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/day_analysis_report.h"
#include "app/day_export.h"
#include "cli/batch_modes.h"
#include "cli/cli_support.h"
#include "platform/profile_file.h"
#include "settings/settings_store.h"

namespace mw::cli {
namespace {

// Text already at or past the width comes back whole, so an overlong value pushes its row out of
// line rather than losing characters.
std::string Pad(std::string_view text, std::size_t width, bool right) {
  std::string s(text);
  if (s.size() >= width) return s;
  const std::string fill(width - s.size(), ' ');
  return right ? fill + s : s + fill;
}

// Meal names go over two header lines at the " - " ("SNACK" over "Morning"), so the columns stay narrow.
std::pair<std::string, std::string> SplitName(std::string_view name) {
  // Only the first separator splits: in "SNACK - Morning" it is at 5, so the second part starts at
  // 8. A name without one stays whole on the top line over an empty bottom line.
  const auto at = name.find(" - ");
  if (at == std::string_view::npos) return {std::string(name), ""};
  return {std::string(name.substr(0, at)), std::string(name.substr(at + 3))};
}

std::string TableText(const std::string &path, const DayAnalysisReport &r) {
  struct Column {
    std::string top, bottom;
    std::size_t width;
  };
  std::vector<Column> columns;
  for (int m = 0; m < kMealCount; ++m) {
    auto [top, bottom] = SplitName(MealName(m));
    columns.push_back({top, bottom, 0});
  }
  // These two must directly follow the meals, since the rows below find them as
  // columns[kMealCount] and columns[kMealCount + 1].
  columns.push_back({"Day", "", 0});
  columns.push_back({"% Goal", "", 0});
  for (auto &c : columns) c.width = std::max<std::size_t>({c.top.size(), c.bottom.size(), 7});

  std::size_t nameWidth = 8, unitWidth = 4;
  for (int i = 0; i < kNutrientCount; ++i) {
    nameWidth = std::max(nameWidth, NutrientName(i).size());
    unitWidth = std::max(unitWidth, NutrientName(i, NutrientText::kUnitAbbreviation).size());
  }

  std::string out = "Analysis of " + path + "\n\n";
  // The empty pad stands over the name, the two-space gap and the unit, hence the + 2.
  std::string top = Pad("", nameWidth + unitWidth + 2, false),
              bottom = Pad("Nutrient", nameWidth, false) + "  " + Pad("Unit", unitWidth, false);
  for (const auto &c : columns) {
    top += "  " + Pad(c.top, c.width, true);
    bottom += "  " + Pad(c.bottom, c.width, true);
  }
  top += "  Intake";
  // Right-aligned columns with no bottom text leave only padding at the end of that line.
  for (std::string *line : {&top, &bottom})
    while (!line->empty() && line->back() == ' ') line->pop_back();
  out += top + "\n" + bottom + "\n";

  for (int i = 0; i < kNutrientCount; ++i) {
    std::string line = Pad(NutrientName(i), nameWidth, false) + "  " +
                       Pad(NutrientName(i, NutrientText::kUnitAbbreviation), unitWidth, false);
    for (int m = 0; m < kMealCount; ++m)
      line += "  " + Pad(std::to_string(r.meals[static_cast<std::size_t>(m)][i]),
                         columns[static_cast<std::size_t>(m)].width, true);
    line += "  " + Pad(std::to_string(r.day[i]), columns[kMealCount].width, true);
    const std::size_t goalWidth = columns[kMealCount + 1].width;
    // The weight has no goal or intake class, so its goal cell shows the reference instead. The
    // goal and intake arrays leave it out, which is why nutrient i is at i - 1 in them.
    if (i == kWeight) {
      line += "  " + Pad(r.reference, goalWidth, true);
    } else {
      const auto &goal = r.goal[static_cast<std::size_t>(i - 1)];
      line += "  " + Pad(goal ? std::to_string(*goal) + "%" : "-", goalWidth, true);
      line += "  " + std::string(IntakeRangeName(r.intake[static_cast<std::size_t>(i - 1)]));
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }

  out += "\nReference: " + r.reference + "\n";
  out += "Calories: protein " + std::to_string(r.proteinPercent) + "%, carbohydrate " +
         std::to_string(r.carbohydratePercent) + "%, fat " + std::to_string(r.fatPercent) + "%\n";
  out += "Fat warning: " + std::string(r.fatWarning ? "yes" : "no") + " (level " +
         std::to_string(r.fatWarningLevel) + "%)\n";
  return out;
}

}  // namespace

int RunAnalyze(const CommandLine &cl) {
  CSettingsStore store(cl.settingsFile.empty() ? DefaultSettingsPath() : cl.settingsFile);
  const BatchFoods foods;

  int status = kExitDone;
  // Kept across the loop, so several files without a stored profile give one warning between them.
  bool warned = false;
  std::vector<FileAnalysis> analyses;
  analyses.reserve(cl.files.size());
  std::string text;
  for (const std::string &path : cl.files) {
    Result<DayAnalysisReport> report = AnalyzeDayFile(path, store, foods.Foods());
    if (!report) {
      // A file that fails does not end the run: the others are still printed, and the exit status
      // keeps the failure.
      ReportFileError(path, report.error());
      status = kExitFileFailed;
      continue;
    }
    if (!report->profileStored && !warned) {
      WarnWithoutProfile();
      warned = true;
    }
    if (cl.json) {
      analyses.push_back({path, std::move(*report)});
    } else {
      // Testing the text and not the position keeps a blank line from opening the output when the
      // first file failed.
      if (!text.empty()) text += "\n";
      text += TableText(path, *report);
    }
  }
  // The shape follows the number of files asked for, not the number read: with three files of
  // which two fail, the output is still an array, holding one object. A single file that fails
  // leaves the text empty.
  if (cl.json) {
    // One file is the object itself; several are an array of them, in the order given.
    if (cl.files.size() == 1 && analyses.size() == 1)
      text = AnalysisJson(analyses.front()) + "\n";
    else if (cl.files.size() > 1)
      text = AnalysisJsonArray(analyses) + "\n";
  }
  if (!PrintOutput(text)) return kExitFileFailed;
  return status;
}

}  // namespace mw::cli
