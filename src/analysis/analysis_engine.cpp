/*
 * Turns nutrient amounts into calorie shares, intake classes and goal percentages, and keeps a
 * day's totals in step with its edits. CDayAnalysis asks the food database for an entry's values
 * and adds them to, or takes them from, one meal total and the day total, without recounting the
 * day. CAnalysisReference holds the bounds, allowances and chosen goal that such totals are
 * measured against, and passes the matching pair to the free functions. The percentages are worked
 * out in 64 bits and clamped when they are narrowed. Allowances are fetched only on request, so a
 * caller refreshes them before asking for goal percentages.
 */
#include "analysis/analysis_engine.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/string_table.h"
#include "settings/settings_store.h"

namespace mw {
namespace {

// Clamps before narrowing: 40000 becomes 32767, where a plain cast would give a negative number.
constexpr std::int16_t ToInt16(long long v) {
  return static_cast<std::int16_t>(std::clamp<long long>(v, std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max()));
}

constexpr std::int32_t ToInt32(long long v) {
  return static_cast<std::int32_t>(std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

// Grams times kilocalories per gram, truncated toward zero. The factor is taken in tenths, so that a
// product such as 100 × 4.1 is exactly 410 and not one below it, as a binary fraction would make it. A
// total far beyond any day's food is held at the 16-bit limit instead of wrapping to a negative count.
std::int16_t CaloriesOf(std::int32_t grams, int tenthsKcalPerGram) {
  // Multiplying before dividing keeps the tenths: 7 g of fat is 7 × 93 = 651, then 65 kcal.
  return ToInt16(static_cast<long long>(grams) * tenthsKcalPerGram / 10);
}

// Guards the bounds arrays and excludes index 0, the weight, which has no preferred range. A
// negative index has to stop here, since the later cast to size_t would make it huge.
bool ValidPreferenceIndex(int i) {
  return i >= 1 && i <= kPreferenceCount;
}

constexpr unsigned kRdaText = 21001;
constexpr unsigned kPersonalText = 21002;

}  // namespace

// ---------------------------------------------------------------- calorie shares

std::int16_t FatCaloriePercent(const CNutrients &v) {
  const long long fat = v[kTotalFat], protein = v[kProtein], carbohydrate = v[kCarbohydrate];
  const long long energy = v[kEnergy];
  // The order of these tests matters. Fat alone is 100 % whatever the energy says; beside protein
  // or carbohydrate it gets at most 99, even with an energy of 0, so the others keep at least one
  // percent.
  if (fat == 0) return 0;
  if (protein == 0 && carbohydrate == 0) return 100;
  if (energy == 0) return 99;
  // 9.3 kcal per gram of fat, as a percentage; products are taken in 64 bits so that no total wraps.
  const long long q = fat * 930 / energy;
  // With 10 g of fat, 250 kcal gives 9300 / 250 = 37. With only 80 kcal stated it would be 116,
  // which is held at 99.
  return q < 100 ? ToInt16(q) : 99;
}

// Splits what fat leaves by grams, which is enough because protein and carbohydrate count the same
// 4.1 kcal per gram. With fat at 37, 20 g of protein and 40 g of carbohydrate, protein gets 20 ×
// 63 / 60 = 21.
std::int16_t ProteinCaloriePercent(const CNutrients &v) {
  const long long protein = v[kProtein], carbohydrate = v[kCarbohydrate];
  if (protein == 0) return 0;
  const long long rest = 100 - FatCaloriePercent(v);
  if (carbohydrate == 0) return ToInt16(rest);
  const long long grams = carbohydrate + protein;
  if (grams == 0) return 0;  // only amounts of opposite sign can cancel out
  return ToInt16(protein * rest / grams);
}

// Takes the remainder, so what the protein division cuts off lands here and the sum stays 100: 100
// - 37 - 21 = 42. The zero test comes first because an empty vector would otherwise read as 100 %
// carbohydrate.
std::int16_t CarbohydrateCaloriePercent(const CNutrients &v) {
  if (v[kCarbohydrate] == 0) return 0;
  return ToInt16(100 - FatCaloriePercent(v) - ProteinCaloriePercent(v));
}

// The factor is in tenths, so 10 g of fat gives 93. None of these three reads the stated energy,
// so their sum can differ from it.
std::int16_t FatCalories(const CNutrients &v) {
  return CaloriesOf(v[kTotalFat], 93);
}
std::int16_t ProteinCalories(const CNutrients &v) {
  return CaloriesOf(v[kProtein], 41);
}
std::int16_t CarbohydrateCalories(const CNutrients &v) {
  return CaloriesOf(v[kCarbohydrate], 41);
}

// The share is already cut to a whole percent: at level 30, 29.9 % counts as 29 and gives no
// warning.
bool FatWarningOnScreen(const CNutrients &v, int level) {
  return FatCaloriePercent(v) >= level;
}
bool FatWarningInPrint(const CNutrients &v, int level) {
  return FatCaloriePercent(v) > level;
}

// ---------------------------------------------------------------- intake classes and goals

IntakeRange ClassifyIntake(std::int32_t d, std::int32_t f, std::int32_t t) {
  // Widened so that the upper limit plus half the width can't overflow. For the range 50 to 100,
  // 49 is below, 50 to 99 within, 100 to 124 above, and 125 far above. When both limits are equal,
  // everything from that limit on is far above.
  const long long amount = d, lower = f, upper = t;
  if (amount < lower) return IntakeRange::kBelow;
  if (amount < upper) return IntakeRange::kWithin;
  if (amount < upper + (upper - lower) / 2) return IntakeRange::kAbove;
  return IntakeRange::kFarAbove;
}

Color IntakeClassColor(IntakeRange range) {
  switch (range) {
    case IntakeRange::kBelow:
      return RGB(255, 255, 0);
    case IntakeRange::kWithin:
      return RGB(0, 255, 0);
    case IntakeRange::kAbove:
      return RGB(255, 0, 255);
    case IntakeRange::kFarAbove:
      break;
  }
  return RGB(255, 0, 0);
}

std::string_view IntakeRangeName(IntakeRange range) {
  switch (range) {
    case IntakeRange::kBelow:
      return "below";
    case IntakeRange::kWithin:
      return "within";
    case IntakeRange::kAbove:
      return "above";
    case IntakeRange::kFarAbove:
      break;
  }
  return "far above";
}

std::optional<std::int32_t> GoalPercentOf(std::int32_t d, std::int32_t reference) {
  if (reference == 0) return std::nullopt;
  // 45 against 60 gives 4500 / 60 = 75. The product is taken in 64 bits and the fraction is
  // dropped.
  return ToInt32(static_cast<long long>(d) * 100 / reference);
}

std::int32_t ParseStoredNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  text.remove_prefix(i);
  // The sign is taken off by hand because from_chars accepts no plus sign, and no minus for an
  // unsigned number.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Digits only: a second sign ends the number before it starts, as in the C library's reading.
  unsigned long long digits = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), digits);
  // Covers empty text, a lone sign and text that starts with something other than a digit.
  // Characters after the digits are ignored: "12g" is 12.
  if (end == text.data()) return 0;
  // A run of digits too long for 64 bits is far outside the 32-bit range as well.
  if (ec == std::errc::result_out_of_range) digits = ~0ull;
  // Capped at 2^31, not one less, so that "-2147483648" is still read exactly; without the minus,
  // ToInt32 brings it down to 2147483647.
  const auto v = static_cast<long long>(std::min(digits, 1ull << 31));
  return ToInt32(negative ? -v : v);
}

// ---------------------------------------------------------------- CAnalysisReference

CAnalysisReference::CAnalysisReference() {
  lower_.fill(kDefaultLowerBound);
  upper_.fill(kDefaultUpperBound);
  lower_[kWeight] = upper_[kWeight] = 0;
}

// The flag is cleared even without a provider; otherwise every drawing of the goal column would
// come back here.
void CAnalysisReference::FetchAllowances() {
  if (provider_) allowances_ = provider_();
  referencesChanged_ = false;
}

void CAnalysisReference::FetchAllowancesIfChanged() {
  if (referencesChanged_) FetchAllowances();
}

std::int32_t CAnalysisReference::LowerBound(int i) const {
  return ValidPreferenceIndex(i) ? lower_[static_cast<std::size_t>(i)] : 0;
}

std::int32_t CAnalysisReference::UpperBound(int i) const {
  return ValidPreferenceIndex(i) ? upper_[static_cast<std::size_t>(i)] : 0;
}

void CAnalysisReference::SetBounds(int i, std::int32_t lower, std::int32_t upper) {
  if (!ValidPreferenceIndex(i)) return;
  lower_[static_cast<std::size_t>(i)] = lower;
  upper_[static_cast<std::size_t>(i)] = upper;
}

// A stored text that holds no number sets the bound to 0, not to the default.
void CAnalysisReference::LoadBounds(const CSettingsStore &store) {
  for (int i = 1; i <= kPreferenceCount; ++i) {
    SetBounds(i, ParseStoredNumber(ReadSettingText(store, settings::kNipLower, i)),
              ParseStoredNumber(ReadSettingText(store, settings::kNipUpper, i)));
  }
}

void CAnalysisReference::LoadGoal(const CSettingsStore &store) {
  goal_ = ReadSetting(store, settings::kUsePda) == 1 ? GoalReference::kPersonal : GoalReference::kAllowance;
}

void CAnalysisReference::ToggleGoal(CSettingsStore &store) {
  goal_ = UsesPersonalPreference() ? GoalReference::kAllowance : GoalReference::kPersonal;
  // Reads the goal after the flip, so the new choice is what gets stored.
  WriteSetting(store, settings::kUsePda, UsesPersonalPreference() ? 1 : 0);
}

std::string_view CAnalysisReference::ReferenceText() const {
  return LoadString(UsesPersonalPreference() ? kPersonalText : kRdaText);
}

// Uses the allowances as last fetched. If the profile may have changed, call
// FetchAllowancesIfChanged first.
std::int32_t CAnalysisReference::GoalReferenceAmount(int i) const {
  if (!ValidPreferenceIndex(i)) return 0;
  return UsesPersonalPreference() ? UpperBound(i) : allowances_[i];
}

std::optional<std::int32_t> CAnalysisReference::GoalPercent(const CNutrients &d, int i) const {
  if (!ValidPreferenceIndex(i)) return std::nullopt;
  return GoalPercentOf(d[i], GoalReferenceAmount(i));
}

IntakeRange CAnalysisReference::IntakeClass(const CNutrients &d, int i) const {
  if (!ValidPreferenceIndex(i)) return IntakeRange::kWithin;
  return ClassifyIntake(d[i], LowerBound(i), UpperBound(i));
}

// ---------------------------------------------------------------- CDayAnalysis

CNutrients CDayAnalysis::EntryValues(const CFood &entry) const {
  return foods_->FoodEntryValues(entry.id, entry.amount);
}

// Clears first, so a second call doesn't count the day twice. current_ serves as the working value
// and ends as the last entry of the last meal that has any, or empty for an empty day.
void CDayAnalysis::OnFirstShown(const CDay &day) {
  current_.Clear();
  AllMealsCleared();
  for (int m = 0; m < kMealCount; ++m) {
    for (const CFood &e : day.Meal(m)) {
      current_ = EntryValues(e);
      current_.AddTo(Meal(m));
      current_.AddTo(day_);
    }
  }
}

void CDayAnalysis::EntryAdded(int meal, const CFood &entry) {
  current_ = EntryValues(entry);
  current_.AddTo(Meal(meal));
  current_.AddTo(day_);
}

void CDayAnalysis::EntrySelected(const CFood &entry) {
  current_ = EntryValues(entry);
}

// Relies on current_ still holding the values the totals were counted with, so the entry must be
// the current one. If it goes from 100 to 150 kcal, a meal total of 500 drops to 400 and then
// rises to 550.
void CDayAnalysis::AmountChanged(int meal, const CFood &entry) {
  CNutrients &total = Meal(meal);
  current_.SubtractFrom(total);
  current_.SubtractFrom(day_);
  current_ = EntryValues(entry);
  current_.AddTo(total);
  current_.AddTo(day_);
}

// Works the values out from the entry, so it need not be the current one, but it must carry the
// amount it was counted with. current_ is left as it was.
void CDayAnalysis::EntryDeleted(int meal, const CFood &entry) {
  const CNutrients values = EntryValues(entry);
  values.SubtractFrom(Meal(meal));
  values.SubtractFrom(day_);
}

void CDayAnalysis::MealCleared(int meal) {
  CNutrients &total = Meal(meal);
  // The meal has to leave the day total before it is cleared, or nothing would be subtracted.
  total.SubtractFrom(day_);
  total.Clear();
}

// Takes only the pasted entries, not the whole meal after the paste; what the meal already held
// would otherwise be counted twice.
void CDayAnalysis::MealPasted(int meal, const CMeal &pasted) {
  const CNutrients added = MealTotals(pasted, *foods_);
  added.AddTo(day_);
  added.AddTo(Meal(meal));
}

// Leaves current_ alone; ClearCurrentEntry is there for that.
void CDayAnalysis::AllMealsCleared() {
  day_.Clear();
  for (auto &total : meals_) total.Clear();
}

}  // namespace mw
