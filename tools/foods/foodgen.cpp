// foodgen: builds resources/foods.tsv from the food selection and the USDA SR24 table.
//
//   foodgen --selection selection.tsv --usda usda-sr24.tsv [--output foods.tsv | --check foods.tsv]
//
// --check compares the generated table with an existing file byte for byte (exit 1 when they differ).
// Exit 77 when the USDA table is missing, so that a test without the data reports "skipped".
// All arithmetic is integer (amounts in millionths), so the output is the same on every machine.

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "generated_file.h"

namespace {

// The count appears in more than one place: kGroups ends at 633 + 10 = 643, and the messages in
// Check and Generate spell out 642 and 643. Change them together.
constexpr int kFoodCount = 643;
constexpr int kExitSkip = 77;
constexpr int64_t kMicro = 1000000;

// Display groups: first food id and count of each, in order.
constexpr std::array<std::pair<int, int>, 30> kGroups{
    {{0, 19},   {19, 26},  {45, 8},   {53, 11},  {64, 13},  {77, 10},  {87, 28},  {115, 6},
     {121, 9},  {130, 43}, {173, 16}, {189, 52}, {241, 36}, {277, 29}, {306, 13}, {319, 34},
     {353, 12}, {365, 27}, {392, 20}, {412, 15}, {427, 16}, {443, 43}, {486, 20}, {506, 53},
     {559, 11}, {570, 8},  {578, 15}, {593, 20}, {613, 20}, {633, 10}}};

// Table scale of nutrients 1..14 (energy .. zinc).
constexpr std::array<int64_t, 14> kScale{10, 100, 100, 100, 1, 1, 100, 10, 1, 1, 1000, 10, 10, 100};

// Column of each nutrient 1..14 in the USDA table.
constexpr std::array<int, 14> kUsdaColumn{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// The position in this list is the index into Row::pyramid, so "fats" fills column pyr1 and
// "grain" fills pyr6. Reordering the names would move values between columns.
constexpr std::array<std::string_view, 6> kPyramidNames{"fats", "milk", "meat", "veg", "fruit", "grain"};

// Grams of fat in a teaspoon and of sugar in a tablespoon, the units of a fats-and-sweets serving.
constexpr int64_t kTeaspoonFatMg = 5000;
constexpr int64_t kTablespoonSugarMg = 12500;

// Failure type for bad input. Generate catches it to add the row id, and main turns it into a
// message and exit status 2.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The pieces are views into s, so the text behind s must outlive them. Empty fields are kept,
// which keeps column numbers stable: "a,,b" gives three pieces, and an empty text gives one empty
// piece.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t pos = s.find(sep, start);
    out.push_back(s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The whole text must be one number. Empty text, a leading space, trailing characters or a value
// beyond 64 bits all raise Error, with what naming the field in the message.
int64_t ParseInt(std::string_view s, std::string_view what) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size())
    throw Error("bad " + std::string(what) + ": '" + std::string(s) + "'");
  return v;
}

// A decimal text such as "28.35" as an exact count of millionths.
int64_t ParseMicro(std::string_view s, std::string_view what) {
  // A blank cell counts as zero, so an empty nutrient column in the USDA table is read as 0 and
  // not rejected.
  if (s.empty()) return 0;
  size_t dot = s.find('.');
  std::string_view whole = s.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
  if (frac.size() > 6)
    throw Error("too many decimals in " + std::string(what) + ": '" + std::string(s) + "'");
  int64_t v = whole.empty() ? 0 : ParseInt(whole, what);
  if (v < 0) throw Error("negative " + std::string(what));
  int64_t f = frac.empty() ? 0 : ParseInt(frac, what);
  // Pads the fraction to six digits. For "28.35" the fraction 35 is multiplied by 10 four times to
  // 350000, and the result is 28 * 1000000 + 350000 = 28350000.
  for (size_t i = frac.size(); i < 6; ++i) f *= 10;
  return v * kMicro + f;
}

// num / den rounded to the nearest integer, halves away from zero (both are non-negative here).
int64_t RoundDiv(int64_t num, int64_t den) {
  if (den <= 0 || num < 0) throw Error("internal: bad division");
  // Adding half the divisor before the truncating division does the rounding: 5 / 10 becomes (5 +
  // 5) / 10 = 1, while 4 / 10 becomes 9 / 10 = 0.
  return (num + den / 2) / den;
}

struct UsdaFood {
  std::string description;
  std::vector<std::pair<std::string, int64_t>> measures;  // name, micrograms of food
  std::array<int64_t, 14> micro{};                        // nutrients 1..14 per 100 g, in millionths
};

// Keys are the text of the first column, so leading zeros matter. The transparent comparator
// std::less<> lets BuildRow look up a string_view without building a string.
std::map<std::string, UsdaFood, std::less<>> ReadUsda(std::istream &in) {
  std::map<std::string, UsdaFood, std::less<>> foods;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    auto f = Split(line, '\t');
    // With at least 19 fields present, the fixed indices below and those in kUsdaColumn, up to 17,
    // are in range.
    if (f.size() < 19) throw Error("USDA table: short row");
    UsdaFood food;
    food.description = std::string(f[2]);
    if (!f[3].empty()) {
      // Measures are separated by the three characters " | ", which Split cannot handle, so the
      // lambda cuts them here. Its views point into line, which stays unchanged until the next
      // getline.
      for (auto m : [&] {
             std::vector<std::string_view> parts;
             std::string_view rest = f[3];
             while (true) {
               size_t pos = rest.find(" | ");
               parts.push_back(rest.substr(0, pos));
               if (pos == std::string_view::npos) break;
               rest.remove_prefix(pos + 3);
             }
             return parts;
           }()) {
        // Searches from the right, so a measure name may itself contain '='; the weight is what
        // follows the last one.
        size_t eq = m.rfind('=');
        if (eq == std::string_view::npos) throw Error("USDA table: bad measure");
        food.measures.emplace_back(std::string(m.substr(0, eq)), ParseMicro(m.substr(eq + 1), "measure"));
      }
    }
    for (int i = 0; i < 14; ++i) food.micro[i] = ParseMicro(f[kUsdaColumn[i]], "nutrient");
    // emplace does not overwrite: if a number occurs twice, the first row is kept.
    foods.emplace(std::string(f[0]), std::move(food));
  }
  return foods;
}

// One output line. words[i] holds nutrient i + 1 per 100 g, multiplied by kScale[i], so words[2]
// is carbohydrate and words[3] is fat. A pyramid entry left at 0 means the selection gave no rule
// for that group.
struct Row {
  int id = 0;
  int group = 0;
  std::string name, unit, source;
  int64_t serving = 0;
  std::array<int64_t, 14> words{};
  std::array<int64_t, 6> pyramid{};
  std::array<int64_t, 3> portion{};
};

// The count must match exactly. An empty piece, as after a trailing comma, is counted and then
// fails in ParseInt.
std::vector<int64_t> ParseList(std::string_view s, size_t count, std::string_view what) {
  auto parts = Split(s, ',');
  if (parts.size() != count)
    throw Error(std::string(what) + ": expected " + std::to_string(count) + " numbers");
  std::vector<int64_t> out;
  for (auto p : parts) out.push_back(ParseInt(Trim(p), what));
  return out;
}

// Tells a plain list of pyramid words from rule tokens, which contain ':' or '='. A space also
// makes it false, so such a list must be written without spaces.
bool IsList(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(c == ',' || (c >= '0' && c <= '9'))) return false;
  return true;
}

// "3", "0.5" or "4/3" as a fraction num/den.
std::pair<int64_t, int64_t> ParseFraction(std::string_view s) {
  // Callers may use just the ratio, as the two forms differ in size: "4/3" gives 4 and 3, "0.5"
  // gives 500000 and 1000000.
  size_t slash = s.find('/');
  if (slash != std::string_view::npos)
    return {ParseInt(s.substr(0, slash), "servings"), ParseInt(s.substr(slash + 1), "servings")};
  return {ParseMicro(s, "servings"), kMicro};
}

// The name must match exactly, including case and spacing. The returned pointer refers into
// food.measures and is valid as long as the USDA map is.
const std::pair<std::string, int64_t> *FindMeasure(const UsdaFood &food, std::string_view name) {
  for (const auto &m : food.measures)
    if (m.first == name) return &m;
  return nullptr;
}

// Serving weight in millionths of a gram from a measure text of the selection.
int64_t MeasureMicro(std::string_view text, const UsdaFood &food) {
  // 28350000 is 28.35 g in millionths. "oz:1.5" gives 1500000 * 28350000 / 1000000 = 42525000, or
  // 42.525 g.
  if (text.starts_with("oz:")) return RoundDiv(ParseMicro(text.substr(3), "ounces") * 28350000, kMicro);
  if (text.starts_with("g:")) return ParseMicro(text.substr(2), "grams");
  int64_t mult = kMicro;
  size_t x = text.find(" x ");
  // Text before " x " is a multiplier if it consists of digits and dots; otherwise " x " belongs
  // to the measure name. "0.5 x cup" with a cup of 240 g gives 120 g.
  if (x != std::string_view::npos && x > 0 &&
      text.substr(0, x).find_first_not_of("0123456789.") == std::string_view::npos) {
    mult = ParseMicro(text.substr(0, x), "multiplier");
    text.remove_prefix(x + 3);
  }
  const auto *m = FindMeasure(food, text);
  if (!m) throw Error("no USDA measure '" + std::string(text) + "' in " + food.description);
  return RoundDiv(m->second * mult, kMicro);
}

// Turns one selection row into output values. The order matters: the serving weight and nutrient
// words come first, because the pyramid rules and default portions are computed from them.
// Generate has already made sure that f has eight fields.
Row BuildRow(const std::vector<std::string_view> &f,
             const std::map<std::string, UsdaFood, std::less<>> &usda) {
  Row row;
  row.id = static_cast<int>(ParseInt(f[0], "id"));
  row.group = static_cast<int>(ParseInt(f[1], "group"));
  row.name = std::string(f[2]);
  row.unit = std::string(f[3]);
  std::string_view source = f[4], measure = f[5], pyramid = f[6], portion = f[7];

  // Per-100 g words 1..14 and the serving weight.
  if (source == "given") {
    // The first number is the serving in grams; the other 14 are stored as they stand, so they
    // must already be in table scale.
    auto w = ParseList(measure, 15, "given words");
    row.serving = w[0];
    for (int i = 0; i < 14; ++i) row.words[i] = w[i + 1];
    row.source = "given";
  } else {
    // One USDA food, or a recipe "NDB:grams+NDB:grams" whose parts are mixed by weight.
    std::vector<std::pair<const UsdaFood *, int64_t>> parts;
    std::string ndbs;
    bool recipe = source.find(':') != std::string_view::npos;
    for (auto part : Split(source, '+')) {
      size_t colon = part.find(':');
      std::string_view ndb = part.substr(0, colon);
      auto it = usda.find(ndb);
      if (it == usda.end()) throw Error("unknown USDA number " + std::string(ndb));
      // A single food gets a weight of 1 g, which cancels out in the mix below, so both cases
      // share one formula.
      int64_t grams = recipe ? ParseMicro(part.substr(colon + 1), "recipe grams") : kMicro;
      // The weights are divided by 1000 below; a remainder would be lost there, and the parts
      // would no longer add up to total_mg.
      if (grams % 1000 != 0) throw Error("recipe grams finer than a milligram");
      parts.emplace_back(&it->second, grams);
      if (!ndbs.empty()) ndbs += '+';
      ndbs += ndb;
    }
    int64_t total = 0;
    for (auto &p : parts) total += p.second;
    // Recipe grams are whole milligrams, so value x milligrams stays far inside 64 bits; every scale divides
    // a million, so the mix is rounded once, straight to the stored word.
    int64_t total_mg = total / 1000;
    if (total_mg <= 0) throw Error("recipe without weight");
    for (int i = 0; i < 14; ++i) {
      int64_t sum = 0;
      for (auto &p : parts) sum += p.first->micro[i] * (p.second / 1000);
      // Dividing by total_mg gives the weighted mean in millionths, and dividing by kMicro /
      // kScale gives the stored unit. For 100 g with 2 g of fat and 300 g with 6 g, the sum is
      // 2000000000000, the divisor 400000 * 10000, and the word 500, or 5.00 g.
      row.words[i] = RoundDiv(sum, total_mg * (kMicro / kScale[i]));
    }
    // A recipe without a measure is served whole. If a measure is given, it is looked up in the
    // first ingredient's list.
    int64_t serving_micro = recipe && measure.empty() ? total : MeasureMicro(measure, *parts.front().first);
    row.serving = RoundDiv(serving_micro, kMicro);
    row.source = ndbs;
  }

  // Pyramid words: grams of the food that make one serving of each group.
  if (IsList(pyramid)) {
    auto w = ParseList(pyramid, 6, "pyramid words");
    for (int g = 0; g < 6; ++g) row.pyramid[g] = w[g];
  } else if (!pyramid.empty() && pyramid != "-") {
    for (auto token : Split(pyramid, ' ')) {
      if (token.empty()) continue;
      size_t op = token.find_first_of(":=");
      if (op == std::string_view::npos) throw Error("bad pyramid token '" + std::string(token) + "'");
      std::string_view group = token.substr(0, op), arg = token.substr(op + 1);
      int g = -1;
      for (int k = 0; k < 6; ++k)
        if (kPyramidNames[k] == group) g = k;
      if (g < 0) throw Error("unknown pyramid group '" + std::string(group) + "'");
      int64_t grams = 0;
      if (token[op] == ':') {  // servings in one unit
        auto [num, den] = ParseFraction(arg);
        if (num <= 0) throw Error("servings must be positive");
        // Grams per serving are the unit weight divided by the servings in it. A 150 g unit with
        // "4/3" servings gives 150 * 3 / 4 = 112.5, stored as 113.
        grams = RoundDiv(row.serving * den, num);
      } else if (arg == "fat") {  // words[3] is fat in hundredths of a gram per 100 g
        if (row.words[3] <= 0) throw Error("fat rule on a food without fat");
        // 5 g of fat divided by the fat content reduces to 50000 / words[3]. With 80 g of fat per
        // 100 g the word is 8000, and 6.25 rounds to 6 grams.
        grams = RoundDiv(kTeaspoonFatMg * 100 / 10, row.words[3]);
      } else if (arg == "sugar") {
        if (row.words[2] <= 0) throw Error("sugar rule on a food without carbohydrate");
        // The same rule for 12.5 g of sugar, with all carbohydrate counted as sugar: 125000 /
        // words[2].
        grams = RoundDiv(kTablespoonSugarMg * 100 / 10, row.words[2]);
      } else if (arg == "auto") {  // a teaspoon of fat and a tablespoon of sugar each count one serving
        // Adds the fat and sugar servings over a common denominator. With 10 g of fat and 50 g of
        // carbohydrate per 100 g there are 2 + 4 = 6 servings, and 625000000 / 37500000 rounds to
        // 17 grams. If both are zero, RoundDiv raises Error.
        int64_t per100 = row.words[3] * kTablespoonSugarMg + row.words[2] * kTeaspoonFatMg;
        grams = RoundDiv(kTeaspoonFatMg * kTablespoonSugarMg * 10, per100);
      } else {
        grams = ParseInt(arg, "pyramid grams");
      }
      // Zero marks a group without a rule, so a computed or given zero must not be stored as a
      // weight.
      if (grams <= 0) throw Error("pyramid word rounds to 0");
      row.pyramid[g] = grams;
    }
  }

  // Portions for the menu levels: the rule is 60 %, 80 % and 100 % of the serving weight.
  if (!portion.empty()) {
    auto w = ParseList(portion, 3, "portion words");
    for (int k = 0; k < 3; ++k) row.portion[k] = w[k];
  } else {
    // A serving of 28 g gives 16.8, 22.4 and 28, stored as 17, 22 and 28.
    row.portion = {RoundDiv(row.serving * 6, 10), RoundDiv(row.serving * 8, 10), row.serving};
  }
  return row;
}

// Checks a finished row before it is written, including values copied straight from the selection.
// The first broken rule raises Error.
void Check(const Row &row, int expected_id) {
  auto fail = [&](const std::string &msg) { throw Error("food " + std::to_string(row.id) + ": " + msg); };
  if (row.id != expected_id) fail("ids must run 0 to 642 in order");
  // An invalid group is replaced by 0 for this lookup, so the array is not read out of bounds
  // before the next test reports it.
  const auto [first, count] = kGroups[row.group < 0 || row.group > 29 ? 0 : row.group];
  if (row.group < 0 || row.group > 29 || row.id < first || row.id >= first + count)
    fail("wrong display group");
  if (row.name.empty() || row.unit.empty()) fail("name and unit are required");
  std::string text = std::to_string(row.id) + ";" + row.name + " [" + row.unit + "]";
  if (text.size() > 93) fail("name text longer than 93 characters");
  // The limits are those of an unsigned 16-bit word.
  auto in_range = [](int64_t v) { return v >= 0 && v <= 65535; };
  if (row.serving <= 0 || !in_range(row.serving)) fail("serving weight out of range");
  for (auto w : row.words)
    if (!in_range(w)) fail("nutrient word out of range");
  for (auto w : row.pyramid)
    if (!in_range(w)) fail("pyramid word out of range");
  // Equal neighbours are allowed, since small servings round to the same gram. With the order
  // checked, the upper limit needs testing on the last portion alone.
  if (!(row.portion[0] > 0 && row.portion[0] <= row.portion[1] && row.portion[1] <= row.portion[2] &&
        in_range(row.portion[2])))
    fail("portion words must be positive and rising");
}

std::string Generate(std::istream &selection, const std::map<std::string, UsdaFood, std::less<>> &usda) {
  std::ostringstream out;
  // The column names must stay in step with the order in which the fields are written below: 5
  // leading columns, 14 nutrients, 6 pyramid words, 3 portions and the source.
  out << "id\tgroup\tname\tunit\tserving_g\tenergy\tprotein\tcarbohydrate\tfat\tvitamin_a\tvitamin_b6\t"
         "vitamin_b12\tvitamin_c\triboflavin\tthiamin\tiron\tmagnesium\tphosphorus\tzinc\tpyr1\tpyr2\tpyr3\t"
         "pyr4\tpyr5\tpyr6\tportion0\tportion1\tportion2\tsource\n";
  std::string line;
  std::getline(selection, line);  // header
  int next = 0;
  while (std::getline(selection, line)) {
    // Blank lines and '#' lines do not advance next, so they can stand between foods without
    // disturbing the id sequence.
    if (line.empty() || line[0] == '#') continue;
    auto f = Split(line, '\t');
    if (f.size() < 8) throw Error("selection: short row '" + line + "'");
    Row row;
    try {
      row = BuildRow(f, usda);
    } catch (const Error &e) {
      // Adds the row's id text to the message. Check stays outside the try block because its
      // messages already name the food.
      throw Error("selection row " + std::string(f[0]) + ": " + e.what());
    }
    Check(row, next++);
    out << row.id << '\t' << row.group << '\t' << row.name << '\t' << row.unit << '\t' << row.serving;
    for (auto w : row.words) out << '\t' << w;
    for (auto w : row.pyramid) out << '\t' << w;
    for (auto w : row.portion) out << '\t' << w;
    out << '\t' << row.source << '\n';
  }
  // Check catches gaps and wrong order, but a selection that stops early shows up here.
  if (next != kFoodCount) throw Error("selection has " + std::to_string(next) + " foods, expected 643");
  return out.str();
}

int Usage() {
  std::cerr << "usage: foodgen --selection FILE --usda FILE [--output FILE | --check FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  std::string selection_path, usda_path, output_path, check_path;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (i + 1 >= argc) return Usage();
    if (a == "--selection")
      selection_path = argv[++i];
    else if (a == "--usda")
      usda_path = argv[++i];
    else if (a == "--output")
      output_path = argv[++i];
    else if (a == "--check")
      check_path = argv[++i];
    else
      return Usage();
  }
  // Both inputs are required, and exactly one of output and check: the comparison is true when
  // both are empty or both are set.
  if (selection_path.empty() || usda_path.empty() || output_path.empty() == check_path.empty())
    return Usage();

  // Opened before the selection, so a missing USDA table gives the skip status even if the
  // selection is unreadable too. Binary mode prevents newline translation.
  std::ifstream usda_in(usda_path, std::ios::binary);
  if (!usda_in) {
    std::cerr << "foodgen: USDA table not found: " << usda_path
              << "\nSkipped. Give its path with cmake -DMEALWRIGHT_USDA_TABLE=/path/to/usda-sr24.tsv;"
                 " tools/foods/README.md says where to get it.\n";
    return kExitSkip;
  }
  std::ifstream selection_in(selection_path, std::ios::binary);
  if (!selection_in) {
    std::cerr << "foodgen: cannot read " << selection_path << "\n";
    return 2;
  }
  std::string table;
  try {
    // The whole table is built in memory first, so bad input ends the run before any output file
    // is touched.
    table = Generate(selection_in, ReadUsda(usda_in));
  } catch (const Error &e) {
    std::cerr << "foodgen: " << e.what() << "\n";
    return 2;
  }
  return mw::tools::WriteOrCheck("foodgen", table, output_path, check_path);
}
