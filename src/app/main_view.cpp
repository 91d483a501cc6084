/*
 * Runs the main screen, where foods are picked into meals and their nutrients compared with a
 * goal. Free functions work out geometry, bitmaps, item texts and quick amounts; the view ties
 * them to controls and command ids. A selected meal entry goes to analysis_, whose entry, meal and
 * day totals are drawn column by column through OnViewDC, or together in OnPaint. Layout, group
 * order and sort state are shared between views through the program state. OnInitialUpdate has to
 * run before anything uses the layout or doc_, and the services must be complete at construction,
 * when commands are registered.
 */
#include "app/main_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "analysis/fat_warning_dialog.h"
#include "analysis/graph_dialogs.h"
#include "analysis/intake_preference_dialog.h"
#include "analysis/pyramid_analysis.h"
#include "app/about_dialog.h"
#include "app/command_ids.h"
#include "app/personal_food_dialog.h"
#include "app/program_state.h"
#include "app/usda_food_dialog.h"
#include "data/food_attributes.h"
#include "health/caloric_expenditure_dialog.h"
#include "health/caloric_need_dialog.h"
#include "health/desirable_weight_dialog.h"
#include "menugen/calorie_options_dialog.h"
#include "menugen/menu_generator.h"
#include "platform/float_cast.h"
#include "platform/string_table.h"
#include "settings/number_format.h"
#include "settings/nutrient_selection_dialogs.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "trackers/weight_control_planner.h"

namespace mw {
namespace {

// The name of group g is string 706 + g, so the strings have to stay consecutive and in group
// order.
constexpr unsigned kFirstGroupNameId = 706;

// ---- button bitmaps by resource id
constexpr ButtonBitmaps kFatNormal{646, 647}, kFatWarning{648, 649};
constexpr ButtonBitmaps kFatNormalMono{600, 0}, kFatWarningMono{602, 0};

}  // namespace

// ---------------------------------------------------------------- layout

ViewLayout ComputeViewLayout(const ViewMetrics &m) {
  ViewLayout v;
  v.metrics = m;
  const int W = m.clientWidth, Hc = m.clientHeight;
  const int L = m.lineHeight, H = L / 2, A = m.aveCharWidth;
  const int CX = m.icon.cx, CY = m.icon.cy;
  const bool below480 = m.screenHeight < 480;
  const int B = 9 * A;  // "Amt. OK" and two characters more
  const int E = 3 * L / 2;
  // Each half of the window holds margin, list, margin, button, margin, hence three H and one B.
  // With W 640, L 16 and A 7, H is 8, B is 63 and C is 320 - 24 - 63 = 233: the left list spans 8
  // to 241, its buttons 249 to 312, and the last margin ends at 320.
  const int C = W / 2 - 3 * H - B;
  const int P = L * (m.nutrientCount + 2);
  const int T = E + 2 * H;
  // The lists get the height that the edit line, the panel and the margins leave. With L 16, Hc
  // 420 and nine nutrients, P is 16 * 11 = 176 and D is 420 - 32 - 4 - 24 - 176 = 184. The lists
  // then run from T 40 to 224, and two and a half margins separate them from the panel at 244.
  const int D = Hc - 4 * H - H / 2 - E - P;
  v.lineHeight = L;
  v.margin = H;
  v.charWidth = A;
  v.buttonWidth = B;
  v.editHeight = E;
  v.listWidth = C;
  v.panelHeight = P;
  v.listTop = T;
  v.listHeight = D;
  v.client = {0, 0, W, Hc};

  const int half = W / 2;
  v.mealChooser = {H, H, H + C, 9 * L};
  v.groupChooser = {half + H, H, half + H + C, 32 * L};
  // The search field starts at the same corner as the group chooser, and the two search buttons
  // below share the places of the order buttons. One set has to be hidden while the other shows;
  // CreateControls starts with the search set hidden.
  v.searchField = {half + H, H, half + H + C, H + E};
  v.mealList = {H, T, H + C, T + D};
  v.foodList = {half + H, T, half + H + C, T + D};
  v.deleteButton = {H + C + H, T, H + C + H + B, T + 2 * L};
  v.amountButton = {H + C + H, T + D - 2 * L, H + C + H + B, T + D};
  // On a low screen with nine or more nutrients the lists are short, so the amount field moves
  // half a margin closer to its button and leaves more room above it.
  const int fieldBottom = v.amountButton.top - (below480 && m.nutrientCount >= 9 ? H / 2 : H);
  v.amountField = {v.amountButton.left, fieldBottom - E, v.amountButton.right, fieldBottom};
  v.eatButton = {half + H + C + H, T, half + H + C + H + B, T + 2 * L};

  Point fat = below480 && m.nutrientCount >= 8 ? Point{v.eatButton.left, T + D + H / 2 - 2 * CY}
                                               : Point{v.deleteButton.left, v.deleteButton.bottom + H};
  // An indicator under Delete that would reach the amount field moves to the right half, above the
  // sort buttons. With T + D 224, H 8 and CY 32 it starts at 224 + 4 - 64 - 4 = 160 and ends at
  // 192, which is where the sort buttons begin on screens of 480 pixels and more.
  if (fat.y + CY >= v.amountField.top) fat = {v.eatButton.left, T + D + H / 2 - 2 * CY - 4};
  v.fatIndicator = Rect::FromSize(fat.x, fat.y, CX, CY);

  const Size big{30, 30};
  const Size order = below480 ? Size{29, 21} : Size{29, 23};
  const Size search{29, 23};
  v.fatButton = Rect::FromSize(fat.x, fat.y, big.cx, big.cy);
  v.calorieSource = Rect::FromSize(fat.x + CX, fat.y, big.cx, big.cy);
  v.normalOrder = Rect::FromSize(v.eatButton.left, H, order.cx, order.cy);
  v.reverseOrder = Rect::FromSize(v.eatButton.left + CX, H, order.cx, order.cy);
  v.globalSearch = Rect::FromSize(v.eatButton.left, H, search.cx, search.cy);
  v.localSearch = Rect::FromSize(v.eatButton.left + CX, H, search.cx, search.cy);
  // The sort buttons are placed upwards from the bottom of the lists, so they follow D when the
  // panel grows or shrinks.
  const int sortTop = T + D + (below480 ? H / 3 : 0) - CY;
  v.sortAscending = Rect::FromSize(v.eatButton.left, sortTop, big.cx, big.cy);
  v.sortDescending = Rect::FromSize(v.eatButton.left + CX, sortTop, big.cx, big.cy);
  return v;
}

// CreateControls places each control by its id through this switch, so a new control needs a case
// here or it gets an empty rectangle. The fat indicator control takes the 30 x 30 fatButton;
// fatIndicator, with the icon's own size, serves the overlap test in UpdateFatIndicator.
Rect ViewLayout::ControlRect(int id) const {
  switch (id) {
    case CAthView::kMealChooser:
      return mealChooser;
    case CAthView::kGroupChooser:
      return groupChooser;
    case CAthView::kMealList:
      return mealList;
    case CAthView::kFoodList:
      return foodList;
    case CAthView::kEatButton:
      return eatButton;
    case CAthView::kDeleteButton:
      return deleteButton;
    case CAthView::kAmountButton:
      return amountButton;
    case CAthView::kSearchField:
      return searchField;
    case CAthView::kAmountField:
      return amountField;
    case CAthView::kFatIndicator:
      return fatButton;
    case CAthView::kCalorieSource:
      return calorieSource;
    case CAthView::kSortAscendingButton:
      return sortAscending;
    case CAthView::kSortDescendingButton:
      return sortDescending;
    case CAthView::kNormalOrderButton:
      return normalOrder;
    case CAthView::kReverseOrderButton:
      return reverseOrder;
    case CAthView::kGlobalSearchButton:
      return globalSearch;
    case CAthView::kLocalSearchButton:
      return localSearch;
    default:
      return {};
  }
}

// ---------------------------------------------------------------- bitmaps

ButtonBitmaps FatIndicatorBitmaps(bool warning, bool monochrome) {
  if (monochrome) return warning ? kFatWarningMono : kFatNormalMono;
  return warning ? kFatWarning : kFatNormal;
}
ButtonBitmaps CalorieSourceBitmaps() {
  return {644, 645};
}
ButtonBitmaps GlobalSearchBitmaps() {
  return {650, 651};
}
ButtonBitmaps LocalSearchBitmaps() {
  return {652, 653};
}
// This button and the reverse one are drawn from the same flag, so a change of order has to set
// the bitmaps of both or they will disagree.
ButtonBitmaps NormalOrderBitmaps(bool reverseOrder, bool below480) {
  if (below480) return reverseOrder ? ButtonBitmaps{642, 643} : ButtonBitmaps{640, 641};
  return reverseOrder ? ButtonBitmaps{632, 633} : ButtonBitmaps{634, 635};
}
ButtonBitmaps ReverseOrderBitmaps(bool reverseOrder, bool below480) {
  if (below480) return reverseOrder ? ButtonBitmaps{638, 639} : ButtonBitmaps{636, 637};
  return reverseOrder ? ButtonBitmaps{630, 631} : ButtonBitmaps{628, 629};
}
ButtonBitmaps SortAscendingBitmaps(bool active, bool atLeast600) {
  if (atLeast600) return active ? ButtonBitmaps{616, 617} : ButtonBitmaps{608, 609};
  return active ? ButtonBitmaps{614, 615} : ButtonBitmaps{604, 605};
}
ButtonBitmaps SortDescendingBitmaps(bool active, bool atLeast600) {
  if (atLeast600) return active ? ButtonBitmaps{618, 619} : ButtonBitmaps{610, 611};
  return active ? ButtonBitmaps{612, 613} : ButtonBitmaps{606, 607};
}

namespace {

void SetBitmaps(CControl &c, ButtonBitmaps b) {
  c.SetProperty(kBitmapUpProperty, b.up);
  c.SetProperty(kBitmapDownProperty, b.down);
}

}  // namespace

// ---------------------------------------------------------------- list items

std::string ListItemDisplayText(std::string_view item) {
  // The part up to the first semicolon is replaced by a dash: "Milk;skim" shows as "- skim". Later
  // semicolons stay in the text, and an item without one is shown unchanged.
  const std::size_t semi = item.find(';');
  if (semi == std::string_view::npos) return std::string(item);
  std::string shown = "- ";
  shown.append(item.substr(semi + 1));
  return shown;
}

namespace {
// Measuring and drawing share these flags; with word break in just one of them the row heights
// would not fit the wrapped text. kNoPrefix keeps an ampersand in a food name from turning into an
// underline.
constexpr unsigned kItemFormat = dt::kLeft | dt::kWordBreak | dt::kNoPrefix;
}

int MeasureListItem(CanvasDC &dc, std::string_view item, int listWidth) {
  Rect r{0, 0, listWidth, 0};
  // With kCalcRect DrawText draws nothing: it wraps the text to the width given and returns the
  // height needed.
  return dc.DrawText(ListItemDisplayText(item), r, kItemFormat | dt::kCalcRect);
}

void DrawListItem(CanvasDC &dc, std::string_view item, const Rect &itemRect, bool selected, bool focused) {
  const std::string shown = ListItemDisplayText(item);
  const Rect textRect{itemRect.left + kListItemIndent, itemRect.top, itemRect.right, itemRect.bottom};
  // The caller owns the DC, so the background mode and text colour are remembered here and put
  // back at the end. The transparent mode keeps the background already painted behind the letters.
  const BkMode oldMode = dc.SetBkMode(BkMode::kTransparent);
  const Color oldColor = dc.SetTextColor(kListItemColor);
  dc.DrawText(shown, textRect, kItemFormat);
  // The selected item is written a second time over the first, at the same place and in the other
  // colour.
  if (selected) {
    dc.SetTextColor(kListSelectedItemColor);
    dc.DrawText(shown, textRect, kItemFormat);
  }
  if (focused) dc.DrawFocusRect(itemRect);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
}

std::string ServingUnitsText(double servings) {
  return FoodSizeText(FoodSize::Servings(servings));
}

// ---------------------------------------------------------------- quick amounts

namespace {

// A row uses either factor or grams and leaves the other at 0. Serving rows depend on the food's
// serving weight; ounce and gram rows hold a finished amount.
struct QuickAmount {
  const char *text;
  float factor;  // serving portions: single precision, as the amounts were always computed
  std::uint16_t grams;
};

// Rows are found by command id minus the first id of the range, so the order and length of this
// table and the two below have to match their id ranges.
constexpr std::array<QuickAmount, 12> kServingAmounts{{{".1", 0.1f, 0},
                                                       {".2", 0.2f, 0},
                                                       {".25", 0.25f, 0},
                                                       {".33", 0.33f, 0},
                                                       {".5", 0.5f, 0},
                                                       {".75", 0.75f, 0},
                                                       {"1", 1.0f, 0},
                                                       {"1.5", 1.5f, 0},
                                                       {"2", 2.0f, 0},
                                                       {"3", 3.0f, 0},
                                                       {"4", 4.0f, 0},
                                                       {"5", 5.0f, 0}}};
// Ounces are stored as whole grams with the fraction dropped: 5 oz. is about 141.7 g and stands as
// 141.
constexpr std::array<QuickAmount, 8> kOunceAmounts{{{"1 oz.", 0, 28},
                                                    {"2 oz.", 0, 56},
                                                    {"3 oz.", 0, 85},
                                                    {"4 oz.", 0, 113},
                                                    {"5 oz.", 0, 141},
                                                    {"6 oz.", 0, 170},
                                                    {"7 oz.", 0, 198},
                                                    {"8 oz.", 0, 226}}};
constexpr std::array<QuickAmount, 10> kGramAmounts{{{"10 g", 0, 10},
                                                    {"25 g", 0, 25},
                                                    {"50 g", 0, 50},
                                                    {"75 g", 0, 75},
                                                    {"100 g", 0, 100},
                                                    {"150 g", 0, 150},
                                                    {"200 g", 0, 200},
                                                    {"250 g", 0, 250},
                                                    {"300 g", 0, 300},
                                                    {"500 g", 0, 500}}};

template <std::size_t N>
void AppendItems(PopupMenu &menu, const std::array<QuickAmount, N> &table, unsigned first) {
  // Item i gets the id first + i, which QuickAmountGrams turns back into the table row.
  for (std::size_t i = 0; i < N; ++i)
    menu.items.push_back({first + static_cast<unsigned>(i), table[i].text, false, false, false});
}

}  // namespace

PopupMenu QuickAmountMenu(int option, Point at, bool rightButton) {
  PopupMenu menu;
  menu.at = at;
  menu.align = PopupMenu::Align::kCenter;
  menu.rightButton = rightButton;
  switch (static_cast<QuickAmountChoice>(option)) {
    case QuickAmountChoice::kServingPortion:
      AppendItems(menu, kServingAmounts, kServingAmountFirst);
      // This line only labels the numbers above it. Its id is 0, the value OnMouseDown treats as
      // no choice.
      menu.items.push_back({0, " units", false, false, false});
      break;
    case QuickAmountChoice::kOunce:
      AppendItems(menu, kOunceAmounts, kOunceAmountFirst);
      break;
    case QuickAmountChoice::kGram:
      AppendItems(menu, kGramAmounts, kGramAmountFirst);
      break;
    // An option without a table of its own gives a menu with no items.
    default:
      break;
  }
  return menu;
}

// Translates a menu id from QuickAmountMenu into grams. The serving weight matters for the serving
// range alone, and an id outside the three ranges gives nullopt, so callers can tell it from an
// amount.
std::optional<std::uint16_t> QuickAmountGrams(unsigned command, std::int32_t servingWeight) {
  if (command >= kServingAmountFirst && command <= kServingAmountLast) {
    const float product =
        static_cast<float>(servingWeight) * kServingAmounts[command - kServingAmountFirst].factor;
    // A personal food's serving weight comes from its file and may be past any real amount.
    const auto grams = TruncateSaturated<std::int32_t>(product);
    // The fraction is dropped, but an amount that comes to 0 becomes 1 g. A serving of 244 g times
    // .33 is about 80.5 and gives 80; a serving of 3 g times .1 is 0.3 and gives 1.
    return static_cast<std::uint16_t>(grams == 0 ? 1 : grams);
  }
  if (command >= kOunceAmountFirst && command <= kOunceAmountLast)
    return kOunceAmounts[command - kOunceAmountFirst].grams;
  if (command >= kGramAmountFirst && command <= kGramAmountLast)
    return kGramAmounts[command - kGramAmountFirst].grams;
  return std::nullopt;
}

// ---------------------------------------------------------------- the view

CAthView::CAthView(CProgramState &state, ViewServices services)
    : CControlHost(*services.ui), state_(&state), services_(std::move(services)), analysis_(Foods()) {
  // The values the rest of the program reads while this view lives.
  Values().SetFatWarningLevel(static_cast<std::int16_t>(ReadSetting(Store(), settings::kFatWarningPercent)));
  Values().SetMenuCalorieLevel(static_cast<std::int16_t>(ReadSetting(Store(), settings::kScoutCalories)));
  // The handlers are registered before the controls exist and capture this. They look up controls
  // and doc_ when they run, not now.
  RegisterEvents();
  RegisterCommands();
}

CAthView::~CAthView() {
  // Another view may have taken the focus since, and its entry must stay; just a pointer to this
  // view is cleared, so that none is left dangling.
  if (Shared().activeView == this) Shared().activeView = nullptr;
  // The document's meals are emptied together with the view. doc_ is null if the view was never
  // shown.
  if (doc_)
    for (CMeal &meal : doc_->Meals()) meal.RemoveAll();
}

// The layout exists once a view has gone through OnInitialUpdate; calling this or PanelLayout
// earlier would read an empty holder.
const ViewLayout &CAthView::Layout() const {
  return *Shared().layout;
}

const AnalysisPanelLayout &CAthView::PanelLayout() const {
  return *Shared().panelLayout;
}

CSharedViewState &CAthView::Shared() const {
  return state_->viewState;
}

// ---- first display

void CAthView::OnInitialUpdate(CAthDoc &doc) {
  doc_ = &doc;
  CSharedViewState &shared = Shared();
  // The first view shown computes both layouts and later views reuse them. Changing the displayed
  // nutrients therefore does not move anything while these layouts are kept.
  if (!shared.layout) {
    shared.layout = ComputeViewLayout(services_.metrics ? services_.metrics() : ViewMetrics{});
    std::array<bool, kNutrientCount> displayed{};
    for (int i = 0; i < kNutrientCount; ++i)
      displayed[static_cast<std::size_t>(i)] = state_->nutrients.IsNutrientDisplayed(i);
    shared.panelLayout =
        AnalysisPanelLayout::Compute(shared.layout->client, shared.layout->lineHeight, displayed);
  }
  // The panel comes before the lists are filled, because OnViewDC draws nothing without it, and
  // the layout comes before the controls, which take their rectangles from it.
  panel_.emplace(*shared.panelLayout);
  CreateControls();

  FillChoosers();
  FillFoodList();
  FillMealList();
  SetFocus(kEatButton);

  // The analysis takes in the document before the meal and day columns are painted below, since
  // both are drawn from its totals.
  analysis_.OnFirstShown(doc);
  state_->reference.LoadGoal(Store());
  Values().SetMouseButtonOption(SettingsValues::kLeftButton,
                                static_cast<std::int16_t>(ReadSetting(Store(), settings::kMouseLeft)));
  Values().SetMouseButtonOption(SettingsValues::kRightButton,
                                static_cast<std::int16_t>(ReadSetting(Store(), settings::kMouseRight)));

  currentMeal_ = kBreakfast;
  PaintMealColumn();
  PaintDayColumn();

  // The prompts may change the profile or the goal, so the goal column is painted after them and
  // not with the other two.
  RunFirstUsePrompts();
  PaintGoalColumn();
  // -1 stands for no current food, as in FillMealList; 0 would be a real energy value.
  SetCurrentEnergy(-1);
  foodList_.Reset();
}

bool CAthView::FirstDisplayAsks() const {
  return FirstUsePromptsPending(Store());
}

void CAthView::RunFirstUsePrompts() {
  FirstUsePrompts prompts;
  prompts.caloricNeed = services_.dialogs.caloricNeed;
  prompts.intakePreference = services_.dialogs.intakePreference;
  prompts.caloricExpenditure = services_.dialogs.caloricExpenditure;
  // The mw:: is needed: inside the class the plain name finds this member function, which hides
  // the free function and takes no arguments.
  mw::RunFirstUsePrompts(Store(), state_->reference, Ui(), prompts);
}

void CAthView::CreateControls() {
  const ViewLayout &v = Layout();
  auto add = [&](ControlKind kind, int id, std::string_view text, bool visible) -> CControl & {
    // The rectangle is looked up by id, so the calls below state only kind, text and visibility.
    CControl &c = AddControl(kind, id, text, v.ControlRect(id));
    c.visible = visible;
    return c;
  };
  CControl &meals = add(ControlKind::kComboBox, kMealChooser, {}, true);
  meals.style.tabstop = true;
  CControl &groups = add(ControlKind::kComboBox, kGroupChooser, {}, true);
  groups.style.tabstop = groups.style.vscroll = true;
  for (int id : {kMealList, kFoodList}) {
    CControl &list = add(ControlKind::kListBox, id, {}, true);
    // Long food names wrap, so the rows differ in height and the lists have to be owner-drawn with
    // variable items.
    list.style.notify = list.style.ownerDrawVariable = list.style.border = list.style.vscroll = true;
    list.style.tabstop = true;
  }
  add(ControlKind::kPushButton, kDeleteButton, "&Delete", true).style.tabstop = true;
  CControl &search = add(ControlKind::kEdit, kSearchField, {}, false);
  search.style.border = search.style.tabstop = true;
  add(ControlKind::kPushButton, kEatButton, "I &Eat", true).style.tabstop = true;
  CControl &amount = add(ControlKind::kEdit, kAmountField, {}, true);
  amount.style.border = amount.style.tabstop = true;
  add(ControlKind::kPushButton, kAmountButton, "Amt. O&K", true).style.tabstop = true;

  // One control shows the fat indicator in either state; its images say which.
  SetBitmaps(add(ControlKind::kOwnerDrawButton, kFatIndicator, {}, false),
             FatIndicatorBitmaps(false, v.metrics.monochrome));
  SetBitmaps(add(ControlKind::kOwnerDrawButton, kCalorieSource, {}, false), CalorieSourceBitmaps());
  SetBitmaps(add(ControlKind::kOwnerDrawButton, kGlobalSearchButton, "&Global", false),
             GlobalSearchBitmaps());
  SetBitmaps(add(ControlKind::kOwnerDrawButton, kLocalSearchButton, "&Local", false), LocalSearchBitmaps());
  // The order comes from the shared state, so a second view opens with the order buttons already
  // matching the current order. The sort buttons below start inactive in each new view.
  const bool reverse = Shared().reverseGroupOrder;
  SetBitmaps(add(ControlKind::kOwnerDrawButton, kNormalOrderButton, "&Normal", true),
             NormalOrderBitmaps(reverse, v.ScreenBelow480()));
  SetBitmaps(add(ControlKind::kOwnerDrawButton, kReverseOrderButton, "&Reverse", true),
             ReverseOrderBitmaps(reverse, v.ScreenBelow480()));
  SetBitmaps(add(ControlKind::kOwnerDrawButton, kSortAscendingButton, {}, true),
             SortAscendingBitmaps(false, v.ScreenAtLeast600()));
  SetBitmaps(add(ControlKind::kOwnerDrawButton, kSortDescendingButton, {}, true),
             SortDescendingBitmaps(false, v.ScreenAtLeast600()));
}

void CAthView::RestoreSortBitmaps() {
  // Without the controls there is nothing to reset, and the layout read below may not exist yet.
  if (!FindControl(kSortAscendingButton)) return;
  const bool big = Layout().ScreenAtLeast600();
  SetBitmaps(Control(kSortAscendingButton), SortAscendingBitmaps(false, big));
  SetBitmaps(Control(kSortDescendingButton), SortDescendingBitmaps(false, big));
}

void CAthView::RegisterEvents() {
  On(kMealChooser, EventKind::kSelChange, [this] { FillMealList(); });
  On(kGroupChooser, EventKind::kSelChange, [this] { FillFoodList(); });
  On(kMealList, EventKind::kSelChange, [this] { SelectEntry(); });
  On(kFoodList, EventKind::kSelChange, [this] { OnFoodSelected(); });
  On(kFoodList, EventKind::kDoubleClick, [this] { AddSelectedFood(); });
  On(kEatButton, EventKind::kClick, [this] { AddSelectedFood(); });
  On(kDeleteButton, EventKind::kClick, [this] { DeleteSelectedEntry(); });
  On(kAmountButton, EventKind::kClick, [this] { ApplyAmount(); });
  // Going through the command table means that a click does nothing special when the program has
  // no such dialog: no handler was registered for the id.
  On(kFatIndicator, EventKind::kClick, [this] { OnCommand(cmd::kFatWarningLevel); });
  On(kCalorieSource, EventKind::kClick, [this] {
    // The button graphs the selected entry, which the false flag says; the menu command of the
    // same dialog passes the day's total with true.
    if (services_.dialogs.caloricGraph) services_.dialogs.caloricGraph(analysis_.CurrentEntry(), false);
  });
  // The buttons that stand for food list commands send those commands.
  On(kSortAscendingButton, EventKind::kClick, [this] { OnCommand(cmd::kSortAscending); });
  On(kSortDescendingButton, EventKind::kClick, [this] { OnCommand(cmd::kSortDescending); });
  On(kSurfaceId, EventKind::kSurfaceClick,
     [this](const ControlEvent &ev) { OnMouseDown(ev.point, ev.button); });
}

// ---- choosers and lists

void CAthView::FillChoosers() {
  std::vector<std::string> meals;
  // The items stand in meal order, because FillMealList uses the selected position directly as the
  // meal number.
  for (int m = 0; m < kMealCount; ++m) meals.emplace_back(MealName(m));
  FillList(kMealChooser, meals);
  SetSelection(kMealChooser, 0);
  FillGroupChooser();
}

void CAthView::FillGroupChooser() {
  // Positions map to groups in the order the chooser was filled, even after another view has
  // changed the program's order.
  chooserReversed_ = Shared().reverseGroupOrder;
  std::vector<std::string> groups;
  for (int p = 0; p < kDisplayGroupCount; ++p) {
    // Reversed, position p shows group count - 1 - p: with 20 groups, position 0 would show group
    // 19. The formula is its own inverse, so FillFoodList repeats it to get from the position back
    // to the group.
    const int g = chooserReversed_ ? kDisplayGroupCount - 1 - p : p;
    groups.emplace_back(LoadString(kFirstGroupNameId + static_cast<unsigned>(g)));
  }
  FillList(kGroupChooser, groups);
  SetSelection(kGroupChooser, 0);
}

void CAthView::FillFoodList() {
  const int p = GetSelection(kGroupChooser);
  if (p < 0) return;
  const int g = chooserReversed_ ? kDisplayGroupCount - 1 - p : p;
  const DisplayGroup &group = DisplayGroupAt(g);
  std::vector<std::string> items;
  // A group is a run of consecutive food ids: first 100 and count 3 cover 100, 101 and 102.
  for (unsigned id = group.first; id < static_cast<unsigned>(group.first + group.count); ++id) {
    const auto food = static_cast<FoodId>(id);
    // Hidden foods leave no gap in the list, so a row number cannot be turned into an id by adding
    // it to group.first. OnFoodSelected takes the id from the item's text instead.
    if (Attributes().TestAttribute(food, kHiddenAttribute)) continue;
    items.push_back(Foods().FoodName(food));
  }
  FillList(kFoodList, items);
  // A group whose foods are hidden gives an empty list, which has no row to select.
  if (ItemCount(kFoodList) > 0) SetSelection(kFoodList, 0);
  foodList_.FoodListRefilled();
}

void CAthView::FillMealList() {
  const int meal = GetSelection(kMealChooser);
  if (meal >= 0) {
    // The meal is switched first because Meal() below reads currentMeal_. The food column is
    // cleared too, as its entry belonged to the list just emptied.
    currentMeal_ = meal;
    ClearList(kMealList);
    ClearFoodColumn();
    // Rows are added in the order of the meal, so row n is entry n. SelectedEntry and SelectEntry
    // depend on that.
    for (const CFood &e : Meal()) AddItem(kMealList, Foods().FoodName(e.id));
    PaintMealColumn();
  }
  SetCurrentEnergy(-1);
}

int CAthView::SelectedEntry() const {
  if (!FindControl(kMealList)) return -1;
  const int sel = GetSelection(kMealList);
  // A row past the end of the meal counts as no selection, which guards the indexing in
  // SelectEntry should the list and the meal be out of step for a moment.
  return sel >= 0 && static_cast<std::size_t>(sel) < doc_->Meal(currentMeal_).size() ? sel : -1;
}

CMeal &CAthView::Meal() {
  return doc_->Meal(currentMeal_);
}

void CAthView::SelectEntry() {
  const int sel = SelectedEntry();
  if (sel < 0) return;
  const CFood &entry = Meal()[static_cast<std::size_t>(sel)];
  // The analysis gets the entry first: the column, the fat indicator and the energy below are read
  // from its CurrentEntry(), and would otherwise show the previous food.
  analysis_.EntrySelected(entry);
  SetAmountText(entry.amount);
  PaintFoodColumn();
  // The size is kept in a member so that OnPaint can draw it again. It is drawn after the food
  // column because both use the same area.
  foodSize_ = FoodSize::Servings(Foods().ServingCount(entry.id, entry.amount));
  PaintFoodSize();
  UpdateFatIndicator();
  SetCurrentEnergy(analysis_.CurrentEntry()[kEnergy]);
}

void CAthView::OnFoodSelected() {
  // The popup shows the value the list is sorted by, so an unsorted list has nothing to show.
  if (!Shared().foodListSorted) return;
  const int sel = GetSelection(kFoodList);
  if (sel < 0) return;
  const int nutrient = Shared().sortNutrient;
  const FoodId id = FoodIdFromText(ItemText(kFoodList, sel));
  // The same amount of 100 is used for each food, so the values can be compared from row to row.
  // The id is read from the row's text because sorting breaks the link between position and id.
  const std::int32_t value = Foods().FoodEntryValues(id, 100)[nutrient];
  PopupMenu menu;
  menu.items.push_back({0, std::string(NutrientName(nutrient)) + ":", false, false, false});
  menu.items.push_back(
      {0, FormatLong(value) + " " + std::string(NutrientName(nutrient, NutrientText::kUnitAbbreviation)),
       false, false, false});
  const Rect &list = Layout().foodList;
  menu.at = {list.left, (list.top + list.bottom) / 2};
  menu.align = PopupMenu::Align::kRight;
  // The items have id 0 and the result is ignored: the menu serves as a small display beside the
  // list.
  Ui().TrackPopupMenu(menu);
}

// ---- fat indicator

FatIndicatorState CAthView::FatIndicator() const {
  const CControl *c = FindControl(kFatIndicator);
  // fatIndicator_ keeps its last state while the control is hidden, so visibility is checked
  // before it is reported.
  return c && c->visible ? fatIndicator_ : FatIndicatorState::kHidden;
}

void CAthView::UpdateFatIndicator() {
  const ViewLayout &v = Layout();
  // A food list widened to the left can cover the indicator's place. Returning here leaves both
  // buttons as they are, since showing them would put them on top of the list.
  if (foodList_.Widened() && Control(kFoodList).rect.left < v.fatIndicator.left) return;
  const bool warning = FatWarningOnScreen(analysis_.CurrentEntry(), FatWarningLevel());
  fatIndicator_ = warning ? FatIndicatorState::kWarning : FatIndicatorState::kNormal;
  SetBitmaps(Control(kFatIndicator), FatIndicatorBitmaps(warning, v.metrics.monochrome));
  Show(kFatIndicator);
  Show(kCalorieSource);
}

void CAthView::HideEntryControls() {
  Show(kFatIndicator, false);
  Show(kCalorieSource, false);
}

void CAthView::SetAmountText(std::uint16_t grams) {
  SetText(kAmountField, std::to_string(grams) + "g");
}

void CAthView::SetCurrentEnergy(std::int32_t energy) {
  // The value is stored before the command is sent, because the frame's handler reads
  // CurrentEnergy() to make its text. The other order would show the minutes for the previous
  // food.
  Values().SetCurrentEnergy(energy);
  if (services_.sendToFrame) services_.sendToFrame(cmd::kCaloricEquivalence);
}

// ---- painting

void CAthView::OnViewDC(const Rect &area, const std::function<void(CanvasDC &)> &draw) {
  // Before the first display there is no panel, and a program without a view DC paints through
  // OnPaint alone. In either case the update is skipped here without an error.
  if (!panel_ || !services_.viewDC) return;
  std::shared_ptr<CanvasDC> dc = services_.viewDC();
  if (!dc) return;
  draw(*dc);
  // The area is reported after drawing, so the receiver finds the new pixels in place.
  if (services_.drawn) services_.drawn(area);
}

void CAthView::PaintFoodColumn() {
  OnViewDC(PanelLayout().ColumnRect(kFoodColumn),
           [&](CanvasDC &dc) { panel_->DrawFoodColumn(dc, analysis_.CurrentEntry(), FatWarningLevel()); });
}

void CAthView::PaintMealColumn() {
  OnViewDC(PanelLayout().ColumnRect(kMealColumn), [&](CanvasDC &dc) {
    panel_->DrawMealColumn(dc, analysis_.MealTotal(currentMeal_), FatWarningLevel());
  });
}

void CAthView::PaintDayColumn() {
  OnViewDC(PanelLayout().ColumnRect(kDayColumn),
           [&](CanvasDC &dc) { panel_->DrawDayColumn(dc, analysis_.DayTotal(), FatWarningLevel()); });
}

void CAthView::PaintGoalColumn() {
  OnViewDC(PanelLayout().ColumnRect(kGoalColumn),
           [&](CanvasDC &dc) { panel_->DrawGoalColumn(dc, state_->reference, analysis_.DayTotal()); });
}

void CAthView::PaintFoodSize() {
  OnViewDC(PanelLayout().ColumnRect(kFoodColumn), [&](CanvasDC &dc) { panel_->DrawFoodSize(dc, foodSize_); });
}

void CAthView::PaintFoodColumnCleared() {
  OnViewDC(PanelLayout().ColumnRect(kFoodColumn), [&](CanvasDC &dc) { panel_->ClearFoodColumn(dc); });
}

void CAthView::ClearFoodColumn() {
  // The controls are cleared but analysis_ keeps its entry, which is why OnPaint checks the
  // selection.
  PaintFoodColumnCleared();
  SetText(kAmountField, {});
  HideEntryControls();
}

void CAthView::OnPaint(CanvasDC &dc) {
  if (!panel_) return;
  AnalysisPanelState s;
  // The entry is passed on only while a meal row is selected; otherwise a repaint would bring back
  // the food that ClearFoodColumn had removed.
  if (SelectedEntry() >= 0) s.entry = analysis_.CurrentEntry();
  s.foodSize = foodSize_;
  s.mealTotal = analysis_.MealTotal(currentMeal_);
  s.dayTotal = analysis_.DayTotal();
  s.fatWarningLevel = FatWarningLevel();
  panel_->Paint(dc, s, state_->reference);
}

void CAthView::OnSetFocus() {
  // The active view is recorded even before the controls exist; the focus moves to the Eat button
  // once there is one.
  Shared().activeView = this;
  if (FindControl(kEatButton)) SetFocus(kEatButton);
}

Color CAthView::BackgroundColor() const {
  return Color{ReadViewColor(Store())};
}

void CAthView::EraseBackground(CanvasDC &dc, const Rect &clip) const {
  dc.FillRect(clip, BackgroundColor());
}

void CAthView::ChooseScreenColor() {
  if (!services_.chooseColor) return;
  const std::optional<Color> chosen = services_.chooseColor(BackgroundColor());
  // No colour means the choice was cancelled, so nothing is stored or repainted.
  if (!chosen) return;
  // Stored first, then invalidated: EraseBackground reads the colour from the settings again.
  WriteViewColor(Store(), chosen->ref);
  if (services_.invalidate) services_.invalidate();
}

// ---- commands

void CAthView::AfterProfileDialog() {
  // A dialog closed without a change leaves the flag unset by its callback, and the goal column
  // need not be drawn again.
  if (state_->reference.ReferencesChanged()) PaintGoalColumn();
}

void CAthView::RegisterCommands() {
  CommandTable &t = commands_;
  // Popups of the view come back here before the table.
  t.OnRange(kServingAmountFirst, kServingAmountLast, [this](unsigned id) { OnQuickAmount(id); });
  t.OnRange(kOunceAmountFirst, kOunceAmountLast, [this](unsigned id) { OnQuickAmount(id); });
  t.OnRange(kGramAmountFirst, kGramAmountLast, [this](unsigned id) { OnQuickAmount(id); });
  t.OnRange(kSortRangeFirst, kSortRangeLast, [this](unsigned id) {
    // The receiver gets a position counted from 0, so the first id of the range gives 0. A choice
    // with no receiver set is dropped; the find range works the same way.
    if (sortChosen_) sortChosen_(static_cast<int>(id - kSortRangeFirst));
  });
  t.OnRange(kFindRangeFirst, kFindRangeLast, [this](unsigned id) {
    if (findChosen_) findChosen_(static_cast<int>(id - kFindRangeFirst));
  });

  // A dialog of another part: enabled while the program has it.
  const ViewDialogs &d = services_.dialogs;
  auto dialog = [&t](unsigned id, const auto &fn, std::function<void()> run) {
    // Availability is read once, here. A dialog added to services_ later would stay disabled, and
    // one removed later would leave a handler that calls an empty function.
    const bool available = static_cast<bool>(fn);
    t.OnUpdate(id, [available](CCmdUI &ui) { ui.Enable(available); });
    if (available) t.On(id, std::move(run));
  };
  // The frame runs these itself when the view has nothing of its own for them.
  if (d.desirableWeight) t.On(cmd::kDesirableWeight, [this] { services_.dialogs.desirableWeight(); });
  if (d.weightControlPlanner)
    t.On(cmd::kWeightControlPlanner, [this] { services_.dialogs.weightControlPlanner(); });
  dialog(cmd::kCaloricNeed, d.caloricNeed, [this] {
    services_.dialogs.caloricNeed();
    // The dialog is expected to have finished by now, so the flag it may have set can be looked at
    // right after the call.
    AfterProfileDialog();
  });
  dialog(cmd::kIntakePreference, d.intakePreference, [this] {
    services_.dialogs.intakePreference();
    AfterProfileDialog();
  });
  dialog(cmd::kCaloricGraph, d.caloricGraph,
         [this] { services_.dialogs.caloricGraph(analysis_.DayTotal(), true); });
  dialog(cmd::kNutrientGraph, d.nutrientGraph, [this] {
    // The totals are gathered when the command runs, so the graph shows the meals as they stand
    // then.
    std::array<CNutrients, kMealCount> meals;
    for (int m = 0; m < kMealCount; ++m) meals[static_cast<std::size_t>(m)] = analysis_.MealTotal(m);
    services_.dialogs.nutrientGraph(meals);
  });
  dialog(cmd::kFatWarningLevel, d.fatWarningLevel, [this] { services_.dialogs.fatWarningLevel(); });
  dialog(cmd::kPrintSelection, d.printSelection, [this] { services_.dialogs.printSelection(); });
  dialog(cmd::kDisplaySelection, d.displaySelection, [this] { services_.dialogs.displaySelection(); });
  dialog(cmd::kPrinterFont, d.printerFont, [this] { services_.dialogs.printerFont(); });
  dialog(cmd::kAddPersonalFood, d.addPersonalFood,
         [this] { services_.dialogs.addPersonalFood(analysis_.MealTotal(currentMeal_)); });
  // The foods just added are shown at once, ready to eat.
  dialog(cmd::kAddUsdaFood, d.addUsdaFood, [this] {
    if (services_.dialogs.addUsdaFood() > 0) foodList_.ShowPersonalFoods();
  });
  dialog(cmd::kCalorieOptions, d.calorieOptions, [this] { services_.dialogs.calorieOptions(); });
  dialog(cmd::kAppAbout, d.about, [this] { services_.dialogs.about(); });
  const bool pyramid = static_cast<bool>(d.pyramidAnalysis);
  t.OnUpdate(cmd::kPyramidAnalysis,
             [this, pyramid](CCmdUI &ui) { ui.Enable(pyramid && analysis_.DayTotal()[kWeight] != 0); });
  if (pyramid)
    t.On(cmd::kPyramidAnalysis, [this] { services_.dialogs.pyramidAnalysis(*doc_, analysis_.DayTotal()); });

  t.OnUpdate(cmd::kGenerateMenu, [this](CCmdUI &ui) {
    ui.Enable();
    // The item text is rebuilt on each update, so a new calorie level shows without registering
    // again.
    ui.SetText(GenerateMenuItemText(Values().MenuCalorieLevel()));
  });
  t.On(cmd::kGenerateMenu, [this] { GenerateMenu(); });

  const bool colour = static_cast<bool>(services_.chooseColor);
  t.OnUpdate(cmd::kScreenColor, [colour](CCmdUI &ui) { ui.Enable(colour); });
  t.On(cmd::kScreenColor, [this] { ChooseScreenColor(); });

  // The meal clipboard.
  auto mealHasEntries = [this](CCmdUI &ui) { ui.Enable(doc_ && !Meal().empty()); };
  t.OnUpdate(cmd::kEditCopyMeal, mealHasEntries);
  t.OnUpdate(cmd::kEditCutMeal, mealHasEntries);
  t.OnUpdate(cmd::kEditClearMeal, mealHasEntries);
  t.OnUpdate(cmd::kEditPasteMeal, [this](CCmdUI &ui) { ui.Enable(doc_ && !Clipboard().empty()); });
  t.On(cmd::kEditCopyMeal, [this] { CopyMeal(); });
  t.On(cmd::kEditCutMeal, [this] { CutMeal(); });
  t.On(cmd::kEditPasteMeal, [this] { PasteMeal(); });
  t.On(cmd::kEditClearMeal, [this] { ClearMeal(); });

  foodList_.RegisterCommands();
}

bool CAthView::OnCommand(unsigned id) {
  return commands_.Dispatch(id);
}

bool CAthView::OnMenuCommand(unsigned id) {
  return RouteCommand({&commands_}, id);
}

bool CAthView::OnUpdateCommand(CCmdUI &ui) const {
  return commands_.Update(ui);
}

void CAthView::OnMouseDown(Point at, MouseButton button) {
  if (button != MouseButton::kLeft && button != MouseButton::kRight) return;
  const bool right = button == MouseButton::kRight;
  const int option =
      Values().MouseButtonOption(right ? SettingsValues::kRightButton : SettingsValues::kLeftButton);
  // Options 1 to 3 are the ones that open a menu; any other setting makes the button do nothing.
  // Left and right have separate settings, so they can offer different units.
  if (option < 1 || option > 3) return;
  const unsigned chosen = Ui().TrackPopupMenu(QuickAmountMenu(option, at, right));
  // 0 means that the menu was closed without a choice. Any other id goes through the command table
  // to OnQuickAmount.
  if (chosen != 0) OnCommand(chosen);
}

// ---- program state

CSettingsStore &CAthView::Store() const {
  return state_->settings;
}

const CFoodDatabase &CAthView::Foods() const {
  return state_->foods;
}

CFoodAttributeDatabase &CAthView::Attributes() const {
  return state_->attributes;
}

CMeal &CAthView::Clipboard() const {
  return state_->mealClipboard;
}

SettingsValues &CAthView::Values() const {
  return state_->values;
}

int CAthView::FatWarningLevel() const {
  return Values().FatWarningLevel();
}

// ---------------------------------------------------------------- the program's dialogs

ViewDialogs DefaultViewDialogs(CProgramState &state, UiServices &ui, const ScreenMetrics &screen) {
  // The callbacks below copy these pointers, so the program state and the UI services must outlive
  // them. The screen metrics are copied by value where needed.
  CProgramState *st = &state;
  UiServices *u = &ui;
  // A confirmed profile changes the allowances every goal is measured against.
  auto changed = [st] { st->reference.SetReferencesChanged(); };
  // A provider already set is kept, so building the dialogs for a second view does not replace it.
  // The stored provider holds on to the UI services of the call that installed it.
  if (!state.reference.Provider())
    state.reference.SetAllowanceProvider(
        [st, u, changed] { return RecommendedAllowances(st->settings, *u, changed); });

  ViewDialogs d;
  d.caloricNeed = [st, u, changed] { return CCaloricNeedDlg(st->settings, *u, changed).DoModal(); };
  d.intakePreference = [st, u] {
    // This dialog takes the reference itself and needs no changed callback, unlike the two caloric
    // dialogs.
    return CNutrientIntakePreferenceDlg(st->settings, st->reference, *u).DoModal();
  };
  d.caloricExpenditure = [st, u, changed] {
    return CCaloricExpenditureDlg(st->settings, *u, changed).DoModal();
  };
  d.fatWarningLevel = [st, u] { return CFatWarningLevelDlg(st->settings, st->values, *u).DoModal(); };
  d.desirableWeight = [st, u] { return CHealthyWeightDlg(st->settings, *u).DoModal(); };
  d.printSelection = [st, u] { return CSelectPrintNutrientsDlg(st->settings, *u).DoModal(); };
  d.displaySelection = [st, u, screen] {
    return CSelectDisplayNutrientsDlg(st->settings, screen, *u).DoModal();
  };
  d.addPersonalFood = [st, u](const CNutrients &mealTotal) {
    return CAddPersonalFoodDlg(mealTotal, st->personalFoods, *u).DoModal();
  };
  d.addUsdaFood = [st, u] {
    CUsdaFoodDlg dlg(st->personalFoods, *u);
    dlg.DoModal();
    // The number of foods added is returned, not the result of the dialog: the command handler
    // shows the personal foods when it is above 0.
    return dlg.AddedCount();
  };
  d.about = [st, u] { return CAboutDlg(*u, st->SystemInformation()).DoModal(); };
  d.calorieOptions = [st, u] { return CMenuGeneratorOptionsDlg(st->settings, st->values, *u).DoModal(); };
  d.pyramidAnalysis = [st, u](CAthDoc &doc, const CNutrients &dayTotal) {
    return CPyramidAnalysisDlg(doc, dayTotal, st->foods, *u).DoModal();
  };
  d.caloricGraph = [u](const CNutrients &values, bool day) {
    // The flag picks the subject of the graph: true for a whole day, false for a single food.
    auto subject = day ? CaloricGraphSubject::Day(values) : CaloricGraphSubject::FoodItem(values);
    return CCaloricGraphDlg(std::move(subject), *u).DoModal();
  };
  d.nutrientGraph = [st, u](const std::array<CNutrients, kMealCount> &mealTotals) {
    return CNutrientGraphDlg(mealTotals, st->settings, *u).DoModal();
  };
  d.weightControlPlanner = [st, u] {
    return CWeightControlPlannerDlg(st->settings, st->foods, *u, {}, st->printPlan).DoModal();
  };
  return d;
}

}  // namespace mw
