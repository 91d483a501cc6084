#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/analysis_engine.h"
#include "data/diet_document.h"
#include "data/food_database.h"
#include "data/nutrients.h"

namespace mw {

// A food's part of one nutrient over the days of a summary.
struct SummaryFoodShare {
  FoodId id = 0;
  std::int64_t amount = 0;  // in the nutrient's working unit, over every day
  double share = 0;         // of the nutrient's amount over every day, 0 to 1
};

// The days of a summary: each day's totals, the daily average of each nutrient, its lowest and
// highest day, and the foods that gave the most of it. Only days with a record are added; an empty
// day is a day of zeros, a missing one is no day at all.
class CDaySummary {
 public:
  explicit CDaySummary(const CFoodDatabase &foods) : foods_(&foods) {}

  // The label names the day in the exports and the chart: its date or its file.
  void AddDay(std::string label, const CDay &day);

  std::size_t DayCount() const { return totals_.size(); }
  const std::string &Label(std::size_t day) const { return labels_[day]; }
  const CNutrients &Totals(std::size_t day) const { return totals_[day]; }

  // The amount per day, not rounded; 0 without days.
  double Average(int nutrient) const;
  // The averages rounded to whole amounts, as the goal percentages and classes take them.
  CNutrients RoundedAverage() const;
  // The first day of the lowest and of the highest amount; 0 without days.
  std::size_t LowestDay(int nutrient) const;
  std::size_t HighestDay(int nutrient) const;

  // The foods that gave the most of the nutrient, most first (the lower id first among equals),
  // at most count of them, none that gave nothing.
  std::vector<SummaryFoodShare> TopFoods(int nutrient, std::size_t count = 10) const;

  const CFoodDatabase &Foods() const { return *foods_; }

 private:
  using Sums = std::array<std::int64_t, kNutrientCount>;
  const CFoodDatabase *foods_;
  std::vector<std::string> labels_;
  std::vector<CNutrients> totals_;
  Sums sum_{};
  std::unordered_map<FoodId, Sums> byFood_;
};

// The goal percentage and intake class of nutrients 1 to 14 (at [i - 1]) for the amounts.
struct GoalClasses {
  std::array<std::optional<std::int32_t>, kPreferenceCount> goal;
  std::array<IntakeRange, kPreferenceCount> intake{};
};
GoalClasses ClassifyAgainst(const CNutrients &amounts, const CAnalysisReference &reference);

}  // namespace mw
