/*
 * Turns a tab-separated table of foods into searchable records and works out what an amount of one
 * contains. Parse checks each row, keeping good ones in foods_ and a lower-case word index of
 * their descriptions at the same position in index_. Find matches search words against that index
 * and returns positions in foods_, in the order asked for. Quantities stay integers throughout, as
 * thousandths of a unit, and become whole units only in ValuesForAmount. The remaining functions
 * read typed amounts, and produce the name, unit and pyramid code for a chosen food.
 */
#include "data/usda_foods.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <tuple>

#include "platform/control.h"

namespace mw {
namespace {

// The codes have gaps (22, 25, 35), so a code is not a position here and must be looked up with
// UsdaGroupName. A row whose code is absent is refused, so a new group in the table needs an entry
// here first.
constexpr std::array<UsdaGroup, kUsdaGroupCount> kGroups{{
    {1, "Dairy and Egg Products"},
    {2, "Spices and Herbs"},
    {3, "Baby Foods"},
    {4, "Fats and Oils"},
    {5, "Poultry Products"},
    {6, "Soups, Sauces, and Gravies"},
    {7, "Sausages and Luncheon Meats"},
    {8, "Breakfast Cereals"},
    {9, "Fruits and Fruit Juices"},
    {10, "Pork Products"},
    {11, "Vegetables and Vegetable Products"},
    {12, "Nut and Seed Products"},
    {13, "Beef Products"},
    {14, "Beverages"},
    {15, "Finfish and Shellfish Products"},
    {16, "Legumes and Legume Products"},
    {17, "Lamb, Veal, and Game Products"},
    {18, "Baked Products"},
    {19, "Sweets"},
    {20, "Cereal Grains and Pasta"},
    {21, "Fast Foods"},
    {22, "Meals, Entrees, and Sidedishes"},
    {25, "Snacks"},
    {35, "Ethnic Foods"},
    {36, "Restaurant Foods"},
}};

constexpr std::size_t kColumns = 18;                  // ndb, group, description, measures, fourteen values
constexpr std::int64_t kMaxMilligrams = 100'000'000;  // 100 kg: beyond any amount a person eats

// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// can hold. The index and SearchWords share this test, so both split text at the same places.
bool IsWordChar(unsigned char c) {
  return std::isalnum(c) != 0;
}

// Works byte by byte, so the result has the same length as the input.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "3.15" → 3150; nullopt for anything but digits with at most three decimals.
std::optional<std::int64_t> ParseMilli(std::string_view s) {
  std::size_t dot = s.find('.');
  std::string_view whole = s.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
  // Nine digits keep the result below 10^12, far inside 64 bits. A digit is required before the
  // point, so ".5" is refused, while "3." passes as 3000.
  if (whole.empty() || whole.size() > 9 || frac.size() > 3) return std::nullopt;
  std::int64_t v = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  std::int64_t f = 0;
  // Decimals that are absent count as zeros: "3.5" reads 5, 0, 0 and gives 500, not 5.
  for (std::size_t i = 0; i < 3; ++i) {
    char c = i < frac.size() ? frac[i] : '0';
    if (c < '0' || c > '9') return std::nullopt;
    f = f * 10 + (c - '0');
  }
  return v * 1000 + f;
}

// Keeps empty pieces, so n separators give n + 1 pieces. ParseRow depends on this: two tabs in a
// row are an empty cell, and the column count still comes out right.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  while (true) {
    std::size_t pos = s.find(sep);
    out.push_back(s.substr(0, pos));
    if (pos == std::string_view::npos) break;
    s.remove_prefix(pos + 1);
  }
  return out;
}

// All or nothing: one malformed cell refuses the whole row, so a food in the table never carries
// half-read data.
std::optional<UsdaFood> ParseRow(std::string_view line) {
  auto cells = Split(line, '\t');
  if (cells.size() != kColumns || cells[0].size() != 5 || cells[2].empty()) return std::nullopt;
  UsdaFood food;
  food.ndb = std::string(cells[0]);
  auto group = ParseMilli(cells[1]);
  // ParseMilli gives thousandths, so "11" arrives as 11000 and is divided back to 11. An empty
  // group name means the code is unknown.
  if (!group || UsdaGroupName(static_cast<int>(*group / 1000)).empty()) return std::nullopt;
  food.group = static_cast<int>(*group / 1000);
  food.description = std::string(cells[2]);
  if (!cells[3].empty()) {
    for (auto m : Split(cells[3], '|')) {
      // The last '=' separates name from grams, so a name may itself contain one. "1 cup=244"
      // gives the name "1 cup" and 244000 mg; an empty name or a weight of zero refuses the row.
      std::size_t eq = m.rfind('=');
      if (eq == std::string_view::npos || eq == 0) return std::nullopt;
      auto grams = ParseMilli(m.substr(eq + 1));
      if (!grams || *grams <= 0) return std::nullopt;
      food.measures.push_back({std::string(m.substr(0, eq)), *grams});
    }
  }
  // The weight has no column: it is 100 g by definition, written in thousandths like the others.
  food.per100g[kWeight] = 100'000;
  for (int n = 1; n < kNutrientCount; ++n) {
    // Energy (n = 1) is in cell 4 and zinc (n = 14) in cell 17, the last one, so the columns must
    // follow the Nutrient order.
    std::string_view cell = cells[static_cast<std::size_t>(3 + n)];
    if (cell.empty()) {
      // An empty cell means no figure is given. It is kept apart from a real 0, so that sorting
      // and scaling can leave it out.
      food.per100g[static_cast<std::size_t>(n)] = UsdaFood::kUnknown;
      continue;
    }
    auto v = ParseMilli(cell);
    if (!v) return std::nullopt;
    food.per100g[static_cast<std::size_t>(n)] = *v;
  }
  return food;
}

// Nutrient thousandths per 100 g → whole units of an amount, rounded halves up.
std::int64_t Scale(std::int64_t milliPer100g, std::int64_t milligrams) {
  // The divisor is 1000 thousandths times 100000 mg, and half of it is added first. 3150 per 100 g
  // in 244000 mg is 768600000, plus 50000000, which divides to 8 (7.686 rounded). This rounding
  // holds for amounts that are not negative.
  return (milliPer100g * milligrams + 50'000'000) / 100'000'000;
}

bool Contains(const std::vector<std::string_view> &words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

}  // namespace

// Indexed by Nutrient, so the order must match that enum. The weight has no key and leaves slot 0
// empty.
constexpr std::array<std::string_view, kNutrientCount> kNutrientKeys{
    "",          "energy",     "protein",     "carbohydrate", "fat",
    "vitamin_a", "vitamin_b6", "vitamin_b12", "vitamin_c",    "riboflavin",
    "thiamin",   "iron",       "magnesium",   "phosphorus",   "zinc"};

std::string_view UsdaNutrientKey(int nutrient) {
  return nutrient >= 1 && nutrient < kNutrientCount ? kNutrientKeys[static_cast<std::size_t>(nutrient)]
                                                    : std::string_view{};
}

// The search starts at 1, so 0 can only mean that the key was not found.
int UsdaNutrientFromKey(std::string_view key) {
  for (int n = 1; n < kNutrientCount; ++n)
    if (kNutrientKeys[static_cast<std::size_t>(n)] == key) return n;
  return 0;
}

const std::array<UsdaGroup, kUsdaGroupCount> &UsdaGroups() {
  return kGroups;
}

std::string_view UsdaGroupName(int code) {
  for (const auto &g : kGroups)
    if (g.code == code) return g.name;
  return {};
}

// Leaves out the weight, which ParseRow sets for every food.
int UsdaFood::UnknownCount() const {
  int n = 0;
  for (int i = 1; i < kNutrientCount; ++i) n += Known(i) ? 0 : 1;
  return n;
}

// The first measure in the row is the serving, so the order of measures in the table matters. A
// food without measures counts as 100 g.
std::int64_t UsdaFood::ServingMilligrams() const {
  return measures.empty() ? 100'000 : measures.front().milligrams;
}

// The amount is first brought into 0 to kMaxMilligrams. A nutrient that is not known is skipped,
// so its entry stays as a new UsdaAmountValues has it.
UsdaAmountValues ValuesForAmount(const UsdaFood &food, std::int64_t milligrams) {
  milligrams = std::clamp<std::int64_t>(milligrams, 0, kMaxMilligrams);
  UsdaAmountValues out;
  out[kWeight] = (milligrams + 500) / 1000;
  for (int n = 1; n < kNutrientCount; ++n)
    if (food.Known(n))
      out[static_cast<std::size_t>(n)] = Scale(food.per100g[static_cast<std::size_t>(n)], milligrams);
  return out;
}

std::string MilliText(std::int64_t milli) {
  std::string text = std::to_string(milli / 1000);
  std::int64_t frac = milli % 1000;
  if (frac != 0) {
    // Adding 1000 keeps the leading zeros: for 2050 the fraction 50 becomes "1050", then "050",
    // then "05", giving "2.05". The trimming loop stops in time because the fraction is not 0.
    std::string digits = std::to_string(1000 + frac).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::vector<std::string> SearchWords(std::string_view text) {
  std::vector<std::string> words;
  std::string current;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsWordChar(c)) {
      current += static_cast<char>(std::tolower(c));
    } else if (!current.empty()) {
      words.push_back(std::move(current));
      // A moved-from string has no guaranteed content, so it is emptied before the next word
      // starts.
      current.clear();
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

CUsdaTable CUsdaTable::Parse(std::string_view text) {
  CUsdaTable table;
  static const std::vector<std::string_view> kPlainWords{"raw", "whole", "plain", "fresh"};
  for (auto line : Split(text, '\n')) {
    // Blank lines and '#' lines are not rows and do not add to the rejected count.
    if (line.empty() || line.front() == '#') continue;
    auto food = ParseRow(line);
    if (!food) {
      ++table.rejected_;
      continue;
    }
    Index ix;
    ix.lower = Lower(food->description);
    // The words before the first comma are the head, the food's main name. Without a comma the
    // position is npos, and every word belongs to the head.
    const std::size_t comma = ix.lower.find(',');
    for (std::size_t i = 0; i < ix.lower.size();) {
      if (!IsWordChar(static_cast<unsigned char>(ix.lower[i]))) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < ix.lower.size() && IsWordChar(static_cast<unsigned char>(ix.lower[j]))) ++j;
      if (i < comma) ++ix.headWords;
      const bool plain = Contains(kPlainWords, std::string_view(ix.lower).substr(i, j - i));
      // Stores offsets rather than views: ix is moved into the vector later, and moving a short
      // string can relocate its characters and leave views dangling.
      ix.words.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j - i), plain});
      i = j;
    }
    // Looks only at the word right after the head: "Milk, whole" is plain, "Milk, dry, whole" is
    // not.
    ix.plain = ix.headWords < ix.words.size() && ix.words[ix.headWords].plain;
    // Both vectors grow together, since Find uses one position for the food and its index entry.
    table.foods_.push_back(std::move(*food));
    table.index_.push_back(std::move(ix));
  }
  return table;
}

const CUsdaTable &CUsdaTable::Library() {
  // Parsed once, at the first call; the language makes that initialisation thread-safe, and the
  // reference stays valid until the program ends.
  static const CUsdaTable library = Parse(UsdaTableResource());
  return library;
}

// A food is a hit when every search word begins some word of its description, in any order.
// Without search words, every food of the group is a hit.
std::vector<std::uint32_t> CUsdaTable::Find(const UsdaQuery &query) const {
  const std::vector<std::string> words = SearchWords(query.words);
  // Best-match key: how the description begins, plainness, prefixes only, length; smaller is better.
  using Key = std::tuple<int, int, int, int, std::size_t, std::size_t>;
  struct Hit {
    std::uint32_t food;
    Key key;
  };
  std::vector<Hit> hits;
  hits.reserve(words.empty() ? foods_.size() : 256);
  for (std::uint32_t f = 0; f < foods_.size(); ++f) {
    if (query.group != 0 && foods_[f].group != query.group) continue;
    const Index &ix = index_[f];
    std::string_view lower = ix.lower;
    bool all = true;
    int prefixOnly = 0;
    std::uint32_t matchedHead = 0;  // bit per head word (the first 32) that some search word begins
    std::uint64_t matched = 0;      // the same for every word (the first 64)
    for (const auto &w : words) {
      bool found = false, whole = false;
      // Does not stop at the first match: later words need their bits set too, and a later one may
      // match whole where an earlier one matched only as a prefix.
      for (std::size_t k = 0; k < ix.words.size(); ++k) {
        std::string_view word = lower.substr(ix.words[k].offset, ix.words[k].length);
        if (!word.starts_with(w)) continue;
        found = true;
        whole = whole || word.size() == w.size();
        if (k < ix.headWords && k < 32) matchedHead |= 1u << k;
        if (k < 64) matched |= std::uint64_t{1} << k;
      }
      if (!found) {
        all = false;
        break;
      }
      if (!whole) ++prefixOnly;
    }
    if (!all) continue;
    int head = 3;
    if (!words.empty()) {
      const std::uint32_t heads = std::min<std::uint32_t>(ix.headWords, 32);
      // Shifting a 32-bit value by 32 is undefined, so a full mask is written out. Two head words
      // give binary 11.
      const std::uint32_t allHeads = heads == 32 ? ~0u : (1u << heads) - 1;
      // With no head words both masks would be 0 and compare equal, hence the first test.
      if (heads > 0 && matchedHead == allHeads)
        head = 0;  // the description begins with the words: "Milk, ..." for milk
      else if (matchedHead & 1u)
        head = 1;  // its first word: "Milk shakes, ..."
      else if (matchedHead != 0)
        head = 2;
    }
    int other = 0;  // words that neither were searched for nor say the food is plain
    for (std::size_t k = 0; k < ix.words.size(); ++k)
      if (!ix.words[k].plain && !(k < 64 && (matched >> k & 1u))) ++other;
    // Compared left to right. For "milk", "Milk, whole" gets 0, 0, 0, 0, 2, 11 and "Milk, dry"
    // gets 0, 1, 0, 1, 2, 9, so the plain one wins at the second place although it is longer.
    hits.push_back({f, Key{head, ix.plain ? 0 : 1, prefixOnly, other, ix.words.size(), lower.size()}});
  }

  auto byName = [this](const Hit &a, const Hit &b) {
    const int c = index_[a.food].lower.compare(index_[b.food].lower);
    // Equal names fall back to table position, which gives a fixed order that std::sort alone
    // would not promise.
    return c != 0 ? c < 0 : a.food < b.food;
  };
  auto bestMatch = [&](const Hit &a, const Hit &b) {
    if (words.empty()) return byName(a, b);
    if (a.key != b.key) return a.key < b.key;
    return byName(a, b);
  };
  if (query.sort >= 1 && query.sort < kNutrientCount) {
    const auto n = static_cast<std::size_t>(query.sort);
    const bool perServing = query.basis == UsdaSortBasis::kPerServing;
    // Compared in thousandths of a unit per 100 g times milligrams, which stays exact.
    auto amount = [&](const Hit &h) {
      const UsdaFood &food = foods_[h.food];
      // The lowest possible value puts unknown foods last in the descending order, after those
      // with a real 0.
      if (!food.Known(query.sort)) return std::numeric_limits<std::int64_t>::min();
      return food.per100g[n] * (perServing ? food.ServingMilligrams() : 100'000);
    };
    std::sort(hits.begin(), hits.end(), [&](const Hit &a, const Hit &b) {
      const std::int64_t va = amount(a), vb = amount(b);
      if (va != vb) return va > vb;
      return bestMatch(a, b);
    });
  } else if (query.sort == kUsdaSortName) {
    std::sort(hits.begin(), hits.end(), byName);
  } else {
    std::sort(hits.begin(), hits.end(), bestMatch);
  }
  std::vector<std::uint32_t> out;
  out.reserve(hits.size());
  for (const auto &h : hits) out.push_back(h.food);
  return out;
}

// Returns thousandths from forms such as "1.5", ".5", "3/4" and "1 1/2", or nullopt for anything
// else.
std::optional<std::int64_t> ParseUsdaAmount(std::string_view text) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  };
  text = trim(text);
  auto decimal = [](std::string_view s) -> std::optional<std::int64_t> {
    if (!s.empty() && s.front() == '.') return ParseMilli("0" + std::string(s));
    return ParseMilli(s);
  };
  std::optional<std::int64_t> value;
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    value = decimal(text);
  } else {
    std::string_view left = trim(text.substr(0, slash));
    std::string_view whole;
    // The last blank before the slash divides whole number from numerator: "1 1/2" gives "1" and
    // "1".
    if (std::size_t blank = left.rfind(' '); blank != std::string_view::npos) {
      whole = trim(left.substr(0, blank));
      left = trim(left.substr(blank + 1));
    }
    auto num = ParseMilli(left), den = ParseMilli(trim(text.substr(slash + 1)));
    auto w = whole.empty() ? std::optional<std::int64_t>(0) : ParseMilli(whole);
    // Only whole numbers may form a fraction, and the denominator is checked before the division.
    // "1 2/3" is 1000 + (2000000 + 1500) / 3000 = 1667.
    if (num && den && w && *den > 0 && *num % 1000 == 0 && *den % 1000 == 0 && *w % 1000 == 0)
      value = *w + (*num * 1000 + *den / 2) / *den;
  }
  // Accepts amounts above 0 and up to 1000. A fraction so small that it rounds to 0 is refused as
  // well.
  if (!value || *value <= 0 || *value > 1'000'000) return std::nullopt;
  return value;
}

// Quotes and square brackets delimit the name and unit in a personal food line, so they are
// replaced by look-alikes here, before BuildPersonalFoodLine would blank them.
std::string FitPersonalFoodText(std::string_view text, std::size_t maxChars) {
  std::string clean;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"')
      clean += "''";
    else if (ch == '[')
      clean += '(';
    else if (ch == ']')
      clean += ')';
    else if (c < 0x20 || c == 0x7f)
      clean += ' ';
    else
      clean += ch;
  }
  std::string out;
  for (char ch : clean) {
    // Drops leading blanks and squeezes runs into one, including those left by control characters.
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (CharCount(out) <= maxChars) return out;

  const std::string_view fits = FirstChars(out, maxChars);
  // The size test comes first, so the character after the cut is read only when there is one.
  const bool cutInWord = out.size() > fits.size() && out[fits.size()] != ' ' && out[fits.size()] != ',';
  std::size_t cut = fits.size();
  // A comma is the preferred place to cut, even if the text happened to end on a whole word:
  // "Cheese, cheddar, s" becomes "Cheese, cheddar". The last blank serves only when there is no
  // such comma and a word was split.
  if (const std::size_t comma = fits.rfind(", "); comma != std::string_view::npos && comma > 0)
    cut = comma;
  else if (const std::size_t blank = fits.rfind(' ');
           cutInWord && blank != std::string_view::npos && blank > 0)
    cut = blank;
  std::string result(fits.substr(0, cut));
  // A bracket the cut left open goes with what it opened: "1 pat (1'' sq" becomes "1 pat".
  if (const std::size_t open = result.rfind('(');
      open != std::string::npos && open > 0 && result.find(')', open) == std::string::npos)
    result.resize(open);
  while (!result.empty() && (result.back() == ' ' || result.back() == ',')) result.pop_back();
  return result;
}

std::string UsdaUnitText(const UsdaMeasure *measure, std::int64_t amountMilli) {
  // Without a measure the amount counts portions of 100 g: 1500 gives "150 g". With one, 1500
  // gives "1.5 x " and its name.
  if (!measure) return MilliText(amountMilli * 100) + " g";
  if (amountMilli == 1000) return measure->name;
  return MilliText(amountMilli) + " x " + measure->name;
}

int UsdaPyramidCode(const UsdaFood &food) {
  // The order fixes the numbers, 0 for none and 1 to 6 for the groups, the range ParsePersonalFood
  // accepts.
  enum { kDontKnow, kSweets, kMilk, kMeat, kVegetable, kFruit, kBread };
  switch (food.group) {
    case 1: {
      // This group mixes eggs, fats and milk foods, so the text before the first comma decides.
      // Eggs are tested first, then fats, and what remains counts as milk.
      const std::string head = Lower(food.description.substr(0, food.description.find(',')));
      if (head.starts_with("egg")) return kMeat;
      for (std::string_view fat : {"butter", "cream", "sour cream", "whipped", "dessert topping"})
        if (head.starts_with(fat)) return kSweets;
      if (head.find("sour cream") != std::string::npos || head.find("whipped topping") != std::string::npos)
        return kSweets;
      return kMilk;
    }
    case 5:   // poultry
    case 7:   // sausages and luncheon meats
    case 10:  // pork
    case 12:  // nuts and seeds
    case 13:  // beef
    case 15:  // fish and shellfish
    case 16:  // legumes
    case 17:  // lamb, veal and game
      return kMeat;
    case 11:
      return kVegetable;
    case 9:
      return kFruit;
    case 8:   // breakfast cereals
    case 18:  // baked products
    case 20:  // cereal grains and pasta
      return kBread;
    case 4:   // fats and oils
    case 19:  // sweets
      return kSweets;
    // Groups that fit no single pyramid group, such as soups, beverages and fast foods, get 0.
    default:
      return kDontKnow;
  }
}

}  // namespace mw
