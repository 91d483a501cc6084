#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/food_database.h"

namespace mw {

class CAthView;
struct FoodSearch;

// The food list of a day's view and its commands: what the list holds (a group, a search, the
// personal foods, the hidden foods, a personal food group, a sort by a nutrient), the flags the user
// sets on foods from it, and finding the day's entry lowest or highest in a nutrient. It works the
// view's controls; the view owns it.
class CFoodListController {
 public:
  explicit CFoodListController(CAthView &view) : view_(view) {}
  CFoodListController(const CFoodListController &) = delete;
  CFoodListController &operator=(const CFoodListController &) = delete;

  // Registers the food list commands on the view's table.
  void RegisterCommands();

  // ---- State.
  bool Widened() const { return widened_; }
  int FindDirection() const { return findDirection_; }
  int LastFoundMeal() const { return lastFoundMeal_; }
  // The search field and its buttons stand where the group chooser and the order buttons were.
  bool InSearchMode() const;
  // A new day is shown: the list has its normal width again.
  void Reset() { widened_ = false; }
  // The food list holds a fresh listing: no sort result any more.
  void FoodListRefilled();

  // ---- Commands.
  void EnterSearchMode();
  void GlobalSearch();
  void LocalSearch();
  void ShowFoodGroups();
  void ShowPersonalFoods();
  // Refills the chooser and the food list when the view's chooser is in the other order.
  void SetGroupOrder(bool reverse);
  // The nutrient popup of a sort; its choice sorts the food list by that nutrient.
  void OpenSortPopup(bool ascending);
  void SortFoodList(int nutrient);
  // The nutrient popup of a find; its choice selects the day's entry lowest or highest in it.
  void OpenFindPopup(bool highest);
  void FindFood(int nutrient);
  void HideSelectedFood();
  void UnhideSelectedFood();
  void ShowHiddenFoods();
  void HideMealFoods();
  void HideListFoods();
  // Personal food group 1 to 7.
  void AddFoodToGroup(int group);
  void AddMealFoodsToGroup(int group);
  void ShowGroupFoods(int group);
  void DeleteFoodFromGroup(int group);
  void TogglePersonalPreference();
  void ResizeFoodList();

 private:
  // The food id of the food list's selection; nothing without one.
  std::optional<FoodId> SelectedFood() const;
  // Appends an item to the food list; false, once the message is shown, when the list is full.
  bool AppendFoodItem(std::string item);
  // Appends the personal foods that pass `want` (by id) and, with a search, whose name field matches
  // it, reading the file once; at most `limit` reads. False when the list filled up.
  bool AppendPersonalFoods(std::uint32_t limit, const std::function<bool(FoodId)> &want,
                           const FoodSearch *search);
  // The food list of every food whose attribute word has a bit of mask.
  void ListMarkedFoods(std::uint16_t mask);

  CAthView &view_;
  bool widened_ = false;
  int findDirection_ = 0;
  int lastFoundMeal_ = -1;
};

}  // namespace mw
