/*
 * Formats days, analyses and summaries as CSV or JSON text and returns it as strings, writing no
 * files itself. The CSV side builds each line as a vector of fields that CsvRow quotes and joins,
 * so headers and rows must push their columns in the same order. The JSON side builds ordered
 * trees and passes them through Dump. Both walk the nutrients by index from 0, which is what lines
 * up names, units and amounts.
 */
#include "app/day_export.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace mw {
namespace {

using Json = nlohmann::ordered_json;

// The numbers carry no names; a reader matches them by position with the array from NutrientKey,
// so both must run over the same indices.
Json Amounts(const CNutrients &v) {
  Json a = Json::array();
  for (int i = 0; i < kNutrientCount; ++i) a.push_back(v[i]);
  return a;
}

Json NutrientKey() {
  Json a = Json::array();
  for (int i = 0; i < kNutrientCount; ++i)
    a.push_back({{"name", std::string(NutrientName(i))},
                 {"unit", std::string(NutrientName(i, NutrientText::kUnitAbbreviation))}});
  return a;
}

Json AnalysisObject(const FileAnalysis &a) {
  const DayAnalysisReport &r = a.report;
  Json meals = Json::array();
  for (int m = 0; m < kMealCount; ++m)
    meals.push_back(
        {{"name", std::string(MealName(m))}, {"totals", Amounts(r.meals[static_cast<std::size_t>(m)])}});
  Json goal = Json::array();
  Json intake = Json::array();
  for (std::size_t i = 0; i < r.goal.size(); ++i) {
    // A missing goal becomes null instead of being left out, so position i means the same nutrient
    // in both arrays.
    goal.push_back(r.goal[i] ? Json(*r.goal[i]) : Json(nullptr));
    intake.push_back(std::string(IntakeRangeName(r.intake[i])));
  }
  // The keys appear in the text in the order written here, because ordered_json keeps insertion
  // order.
  return {
      {"file", a.file},
      {"nutrients", NutrientKey()},
      {"meals", meals},
      {"day", Amounts(r.day)},
      {"goal", goal},
      {"class", intake},
      {"reference", r.reference},
      {"calories",
       {{"protein", r.proteinPercent}, {"carbohydrate", r.carbohydratePercent}, {"fat", r.fatPercent}}},
      {"fat_warning", r.fatWarning},
  };
}

// Invalid UTF-8 in a name (a personal food file from elsewhere) is replaced, never a failed export.
std::string Dump(const Json &j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string s = "\"";
  for (char c : text) {
    // The added quote goes before the original one: 5" roll becomes "5"" roll".
    if (c == '"') s += '"';
    s += c;
  }
  return s + "\"";
}

std::string CsvRow(const std::vector<std::string> &fields) {
  std::string s;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) s += ',';
    s += CsvField(fields[i]);
  }
  return s + "\r\n";
}

std::string CsvNumber(double value, int decimals) {
  // to_chars never follows the locale, so the mark is always ".".
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  std::string s(buf, end);
  // Zeros are trimmed only after a decimal mark; without this test 100 at 0 decimals would shrink
  // to "1". At 2 decimals, 2.50 becomes "2.5", and 3.00 becomes "3." and then "3".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A small negative value can round to zero and keep its sign: -0.001 at 2 decimals is "-0.00",
  // trimmed to "-0".
  if (s == "-0") s = "0";
  return s;
}

std::string NutrientColumn(int i) {
  return std::string(NutrientName(i)) + " (" + std::string(NutrientName(i, NutrientText::kUnitAbbreviation)) +
         ")";
}

FoodNameParts SplitFoodName(std::string_view nameText) {
  const auto semicolon = nameText.find(';');
  if (semicolon != std::string_view::npos) nameText.remove_prefix(semicolon + 1);
  // The last " [" is taken, so brackets inside the name stay there: "Bread [white] [1 slice]"
  // gives "Bread [white]" and "1 slice". Text without a closing bracket at its very end is all
  // name, with an empty unit.
  const auto open = nameText.rfind(" [");
  if (open == std::string_view::npos || !nameText.ends_with(']')) return {std::string(nameText), {}};
  // For "Milk [1 cup]" open is 4 and the size 12: the unit starts at 6 and has 12 - 4 - 3 = 5
  // characters, the 3 being the space and both brackets.
  return {std::string(nameText.substr(0, open)),
          std::string(nameText.substr(open + 2, nameText.size() - open - 3))};
}

std::string DayCsvHeader(bool fileColumn) {
  std::vector<std::string> h;
  if (fileColumn) h.push_back("file");
  // DayCsvRows fills these columns by position, so a change here needs the same change there.
  for (const char *c : {"meal", "food id", "food name", "unit", "grams (g)", "servings"}) h.push_back(c);
  for (int i = 0; i < kNutrientCount; ++i) h.push_back(NutrientColumn(i));
  return CsvRow(h);
}

std::string DayCsvRows(const CDay &day, const CFoodDatabase &foods, const std::string *file) {
  std::string out;
  std::vector<std::string> row;
  for (int m = 0; m < kMealCount; ++m)
    for (const CFood &entry : day.Meal(m)) {
      const CNutrients values = foods.FoodEntryValues(entry.id, entry.amount);
      const FoodNameParts name = SplitFoodName(foods.FoodName(entry.id));
      row.clear();
      // Rows with a file name belong under DayCsvHeader(true); otherwise every column is shifted
      // by one.
      if (file) row.push_back(*file);
      row.push_back(std::string(MealName(m)));
      row.push_back(std::to_string(entry.id));
      row.push_back(name.name);
      row.push_back(name.unit);
      row.push_back(std::to_string(values[kWeight]));
      // Grams 0 stand for one serving: the servings of the weight actually counted.
      row.push_back(CsvNumber(foods.ServingCount(entry.id, static_cast<std::uint16_t>(values[kWeight])), 2));
      for (int i = 0; i < kNutrientCount; ++i) row.push_back(std::to_string(values[i]));
      out += CsvRow(row);
    }
  return out;
}

std::string SummaryCsv(const CDaySummary &summary, std::string_view firstColumn) {
  std::vector<std::string> row{std::string(firstColumn)};
  for (int i = 0; i < kNutrientCount; ++i) row.push_back(NutrientColumn(i));
  std::string out = CsvRow(row);
  for (std::size_t d = 0; d < summary.DayCount(); ++d) {
    // assign drops the previous row's fields and leaves the label as the only one, ready for the
    // totals.
    row.assign(1, summary.Label(d));
    for (int i = 0; i < kNutrientCount; ++i) row.push_back(std::to_string(summary.Totals(d)[i]));
    out += CsvRow(row);
  }
  row.assign(1, "average");
  // Averages can be fractions, so they go through CsvNumber, while the totals above are written as
  // they are. This row is written even when the summary has no days.
  for (int i = 0; i < kNutrientCount; ++i) row.push_back(CsvNumber(summary.Average(i), 2));
  return out + CsvRow(row);
}

std::string AnalysisJson(const FileAnalysis &analysis) {
  return Dump(AnalysisObject(analysis));
}

std::string AnalysisJsonArray(const std::vector<FileAnalysis> &analyses) {
  Json a = Json::array();
  for (const FileAnalysis &f : analyses) a.push_back(AnalysisObject(f));
  return Dump(a);
}

std::string SummaryJson(const CDaySummary &summary) {
  Json days = Json::array();
  for (std::size_t d = 0; d < summary.DayCount(); ++d)
    days.push_back({{"file", summary.Label(d)}, {"totals", Amounts(summary.Totals(d))}});
  Json average = Json::array();
  for (int i = 0; i < kNutrientCount; ++i) average.push_back(summary.Average(i));
  return Dump({{"nutrients", NutrientKey()}, {"days", days}, {"average", average}});
}

}  // namespace mw
