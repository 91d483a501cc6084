#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/nutrients.h"

namespace mw {

// The USDA food library: the 7,906 foods of the USDA National Nutrient Database for Standard
// Reference, release 24 (public domain), compiled into the program as resources/usda/sr24.tsv and read
// the first time it is asked for. Values are per 100 g in the program's working units, kept in
// thousandths so that scaling and rounding are exact.

// The bytes of the compiled-in library.
std::string_view UsdaTableResource();

inline constexpr int kUsdaGroupCount = 25;

struct UsdaGroup {
  int code;  // the SR food group code, 1 to 36
  std::string_view name;
};
// The SR food groups in code order, as SR24 names them.
const std::array<UsdaGroup, kUsdaGroupCount> &UsdaGroups();
// The name of an SR group code, empty for none.
std::string_view UsdaGroupName(int code);

struct UsdaMeasure {
  std::string name;             // "1 cup"
  std::int64_t milligrams = 0;  // weight of one such measure, above 0
};

struct UsdaFood {
  static constexpr std::int64_t kUnknown = -1;

  std::string ndb;  // five digits, leading zeros kept
  int group = 0;
  std::string description;
  std::vector<UsdaMeasure> measures;  // the household measures, without the 100 g every food has
  // Nutrients 1 (energy) to 14 (zinc) per 100 g in thousandths of their working units; kUnknown where
  // the table has no value. Index 0 (weight) is always 100 g.
  std::array<std::int64_t, kNutrientCount> per100g{};

  bool Known(int nutrient) const { return per100g[static_cast<std::size_t>(nutrient)] != kUnknown; }
  int UnknownCount() const;
  // The food's serving: its first household measure, else 100 g.
  std::int64_t ServingMilligrams() const;
};

// The fifteen values of an amount of a food, rounded to the nearest whole working unit (halves up):
// the weight in grams, then energy to zinc; nullopt where the table has no value.
using UsdaAmountValues = std::array<std::optional<std::int64_t>, kNutrientCount>;
UsdaAmountValues ValuesForAmount(const UsdaFood &food, std::int64_t milligrams);

// A nutrient value in thousandths as the shortest decimal text: 3150 → "3.15".
std::string MilliText(std::int64_t milli);

// How the results are ordered.
inline constexpr int kUsdaSortBestMatch = 0;  // 1 to 14: that nutrient, highest first
inline constexpr int kUsdaSortName = -1;
enum class UsdaSortBasis { kPer100g, kPerServing };

struct UsdaQuery {
  std::string words;  // every word must begin a word of the description, in any order, any case
  int group = 0;      // an SR group code, 0 for all
  int sort = kUsdaSortBestMatch;
  UsdaSortBasis basis = UsdaSortBasis::kPer100g;
};

// The key of nutrient 1 to 14 on the command line and in JSON: "energy", …, "vitamin_a", …, "zinc".
std::string_view UsdaNutrientKey(int nutrient);
// The nutrient of a key, or 0 for none.
int UsdaNutrientFromKey(std::string_view key);

// The words of a search, lower-cased: runs of letters and digits.
std::vector<std::string> SearchWords(std::string_view text);

class CUsdaTable {
 public:
  // Reads the library's rows (comment lines start with '#'); a malformed row is left out and counted.
  static CUsdaTable Parse(std::string_view text);
  // The compiled-in library, parsed on the first call.
  static const CUsdaTable &Library();

  const std::vector<UsdaFood> &Foods() const { return foods_; }
  std::size_t RejectedRows() const { return rejected_; }

  // The indices of the matching foods in the order of the query. Best match puts the plain food
  // first: a description that starts with the words ("Milk, whole, ...") before one that only holds
  // them ("Cheese, mozzarella, whole milk"), a raw or whole food before its preparations, whole words
  // before prefixes, fewer words that say something else, then the shorter description. A nutrient sort puts
  // unknown values last and keeps the best-match order among equal values. Without words, best match is the
  // order by name.
  std::vector<std::uint32_t> Find(const UsdaQuery &query) const;

 private:
  struct Word {
    std::uint16_t offset, length;  // in lower
    bool plain;                    // raw, whole, plain or fresh: words that say the food is as it grows
  };
  struct Index {
    std::string lower;  // the description in lower case
    std::vector<Word> words;
    std::uint16_t headWords = 0;  // words before the first comma
    bool plain = false;           // the word after the head is plain
  };

  std::vector<UsdaFood> foods_;
  std::vector<Index> index_;
  std::size_t rejected_ = 0;
};

// Thousandths of an amount typed by the user: "1", "0.5", "1/2", "1 1/2"; nullopt unless it is above
// 0 and at most 1000.
std::optional<std::int64_t> ParseUsdaAmount(std::string_view text);

// A text fitted to a personal food line's name or unit field: the characters the line cannot hold
// replaced (a double quote by two apostrophes, square brackets by round ones, control characters by
// blanks), blanks run together, and a text longer than maxChars cut at its last ", " or blank that
// fits.
std::string FitPersonalFoodText(std::string_view text, std::size_t maxChars);

// The unit text of amount thousandths of a measure: "1 cup", "2 x 1 cup", "250 g" for the 100 g
// measure (measure null).
std::string UsdaUnitText(const UsdaMeasure *measure, std::int64_t amountMilli);

// The pyramid code (0 to 6) a food of the library is pre-filled with, from its SR group: dairy is milk
// except butter and cream (sweets); eggs, meat, poultry, fish, legumes and nuts are meat; vegetables;
// fruits; cereals, grains and baked goods are bread; fats, oils and sweets are sweets; the rest 0.
int UsdaPyramidCode(const UsdaFood &food);

}  // namespace mw
