/*
 * Keeps running figures over a series of days, from which averages, extremes and top foods are
 * worked out. Adding a day updates the nutrient sums, the sums per food and the list of day totals
 * together, and the queries only read them. A separate function rates a set of amounts against a
 * reference.
 */
#include "analysis/day_summary.h"

#include <algorithm>
#include <cmath>

namespace mw {

void CDaySummary::AddDay(std::string label, const CDay &day) {
  CNutrients total;
  for (int m = 0; m < kMealCount; ++m)
    for (const CFood &entry : day.Meal(m)) {
      // Counted as the day's analysis counts an entry, so that the summary's day is the panel's.
      const CNutrients values = foods_->FoodEntryValues(entry.id, entry.amount);
      values.AddTo(total);
      // A food met for the first time starts from zeros, since operator[] value-initialises the
      // new array.
      Sums &food = byFood_[entry.id];
      for (int i = 0; i < kNutrientCount; ++i)
        if (values[i] > 0) food[static_cast<std::size_t>(i)] += values[i];
    }
  for (int i = 0; i < kNutrientCount; ++i) sum_[static_cast<std::size_t>(i)] += total[i];
  labels_.push_back(std::move(label));
  totals_.push_back(total);
}

double CDaySummary::Average(int nutrient) const {
  if (totals_.empty()) return 0;
  return static_cast<double>(sum_[static_cast<std::size_t>(nutrient)]) / static_cast<double>(totals_.size());
}

CNutrients CDaySummary::RoundedAverage() const {
  CNutrients r;
  // llround takes halves away from zero: days of 3 and 4 average 3.5 and give 4.
  for (int i = 0; i < kNutrientCount; ++i) r[i] = static_cast<std::int32_t>(std::llround(Average(i)));
  return r;
}

std::size_t CDaySummary::LowestDay(int nutrient) const {
  auto it = std::min_element(
      totals_.begin(), totals_.end(),
      [nutrient](const CNutrients &a, const CNutrients &b) { return a[nutrient] < b[nutrient]; });
  return it == totals_.end() ? 0 : static_cast<std::size_t>(it - totals_.begin());
}

std::size_t CDaySummary::HighestDay(int nutrient) const {
  // max_element gives the first of equals only with a strict comparison the other way round.
  std::size_t best = 0;
  for (std::size_t d = 1; d < totals_.size(); ++d)
    if (totals_[d][nutrient] > totals_[best][nutrient]) best = d;
  return best;
}

std::vector<SummaryFoodShare> CDaySummary::TopFoods(int nutrient, std::size_t count) const {
  const auto n = static_cast<std::size_t>(nutrient);
  std::vector<SummaryFoodShare> all;
  std::int64_t whole = 0;
  // The whole is summed over every food before the list is cut: 60, 30 and 10 with count 2 give
  // shares 0.6 and 0.3.
  for (const auto &[id, sums] : byFood_) {
    whole += sums[n];
    if (sums[n] > 0) all.push_back({id, sums[n], 0});
  }
  std::sort(all.begin(), all.end(), [](const SummaryFoodShare &a, const SummaryFoodShare &b) {
    // The map has no fixed order, so the id keeps ties repeatable.
    return a.amount != b.amount ? a.amount > b.amount : a.id < b.id;
  });
  if (all.size() > count) all.resize(count);
  // Only positive amounts enter the sums, so a listed food guarantees a divisor above zero.
  for (auto &f : all) f.share = static_cast<double>(f.amount) / static_cast<double>(whole);
  return all;
}

GoalClasses ClassifyAgainst(const CNutrients &amounts, const CAnalysisReference &reference) {
  GoalClasses c;
  for (int i = 1; i <= kPreferenceCount; ++i) {
    // Nutrient 0 is skipped; nutrient 1 lands in slot 0.
    c.goal[static_cast<std::size_t>(i - 1)] = reference.GoalPercent(amounts, i);
    c.intake[static_cast<std::size_t>(i - 1)] = reference.IntakeClass(amounts, i);
  }
  return c;
}

}  // namespace mw
