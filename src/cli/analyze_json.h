#pragma once

#include <nlohmann/json.hpp>

#include "app/day_analysis_report.h"
#include "data/diet_document.h"

namespace mw::cli {

// The day's analysis as one JSON object: the totals of each meal and of the day (fifteen amounts
// each), the goal percentage (null without a reference) and intake class of nutrients 1 to 14, the
// reference in use, the calorie shares and whether the fat warning is reached.
inline nlohmann::json AnalysisJson(const DayAnalysisReport &r) {
  auto amounts = [](const CNutrients &v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < kNutrientCount; ++i) a.push_back(v[i]);
    return a;
  };
  nlohmann::json meals = nlohmann::json::array();
  for (int m = 0; m < kMealCount; ++m)
    meals.push_back(
        {{"name", std::string(MealName(m))}, {"totals", amounts(r.meals[static_cast<std::size_t>(m)])}});
  nlohmann::json goal = nlohmann::json::array();
  nlohmann::json intake = nlohmann::json::array();
  for (std::size_t i = 0; i < r.goal.size(); ++i) {
    goal.push_back(r.goal[i] ? nlohmann::json(*r.goal[i]) : nlohmann::json(nullptr));
    intake.push_back(std::string(IntakeRangeName(r.intake[i])));
  }
  return {
      {"meals", meals},
      {"day", amounts(r.day)},
      {"goal", goal},
      {"class", intake},
      {"reference", r.reference},
      {"calories",
       {{"protein", r.proteinPercent}, {"carbohydrate", r.carbohydratePercent}, {"fat", r.fatPercent}}},
      {"fat_warning", r.fatWarning},
  };
}

}  // namespace mw::cli
