// Meal editing: how the user builds the day in the view. Every edit keeps the totals exact, marks the
// document modified and repaints the panel's columns it changed.

#include <cctype>
#include <cstdint>
#include <string>

#include "analysis/analysis_panel.h"
#include "app/command_ids.h"
#include "app/main_view.h"
#include "app/program_state.h"
#include "platform/string_table.h"
#include "string_ids.h"

namespace mw {
namespace {

// The amount field as the C library's atoi reads it: leading white space, a sign, digits up to the
// first other character; nothing readable is 0.
int ReadAmount(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // The comparison reads the character before the increment steps past it, so a "+" is consumed
  // too and leaves the number positive.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int v = 0;
  // No overflow check is made here: the caller passes at most four characters, so v stays at or
  // below 9999.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + (text[i] - '0');
  return negative ? -v : v;
}

}  // namespace

// Row n of the meal list stands for entry n of the current meal, so the food goes into both, and
// its new row becomes the selection.
void CAthView::AddSelectedFood() {
  const int sel = GetSelection(kFoodList);
  if (sel < 0) return;
  const FoodId id = FoodIdFromText(ItemText(kFoodList, sel));
  doc_->SetModifiedFlag();
  CFood entry(id, 0);
  SetSelection(kMealList, AddItem(kMealList, Foods().FoodName(id)));
  // The entry keeps the serving weight it was given.
  entry.amount = static_cast<std::uint16_t>(Foods().FoodEntryValues(id, 0)[kWeight]);
  // The amount has to be filled in by now, because the meal and the totals both take the entry
  // with its grams.
  Meal().Add(entry);
  analysis_.EntryAdded(currentMeal_, entry);

  UpdateFatIndicator();
  SetAmountText(entry.amount);
  PaintFoodColumn();
  foodSize_ = FoodSize::Added();
  PaintFoodSize();

  PaintMealColumn();
  PaintDayColumn();
  SetCurrentEnergy(analysis_.CurrentEntry()[kEnergy]);
  PaintGoalColumn();
}

// Unlike AddSelectedFood, this leaves the Food column and the amount field alone, and it takes
// nonzero grams as given, without the kMaxAmount limit.
void CAthView::AddFood(FoodId id, std::uint16_t grams) {
  doc_->SetModifiedFlag();
  CFood entry(id, grams);
  SetSelection(kMealList, AddItem(kMealList, Foods().FoodName(id)));
  if (grams == 0) entry.amount = static_cast<std::uint16_t>(Foods().FoodEntryValues(id, 0)[kWeight]);
  Meal().Add(entry);
  analysis_.EntryAdded(currentMeal_, entry);

  PaintMealColumn();
  PaintDayColumn();
  SetCurrentEnergy(analysis_.CurrentEntry()[kEnergy]);
  PaintGoalColumn();
}

void CAthView::DeleteSelectedEntry() {
  const int sel = SelectedEntry();
  if (sel < 0) return;
  doc_->SetModifiedFlag();
  // A copy, not a reference: the totals still need the entry's food and grams after RemoveAt has
  // taken it out of the meal.
  const CFood removed = Meal()[static_cast<std::size_t>(sel)];
  Meal().RemoveAt(static_cast<std::size_t>(sel));
  Control(kMealList).DeleteString(sel);
  analysis_.EntrySelected(removed);
  analysis_.EntryDeleted(currentMeal_, removed);

  ClearFoodColumn();
  PaintMealColumn();
  PaintDayColumn();
  PaintGoalColumn();
  // No entry is current after a deletion, so -1 is passed instead of an energy.
  SetCurrentEnergy(-1);
  SetFocus(kDeleteButton);
}

void CAthView::ApplyAmount() {
  const int sel = SelectedEntry();
  if (sel < 0) return;
  doc_->SetModifiedFlag();
  // A reference, so that setting the amount below changes the entry in the meal itself.
  CFood &entry = Meal()[static_cast<std::size_t>(sel)];
  const std::string text = GetText(kAmountField);
  auto grams = static_cast<std::uint16_t>(ReadAmount(std::string_view(text).substr(0, kAmountChars)));
  // A negative number wraps in the unsigned type and is caught by the upper limit: "-5" becomes
  // 65531 and so 100 grams. Text without a number reads as 0 and ends the same way.
  if (grams == 0 || grams > kMaxAmount) grams = kDefaultAmount;
  entry.amount = grams;
  // Writes back what was really applied: "12345" is read as 1234, and the field then shows that.
  SetAmountText(grams);
  analysis_.AmountChanged(currentMeal_, entry);

  PaintFoodColumn();
  foodSize_ = FoodSize::Servings(Foods().ServingCount(entry.id, entry.amount));
  PaintFoodSize();
  PaintMealColumn();
  PaintDayColumn();
  SetCurrentEnergy(analysis_.CurrentEntry()[kEnergy]);
  PaintGoalColumn();
}

void CAthView::OnQuickAmount(unsigned command) {
  const int sel = SelectedEntry();
  if (sel < 0) return;
  const CFood &entry = Meal()[static_cast<std::size_t>(sel)];
  const std::int32_t serving = Foods().FoodEntryValues(entry.id, 0)[kWeight];
  const std::optional<std::uint16_t> grams = QuickAmountGrams(command, serving);
  if (!grams) return;
  // The amount travels through the field, which ApplyAmount reads again, so it must fit in
  // kAmountChars characters and meets the same limits as a typed one.
  SetAmountText(*grams);
  ApplyAmount();
}

void CAthView::CopyMeal() {
  // Checked before the clipboard is emptied, so copying an empty meal keeps what was copied
  // earlier.
  if (Meal().empty()) {
    Message(LoadString(kIdsMealEmpty));
    return;
  }
  CMeal &clipboard = Clipboard();
  clipboard.RemoveAll();
  CopyMealTo(Meal(), clipboard);
}

void CAthView::CutMeal() {
  // Both halves would say that the meal is empty; it is said once.
  if (Meal().empty()) {
    Message(LoadString(kIdsMealEmpty));
    return;
  }
  // The copy must come first, since ClearMeal removes the entries it reads.
  CopyMeal();
  ClearMeal();
}

void CAthView::PasteMeal() {
  const CMeal &clipboard = Clipboard();
  if (clipboard.empty()) {
    Message(LoadString(kIdsClipboardEmpty));
    return;
  }
  doc_->SetModifiedFlag();
  analysis_.MealPasted(currentMeal_, clipboard);
  const int sel = SelectedEntry();
  // Pasting goes right after the selected entry, or to the front without a selection. With entry 1
  // selected, two pasted entries land at 2 and 3, in clipboard order.
  std::size_t at = sel < 0 ? 0 : static_cast<std::size_t>(sel) + 1;
  for (const CFood &e : clipboard) Meal().InsertAt(at++, e);

  PaintFoodColumnCleared();
  // The list is rebuilt from the meal because entries may have gone in between existing rows. The
  // selection was read before this.
  FillMealList();
  PaintMealColumn();
  PaintDayColumn();
  PaintGoalColumn();
  SetFocus(kEatButton);
}

void CAthView::ClearMeal() {
  if (ItemCount(kMealList) == 0) {
    Message(LoadString(kIdsMealEmpty));
    return;
  }
  doc_->SetModifiedFlag();
  analysis_.MealCleared(currentMeal_);
  Meal().RemoveAll();
  ClearList(kMealList);

  PaintFoodColumnCleared();
  SetText(kAmountField, {});
  Show(kFatIndicator, false);
  PaintMealColumn();
  PaintDayColumn();
  PaintGoalColumn();
}

// An empty day is no special case here: no message appears, and the document is still marked as
// modified.
void CAthView::ClearAllMeals() {
  doc_->SetModifiedFlag();
  analysis_.AllMealsCleared();
  for (CMeal &meal : doc_->Meals()) meal.RemoveAll();
  ClearList(kMealList);
  ClearFoodColumn();
  PaintMealColumn();
  PaintDayColumn();
  PaintGoalColumn();
}

}  // namespace mw
