#include "data/nutrients.h"

#include "platform/string_table.h"

namespace mw {
namespace {

constexpr std::array<std::int32_t, kNutrientCount> kScales = {1,  10, 100, 100,  100, 1,  1,  100,
                                                              10, 1,  1,   1000, 10,  10, 100};

// Vitamin A, B-6, B-12, C, riboflavin, thiamin, iron, magnesium, phosphorus, zinc per person class.
constexpr int kAllowanceRows = 13;
constexpr std::array<std::array<std::int32_t, 10>, kAllowanceRows> kAllowances = {{
    {1000, 1700, 2, 50, 1500, 1300, 12, 270, 1200, 15},  // male, under 15
    {1000, 2000, 2, 60, 1800, 1500, 12, 400, 1200, 15},  // male, 15 to 18
    {1000, 2000, 2, 60, 1700, 1500, 10, 350, 1200, 15},  // male, 19 to 24
    {1000, 2000, 2, 60, 1700, 1500, 10, 350, 800, 15},   // male, 25 to 50
    {1000, 2000, 2, 60, 1400, 1200, 10, 350, 800, 15},   // male, 51 and over
    {800, 1400, 2, 50, 1300, 1100, 15, 280, 1200, 12},   // female, under 15
    {800, 1500, 2, 60, 1300, 1100, 15, 300, 1200, 12},   // female, 15 to 18
    {800, 1600, 2, 60, 1300, 1100, 15, 280, 1200, 12},   // female, 19 to 24
    {800, 1600, 2, 60, 1300, 1100, 15, 280, 800, 12},    // female, 25 to 50
    {800, 1600, 2, 60, 1200, 1000, 10, 280, 800, 12},    // female, 51 and over
    {800, 2200, 2, 70, 1600, 1500, 30, 300, 1200, 15},   // pregnant
    {1300, 2100, 3, 95, 1800, 1600, 15, 355, 1200, 19},  // lactating, first 6 months
    {1200, 2100, 3, 90, 1700, 1600, 15, 340, 1200, 16},  // lactating, second 6 months
}};

int AgeGroup(std::uint16_t age) {
  if (age < 15) return 0;
  if (age <= 18) return 1;
  if (age <= 24) return 2;
  if (age <= 50) return 3;
  return 4;
}

}  // namespace

std::string_view NutrientName(int index, NutrientText style) {
  if (index < 0 || index >= kNutrientCount) return {};
  const unsigned base = 1000u + 100u * static_cast<unsigned>(style);
  return LoadString(base + static_cast<unsigned>(index));
}

std::int32_t NutrientScale(int index) {
  if (index < 0 || index >= kNutrientCount) return 1;
  return kScales[static_cast<std::size_t>(index)];
}

int AllowanceRow(std::uint16_t age, std::uint16_t status) {
  switch (status) {
    case kMale:
      return AgeGroup(age);
    case kFemale:
      return AgeGroup(age) + 5;
    case kPregnant:
      return 10;
    case kLactatingFirst6Months:
      return 11;
    case kLactatingSecond6Months:
      return 12;
    default:
      return 0;
  }
}

float PoundsToKilograms(float pounds) {
  return static_cast<float>(static_cast<double>(pounds) * 453.592 / 1000.0);
}

float InchesToMetres(float inches) {
  return static_cast<float>(static_cast<double>(inches) * 2.54 / 100.0);
}

float ActivityFactor(std::uint16_t activity) {
  return static_cast<float>(12.0 + (static_cast<int>(activity) - 1) * 8.0 / 9.0);
}

CNutrients RequirementsFor(std::uint16_t age, std::uint16_t weightPounds, std::uint16_t activity,
                           std::uint16_t status) {
  // The factor is rounded to single precision before use; that rounding shows in the energy.
  const float factor = ActivityFactor(activity);
  const double energy =
      static_cast<double>(weightPounds) * static_cast<double>(factor) - 10.0 * (static_cast<int>(age) - 25);
  // Within the 16-bit inputs the value stays far inside the 32-bit range, so the conversion is defined.
  auto kcal = static_cast<std::uint16_t>(static_cast<std::int32_t>(energy));
  if (status == kPregnant) kcal = static_cast<std::uint16_t>(kcal + 300);

  std::int32_t protein;
  switch (status) {
    case kPregnant:
      protein = 60;
      break;
    case kLactatingFirst6Months:
      protein = 65;
      break;
    case kLactatingSecond6Months:
      protein = 62;
      break;
    default:
      protein = static_cast<std::int32_t>(static_cast<double>(PoundsToKilograms(weightPounds)) * 0.8);
      break;
  }

  CNutrients r;
  r[kWeight] = 1;
  r[kEnergy] = kcal;
  r[kProtein] = protein;
  r[kCarbohydrate] = kcal / 8;
  r[kTotalFat] = kcal / 30;
  const auto &row = kAllowances[static_cast<std::size_t>(AllowanceRow(age, status))];
  for (int i = 0; i < 10; ++i) r[kVitaminA + i] = row[static_cast<std::size_t>(i)];
  return r;
}

}  // namespace mw
