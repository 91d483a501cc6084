// ath --summary and ath --export-csv: the totals of many days and their average, and every entry of
// them as CSV, with no window.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/day_summary.h"
#include "app/day_export.h"
#include "cli/batch_modes.h"
#include "cli/cli_support.h"

namespace mw::cli {
namespace {

// Reads every day file given, in order; the ones that cannot be read are reported and left out.
template <class Each>
int ForEachDay(const CommandLine &cl, Each each) {
  int status = kExitDone;
  for (const std::string &path : cl.files) {
    Result<CDay> day = LoadDay(path);
    if (!day) {
      ReportFileError(path, day.error());
      status = kExitFileFailed;
      continue;
    }
    each(path, *day);
  }
  return status;
}

// The days as a table: a row per day, the average last, a column per nutrient under its short name
// and unit.
std::string SummaryTable(const CDaySummary &s) {
  std::size_t fileWidth = 7;
  for (std::size_t d = 0; d < s.DayCount(); ++d) fileWidth = std::max(fileWidth, s.Label(d).size());
  std::vector<std::string> top{"File"}, unit{""};
  for (int i = 0; i < kNutrientCount; ++i) {
    top.emplace_back(NutrientName(i, NutrientText::kAbbreviation));
    unit.emplace_back(NutrientName(i, NutrientText::kUnitAbbreviation));
  }
  std::vector<std::vector<std::string>> rows{top, unit};
  for (std::size_t d = 0; d < s.DayCount(); ++d) {
    std::vector<std::string> row{s.Label(d)};
    for (int i = 0; i < kNutrientCount; ++i) row.push_back(std::to_string(s.Totals(d)[i]));
    rows.push_back(std::move(row));
  }
  std::vector<std::string> average{"Average"};
  for (int i = 0; i < kNutrientCount; ++i) average.push_back(CsvNumber(s.Average(i), 1));
  rows.push_back(std::move(average));

  std::vector<std::size_t> width(rows.front().size(), 0);
  for (const auto &row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
  width[0] = std::max(width[0], fileWidth);
  std::string out =
      "Summary of " + std::to_string(s.DayCount()) + (s.DayCount() == 1 ? " day" : " days") + "\n\n";
  for (const auto &row : rows) {
    std::string line = row[0] + std::string(width[0] - row[0].size(), ' ');
    for (std::size_t c = 1; c < row.size(); ++c)
      line += "  " + std::string(width[c] - row[c].size(), ' ') + row[c];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace

int RunSummary(const CommandLine &cl) {
  const BatchFoods foods;
  CDaySummary summary(foods.Foods());
  const int status =
      ForEachDay(cl, [&](const std::string &path, const CDay &day) { summary.AddDay(path, day); });
  std::string text;
  if (cl.json)
    text = SummaryJson(summary) + "\n";
  else if (cl.csv)
    text = SummaryCsv(summary);
  else
    text = SummaryTable(summary);
  if (!PrintOutput(text)) return kExitFileFailed;
  return status;
}

int RunExportCsv(const CommandLine &cl) {
  // A day file given as the output by mistake would be replaced by its own export.
  for (const std::string &path : cl.files) {
    std::error_code ec;
    if (std::filesystem::equivalent(path, cl.outFile, ec)) {
      ReportError(cl.outFile + ": is one of the day files; give another file to --out");
      return kExitUsage;
    }
  }
  const BatchFoods foods;
  std::string text = DayCsvHeader(true);
  const int status = ForEachDay(
      cl, [&](const std::string &path, const CDay &day) { text += DayCsvRows(day, foods.Foods(), &path); });
  if (!WriteOutput(cl.outFile, text)) return kExitFileFailed;
  return status;
}

}  // namespace mw::cli
