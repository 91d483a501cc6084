#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mw {

// Nutrient index 0 to 14, in the order every vector of the program uses.
enum Nutrient : int {
  kWeight,
  kEnergy,
  kProtein,
  kCarbohydrate,
  kTotalFat,
  kVitaminA,
  kVitaminB6,
  kVitaminB12,
  kVitaminC,
  kRiboflavin,
  kThiamin,
  kIron,
  kMagnesium,
  kPhosphorus,
  kZinc,
};
inline constexpr int kNutrientCount = 15;

// Fifteen whole amounts in the nutrients' working units (grams, kcal, mcg RE, mcg, mg).
class CNutrients {
 public:
  CNutrients() { values_.fill(0); }

  std::int32_t &operator[](int i) { return values_[static_cast<std::size_t>(i)]; }
  std::int32_t operator[](int i) const { return values_[static_cast<std::size_t>(i)]; }
  bool operator==(const CNutrients &) const = default;

  void Clear() { values_.fill(0); }
  void Fill(std::int32_t v) { values_.fill(v); }
  // Only positive components count: a negative amount neither adds nor subtracts.
  // A sum past the 32-bit range wraps round as the system's long arithmetic did, so that taking an
  // amount away again always gives back the total it was added to.
  void AddTo(CNutrients &target) const {
    for (int i = 0; i < kNutrientCount; ++i)
      if ((*this)[i] > 0) target[i] = Wrap(static_cast<std::uint32_t>(target[i]) + Bits((*this)[i]));
  }
  void SubtractFrom(CNutrients &target) const {
    for (int i = 0; i < kNutrientCount; ++i)
      if ((*this)[i] > 0) target[i] = Wrap(static_cast<std::uint32_t>(target[i]) - Bits((*this)[i]));
  }
  // Each amount divided by n (n > 0), truncating toward zero.
  CNutrients DivideBy(std::int32_t n) const {
    CNutrients r;
    for (int i = 0; i < kNutrientCount; ++i) r[i] = (*this)[i] / n;
    return r;
  }
  const std::array<std::int32_t, kNutrientCount> &values() const { return values_; }

 private:
  static std::uint32_t Bits(std::int32_t v) { return static_cast<std::uint32_t>(v); }
  static std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }

  std::array<std::int32_t, kNutrientCount> values_;
};

enum class NutrientText { kFullName, kShortName, kAbbreviation, kUnitWord, kUnitAbbreviation };

// The string-table text of a nutrient in the given style.
std::string_view NutrientName(int index, NutrientText style = NutrientText::kFullName);

// Factor by which the built-in tables store a nutrient's content per 100 g.
std::int32_t NutrientScale(int index);

// Person status of the profile.
enum PersonStatus : std::uint16_t {
  kMale,
  kFemale,
  kPregnant,
  kLactatingFirst6Months,
  kLactatingSecond6Months
};

// Energy per pound of ideal weight for an activity level 1 to 10, rounded to single precision.
float ActivityFactor(std::uint16_t activity);

// Recommended daily amounts for a person in working units; index 0 is always 1.
CNutrients RequirementsFor(std::uint16_t age, std::uint16_t weightPounds, std::uint16_t activity,
                           std::uint16_t status);

// The allowance-table row for an age and status (0 to 12).
int AllowanceRow(std::uint16_t age, std::uint16_t status);

// Pounds to kilograms, as a single-precision value.
float PoundsToKilograms(float pounds);
float InchesToMetres(float inches);

}  // namespace mw
