// ath --find-food: the foods of the USDA table that match some words, in the order of the dialog that
// adds them, as a tab-separated table or JSON. It reads no settings and no window system.
#include <nlohmann/json.hpp>
#include <string>

#include "cli/batch_modes.h"
#include "cli/cli_support.h"
#include "data/usda_foods.h"

namespace mw::cli {
namespace {

using Json = nlohmann::ordered_json;

// Thousandths as a JSON number: 61 for 61000, 3.15 for 3150.
Json Number(std::int64_t milli) {
  // Whole amounts become integers, so that the JSON has 61 and not 61.0.
  if (milli % 1000 == 0) return Json(milli / 1000);
  return Json(static_cast<double>(milli) / 1000);
}

// "01": group codes are written as SR writes them.
std::string GroupCode(int code) {
  // Pads to two digits: 7 gives "07" and 12 gives "12".
  return (code < 10 ? "0" : "") + std::to_string(code);
}

// The unit as it appears in column names, chosen by the first letter of the abbreviation, which
// therefore must not be empty. Vitamin A gets a key of its own; other units keep their
// abbreviation.
std::string_view UnitKey(int n) {
  switch (NutrientName(n, NutrientText::kUnitAbbreviation).front()) {
    case 'k':
      return "kcal";
    case 'g':
      return "g";
    default:
      return n == kVitaminA ? "mcg_re" : NutrientName(n, NutrientText::kUnitAbbreviation);
  }
}

std::string Text(const CUsdaTable &table, const std::vector<std::uint32_t> &foods) {
  std::string out = "ndb\tgroup\tdescription\tmeasures";
  // Starts at 1 to leave out entry 0, the weight, because the values are per 100 g. The rows below
  // must run over the same range to stay under their headings.
  for (int n = 1; n < kNutrientCount; ++n)
    out.append("\t").append(UsdaNutrientKey(n)).append("_").append(UnitKey(n));
  out += "\n";
  for (auto i : foods) {
    const UsdaFood &f = table.Foods()[i];
    out.append(f.ndb).append("\t").append(GroupCode(f.group)).append("\t").append(f.description).append("\t");
    // All measures share one cell, separated by " | ", so their number does not shift the columns
    // after it.
    for (std::size_t m = 0; m < f.measures.size(); ++m)
      out.append(m ? " | " : "")
          .append(f.measures[m].name)
          .append(" = ")
          .append(MilliText(f.measures[m].milligrams))
          .append(" g");
    // The tab is written even for an unknown value: an empty cell means not known, which differs
    // from a zero.
    for (int n = 1; n < kNutrientCount; ++n)
      out.append("\t").append(f.Known(n) ? MilliText(f.per100g[static_cast<std::size_t>(n)]) : "");
    out += "\n";
  }
  return out;
}

std::string JsonText(const CUsdaTable &table, const std::vector<std::uint32_t> &foods) {
  // The ordered JSON type keeps keys as inserted, so each object lists its fields in the order
  // written here.
  Json all = Json::array();
  for (auto i : foods) {
    const UsdaFood &f = table.Foods()[i];
    Json measures = Json::array();
    for (const auto &m : f.measures) measures.push_back({{"name", m.name}, {"grams", Number(m.milligrams)}});
    Json values = Json::object();
    // An unknown value is null under its key, so every food has the same set of keys.
    for (int n = 1; n < kNutrientCount; ++n)
      values[std::string(UsdaNutrientKey(n))] =
          f.Known(n) ? Number(f.per100g[static_cast<std::size_t>(n)]) : Json(nullptr);
    all.push_back({{"ndb", f.ndb},
                   {"group", GroupCode(f.group)},
                   {"description", f.description},
                   {"measures", std::move(measures)},
                   {"per_100g", std::move(values)}});
  }
  return all.dump(2) + "\n";
}

}  // namespace

int RunFindFood(const CommandLine &cl) {
  const CUsdaTable &table = CUsdaTable::Library();
  UsdaQuery query;
  // Joins the words with single spaces, with none before the first.
  for (const std::string &w : cl.files) query.words.append(query.words.empty() ? "" : " ").append(w);
  query.group = cl.foodGroup;
  query.sort = cl.foodSort;
  std::vector<std::uint32_t> foods = table.Find(query);
  // A limit of 0 means no limit. The cut comes after the search, so it keeps the first foods in
  // the order Find returned them.
  if (cl.foodLimit != 0 && foods.size() > cl.foodLimit) foods.resize(cl.foodLimit);
  // Finding nothing is not a failure: the table is then just its header, the JSON an empty array,
  // and the status is still kExitDone.
  return PrintOutput(cl.json ? JsonText(table, foods) : Text(table, foods)) ? kExitDone : kExitFileFailed;
}

}  // namespace mw::cli
