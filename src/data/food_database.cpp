/*
 * Answers questions about a food id: its name, nutrient values, servings and portion weights. Ids
 * below 643 are looked up in a table parsed on first use from embedded text, or in one the caller
 * supplied. Higher ids become a line index into the personal food file, and that line is parsed
 * again on each lookup. An id that resolves to no food still gets an answer, such as a placeholder
 * name, a weight of 1 or a serving count of 1, so callers have no error to handle.
 */
#include "data/food_database.h"

#include <charconv>

#include "data/personal_foods.h"
#include "platform/resources.h"
#include "platform/string_table.h"
#include "string_ids.h"

namespace mw {
namespace {

constexpr std::string_view kNameMissingFallback = "9999;Name missing from database!";
constexpr std::string_view kFoodDeletedFallback = "9999;Food has been deleted from personal database!";

// The thirty display groups: each a run of built-in ids, together covering 0 to 642 once.
constexpr std::array<DisplayGroup, kDisplayGroupCount> kDisplayGroups = {{
    {706, 0, 19},   {707, 19, 26},  {708, 45, 8},   {709, 53, 11},  {710, 64, 13},  {711, 77, 10},
    {712, 87, 28},  {713, 115, 6},  {714, 121, 9},  {715, 130, 43}, {716, 173, 16}, {717, 189, 52},
    {718, 241, 36}, {719, 277, 29}, {720, 306, 13}, {721, 319, 34}, {722, 353, 12}, {723, 365, 27},
    {724, 392, 20}, {725, 412, 15}, {726, 427, 16}, {727, 443, 43}, {728, 486, 20}, {729, 506, 53},
    {730, 559, 11}, {731, 570, 8},  {732, 578, 15}, {733, 593, 20}, {734, 613, 20}, {735, 633, 10},
}};

// Columns of a food row before the trailing source column.
constexpr std::size_t kNumericWords = 15 + 6 + 3;
// 4 + 24 = 28 columns: id, group, name and unit come before the numbers.
constexpr std::size_t kRequiredColumns = 4 + kNumericWords;

std::string_view NameMissingText() {
  std::string_view s = LoadString(kIdsNameMissing);
  return s.empty() ? kNameMissingFallback : s;
}

std::string_view FoodDeletedText() {
  std::string_view s = LoadString(kIdsFoodDeleted);
  return s.empty() ? kFoodDeletedFallback : s;
}

// Takes a number only when it fills the whole field and fits T: for a 16-bit unsigned T, "12g",
// "-1" and "65536" are all refused.
template <class T>
bool ParseWhole(std::string_view field, T &out) {
  if (field.empty()) return false;
  auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
  return ec == std::errc() && p == field.data() + field.size();
}

// The first kRequiredColumns fields of a row (any after them are ignored); false when it has fewer.
bool SplitRow(std::string_view line, std::array<std::string_view, kRequiredColumns> &fields) {
  std::size_t n = 0;
  while (n < kRequiredColumns) {
    std::size_t tab = line.find('\t');
    // With no tab left, tab is npos and substr takes the rest of the line as the last field.
    fields[n++] = line.substr(0, tab);
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return n == kRequiredColumns;
}

struct ParsedRow {
  FoodId id = 0;
  BuiltInFood food;
  std::string name;
};

// Checks every field before touching row, so a refused line leaves it unchanged. The 24 numbers
// are split in column order: 15 words from w[0], 6 pyramid weights from w[15] and 3 portions from
// w[21]. Id 0, name "Milk" and unit "1 cup" give the text "0;Milk [1 cup]".
bool ParseRow(std::string_view line, ParsedRow &row) {
  std::array<std::string_view, kRequiredColumns> f;
  if (!SplitRow(line, f)) return false;
  unsigned id = 0, group = 0;
  if (!ParseWhole(f[0], id) || id >= kBuiltInFoodCount) return false;
  if (!ParseWhole(f[1], group) || group >= kDisplayGroupCount) return false;
  if (f[2].empty()) return false;
  std::array<std::uint16_t, kNumericWords> w{};
  for (std::size_t i = 0; i < kNumericWords; ++i)
    if (!ParseWhole(f[4 + i], w[i])) return false;

  row.id = static_cast<FoodId>(id);
  row.food.group = static_cast<std::uint8_t>(group);
  for (std::size_t i = 0; i < 15; ++i) row.food.words[i] = w[i];
  for (std::size_t i = 0; i < 6; ++i) row.food.pyramid[i] = w[15 + i];
  for (std::size_t i = 0; i < 3; ++i) row.food.portions[i] = w[21 + i];
  row.name.clear();
  row.name.append(std::to_string(id)).append(";").append(f[2]).append(" [").append(f[3]).append("]");
  return true;
}

bool StartsWithDigit(std::string_view line) {
  return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

// The first call parses the table and later calls share it; concurrent first calls wait for that
// one parse.
const BuiltInFoodTable &Table() {
  static const std::unique_ptr<const BuiltInFoodTable> table = ParseFoodTable(EmbeddedResource("foods.tsv"));
  return *table;
}

// A static row, so that BuiltInFoodRow can return a reference even for an id outside the table.
const BuiltInFood &MissingRow() {
  static const BuiltInFood row{NameMissingText(), 0, {}, {}, {}};
  return row;
}

// Signed 32-bit result of a * b / d (d > 0), computed wide so that no product overflows.
std::int32_t ScaledShare(std::int64_t a, std::int64_t b, std::int64_t d) {
  return static_cast<std::int32_t>(a * b / d);
}

}  // namespace

// The views in rows point into names of the same table, so the table is handed over by pointer: a
// copied table would still view the strings of the one it was copied from.
std::unique_ptr<const BuiltInFoodTable> ParseFoodTable(std::string_view tsv) {
  auto table = std::make_unique<BuiltInFoodTable>();
  table->names.resize(kBuiltInFoodCount);
  std::array<bool, kBuiltInFoodCount> seen{};
  ParsedRow row;
  bool first = true;
  while (!tsv.empty()) {
    std::size_t eol = tsv.find('\n');
    std::string_view line = tsv.substr(0, eol);
    tsv = eol == std::string_view::npos ? std::string_view() : tsv.substr(eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The header names the columns; a table without one starts with a row.
    if (first && !StartsWithDigit(line)) {
      first = false;
      continue;
    }
    first = false;
    // Only a well-formed row marks its id as seen, so a malformed line does not block a later good
    // one for the same id.
    if (!ParseRow(line, row) || seen[row.id]) continue;
    seen[row.id] = true;
    table->rows[row.id] = row.food;
    // Row is reused for the next line although its name is moved from here; ParseRow clears the
    // name before building a new one.
    table->names[row.id] = std::move(row.name);
    ++table->rowsRead;
  }
  // Views are taken only once every name is in place.
  for (std::size_t id = 0; id < kBuiltInFoodCount; ++id)
    table->rows[id].nameText = seen[id] ? std::string_view(table->names[id]) : NameMissingText();
  return table;
}

const BuiltInFood &BuiltInFoodRow(FoodId id) {
  if (id >= kBuiltInFoodCount) return MissingRow();
  return Table().rows[id];
}

// A number outside 0 to 29 gives a group with count 0, so a loop over its ids runs zero times.
const DisplayGroup &DisplayGroupAt(int group) {
  static const DisplayGroup none{0, 0, 0};
  if (group < 0 || group >= kDisplayGroupCount) return none;
  return kDisplayGroups[static_cast<std::size_t>(group)];
}

// Ids from 643 up go to BuiltInFoodRow even when a table was supplied; it answers them with the
// missing row, so rows is not indexed past its end.
const BuiltInFood &CFoodDatabase::Row(FoodId id) const {
  return builtIn_ && id < kBuiltInFoodCount ? builtIn_->rows[id] : BuiltInFoodRow(id);
}

std::uint32_t CFoodDatabase::PersonalFoodCount() const {
  return personal_ ? personal_->PersonalFoodCount() : 0;
}

namespace {

// The parsed line of a personal food id, or nothing when the id names no food in the file.
std::optional<PersonalFood> PersonalFoodFor(const CPersonalFoodDatabase *personal, FoodId id) {
  if (!personal || id < kFirstPersonalFoodId) return std::nullopt;
  const std::uint32_t k = id - kFirstPersonalFoodId;
  if (k >= personal->PersonalFoodCount()) return std::nullopt;
  std::optional<std::string> line = personal->PersonalFoodLine(k);
  if (!line) return std::nullopt;
  return ParsePersonalFood(*line);
}

}  // namespace

std::string CFoodDatabase::FoodName(FoodId id) const {
  if (id < kBuiltInFoodCount) return std::string(Row(id).nameText);
  if (auto food = PersonalFoodFor(personal_, id)) return std::to_string(id) + ";" + food->name;
  return std::string(FoodDeletedText());
}

// Built-in contents are per 100 g and scaled, so one division removes both factors. A content of
// 61 for 244 g at a scale of 1 gives 61 * 244 / 100 = 148, the fraction being cut off. Multiplying
// before dividing keeps small amounts from vanishing early.
CNutrients CFoodDatabase::FoodEntryValues(FoodId id, std::uint16_t amount) const {
  CNutrients r;
  if (id < kBuiltInFoodCount) {
    const BuiltInFood &food = Row(id);
    const std::int32_t w = amount != 0 ? amount : food.words[0];
    r[kWeight] = w;
    for (int i = 1; i < kNutrientCount; ++i)
      r[i] = ScaledShare(food.words[static_cast<std::size_t>(i)], w, 100 * NutrientScale(i));
    return r;
  }
  if (auto food = PersonalFoodFor(personal_, id)) return PersonalFoodValues(*food, amount);
  r[kWeight] = 1;
  return r;
}

// Personal values are per serving, not per 100 g, so the divisor is the serving weight values[0],
// which must be above 0. A value of 120 for a 40 g serving gives 300 at 100 g; amount 0 returns
// the stored values as they are.
CNutrients PersonalFoodValues(const PersonalFood &food, std::uint16_t amount) {
  CNutrients r;
  const std::int32_t p0 = food.values[0];
  const std::int32_t w = amount != 0 ? amount : p0;
  r[kWeight] = w;
  for (int i = 1; i < kNutrientCount; ++i)
    r[i] = ScaledShare(food.values[static_cast<std::size_t>(i)], w, p0);
  return r;
}

// 300 g of a food with a 200 g serving counts as 1.5. An id that names no food counts as 1,
// whatever the amount.
double CFoodDatabase::ServingCount(FoodId id, std::uint16_t amount) const {
  if (id < kBuiltInFoodCount) {
    const std::uint16_t serving = Row(id).words[0];
    // A row missing from the table has no serving weight; count it like a food that is gone.
    if (serving == 0) return 1.0;
    return static_cast<double>(amount) / serving;
  }
  if (auto food = PersonalFoodFor(personal_, id)) return static_cast<double>(amount) / food->values[0];
  return 1.0;
}

// A built-in food can count toward several groups, each with its own grams per serving. A personal
// food counts in full toward the one group its code names: code 3 fills element 2, and a code
// outside 1 to 6 leaves every group at 0.
CServings CFoodDatabase::PyramidServings(FoodId id, std::uint16_t amount) const {
  CServings s;
  if (id < kBuiltInFoodCount) {
    const BuiltInFood &food = Row(id);
    for (int g = 0; g < kPyramidGroupCount; ++g) {
      const std::uint16_t grams = food.pyramid[static_cast<std::size_t>(g)];
      if (grams != 0) s[g] = static_cast<float>(amount) / static_cast<float>(grams);
    }
    return s;
  }
  if (auto food = PersonalFoodFor(personal_, id)) {
    const int code = food->pyramidCode;
    if (code >= 1 && code <= kPyramidGroupCount)
      s[code - 1] = static_cast<float>(amount) / static_cast<float>(food->values[0]);
  }
  return s;
}

// Levels 2 and 3 share the last stored weight, as a row holds only three. Personal foods and other
// levels give 0.
std::uint16_t CFoodDatabase::PortionWeight(FoodId id, int level) const {
  if (id >= kBuiltInFoodCount || level < 0 || level > 3) return 0;
  return Row(id).portions[static_cast<std::size_t>(level == 3 ? 2 : level)];
}

// Parsing stops at the first non-digit, so "12;Milk" gives 12. Text that starts with anything but
// a digit, or a number above 65535, gives 9999. Whether the id names a food is not checked.
FoodId FoodIdFromText(std::string_view text) {
  unsigned id = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || p == text.data() || id > 0xFFFF) return kMissingFoodId;
  return static_cast<FoodId>(id);
}

}  // namespace mw
