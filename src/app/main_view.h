#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_engine.h"
#include "analysis/analysis_panel.h"
#include "app/food_list_controller.h"
#include "app/view_state.h"
#include "data/diet_document.h"
#include "data/food_database.h"
#include "platform/canvas_dc.h"
#include "platform/command_table.h"
#include "platform/dialog.h"
#include "platform/geometry.h"
#include "platform/ui_services.h"
#include "settings/screen.h"

namespace mw {

class CAthView;
class CFoodAttributeDatabase;
class CProgramState;
class CSettingsStore;
struct SettingsValues;

// ---------------------------------------------------------------- layout

ViewLayout ComputeViewLayout(const ViewMetrics &m);

// ---------------------------------------------------------------- bitmap buttons

// The resource ids of a bitmap button's images; down is 0 where the button has only one image.
struct ButtonBitmaps {
  int up = 0;
  int down = 0;
  friend bool operator==(const ButtonBitmaps &, const ButtonBitmaps &) = default;
};

ButtonBitmaps FatIndicatorBitmaps(bool warning, bool monochrome);
ButtonBitmaps CalorieSourceBitmaps();
ButtonBitmaps GlobalSearchBitmaps();
ButtonBitmaps LocalSearchBitmaps();
// The order buttons in the state of the group order.
ButtonBitmaps NormalOrderBitmaps(bool reverseOrder, bool below480);
ButtonBitmaps ReverseOrderBitmaps(bool reverseOrder, bool below480);
// The sort buttons, in their normal state or showing that the list holds their sort.
ButtonBitmaps SortAscendingBitmaps(bool active, bool atLeast600);
ButtonBitmaps SortDescendingBitmaps(bool active, bool atLeast600);

// Control properties through which a bitmap button names its images.
inline constexpr std::string_view kBitmapUpProperty = "BitmapUp";
inline constexpr std::string_view kBitmapDownProperty = "BitmapDown";

// ---------------------------------------------------------------- list items

// Item text "3;Milk [1 cup]" as the owner-drawn lists show it: "- Milk [1 cup]". Text without ";" is
// shown as it is.
std::string ListItemDisplayText(std::string_view item);

inline constexpr Color kListItemColor = RGB(0, 0, 255);
inline constexpr Color kListSelectedItemColor = RGB(255, 0, 0);
inline constexpr int kListItemIndent = 2;

// The height of an item: its shown text word-wrapped to the list's width in the DC's current font.
int MeasureListItem(CanvasDC &dc, std::string_view item, int listWidth);
// Draws one item in its rectangle: blue, again in red when selected, a focus rectangle when it has
// the focus. The background is left as the list painted it.
void DrawListItem(CanvasDC &dc, std::string_view item, const Rect &itemRect, bool selected, bool focused);

// "1.5 units" and the like: the serving count in the one-decimal form followed by " units".
std::string ServingUnitsText(double servings);

// ---------------------------------------------------------------- quick amounts

enum class QuickAmountChoice : int { kOff = 0, kServingPortion = 1, kOunce = 2, kGram = 3 };

inline constexpr unsigned kServingAmountFirst = 32795, kServingAmountLast = 32806;
inline constexpr unsigned kOunceAmountFirst = 32815, kOunceAmountLast = 32822;
inline constexpr unsigned kGramAmountFirst = 32825, kGramAmountLast = 32834;
// Popups of the food list commands: a sort by nutrient id - 32835, a find by nutrient id - 32938.
inline constexpr unsigned kSortRangeFirst = 32835, kSortRangeLast = 32850;
inline constexpr unsigned kFindRangeFirst = 32938, kFindRangeLast = 32953;

// The popup a mouse button opens for its option (no items for "off"), centred on the press.
PopupMenu QuickAmountMenu(int option, Point at, bool rightButton);
// The grams a quick-amount command puts into the amount field for an entry of this serving weight;
// nothing for an id outside the three tables.
std::optional<std::uint16_t> QuickAmountGrams(unsigned command, std::int32_t servingWeight);

// ---------------------------------------------------------------- food list searches

// A search as typed: a leading "!" looks for the foods whose text does not hold the rest.
struct FoodSearch {
  std::string text;  // lower-cased
  bool inverted = false;
  bool Matches(std::string_view compared) const {
    return (compared.find(text) != std::string_view::npos) != inverted;
  }
};
// Nothing to search for: an empty field, or "!" alone.
std::optional<FoodSearch> PrepareFoodSearch(std::string_view typed);
// The lower-casing of the system's character set: A to Z, and the accented capitals of Latin-1.
void LowerCaseText(std::string &text);
// What a search compares an item text with: everything up to its ";" blanked, lower-cased, and
// without the bracketed unit unless withUnit.
void SearchComparedText(std::string_view item, bool withUnit, std::string &out);

// A menu item about the selected food: "&Hide: Milk [1 cup]", the food's text cut to 32 characters
// and "..." past 35, or "&Hide: No food selected!" without one.
std::string SelectedFoodItemText(std::string_view verb, const std::string *item);
// " (3 items)" and the like: n and "item", plural unless n is 1.
std::string ItemCountText(int n);

// ---------------------------------------------------------------- what the view asks of others

// The dialogs the view opens. Each runs its dialog modally and returns the dialog's result (-1 when
// it could not be made); a dialog that is not given leaves its command disabled.
struct ViewDialogs {
  std::function<int()> caloricNeed;           // 103
  std::function<int()> intakePreference;      // 137
  std::function<int()> caloricExpenditure;    // 260
  std::function<int()> fatWarningLevel;       // 116
  std::function<int()> desirableWeight;       // as the frame's command
  std::function<int()> weightControlPlanner;  // as the frame's command
  std::function<int()> printSelection;        // 149
  std::function<int()> displaySelection;      // 151
  std::function<int()> printerFont;
  std::function<int()> calorieOptions;  // 148
  std::function<int()> about;           // 100
  // 150, opened with the totals of the current meal.
  std::function<int(const CNutrients &mealTotal)> addPersonalFood;
  // 300, the USDA food library; returns how many foods it added to the personal database.
  std::function<int()> addUsdaFood;
  // 120, for the day (true) or the entry shown (false).
  std::function<int(const CNutrients &values, bool day)> caloricGraph;
  // 118, with the view's six meal totals.
  std::function<int(const std::array<CNutrients, kMealCount> &mealTotals)> nutrientGraph;
  // 138, for the view's day.
  std::function<int(CAthDoc &doc, const CNutrients &dayTotal)> pyramidAnalysis;
};

struct ViewServices {
  UiServices *ui = nullptr;
  // Measured when the first view is shown; later views reuse what it computed.
  std::function<ViewMetrics()> metrics;
  // The view's device context for drawing outside a paint (the panel's columns after an edit).
  std::function<std::shared_ptr<CanvasDC>()> viewDC;
  // Tells the window which part of the view was drawn on the view's device context.
  std::function<void(const Rect &)> drawn;
  // Repaints the whole view (a new background colour).
  std::function<void()> invalidate;
  // A command to the main frame (32939: the caloric equivalence of the current energy).
  std::function<void(unsigned)> sendToFrame;
  // The system colour dialog, fully open, from the view's colour; nothing when cancelled.
  std::function<std::optional<Color>(Color current)> chooseColor;
  ViewDialogs dialogs;
};

// The program's dialogs, run through its UI services; ui must live as long as the state. Gives the
// analysis reference its allowances from the stored profile when nothing else has.
ViewDialogs DefaultViewDialogs(CProgramState &state, UiServices &ui, const ScreenMetrics &screen);

// ---------------------------------------------------------------- the view

enum class FatIndicatorState { kHidden, kNormal, kWarning };

// The one view of a day document: the meal and food lists with their choosers and buttons above the
// analysis panel. It is the only writer of its document's meals and keeps the day's totals.
class CAthView : public CControlHost {
 public:
  enum : int {
    kMealChooser = 2,
    kGroupChooser = 3,
    kMealList = 4,
    kFoodList = 5,
    kEatButton = 56,
    kDeleteButton = 57,
    kAmountButton = 58,
    kSearchField = 60,
    kAmountField = 110,
    kFatIndicator = 112,
    kCalorieSource = 113,
    kSortAscendingButton = 114,
    kSortDescendingButton = 115,
    kNormalOrderButton = 116,
    kReverseOrderButton = 117,
    kGlobalSearchButton = 118,
    kLocalSearchButton = 119,
  };
  // The amount field reads this many characters.
  static constexpr std::size_t kAmountChars = 4;
  static constexpr std::uint16_t kMaxAmount = 10000;
  static constexpr std::uint16_t kDefaultAmount = 100;
  static constexpr Color kDefaultBackground = RGB(192, 192, 192);

  CAthView(CProgramState &state, ViewServices services);
  // Every entry of the document goes with its view.
  ~CAthView() override;

  // ---- First display: layout (once per run), controls, lists, totals, first-use prompts.
  void OnInitialUpdate(CAthDoc &doc);
  // Whether the first display asks the user something first (the profile, the preference, the weight).
  bool FirstDisplayAsks() const;

  CAthDoc *Document() const { return doc_; }
  CProgramState &State() const { return *state_; }
  const ViewLayout &Layout() const;
  const AnalysisPanelLayout &PanelLayout() const;
  const CDayAnalysis &Analysis() const { return analysis_; }
  int CurrentMeal() const { return currentMeal_; }
  FatIndicatorState FatIndicator() const;
  // What the Food column's size line says now.
  const FoodSize &CurrentFoodSize() const { return foodSize_; }

  // ---- Operations other parts call.
  void FillChoosers();
  void FillFoodList();
  void FillMealList();
  // Empties every meal of the day (before a generated menu is put in).
  void ClearAllMeals();
  // Appends an entry to the current meal; 0 grams is the food's serving.
  void AddFood(FoodId id, std::uint16_t grams);
  // Replaces the day by a generated menu of the calorie option, then draws its pyramid picture.
  void GenerateMenu();
  // The day's pyramid over the panel's Food column, until that column is next painted.
  void DrawPyramidPicture();

  // The sort buttons show their normal images again.
  void RestoreSortBitmaps();
  // The group chooser as its order now is; each view keeps the order it last filled it in.
  bool GroupChooserReversed() const { return chooserReversed_; }

  // ---- The food list and its commands.
  CFoodListController &FoodList() { return foodList_; }
  const CFoodListController &FoodList() const { return foodList_; }

  // ---- Commands. The popup ranges (quick amounts, sort and find) come before the table.
  CommandTable &Commands() { return commands_; }
  const CommandTable &Commands() const { return commands_; }
  // A command sent to the view's own window (its popups and buttons): the popup ranges, then the
  // table. False when nothing took it.
  bool OnCommand(unsigned id);
  // A menu, accelerator or toolbar command that the frame routes through the view: the table only.
  bool OnMenuCommand(unsigned id);
  // The update handler of a menu item or toolbar button; false when the view has none.
  bool OnUpdateCommand(CCmdUI &ui) const;
  // The sort and find popups' choices go here (nutrient index 1 to 14).
  void SetSortChosenHandler(std::function<void(int)> fn) { sortChosen_ = std::move(fn); }
  void SetFindChosenHandler(std::function<void(int)> fn) { findChosen_ = std::move(fn); }

  // ---- Window messages.
  // Paints the whole analysis panel.
  void OnPaint(CanvasDC &dc);
  // The view became the active view; the eat button takes the focus.
  void OnSetFocus();
  Color BackgroundColor() const;
  void EraseBackground(CanvasDC &dc, const Rect &clip) const;
  // A mouse press on the view's own area, not on a control.
  void OnMouseDown(Point at, MouseButton button);

  // ---- Meal editing.
  void AddSelectedFood();
  void DeleteSelectedEntry();
  void ApplyAmount();
  void OnQuickAmount(unsigned command);
  void CopyMeal();
  void CutMeal();
  void PasteMeal();
  void ClearMeal();

 private:
  friend class CFoodListController;

  void CreateControls();
  void RegisterEvents();
  void RegisterCommands();
  void FillGroupChooser();
  void RunFirstUsePrompts();
  void SelectEntry();
  void OnFoodSelected();
  void UpdateFatIndicator();
  void HideEntryControls();
  void SetAmountText(std::uint16_t grams);
  void SetCurrentEnergy(std::int32_t energy);
  void ChooseScreenColor();
  void AfterProfileDialog();
  int SelectedEntry() const;
  CMeal &Meal();

  // The panel's column operations on the view's device context.
  void PaintFoodColumn();
  void PaintMealColumn();
  void PaintDayColumn();
  void PaintGoalColumn();
  void PaintFoodSize();
  // The panel's Food column emptied; ClearFoodColumn also empties the amount field and hides the
  // entry's indicators.
  void PaintFoodColumnCleared();
  void ClearFoodColumn();
  void OnViewDC(const Rect &area, const std::function<void(CanvasDC &)> &draw);

  int FatWarningLevel() const;
  CSettingsStore &Store() const;
  SettingsValues &Values() const;
  const CFoodDatabase &Foods() const;
  CFoodAttributeDatabase &Attributes() const;
  CSharedViewState &Shared() const;
  CMeal &Clipboard() const;

  CProgramState *state_;
  ViewServices services_;
  CAthDoc *doc_ = nullptr;
  CDayAnalysis analysis_;
  std::optional<CAnalysisPanel> panel_;
  CommandTable commands_;
  std::function<void(int)> sortChosen_, findChosen_;
  FatIndicatorState fatIndicator_ = FatIndicatorState::kHidden;
  FoodSize foodSize_;
  int currentMeal_ = 0;
  bool chooserReversed_ = false;
  CFoodListController foodList_{*this};
};

}  // namespace mw
