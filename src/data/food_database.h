#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/nutrients.h"

namespace mw {

using FoodId = std::uint16_t;

inline constexpr FoodId kBuiltInFoodCount = 643;
inline constexpr FoodId kFirstPersonalFoodId = 643;
inline constexpr FoodId kMissingFoodId = 9999;
inline constexpr int kDisplayGroupCount = 30;
inline constexpr int kPyramidGroupCount = 6;

// Servings of the six food-pyramid groups; element g - 1 is group g.
class CServings {
 public:
  CServings() { values_.fill(0.0f); }
  float &operator[](int i) { return values_[static_cast<std::size_t>(i)]; }
  float operator[](int i) const { return values_[static_cast<std::size_t>(i)]; }
  bool operator==(const CServings &) const = default;
  void Fill(float v) { values_.fill(v); }
  void AddTo(CServings &target) const {
    for (int i = 0; i < kPyramidGroupCount; ++i)
      if ((*this)[i] > 0.0f) target[i] += (*this)[i];
  }

 private:
  std::array<float, kPyramidGroupCount> values_;
};

// One row of the compiled-in food table.
struct BuiltInFood {
  std::string_view nameText;                // "0;Milk [1 cup]"
  std::uint8_t group = 0;                   // display group 0 to 29
  std::array<std::uint16_t, 15> words{};    // serving grams, then contents per 100 g, scaled
  std::array<std::uint16_t, 6> pyramid{};   // grams per serving of pyramid groups 1 to 6; 0 = none
  std::array<std::uint16_t, 3> portions{};  // menu generator portion levels 0 to 2
};

struct DisplayGroup {
  unsigned nameId;  // string-table id of the group's name
  FoodId first;
  FoodId count;
};

// A food table read from its tab-separated text: a header line, then one row per food id with the
// columns id, group, name, unit, serving_g, the fourteen scaled contents, pyr1 to pyr6, portion0 to
// portion2 and source. A row that is missing or malformed leaves its id with the name-missing text and
// zero words; a later row for an id already read is ignored.
struct BuiltInFoodTable {
  std::array<BuiltInFood, kBuiltInFoodCount> rows{};
  std::vector<std::string> names;  // storage behind rows[i].nameText
  int rowsRead = 0;                // well-formed rows taken
};
std::unique_ptr<const BuiltInFoodTable> ParseFoodTable(std::string_view tsv);

// The built-in foods, parsed once from resources/foods.tsv.
const BuiltInFood &BuiltInFoodRow(FoodId id);   // id < 643
const DisplayGroup &DisplayGroupAt(int group);  // 0 to 29

class CPersonalFoodDatabase;
struct PersonalFood;

// The values of a parsed personal food for amount grams (0 for its serving), as FoodEntryValues
// gives them for its id.
CNutrients PersonalFoodValues(const PersonalFood &food, std::uint16_t amount);

// Food lookups over the built-in tables and, where one is open, the personal food file.
class CFoodDatabase {
 public:
  // builtIn replaces the compiled-in table (for tests); null means the compiled-in one.
  explicit CFoodDatabase(const CPersonalFoodDatabase *personal = nullptr,
                         const BuiltInFoodTable *builtIn = nullptr)
      : personal_(personal), builtIn_(builtIn) {}
  void SetPersonal(const CPersonalFoodDatabase *personal) { personal_ = personal; }
  const CPersonalFoodDatabase *Personal() const { return personal_; }

  // Personal foods known: 643 + n is the first deleted id.
  std::uint32_t PersonalFoodCount() const;

  std::string FoodName(FoodId id) const;
  // FoodName of a built-in food (id < 643) without a copy.
  std::string_view BuiltInName(FoodId id) const { return Row(id).nameText; }
  CNutrients FoodEntryValues(FoodId id, std::uint16_t amount) const;
  double ServingCount(FoodId id, std::uint16_t amount) const;
  CServings PyramidServings(FoodId id, std::uint16_t amount) const;
  std::uint16_t PortionWeight(FoodId id, int level) const;

 private:
  const BuiltInFood &Row(FoodId id) const;

  const CPersonalFoodDatabase *personal_;
  const BuiltInFoodTable *builtIn_;
};

// The food id of a list item text: its leading decimal number up to ";" (9999 when there is none).
FoodId FoodIdFromText(std::string_view text);

}  // namespace mw
