#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "data/diet_document.h"
#include "data/food_database.h"
#include "data/nutrients.h"
#include "platform/geometry.h"

namespace mw {

class CSettingsStore;

// ---------------------------------------------------------------- calorie shares of one vector

// Percent of the energy that comes from fat, protein and carbohydrate. The three add up to 100
// whenever the vector holds any of them.
std::int16_t FatCaloriePercent(const CNutrients &v);
std::int16_t ProteinCaloriePercent(const CNutrients &v);
std::int16_t CarbohydrateCaloriePercent(const CNutrients &v);

// Kilocalories from each source: fat at 9.3 and protein and carbohydrate at 4.1 per gram.
std::int16_t FatCalories(const CNutrients &v);
std::int16_t ProteinCalories(const CNutrients &v);
std::int16_t CarbohydrateCalories(const CNutrients &v);

// The screen warns from the level on; the printed report stars only above it.
bool FatWarningOnScreen(const CNutrients &v, int level);
bool FatWarningInPrint(const CNutrients &v, int level);

// ---------------------------------------------------------------- intake against the preference

enum class IntakeRange { kBelow, kWithin, kAbove, kFarAbove };

// Where amount d falls against the preferred range [f, t): above runs to half the range's width past t.
IntakeRange ClassifyIntake(std::int32_t d, std::int32_t f, std::int32_t t);
// Yellow, green, magenta, red.
Color IntakeClassColor(IntakeRange range);
// "below", "within", "above", "far above": the machine-readable name of a class.
std::string_view IntakeRangeName(IntakeRange range);

// d × 100 / reference, or nothing when the reference is 0.
std::optional<std::int32_t> GoalPercentOf(std::int32_t d, std::int32_t reference);

// ---------------------------------------------------------------- program-wide reference state

inline constexpr int kPreferenceCount = 14;  // nutrients 1 to 14 have a preferred range
inline constexpr std::int32_t kDefaultLowerBound = 1;
inline constexpr std::int32_t kDefaultUpperBound = 9999;

enum class GoalReference { kAllowance = 0, kPersonal = 1 };

// What every day is measured against: the recommended allowances of the user's profile, the preferred
// range of each nutrient, and which of the two the goal percentages use. One instance serves all views.
class CAnalysisReference {
 public:
  using AllowanceProvider = std::function<CNutrients()>;

  CAnalysisReference();

  // Where the allowances come from; the application gives the profile's recommended allowances.
  void SetAllowanceProvider(AllowanceProvider provider) { provider_ = std::move(provider); }
  const AllowanceProvider &Provider() const { return provider_; }

  // Asks the provider again and clears the references-changed flag. Without a provider the
  // allowances stay as they are.
  void FetchAllowances();
  // Before the goal column is drawn: fetches only when the profile or preference changed.
  void FetchAllowancesIfChanged();
  const CNutrients &Allowances() const { return allowances_; }
  void SetAllowances(const CNutrients &allowances) { allowances_ = allowances; }

  bool ReferencesChanged() const { return referencesChanged_; }
  void SetReferencesChanged(bool changed = true) { referencesChanged_ = changed; }

  // Preferred range of nutrient i, 1 to 14; any other index reads 0.
  std::int32_t LowerBound(int i) const;
  std::int32_t UpperBound(int i) const;
  void SetBounds(int i, std::int32_t lower, std::int32_t upper);
  // F1..F14 and T1..T14 of the "NIP" section, 1 and 9999 where a key is missing.
  void LoadBounds(const CSettingsStore &store);

  GoalReference Goal() const { return goal_; }
  bool UsesPersonalPreference() const { return goal_ == GoalReference::kPersonal; }
  void SetGoal(GoalReference goal) { goal_ = goal; }
  // "Use PDA" of "Options": any value but 1 is the allowance.
  void LoadGoal(const CSettingsStore &store);
  // Flips the goal and stores it as 0 or 1.
  void ToggleGoal(CSettingsStore &store);
  // "RDA" or "Personal", for the weight row of the goal column.
  std::string_view ReferenceText() const;

  // The goal's amount for nutrient i: the upper bound in personal mode, else the allowance.
  std::int32_t GoalReferenceAmount(int i) const;
  // Percent of the goal that day total d reaches for nutrient i (1 to 14); none for weight, for an
  // index out of range, or when the goal's amount is 0.
  std::optional<std::int32_t> GoalPercent(const CNutrients &d, int i) const;
  // Always against the preferred range, whichever goal is in use.
  IntakeRange IntakeClass(const CNutrients &d, int i) const;

 private:
  AllowanceProvider provider_;
  CNutrients allowances_;
  std::array<std::int32_t, kNutrientCount> lower_{};
  std::array<std::int32_t, kNutrientCount> upper_{};
  bool referencesChanged_ = false;
  GoalReference goal_ = GoalReference::kAllowance;
};

// The leading signed decimal number of a stored text, after blanks; 0 when there is none, and held
// to the 32-bit range.
std::int32_t ParseStoredNumber(std::string_view text);

// ---------------------------------------------------------------- the open day's totals

// The analysis state of one view: the entry it shows, the six meal totals and the day total. Each
// method is one change the view makes to its day, applied to the totals in the same way; the caller
// changes the meals themselves.
class CDayAnalysis {
 public:
  explicit CDayAnalysis(const CFoodDatabase &foods) : foods_(&foods) {}

  const CNutrients &CurrentEntry() const { return current_; }
  const CNutrients &MealTotal(int meal) const { return meals_.at(static_cast<std::size_t>(meal)); }
  const CNutrients &DayTotal() const { return day_; }
  const CFoodDatabase &Foods() const { return *foods_; }

  // The entry's values, as every total counts them.
  CNutrients EntryValues(const CFood &entry) const;

  // The view was just made for the day: every entry counted into its meal and the day, from zero.
  void OnFirstShown(const CDay &day);
  // An entry was appended to the meal: it becomes the current entry and is counted.
  void EntryAdded(int meal, const CFood &entry);
  // An entry of the meal's list was selected: it becomes the current entry.
  void EntrySelected(const CFood &entry);
  // The selected entry's grams changed (entry holds the new grams): the current entry's old values
  // leave the totals and the new ones come in.
  void AmountChanged(int meal, const CFood &entry);
  // The entry was removed from the meal.
  void EntryDeleted(int meal, const CFood &entry);
  // Every entry of the meal was removed.
  void MealCleared(int meal);
  // The entries were put into the meal.
  void MealPasted(int meal, const CMeal &pasted);
  // Every meal was emptied.
  void AllMealsCleared();
  // No entry is shown any more.
  void ClearCurrentEntry() { current_.Clear(); }

 private:
  CNutrients &Meal(int meal) { return meals_.at(static_cast<std::size_t>(meal)); }

  const CFoodDatabase *foods_;
  CNutrients current_;
  std::array<CNutrients, kMealCount> meals_;
  CNutrients day_;
};

}  // namespace mw
