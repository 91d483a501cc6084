#pragma once

// The texts in which days leave the program: CSV (RFC 4180, UTF-8, "." as the decimal mark, a header
// row naming each column with its unit) and JSON. The dialogs and the command line write through
// these alone, so a file exported from the window and one from a script read the same.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/day_summary.h"
#include "app/day_analysis_report.h"
#include "data/diet_document.h"
#include "data/food_database.h"

namespace mw {

// One CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);
// The fields joined by commas and ended by CR LF.
std::string CsvRow(const std::vector<std::string> &fields);
// A number with "." as the decimal mark whatever the locale, at most `decimals` places, no trailing
// zeros.
std::string CsvNumber(double value, int decimals);
// "Energy (kcal)": the header of nutrient i's column.
std::string NutrientColumn(int i);

// The name and the unit of a food's name text: "12;Milk [1 cup]" is "Milk" and "1 cup".
struct FoodNameParts {
  std::string name, unit;
};
FoodNameParts SplitFoodName(std::string_view nameText);

// A day's export: one row per entry with meal, food id, food name, unit, grams, servings and the
// fifteen values. With a file name every row starts with a "file" column.
std::string DayCsvHeader(bool fileColumn);
std::string DayCsvRows(const CDay &day, const CFoodDatabase &foods, const std::string *file = nullptr);
inline std::string DayCsv(const CDay &day, const CFoodDatabase &foods) {
  return DayCsvHeader(false) + DayCsvRows(day, foods);
}

// A summary's export: one row per day (its label under the first column's name, "file" or "date",
// then the fifteen totals), and a last row "average".
std::string SummaryCsv(const CDaySummary &summary, std::string_view firstColumn = "file");

// The analysis of one day file as a JSON object: the file as given, the fifteen nutrients as
// {name, unit} in the order of the "day" and "totals" arrays, the totals of each meal and of the day,
// the goal percentage (null without a reference) and intake class of nutrients 1 to 14, the reference
// in use, the calorie shares and whether the fat warning is reached.
struct FileAnalysis {
  std::string file;
  DayAnalysisReport report;
};
std::string AnalysisJson(const FileAnalysis &analysis);
// Several as a JSON array of those objects.
std::string AnalysisJsonArray(const std::vector<FileAnalysis> &analyses);

// A summary as a JSON object: "nutrients", "days" (each {file, totals}) and "average" (fifteen
// numbers, not rounded).
std::string SummaryJson(const CDaySummary &summary);

}  // namespace mw
