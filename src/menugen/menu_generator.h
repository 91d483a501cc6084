#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/analysis_engine.h"
#include "data/diet_document.h"
#include "data/food_database.h"
#include "data/nutrients.h"
#include "platform/c_random.h"

namespace mw {

// What the generator fills: the meals of one day, one of them current, with totals that are up to
// date after every food. The view is one; CDocumentMenuTarget serves a bare document.
class CMenuTarget {
 public:
  virtual ~CMenuTarget() = default;

  // The generator is about to fill the day for this calorie option (0 = random).
  virtual void GenerationStarted(int calorieOption) { (void)calorieOption; }
  // The day is filled and a main meal is current.
  virtual void GenerationEnded() {}

  // Empties every meal of the day and marks it modified.
  virtual void ClearAllMeals() = 0;
  // Makes the meal current.
  virtual void SelectMeal(int meal) = 0;
  // Appends the food to the current meal as a person adding it would, totals included.
  virtual void AddFood(FoodId id, std::uint16_t grams) = 0;

  virtual int CurrentMeal() const = 0;
  virtual const CNutrients &DayTotal() const = 0;
  virtual const CNutrients &MealTotal(int meal) const = 0;
  virtual const CDay &Day() const = 0;
};

// A document without a window: the totals are kept as the view keeps them.
class CDocumentMenuTarget : public CMenuTarget {
 public:
  CDocumentMenuTarget(CAthDoc &doc, const CFoodDatabase &foods);

  void ClearAllMeals() override;
  void SelectMeal(int meal) override { current_ = meal; }
  void AddFood(FoodId id, std::uint16_t grams) override;
  int CurrentMeal() const override { return current_; }
  const CNutrients &DayTotal() const override { return analysis_.DayTotal(); }
  const CNutrients &MealTotal(int meal) const override { return analysis_.MealTotal(meal); }
  const CDay &Day() const override { return *doc_; }

 private:
  CAthDoc *doc_;
  const CFoodDatabase *foods_;
  CDayAnalysis analysis_;
  int current_ = 0;
};

// ---------------------------------------------------------------- the fixed data

inline constexpr int kMenuListCount = 127;  // list numbers 0 to 126; unused numbers are empty
inline constexpr int kMenuListsUsed = 91;

// The foods of list k, in order; empty for a number the generator never chooses.
std::span<const FoodId> MenuFoodList(int k);

// Percent of the day's target that meal 0 to 5 is planned to take.
int MealSharePercent(int meal);

// ---------------------------------------------------------------- the rules

// The day's kilocalories for a calorie option: the option when above 0, else 1400 to 1599 (one draw).
std::int32_t MenuTarget(int calorieOption, CRandom &random);
// Portion level 0 to 3 of a target.
int PortionLevel(std::int32_t target);
// Kilocalories planned for the meal.
std::int32_t MealBudget(int meal, std::int32_t target);
// The grams a candidate goes in with when what is left of the day is remaining: a food of more than
// 20 kcal that would pass it is cut to the share that fits, but never to 0 g.
std::uint16_t FittedGrams(std::uint16_t grams, std::int32_t energy, std::int32_t remaining);

// The pyramid group (1 to 6) furthest behind, from the day's servings and total fat in grams.
int NeededGroup(const CServings &day, std::int32_t fatGrams);

// The menu item of the generator command: "&Generate a random menu!", "&Generate a 2000-Calorie menu!".
std::string GenerateMenuItemText(int calorieOption);

// ---------------------------------------------------------------- a generation

// Where a food of a generated day came from.
enum class MenuStep : std::uint8_t { kTemplate, kTopUp };

struct MenuAddition {
  int meal = 0;
  int list = 0;
  FoodId id = 0;
  std::uint16_t grams = 0;
  MenuStep step = MenuStep::kTemplate;
  int neededGroup = 0;  // top-up: the group the food was chosen for
};

struct MenuGeneration {
  std::int32_t target = 0;
  int level = 0;
  int finalMeal = 0;                    // the main meal left current
  std::vector<MenuAddition> additions;  // in the order they went in
};

// Fills a day with meals of about the target's energy from the fixed lists, drawing from random.
class CMenuGenerator {
 public:
  CMenuGenerator(const CFoodDatabase &foods, CRandom &random) : foods_(&foods), random_(&random) {}

  MenuGeneration Generate(CMenuTarget &target, int calorieOption);

 private:
  std::int32_t Remaining() const;
  bool MealBelow(int percent) const;
  int Needed() const;
  bool FruitNotAhead() const;
  CServings DayServings() const;
  int Draw() { return random_->Next(); }
  int Pick(std::initializer_list<int> lists);
  void AddFrom(int list);
  void BuildMeal(int meal);
  void Breakfast();
  void Lunch();
  void Dinner();
  void Snack();
  void TopUp();

  const CFoodDatabase *foods_;
  CRandom *random_;
  CMenuTarget *target_ = nullptr;
  MenuGeneration *run_ = nullptr;
  std::int32_t budget_ = 0;
  MenuStep step_ = MenuStep::kTemplate;
  int stepGroup_ = 0;
  std::uint16_t rotation_[5] = {};  // bread, vegetable, fruit, milk, meat
};

}  // namespace mw
