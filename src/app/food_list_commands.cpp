/*
 * Fills, filters and sorts the food list of a day's view, sets flags on the foods in it, and finds
 * the day's entry lowest or highest in a nutrient. RegisterCommands ties command ids and button
 * clicks to the handlers. Items have the form "id;name", and the handlers read the food id back
 * out of the item text, so that form must hold in the list. A listing clears the list, appends
 * built-in foods and then personal ones until the list is full, and ends in FoodListRefilled,
 * which drops the sort state. The two popups store their direction before they send the chosen
 * command, because SortFoodList and FindFood read it from there.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/food_list_controller.h"
#include "app/main_view.h"
#include "app/program_state.h"
#include "data/food_attributes.h"
#include "data/personal_foods.h"
#include "platform/string_table.h"
#include "settings/food_groups.h"
#include "string_ids.h"

namespace mw {
namespace {

// The view's controls this file works.
constexpr int kAmountButton = CAthView::kAmountButton;
constexpr int kAmountField = CAthView::kAmountField;
constexpr int kDeleteButton = CAthView::kDeleteButton;
constexpr int kEatButton = CAthView::kEatButton;
constexpr int kFoodList = CAthView::kFoodList;
constexpr int kGlobalSearchButton = CAthView::kGlobalSearchButton;
constexpr int kGroupChooser = CAthView::kGroupChooser;
constexpr int kLocalSearchButton = CAthView::kLocalSearchButton;
constexpr int kMealChooser = CAthView::kMealChooser;
constexpr int kMealList = CAthView::kMealList;
constexpr int kNormalOrderButton = CAthView::kNormalOrderButton;
constexpr int kReverseOrderButton = CAthView::kReverseOrderButton;
constexpr int kSearchField = CAthView::kSearchField;
constexpr int kSortAscendingButton = CAthView::kSortAscendingButton;
constexpr int kSortDescendingButton = CAthView::kSortDescendingButton;

// The personal foods that have an attribute word, and so can be hidden or grouped.
constexpr std::uint32_t kFlaggedPersonalFoods = kAttributeWordCount - kFirstPersonalFoodId;
// AppendPersonalFoods compares ids with this bound in 32 bits, before it casts them to FoodId.
constexpr std::uint32_t kLastFoodId = 0xFFFF;

// A name of 35 characters is shown whole; one of 36 is cut to 32 and gets "...", which makes 35
// again, so a shortened name is never longer than the limit.
constexpr std::size_t kMaxShownName = 35;
constexpr std::size_t kShortenedName = 32;

// A line with id 0, used for popup headings. The popup callers take 0 as nothing chosen, so a
// heading cannot start a command.
PopupItem Inert(std::string_view text) {
  return {0, std::string(text), false, false, false};
}

PopupItem Choice(unsigned id, std::string_view text) {
  return {id, std::string(text), false, false, false};
}

void SetButtonBitmaps(CControl &c, ButtonBitmaps b) {
  c.SetProperty(kBitmapUpProperty, b.up);
  c.SetProperty(kBitmapDownProperty, b.down);
}

// The name field of a personal food line: after the opening quote, up to the next quote.
std::string_view NameField(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // Drops the opening quote. Without a second quote, find gives npos and the rest of the line is
  // the name, which is why the line end is stripped first. The result points into line and lives
  // no longer than it.
  if (!line.empty()) line.remove_prefix(1);
  return line.substr(0, line.find('"'));
}

// "643;Oatmeal [1 bowl]": what FoodName gives for a personal food, built from its name field.
std::string PersonalItemText(FoodId id, std::string_view name) {
  // An id up to 65535 takes five digits, so eight characters are enough. to_chars writes no
  // terminating zero; the end pointer marks where the digits stop.
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
  std::string item;
  item.reserve(static_cast<std::size_t>(end - digits) + 1 + name.size());
  item.append(digits, end).push_back(';');
  item.append(name);
  return item;
}

// Food ids 0 to 4642 whose word has a bit of mask.
int CountMarked(const CFoodAttributeDatabase &attributes, std::uint16_t mask) {
  // Looks at the attribute words alone and never at the food names or the personal food file, so a
  // menu update can call it for every group.
  int n = 0;
  for (std::uint32_t id = 0; id < kAttributeWordCount; ++id)
    if (attributes.TestAttribute(static_cast<FoodId>(id), mask)) ++n;
  return n;
}

// Stops at the first marked id, since ListMarkedFoods only needs to know whether reading the
// personal food file is worthwhile.
bool AnyPersonalMarked(const CFoodAttributeDatabase &attributes, std::uint16_t mask) {
  for (std::uint32_t id = kFirstPersonalFoodId; id < kAttributeWordCount; ++id)
    if (attributes.TestAttribute(static_cast<FoodId>(id), mask)) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- searches

void LowerCaseText(std::string &text) {
  // Works in place on UTF-8 and keeps the length in bytes. Letters other than A to Z and the
  // accented capitals handled below stay as they are.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'A' && c <= 'Z') {
      text[i] = static_cast<char>(c + ('a' - 'A'));
    } else if (c == 0xC3 && i + 1 < text.size()) {
      // U+00C0 to U+00DE, but U+00D7 (the multiplication sign): the lower case is 0x20 further on,
      // in the same two bytes.
      const auto d = static_cast<unsigned char>(text[i + 1]);
      // "É" is C3 89: 0x89 + 0x20 = 0xA9 gives C3 A9, "é".
      if (d >= 0x80 && d <= 0x9E && d != 0x97) text[i + 1] = static_cast<char>(d + 0x20);
      // The second byte belongs to the character just handled, so the loop must not look at it as
      // a character of its own.
      ++i;
    }
  }
}

// A leading "!" asks for the foods that do not match: "!Milk" gives the text "milk" with inverted
// set. Only the first "!" is taken off. Nothing typed, or "!" alone, gives no search, and the
// callers then leave the list as it is.
std::optional<FoodSearch> PrepareFoodSearch(std::string_view typed) {
  FoodSearch search;
  if (!typed.empty() && typed.front() == '!') {
    search.inverted = true;
    typed.remove_prefix(1);
  }
  if (typed.empty()) return std::nullopt;
  search.text.assign(typed);
  LowerCaseText(search.text);
  return search;
}

// Without the unit, "643;Oatmeal [1 bowl]" becomes four spaces and "oatmeal ". The caller passes
// the same out for item after item, so its memory is used again.
void SearchComparedText(std::string_view item, bool withUnit, std::string &out) {
  if (!withUnit) item = item.substr(0, item.find('['));
  out.assign(item);
  const std::size_t semi = out.find(';');
  // The id is blanked so that typed digits are not compared with it. Blanking instead of erasing
  // also leaves a space before the first word of the name, as the later words have.
  if (semi != std::string::npos) std::fill_n(out.begin(), semi + 1, ' ');
  LowerCaseText(out);
}

// Builds a menu text such as "&Hide: Oatmeal [1 bowl]". The id and its semicolon are left out; a
// null item gives the "No food selected!" text.
std::string SelectedFoodItemText(std::string_view verb, const std::string *item) {
  std::string text(verb);
  if (!item) return text.append(": No food selected!");
  std::string_view name = *item;
  if (const std::size_t semi = name.find(';'); semi != std::string_view::npos) name.remove_prefix(semi + 1);
  text.append(": ");
  if (CharCount(name) > kMaxShownName) return text.append(FirstChars(name, kShortenedName)).append("...");
  return text.append(name);
}

// Starts with a space because it is appended to a label: 1 gives " (1 item)", 0 gives " (0
// items)".
std::string ItemCountText(int n) {
  return " (" + std::to_string(n) + (n == 1 ? " item" : " items") + ")";
}

// The mode is not stored anywhere else: the visibility of the search field is the state. Before
// the controls exist the answer is false.
bool CFoodListController::InSearchMode() const {
  const CControl *field = view_.FindControl(kSearchField);
  return field && field->visible;
}

// Leaves the food list as it is, so that LocalSearch can narrow what was listed before. The prompt
// is selected, so the first key typed replaces it.
void CFoodListController::EnterSearchMode() {
  for (int id : {kGroupChooser, kNormalOrderButton, kReverseOrderButton}) view_.Show(id, false);
  for (int id : {kSearchField, kGlobalSearchButton, kLocalSearchButton}) view_.Show(id);
  view_.SetText(kSearchField, LoadString(kIdsEnterSearchText));
  view_.SelectAllText(kSearchField);
  view_.SetFocus(kSearchField);
}

// Reverses the control changes of EnterSearchMode and refills the food list, which may still hold
// a search result.
void CFoodListController::ShowFoodGroups() {
  for (int id : {kSearchField, kGlobalSearchButton, kLocalSearchButton}) view_.Show(id, false);
  for (int id : {kGroupChooser, kNormalOrderButton, kReverseOrderButton}) view_.Show(id);
  view_.FillFoodList();
}

void CFoodListController::GlobalSearch() {
  const std::optional<FoodSearch> search = PrepareFoodSearch(view_.GetText(kSearchField));
  // Returns before the list is cleared, so a click with an empty field does not lose the present
  // listing.
  if (!search) return;
  view_.ClearList(kFoodList);
  std::string compared;
  bool room = true;
  for (FoodId id = 0; id < kBuiltInFoodCount && room; ++id) {
    if (view_.Attributes().TestAttribute(id, kHiddenAttribute)) continue;
    const std::string_view name = view_.Foods().BuiltInName(id);
    // Built-in names are compared without their unit, but the item added is the full name.
    SearchComparedText(name, false, compared);
    if (search->Matches(compared)) room = AppendFoodItem(std::string(name));
  }
  // Once the list is full the personal foods are skipped; otherwise the list-full message would
  // come a second time.
  if (room)
    AppendPersonalFoods(
        kLastFoodId, [this](FoodId id) { return !view_.Attributes().TestAttribute(id, kHiddenAttribute); },
        &*search);
  if (view_.ItemCount(kFoodList) > 0)
    view_.SetSelection(kFoodList, 0);
  else
    view_.Message(LoadString(kIdsNoEntryFound));
  // The text stays selected and focused, so the next search can be typed straight over it.
  view_.SelectAllText(kSearchField);
  view_.SetFocus(kSearchField);
  FoodListRefilled();
}

// Narrows the present list instead of searching all foods again. The remaining items keep their
// order, so a sorted list stays sorted and FoodListRefilled is not called.
void CFoodListController::LocalSearch() {
  if (view_.ItemCount(kFoodList) == 0) return;
  const std::optional<FoodSearch> search = PrepareFoodSearch(view_.GetText(kSearchField));
  if (!search) return;
  // The items that stay, in their order; deleting the others one by one would move the rest each time.
  const std::vector<std::string> &items = view_.Control(kFoodList).Items();
  // Holds copies, because items refers to the list's own contents, which FillList replaces.
  std::vector<std::string> kept;
  kept.reserve(items.size());
  std::string compared;
  for (const std::string &item : items) {
    // Here the unit takes part: "bowl" keeps "643;Oatmeal [1 bowl]", while GlobalSearch cuts a
    // built-in name at "[" before it compares.
    SearchComparedText(item, true, compared);
    if (search->Matches(compared)) kept.push_back(item);
  }
  if (kept.size() != items.size()) view_.FillList(kFoodList, kept);
  if (view_.ItemCount(kFoodList) > 0) view_.SetSelection(kFoodList, 0);
  view_.SelectAllText(kSearchField);
  view_.SetFocus(kSearchField);
}

// ---------------------------------------------------------------- listings

bool CFoodListController::AppendFoodItem(std::string item) {
  // Callers must stop appending on false, or the message would appear again for the next item.
  if (view_.AddItem(kFoodList, std::move(item)) != CControl::kErrSpace) return true;
  view_.Message(LoadString(kIdsListFull));
  return false;
}

bool CFoodListController::AppendPersonalFoods(std::uint32_t limit, const std::function<bool(FoodId)> &want,
                                              const FoodSearch *search) {
  // Without a personal food database nothing is added and the list cannot have filled up, hence
  // true.
  const CPersonalFoodDatabase *personal = view_.Foods().Personal();
  if (!personal) return true;
  bool room = true;
  std::string compared;
  personal->ForEachPersonalFoodLine([&](std::uint32_t k, std::string_view line) {
    const std::uint32_t id = kFirstPersonalFoodId + k;
    // Returning false from the callback ends the reading, returning true goes on to the next line.
    // Reaching the limit leaves room true, so the caller does not take it for a full list.
    if (k >= limit || id > kLastFoodId) return false;
    const auto food = static_cast<FoodId>(id);
    // The test by id comes first: it needs no text, so foods that are not wanted cost no name
    // parsing or comparing.
    if (!want(food)) return true;
    const std::string_view name = NameField(line);
    if (search) {
      compared.assign(name);
      LowerCaseText(compared);
      if (!search->Matches(compared)) return true;
    }
    room = AppendFoodItem(PersonalItemText(food, name));
    return room;
  });
  return room;
}

// Has to follow a new listing, since the sort flag and the sort buttons would otherwise still
// describe the items that were replaced.
void CFoodListController::FoodListRefilled() {
  view_.Shared().foodListSorted = false;
  view_.RestoreSortBitmaps();
}

// Lists only personal foods that have an attribute word. GlobalSearch passes a higher limit and so
// also reaches those beyond.
void CFoodListController::ShowPersonalFoods() {
  view_.ClearList(kFoodList);
  AppendPersonalFoods(
      kFlaggedPersonalFoods,
      [this](FoodId id) { return !view_.Attributes().TestAttribute(id, kHiddenAttribute); }, nullptr);
  if (view_.ItemCount(kFoodList) > 0) view_.SetSelection(kFoodList, 0);
  view_.SetFocus(kEatButton);
  FoodListRefilled();
}

// Built-in foods come first, then the personal ones, both in id order. Hidden foods are listed too
// when they carry the mask, since no other flag is tested.
void CFoodListController::ListMarkedFoods(std::uint16_t mask) {
  view_.ClearList(kFoodList);
  bool room = true;
  for (FoodId id = 0; id < kBuiltInFoodCount && room; ++id)
    if (view_.Attributes().TestAttribute(id, mask))
      room = AppendFoodItem(std::string(view_.Foods().BuiltInName(id)));
  // Most days no personal food is marked: the file need not be read for none.
  if (room && AnyPersonalMarked(view_.Attributes(), mask))
    AppendPersonalFoods(
        kFlaggedPersonalFoods,
        [this, mask](FoodId id) { return view_.Attributes().TestAttribute(id, mask) != 0; }, nullptr);
  view_.SetFocus(kEatButton);
  FoodListRefilled();
}

void CFoodListController::ShowHiddenFoods() {
  ListMarkedFoods(kHiddenAttribute);
}

// ---------------------------------------------------------------- group order

void CFoodListController::SetGroupOrder(bool reverse) {
  // Compares with the order this view's chooser is in, not with the shared setting, so asking for
  // the order already shown refills nothing and keeps the list's contents.
  if (view_.chooserReversed_ == reverse) return;
  view_.Shared().reverseGroupOrder = reverse;
  const bool small = view_.Layout().ScreenBelow480();
  SetButtonBitmaps(view_.Control(kNormalOrderButton), NormalOrderBitmaps(reverse, small));
  SetButtonBitmaps(view_.Control(kReverseOrderButton), ReverseOrderBitmaps(reverse, small));
  view_.FillGroupChooser();
  view_.FillFoodList();
}

// ---------------------------------------------------------------- sort by a nutrient

void CFoodListController::OpenSortPopup(bool ascending) {
  PopupMenu menu;
  menu.items.push_back(Inert(LoadString(ascending ? kIdsSortAscending : kIdsSortDescending)));
  menu.items.push_back(Inert(LoadString(kIdsPer100g)));
  // Nutrient i gets the id kSortRangeFirst + i, so the id alone carries the choice. Index 0 is not
  // offered in the popup.
  for (int i = 1; i < kNutrientCount; ++i)
    menu.items.push_back(Choice(kSortRangeFirst + static_cast<unsigned>(i), NutrientName(i)));
  const Rect &list = view_.Control(kFoodList).rect;
  // The popup opens at the list's left edge, halfway down: top 100 and bottom 300 give 200.
  menu.at = {list.left, (list.top + list.bottom) / 2};
  menu.align = PopupMenu::Align::kLeft;
  const unsigned chosen = view_.Ui().TrackPopupMenu(menu);
  // Must be set before OnCommand, as SortFoodList reads the direction from there. It is stored
  // even when the user closes the popup without a choice.
  view_.Shared().sortAscending = ascending;
  if (chosen != 0) view_.OnCommand(chosen);
}

// Sorts by the nutrient's value in 100 g of each food. The values are collected first and the list
// is rebuilt last.
void CFoodListController::SortFoodList(int nutrient) {
  if (nutrient < 0 || nutrient >= kNutrientCount) return;
  const CControl &list = view_.Control(kFoodList);
  const int count = list.Count();
  // With fewer than two items there is nothing to order, and the stored nutrient and sort state
  // stay as they were.
  if (count < 2) return;
  view_.Shared().sortNutrient = nutrient;

  // Small records are sorted in place of the item texts; index leads back to the text afterwards.
  struct Record {
    std::int32_t value;
    int index;  // in the list as it was
  };
  std::vector<Record> records;
  std::vector<std::int32_t> personalValues;  // by personal food index, for the foods listed
  std::vector<std::string> sorted;
  // The list is not touched in this block, so when memory runs out here it still holds its old
  // items.
  try {
    records.reserve(static_cast<std::size_t>(count));
    sorted.reserve(static_cast<std::size_t>(count));
    std::uint32_t personalEnd = 0;
    for (int i = 0; i < count; ++i) {
      const FoodId id = FoodIdFromText(list.Items()[static_cast<std::size_t>(i)]);
      // One past the highest personal index listed: indexes 2 and 7 give 8. It is then capped at
      // the number of personal foods, so an id left over from a longer file does not enlarge the
      // table.
      if (id >= kFirstPersonalFoodId)
        personalEnd = std::max<std::uint32_t>(personalEnd, id - kFirstPersonalFoodId + 1U);
    }
    // Every personal value from one read of the file; a lookup per food would read it again each time.
    personalEnd = std::min(personalEnd, view_.Foods().PersonalFoodCount());
    // Starts at zero, which stays the value of an index whose line is not reached.
    personalValues.assign(personalEnd, 0);
    if (personalEnd > 0 && view_.Foods().Personal())
      view_.Foods().Personal()->ForEachPersonalFoodLine([&](std::uint32_t k, std::string_view line) {
        // Ends the reading after the last personal food the list needs.
        if (k >= personalEnd) return false;
        personalValues[k] = PersonalFoodValues(ParsePersonalFood(line), 100)[nutrient];
        return true;
      });
    for (int i = 0; i < count; ++i) {
      const FoodId id = FoodIdFromText(list.Items()[static_cast<std::size_t>(i)]);
      // For an id below kFirstPersonalFoodId this wraps round to a huge number; the test of id
      // comes first in the condition below, so k is not used then.
      const std::uint32_t k = id - std::uint32_t{kFirstPersonalFoodId};
      const std::int32_t value = id >= kFirstPersonalFoodId && k < personalValues.size()
                                     ? personalValues[k]
                                     : view_.Foods().FoodEntryValues(id, 100)[nutrient];
      records.push_back({value, i});
    }
  } catch (const std::bad_alloc &) {
    view_.Message(FormatString(kIdsCannotSort, {std::to_string(count)}));
    return;
  }

  const bool ascending = view_.Shared().sortAscending;
  // Stable, and strict in both directions, so foods with equal values keep their present order.
  // Values 5, 3, 5 give the indexes 1, 0, 2 ascending and 0, 2, 1 descending.
  std::stable_sort(records.begin(), records.end(), [ascending](const Record &a, const Record &b) {
    return ascending ? a.value < b.value : a.value > b.value;
  });
  // The texts are copied out before ClearList, which empties the list they are read from.
  for (const Record &r : records) sorted.push_back(list.Items()[static_cast<std::size_t>(r.index)]);
  view_.ClearList(kFoodList);
  for (std::string &item : sorted) view_.AddItem(kFoodList, std::move(item));

  view_.Shared().foodListSorted = true;
  const bool big = view_.Layout().ScreenAtLeast600();
  // The two buttons get opposite flags, so that only one of them stands for the direction in use.
  SetButtonBitmaps(view_.Control(kSortAscendingButton), SortAscendingBitmaps(ascending, big));
  SetButtonBitmaps(view_.Control(kSortDescendingButton), SortDescendingBitmaps(!ascending, big));
  view_.SetFocus(kAmountButton);
}

// ---------------------------------------------------------------- find in the day

void CFoodListController::OpenFindPopup(bool highest) {
  PopupMenu menu;
  menu.items.push_back(Inert(LoadString(highest ? kIdsFindHighest : kIdsFindLowest)));
  for (int i = 1; i < kNutrientCount; ++i)
    menu.items.push_back(Choice(kFindRangeFirst + static_cast<unsigned>(i), NutrientName(i)));
  const Rect &list = view_.Control(kMealList).rect;
  menu.at = {list.left, (list.top + list.bottom) / 2};
  menu.align = PopupMenu::Align::kLeft;
  const unsigned chosen = view_.Ui().TrackPopupMenu(menu);
  // The same coding as in FindFood: 1 is highest, 0 is lowest.
  const int direction = highest ? 1 : 0;
  // Another direction starts again at breakfast.
  if (direction != findDirection_) lastFoundMeal_ = -1;
  // Stored before the command is sent, because FindFood takes its direction from here and not from
  // the command.
  findDirection_ = direction;
  if (chosen != 0) view_.OnCommand(chosen);
}

void CFoodListController::FindFood(int nutrient) {
  // The search needs a day; without one, or with an index out of range, nothing changes, not even
  // the meal remembered from the last find.
  if (nutrient < 0 || nutrient >= kNutrientCount || !view_.doc_) return;
  const bool highest = findDirection_ == 1;
  std::int32_t best = highest ? -2147483647 : 2147483647;
  int foundMeal = -1;
  std::size_t foundAt = 0;
  // From the meal after the last find on, so that a repeated find moves on past a tie.
  const int first = (lastFoundMeal_ + 1) % kMealCount;
  // Visits every meal once, wrapping past the last one. With a value of 50 in meals 0 and 1 as the
  // highest, the first find takes meal 0; the next starts at meal 1 and takes that one.
  for (int step = 0; step < kMealCount; ++step) {
    const int m = (first + step) % kMealCount;
    const CMeal &meal = view_.doc_->Meal(m);
    for (std::size_t i = 0; i < meal.size(); ++i) {
      const std::int32_t v = view_.analysis_.EntryValues(meal[i])[nutrient];
      // Strictly better only: of equal values the one met first wins, which is what lets the
      // starting meal decide a tie. Within one meal that is the earliest entry.
      if (highest ? v > best : v < best) {
        best = v;
        foundMeal = m;
        foundAt = i;
      }
    }
  }
  if (foundMeal < 0) {
    view_.Message(LoadString(kIdsNoFoodInFile));
    return;
  }
  lastFoundMeal_ = foundMeal;
  // The order matters: foundAt is an index into the found meal, so the chooser must name that meal
  // and the list be filled from it before the entry is selected.
  view_.SetSelection(kMealChooser, foundMeal);
  view_.FillMealList();
  view_.SetSelection(kMealList, static_cast<int>(foundAt));
  view_.SelectEntry();
  view_.SelectAllText(kAmountField);
  view_.SetFocus(kAmountField);
}

// ---------------------------------------------------------------- hide and unhide

std::optional<FoodId> CFoodListController::SelectedFood() const {
  // Tolerates a missing control, because the menu updates ask for the selection before the view's
  // first display as well.
  const CControl *list = view_.FindControl(kFoodList);
  if (!list || list->CurSel() < 0) return std::nullopt;
  return FoodIdFromText(list->ItemText(list->CurSel()));
}

void CFoodListController::HideSelectedFood() {
  const std::optional<FoodId> id = SelectedFood();
  // A food without an attribute word cannot stay hidden: it keeps its place in the list.
  if (!id || !view_.Attributes().SetAttribute(*id, kHiddenAttribute)) return;
  // Comes last because the id was read from the text of this very item.
  view_.Control(kFoodList).DeleteString(view_.GetSelection(kFoodList));
  view_.SetFocus(kEatButton);
}

// The food leaves the list shown, which fits a listing of hidden foods: it no longer belongs
// there.
void CFoodListController::UnhideSelectedFood() {
  const std::optional<FoodId> id = SelectedFood();
  if (!id || !view_.Attributes().ClearAttribute(*id, kHiddenAttribute)) return;
  view_.Control(kFoodList).DeleteString(view_.GetSelection(kFoodList));
  view_.SetFocus(kEatButton);
}

// Only sets flags. The food list is not refilled, so a food hidden here can stay in it until the
// next listing.
void CFoodListController::HideMealFoods() {
  for (const std::string &item : view_.Control(kMealList).Items())
    view_.Attributes().SetAttribute(FoodIdFromText(item), kHiddenAttribute);
}

// All items are flagged before the list is cleared, since the loop reads them from the list
// itself.
void CFoodListController::HideListFoods() {
  for (const std::string &item : view_.Control(kFoodList).Items())
    view_.Attributes().SetAttribute(FoodIdFromText(item), kHiddenAttribute);
  view_.ClearList(kFoodList);
  view_.SetFocus(kEatButton);
}

// ---------------------------------------------------------------- personal food groups

void CFoodListController::AddFoodToGroup(int group) {
  // Groups are bits in the same attribute word as the hidden flag, so adding a food to a group
  // does not change what the list shows.
  if (const std::optional<FoodId> id = SelectedFood())
    view_.Attributes().SetAttribute(*id, PersonalGroupMask(group));
}

void CFoodListController::AddMealFoodsToGroup(int group) {
  for (const std::string &item : view_.Control(kMealList).Items())
    view_.Attributes().SetAttribute(FoodIdFromText(item), PersonalGroupMask(group));
}

void CFoodListController::ShowGroupFoods(int group) {
  ListMarkedFoods(PersonalGroupMask(group));
}

// Clears the flag but leaves the item in the list; the food is gone from the group when the group
// is listed again.
void CFoodListController::DeleteFoodFromGroup(int group) {
  if (const std::optional<FoodId> id = SelectedFood())
    view_.Attributes().ClearAttribute(*id, PersonalGroupMask(group));
}

// ---------------------------------------------------------------- display

void CFoodListController::TogglePersonalPreference() {
  view_.state_->reference.ToggleGoal(view_.Store());
  view_.PaintGoalColumn();
}

void CFoodListController::ResizeFoodList() {
  CControl &list = view_.Control(kFoodList);
  // These stand in the space the widened list takes over, so they are hidden with it and shown
  // again when it returns to its layout rectangle.
  constexpr std::array<int, 3> besideList = {kEatButton, kSortAscendingButton, kSortDescendingButton};
  if (widened_) {
    widened_ = false;
    list.rect = view_.Layout().foodList;
    for (int id : besideList) view_.Show(id);
  } else {
    widened_ = true;
    for (int id : besideList) view_.Show(id, false);
    // On small screens the indicators stand under the eat button, where the list now reaches.
    if (list.rect.left < view_.Layout().fatIndicator.left) view_.HideEntryControls();
    // The list grows to take in the eat button's place: a list from 100 to 300 and a button from
    // 310 to 380 give 100 to 380.
    list.rect = list.rect.Union(view_.Control(kEatButton).rect);
  }
  view_.FillFoodList();
  view_.SetFocus(kDeleteButton);
}

// ---------------------------------------------------------------- the command table

void CFoodListController::RegisterCommands() {
  CommandTable &t = view_.commands_;
  // The view's controls exist from its first display on; a menu shown before that finds nothing.
  auto shown = [this] { return view_.FindControl(kFoodList) != nullptr; };
  // Registers a command that is enabled whenever the controls exist. The reference to t is used
  // only during this call; the stored handlers outlive it, so they hold their own copy of shown.
  auto always = [&t, shown](unsigned id, std::function<void()> fn) {
    t.OnUpdate(id, [shown](CCmdUI &ui) { ui.Enable(shown()); });
    t.On(id, std::move(fn));
  };

  always(cmd::kSearchByName, [this] { EnterSearchMode(); });
  always(cmd::kShowFoodGroups, [this] { ShowFoodGroups(); });
  always(cmd::kShowPersonalFoods, [this] { ShowPersonalFoods(); });
  // The menu command flips the order, while the two buttons below each ask for a fixed one.
  always(cmd::kReverseGroupList, [this] { SetGroupOrder(!view_.chooserReversed_); });
  always(cmd::kSortAscending, [this] { OpenSortPopup(true); });
  always(cmd::kSortDescending, [this] { OpenSortPopup(false); });
  always(cmd::kHideListFoods, [this] { HideListFoods(); });
  always(cmd::kResizeFoodList, [this] { ResizeFoodList(); });
  view_.On(kGlobalSearchButton, EventKind::kClick, [this] { GlobalSearch(); });
  view_.On(kLocalSearchButton, EventKind::kClick, [this] { LocalSearch(); });
  view_.On(kNormalOrderButton, EventKind::kClick, [this] { SetGroupOrder(false); });
  view_.On(kReverseOrderButton, EventKind::kClick, [this] { SetGroupOrder(true); });
  view_.SetSortChosenHandler([this](int nutrient) { SortFoodList(nutrient); });
  view_.SetFindChosenHandler([this](int nutrient) { FindFood(nutrient); });

  // With a total weight of zero there is no entry worth finding, so both find commands are
  // disabled. The total is read only after shown() holds.
  auto dayHasWeight = [this, shown](CCmdUI &ui) {
    ui.Enable(shown() && view_.analysis_.DayTotal()[kWeight] != 0);
  };
  t.OnUpdate(cmd::kFindLowest, dayHasWeight);
  t.OnUpdate(cmd::kFindHighest, dayHasWeight);
  t.On(cmd::kFindLowest, [this] { OpenFindPopup(false); });
  t.On(cmd::kFindHighest, [this] { OpenFindPopup(true); });

  // Hide and unhide name the food they act on.
  auto selectedItem = [this]() -> std::optional<std::string> {
    const CControl *list = view_.FindControl(kFoodList);
    if (!list || list->CurSel() < 0) return std::nullopt;
    return list->ItemText(list->CurSel());
  };
  // Makes the update handler for one verb. The handler keeps verb as a view, so the text must
  // outlive it; string literals do.
  auto flagItem = [this, selectedItem](std::string_view verb, bool hidden) {
    return [this, selectedItem, verb, hidden](CCmdUI &ui) {
      const std::optional<std::string> item = selectedItem();
      ui.SetText(SelectedFoodItemText(verb, item ? &*item : nullptr));
      const FoodId id = item ? FoodIdFromText(*item) : kMissingFoodId;
      // Only a food with an attribute word can take the flag.
      ui.Enable(item && id < kAttributeWordCount &&
                (view_.Attributes().TestAttribute(id, kHiddenAttribute) != 0) == hidden);
    };
  };
  t.OnUpdate(cmd::kHideSelected, flagItem("&Hide", false));
  t.OnUpdate(cmd::kUnhideSelected, flagItem("&Unhide", true));
  t.On(cmd::kHideSelected, [this] { HideSelectedFood(); });
  t.On(cmd::kUnhideSelected, [this] { UnhideSelectedFood(); });
  t.OnUpdate(cmd::kShowHidden, [this, shown](CCmdUI &ui) {
    const int n = CountMarked(view_.Attributes(), kHiddenAttribute);
    ui.SetText("Show all hi&dden foods" + ItemCountText(n) + ".");
    ui.Enable(shown() && n > 0);
  });
  t.On(cmd::kShowHidden, [this] { ShowHiddenFoods(); });
  auto mealHasItems = [this, shown](CCmdUI &ui) { ui.Enable(shown() && view_.ItemCount(kMealList) > 0); };
  t.OnUpdate(cmd::kHideMealFoods, mealHasItems);
  t.On(cmd::kHideMealFoods, [this] { HideMealFoods(); });

  for (int g = 1; g <= kPersonalGroupCount; ++g) {
    // Groups count from 1 but ids from 0: group 1 uses kAddFoodToGroup + 0, group 3 uses + 2. Each
    // of the four id ranges therefore needs kPersonalGroupCount consecutive ids.
    const auto offset = static_cast<unsigned>(g - 1);
    const std::uint16_t mask = PersonalGroupMask(g);
    // True when a food is selected whose membership equals member: Add asks with false, Delete
    // with true. Without a selection both are disabled.
    auto selectedIn = [this, mask](bool member) {
      const std::optional<FoodId> id = SelectedFood();
      return id && *id < kAttributeWordCount && (view_.Attributes().TestAttribute(*id, mask) != 0) == member;
    };
    t.OnUpdate(cmd::kAddFoodToGroup + offset, [this, g, selectedIn](CCmdUI &ui) {
      ui.SetText(GroupName(view_.Store(), g));
      ui.Enable(selectedIn(false));
    });
    t.OnUpdate(cmd::kAddMealToGroup + offset, [this, g, mealHasItems](CCmdUI &ui) {
      ui.SetText(GroupName(view_.Store(), g));
      mealHasItems(ui);
    });
    // The number is counted at each menu update, so it follows flags changed since the last one;
    // an empty group cannot be shown.
    t.OnUpdate(cmd::kShowGroup + offset, [this, g, mask, shown](CCmdUI &ui) {
      const int n = CountMarked(view_.Attributes(), mask);
      ui.SetText(GroupName(view_.Store(), g) + ItemCountText(n));
      ui.Enable(shown() && n > 0);
    });
    t.OnUpdate(cmd::kDeleteFromGroup + offset, [this, g, selectedIn](CCmdUI &ui) {
      ui.SetText(GroupName(view_.Store(), g));
      ui.Enable(selectedIn(true));
    });
    t.On(cmd::kAddFoodToGroup + offset, [this, g] { AddFoodToGroup(g); });
    t.On(cmd::kAddMealToGroup + offset, [this, g] { AddMealFoodsToGroup(g); });
    t.On(cmd::kShowGroup + offset, [this, g] { ShowGroupFoods(g); });
    t.On(cmd::kDeleteFromGroup + offset, [this, g] { DeleteFoodFromGroup(g); });
  }

  t.OnUpdate(cmd::kPersonalPreference, [this, shown](CCmdUI &ui) {
    ui.Enable(shown());
    ui.SetCheck(view_.state_->reference.UsesPersonalPreference() ? 1 : 0);
  });
  t.On(cmd::kPersonalPreference, [this] { TogglePersonalPreference(); });
}

}  // namespace mw
