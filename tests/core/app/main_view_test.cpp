/*
 * Runs the main view on recording and scripted platform objects and checks what it stores, shows
 * and repaints. The fixture owns the program state, a document and the views; the callbacks from
 * Services() write into its lists and counters. A typical test shows a view, empties the record
 * with Columns(), acts, and then compares the repainted columns, the commands sent to the frame
 * and the view's totals. Those totals are held against sums taken afresh from the document.
 * Layout, bitmap, list item and quick amount functions are tested without a view.
 */
#include "app/main_view.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/program_state.h"
#include "data/food_attributes.h"
#include "platform/recording_dc.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "test_support.h"

namespace mw {
namespace {

constexpr FoodId kMilk = 0;            // 244 g a cup, 149 kcal
constexpr FoodId kEvaporatedMilk = 3;  // "3;Milk, evaporated, skim, undiluted [1 cup]"
constexpr FoodId kCream = 8;           // 30 g
constexpr FoodId kCanolaOil = 584;     // fat only

using test::Metrics;

// A program state on a settings file of its own, with the profile already stored so that no
// first-use prompt runs unless a test clears it.
class MainViewTest : public ::testing::Test {
 protected:
  MainViewTest() {
    state = std::make_unique<CProgramState>();
    test::OpenProgramState(*state, dir_.File("ATH.INI"));
    doc.OnNewDocument();
  }
  // Destroying a view changes its document, as the clipboard test further down shows, so the views
  // must go while the documents and the state still exist. Clearing them here says so without
  // leaning on the order of the members.
  ~MainViewTest() override { views_.clear(); }

  // The callbacks refer to the fixture, so a later change to metrics is seen at the next call. The
  // dialogs are handed over as they are now, so a test must fill them in before it calls Show.
  ViewServices Services() {
    ViewServices s;
    s.ui = &ui;
    s.metrics = [this] {
      ++metricsCalls;
      return metrics;
    };
    // Every drawing request gets the same recorder, so calls from all views pile up there until
    // Columns() clears it.
    s.viewDC = [this] { return std::shared_ptr<CanvasDC>(dc); };
    s.drawn = [this](const Rect &r) { drawn.push_back(r); };
    s.invalidate = [this] { ++invalidated; };
    s.sendToFrame = [this](unsigned id) { frameCommands.push_back(id); };
    s.dialogs = dialogs;
    return s;
  }

  // The returned reference stays good when more views are shown, because the vector may move its
  // pointers but not the views they own.
  CAthView &Show(CAthDoc &d) {
    views_.push_back(std::make_unique<CAthView>(*state, Services()));
    views_.back()->OnInitialUpdate(d);
    return *views_.back();
  }
  CAthView &Show() { return Show(doc); }
  // Another day, living as long as the views.
  CAthDoc &NewDoc() {
    docs_.emplace_back();
    docs_.back().OnNewDocument();
    return docs_.back();
  }

  // The panel columns drawn since the last call, in order.
  std::vector<int> Columns(const CAthView &v) {
    std::vector<int> cols;
    for (const Rect &r : drawn) {
      // A rectangle that matches no column stays -1, so it turns up in the caller's comparison
      // instead of being dropped.
      int col = -1;
      for (int k = 0; k < kPanelColumnCount; ++k)
        if (r == v.PanelLayout().ColumnRect(k)) col = k;
      cols.push_back(col);
    }
    // Every call drew inside the columns it reported.
    for (const DrawCall &c : dc->Calls()) {
      // A line is recorded by its two ends, so a rectangle is made from them. Right and bottom are
      // exclusive, hence the 1: a vertical line at x = 10 becomes the span from 10 to 11.
      const Rect bounds =
          c.kind == DrawCall::Kind::kLine ? Rect{c.from.x, c.from.y, c.to.x + 1, c.to.y + 1} : c.rect;
      // One single column must hold the whole call; a call that reaches across two reported
      // columns fails.
      bool inside = false;
      for (const Rect &r : drawn)
        inside = inside || (bounds.left >= r.left && bounds.right <= r.right && bounds.top >= r.top &&
                            bounds.bottom <= r.bottom);
      EXPECT_TRUE(inside) << "drawn outside the reported columns: " << bounds;
    }
    // Both records are emptied together, or old drawing would be checked against new columns.
    // Tests also call this method just to throw away what Show painted.
    drawn.clear();
    dc->Clear();
    return cols;
  }

  // The view's totals are exactly those of its document.
  void ExpectTotalsOfDocument(const CAthView &v, const CAthDoc &d) {
    // The right-hand sides are summed anew from the document's entries and compared for equality,
    // with no tolerance, so a total that drifts by one unit fails.
    for (int m = 0; m < kMealCount; ++m)
      EXPECT_EQ(v.Analysis().MealTotal(m), MealTotals(d.Meal(m), state->foods)) << "meal " << m;
    EXPECT_EQ(v.Analysis().DayTotal(), DayTotals(d, state->foods));
  }

  void Select(CAthView &v, int listId, const std::string &item) {
    const int at = v.Control(listId).FindStringExact(item);
    // A failed ASSERT leaves this helper but not the test that called it, so later failures in the
    // same test may just follow from this one.
    ASSERT_GE(at, 0) << item;
    ASSERT_TRUE(v.SelectItem(listId, at));
  }

  void AddFromList(CAthView &v, FoodId id) {
    // Finds the last group whose first id is not above the wanted one, which relies on the groups
    // standing in rising order of id.
    int group = 0;
    while (group + 1 < kDisplayGroupCount && DisplayGroupAt(group + 1).first <= id) ++group;
    // In reverse order the position is mirrored: with 30 groups, group 0 stands at position 29.
    const int position = state->viewState.reverseGroupOrder ? kDisplayGroupCount - 1 - group : group;
    // The group must be chosen first, because the food list holds just that group's foods. After
    // the click the new entry is the selected one, and several tests change its amount straight
    // away.
    ASSERT_TRUE(v.SelectItem(CAthView::kGroupChooser, position));
    Select(v, CAthView::kFoodList, state->foods.FoodName(id));
    ASSERT_TRUE(v.Click(CAthView::kEatButton));
  }

  std::unique_ptr<CProgramState> state;
  CAthDoc doc;
  ScriptedUi ui;
  ViewMetrics metrics = Metrics();
  ViewDialogs dialogs;
  std::shared_ptr<RecordingDC> dc = std::make_shared<RecordingDC>();
  std::vector<Rect> drawn;
  std::vector<unsigned> frameCommands;
  int metricsCalls = 0;
  int invalidated = 0;

 private:
  test::TempDir dir_;
  // A list keeps its earlier documents in place when another is added, so the references given out
  // by NewDoc() and used by the views stay valid.
  std::list<CAthDoc> docs_;
  std::vector<std::unique_ptr<CAthView>> views_;
};

// ---------------------------------------------------------------- layout

TEST(ViewLayoutTest, SixteenPixelLineWithFifteenRows) {
  // Between the two client heights the extra pixels go to the lists: their height is 268 for 600
  // and 368 for 700, while margin, edit height and panel height stay the same.
  for (int hc : {600, 700}) {
    const ViewLayout v = ComputeViewLayout(Metrics(800, hc));
    EXPECT_EQ(v.margin, 8);
    EXPECT_EQ(v.editHeight, 24);
    EXPECT_EQ(v.panelHeight, 272);
    EXPECT_EQ(v.listTop, 40);
    EXPECT_EQ(v.listHeight, hc - 332);
    EXPECT_EQ(v.mealList, (Rect{8, 40, 8 + v.listWidth, 40 + hc - 332}));
    EXPECT_EQ(v.amountButton.top - v.amountField.bottom, 8);
    EXPECT_EQ(v.amountField.Height(), 24);
  }
  const ViewLayout v = ComputeViewLayout(Metrics(800, 600));
  EXPECT_EQ(v.buttonWidth, 72);
  // Half the width is 400. Three margins of 8 and a button of 72 leave 304 for the list, so the
  // left half runs margin, list 8 to 312, margin, button 320 to 392, margin. The right half
  // repeats this from 400 on.
  EXPECT_EQ(v.listWidth, 400 - 24 - 72);
  EXPECT_EQ(v.foodList, (Rect{408, 40, 408 + 304, 308}));
  EXPECT_EQ(v.eatButton, (Rect{408 + 304 + 8, 40, 720 + 72, 72}));
  EXPECT_EQ(v.deleteButton, (Rect{320, 40, 392, 72}));
  EXPECT_EQ(v.fatIndicator, (Rect{320, 80, 352, 112}));
  EXPECT_EQ(v.calorieSource.TopLeft(), (Point{352, 80}));
  EXPECT_EQ(v.normalOrder, (Rect{720, 8, 749, 31}));
  EXPECT_EQ(v.reverseOrder.TopLeft(), (Point{752, 8}));
  EXPECT_EQ(v.sortAscending, (Rect{720, 308 - 32, 750, 308 - 2}));
}

TEST(ViewLayoutTest, SmallScreensTightenTheSpacing) {
  struct Case {
    int screenHeight, clientHeight, rows;
    int fieldGap;   // amount button top - amount field bottom
    bool fatAtEat;  // the fat indicator stands under the eat button
    int sortDrop;   // how far the sort buttons move down
  };
  // The first case is the ordinary layout for comparison. On the 400-pixel screen the sort buttons
  // drop by 2 in all three cases, the fat indicator goes under the eat button with 9 or 8 rows but
  // not with 7, and the gap at the amount field shrinks to 4 with 9 rows alone.
  for (const Case &c : {Case{768, 600, 15, 8, false, 0}, Case{400, 380, 9, 4, true, 2},
                        Case{400, 380, 8, 8, true, 2}, Case{400, 380, 7, 8, false, 2}}) {
    ViewMetrics m = Metrics(640, c.clientHeight);
    m.screenHeight = c.screenHeight;
    m.nutrientCount = c.rows;
    const ViewLayout v = ComputeViewLayout(m);
    SCOPED_TRACE(::testing::Message() << c.screenHeight << " " << c.rows);
    EXPECT_EQ(v.amountButton.top - v.amountField.bottom, c.fieldGap);
    EXPECT_EQ(v.fatIndicator.left == v.eatButton.left, c.fatAtEat);
    EXPECT_EQ(v.sortAscending.top, v.listTop + v.listHeight + c.sortDrop - 32);
  }
}

TEST(ViewLayoutTest, FatIndicatorMovesWhenItWouldMeetTheAmountField) {
  // Lists so short that below the delete button there is no room above the amount field.
  ViewMetrics m = Metrics(800, 420);
  const ViewLayout v = ComputeViewLayout(m);
  // Makes sure the metrics really cause the clash: a 32-pixel indicator one margin below the
  // delete button would reach the amount field. If the spacing rules change and this fails, the
  // height of 420 has to be chosen anew.
  ASSERT_GE(v.deleteButton.bottom + v.margin + 32, v.amountField.top);
  EXPECT_EQ(v.fatIndicator.TopLeft(),
            (Point{v.eatButton.left, v.listTop + v.listHeight + v.margin / 2 - 64 - 4}));
}

TEST_F(MainViewTest, LayoutIsComputedOnceForTheRun) {
  CAthView &first = Show();
  const ViewLayout before = first.Layout();
  metrics = Metrics(640, 400);  // the main window was made smaller
  CAthView &other = Show(NewDoc());
  // The second view did not ask for the metrics again, so its lists keep the rectangles worked out
  // for the first. Two views of different documents therefore share one layout.
  EXPECT_EQ(metricsCalls, 1);
  EXPECT_EQ(other.Control(CAthView::kMealList).rect, before.mealList);
  EXPECT_EQ(other.Control(CAthView::kFoodList).rect, before.foodList);
}

// ---------------------------------------------------------------- controls

TEST_F(MainViewTest, ControlsInCreationOrderWithTheirBitmaps) {
  CAthView &v = Show();
  std::vector<int> ids;
  for (const auto &c : v.Controls()) ids.push_back(c->id);
  // The creation order is part of what is checked, not just the set of ids. A control added in the
  // middle changes this list and perhaps the next one.
  EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 5, 57, 60, 56, 110, 58, 112, 113, 118, 119, 116, 117, 114, 115}));
  std::vector<int> tabStops;
  // The tab stops come out in creation order and are the first nine controls. Control 60 is among
  // them although it starts hidden.
  for (const auto &c : v.Controls())
    if (c->style.tabstop) tabStops.push_back(c->id);
  EXPECT_EQ(tabStops, (std::vector<int>{2, 3, 4, 5, 57, 60, 56, 110, 58}));
  for (int hidden : {60, 112, 113, 118, 119}) EXPECT_FALSE(v.IsVisible(hidden)) << hidden;
  EXPECT_EQ(v.Control(CAthView::kEatButton).text, "I &Eat");
  EXPECT_EQ(v.Control(CAthView::kAmountButton).text, "Amt. O&K");
  EXPECT_EQ(v.Control(CAthView::kNormalOrderButton).IntProperty(kBitmapUpProperty), 634);
  EXPECT_EQ(v.Control(CAthView::kReverseOrderButton).IntProperty(kBitmapDownProperty), 629);
  EXPECT_EQ(v.Control(CAthView::kSortAscendingButton).IntProperty(kBitmapUpProperty), 608);
  EXPECT_EQ(v.Control(CAthView::kSortDescendingButton).IntProperty(kBitmapUpProperty), 610);
  EXPECT_EQ(v.FocusId(), CAthView::kEatButton);
}

TEST(ViewBitmapsTest, MonochromeAndSmallScreens) {
  // The first argument is the warning: 648 with it in colour agrees with the bitmap the view shows
  // for an oil in the warning test below.
  EXPECT_EQ(FatIndicatorBitmaps(false, true), (ButtonBitmaps{600, 0}));
  EXPECT_EQ(FatIndicatorBitmaps(true, true), (ButtonBitmaps{602, 0}));
  EXPECT_EQ(FatIndicatorBitmaps(true, false), (ButtonBitmaps{648, 649}));
  EXPECT_EQ(NormalOrderBitmaps(false, true), (ButtonBitmaps{640, 641}));
  EXPECT_EQ(ReverseOrderBitmaps(true, false), (ButtonBitmaps{630, 631}));
  EXPECT_EQ(SortAscendingBitmaps(false, false), (ButtonBitmaps{604, 605}));
  EXPECT_EQ(SortDescendingBitmaps(true, true), (ButtonBitmaps{618, 619}));
}

TEST_F(MainViewTest, ChoosersInNormalAndReverseOrder) {
  CAthView &v = Show();
  EXPECT_EQ(v.Control(CAthView::kMealChooser).Items(),
            (std::vector<std::string>{"BREAKFAST", "SNACK - Morning", "LUNCH", "SNACK - Afternoon", "DINNER",
                                      "SNACK - Evening"}));
  EXPECT_EQ(v.ItemText(CAthView::kGroupChooser, 0), "Milk, Yogurt, Cream, Milk Drink");
  EXPECT_EQ(v.ItemText(CAthView::kFoodList, 0), "0;Milk [1 cup]");
  EXPECT_EQ(v.GetSelection(CAthView::kFoodList), 0);

  // The order is read from the shared state when a view fills its choosers, so it is set before
  // the second view is built.
  state->viewState.reverseGroupOrder = true;
  CAthView &r = Show(NewDoc());
  EXPECT_EQ(r.ItemText(CAthView::kGroupChooser, 0), "Beverages, alcoholic");
  EXPECT_EQ(r.ItemText(CAthView::kGroupChooser, 29), "Milk, Yogurt, Cream, Milk Drink");
  EXPECT_EQ(r.Control(CAthView::kNormalOrderButton).IntProperty(kBitmapUpProperty), 632);
  // Reversing turns the groups round but not the foods inside them: the last group comes first,
  // and its list still starts with its lowest id.
  const DisplayGroup &alcoholic = DisplayGroupAt(29);
  EXPECT_EQ(r.ItemCount(CAthView::kFoodList), alcoholic.count);
  EXPECT_EQ(r.ItemText(CAthView::kFoodList, 0), state->foods.FoodName(alcoholic.first));
}

TEST_F(MainViewTest, HiddenFoodsAreLeftOutOfTheGroupList) {
  CAthView &v = Show();
  const std::string evaporated = state->foods.FoodName(kEvaporatedMilk);
  const int all = v.ItemCount(CAthView::kFoodList);
  ASSERT_GE(v.Control(CAthView::kFoodList).FindStringExact(evaporated), 0);
  // The attribute takes effect in the list when FillFoodList() runs, so the test refills after
  // each change. A count lower by exactly one shows that no other food went missing.
  state->attributes.SetAttribute(kEvaporatedMilk, kHiddenAttribute);
  v.FillFoodList();
  EXPECT_EQ(v.ItemCount(CAthView::kFoodList), all - 1);
  EXPECT_LT(v.Control(CAthView::kFoodList).FindStringExact(evaporated), 0);
  state->attributes.ClearAttribute(kEvaporatedMilk, kHiddenAttribute);
  v.FillFoodList();
  EXPECT_GE(v.Control(CAthView::kFoodList).FindStringExact(evaporated), 0);
}

// ---------------------------------------------------------------- list items

TEST(ListItemTest, ShownWithAHyphenForTheId) {
  // The digits and the semicolon are replaced by a hyphen and a blank, however long the id is.
  // Text with no semicolon comes back unchanged.
  EXPECT_EQ(ListItemDisplayText("3;Milk, evaporated, skim, undiluted [1 cup]"),
            "- Milk, evaporated, skim, undiluted [1 cup]");
  EXPECT_EQ(ListItemDisplayText("643;My bread [1 slice]"), "- My bread [1 slice]");
  EXPECT_EQ(ListItemDisplayText("no id"), "no id");
}

TEST(ListItemTest, DrawnBlueThenRedWhenSelectedAndMeasuredWrapped) {
  RecordingDC dc;  // 8 x 16 pixel characters
  const Rect item{0, 10, 200, 42};
  DrawListItem(dc, "0;Milk [1 cup]", item, true, true);
  // A selected item is written twice, in the normal colour and then in the selected colour over
  // it. The selection shows by text colour alone, which is why no filled rectangle is expected
  // below.
  const auto texts = dc.CallsOf(DrawCall::Kind::kDrawText);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "- Milk [1 cup]");
  EXPECT_EQ(texts[0]->color, kListItemColor);
  EXPECT_EQ(texts[1]->color, kListSelectedItemColor);
  EXPECT_EQ(texts[0]->bkMode, BkMode::kTransparent);
  EXPECT_EQ(texts[0]->rect.left, 2);
  // Without this flag an ampersand in a food name would be drawn as an underline under the next
  // letter.
  EXPECT_TRUE(texts[0]->format & dt::kNoPrefix);
  EXPECT_TRUE(texts[0]->format & dt::kWordBreak);
  ASSERT_EQ(dc.CallsOf(DrawCall::Kind::kFocusRect).size(), 1u);
  EXPECT_EQ(dc.CallsOf(DrawCall::Kind::kFocusRect)[0]->rect, item);
  EXPECT_TRUE(dc.CallsOf(DrawCall::Kind::kFillRect).empty());

  dc.Clear();
  DrawListItem(dc, "0;Milk [1 cup]", item, false, false);
  EXPECT_EQ(dc.CallsOf(DrawCall::Kind::kDrawText).size(), 1u);
  EXPECT_TRUE(dc.CallsOf(DrawCall::Kind::kFocusRect).empty());

  // "- Milk, evaporated, skim, undiluted [1 cup]" is 43 characters: 344 pixels.
  EXPECT_EQ(MeasureListItem(dc, "3;Milk, evaporated, skim, undiluted [1 cup]", 400), 16);
  // The 344 pixels fit into 400 but not into 200, so the text wraps onto a second line of 16
  // pixels.
  EXPECT_EQ(MeasureListItem(dc, "3;Milk, evaporated, skim, undiluted [1 cup]", 200), 32);
}

// ---------------------------------------------------------------- selections

TEST_F(MainViewTest, SelectingEveningSnackShowsItsEntries) {
  doc.Meal(kEveningSnack).Add(CFood(kMilk, 244));
  doc.Meal(kEveningSnack).Add(CFood(kCream, 30));
  // Gives breakfast an entry to select, so that changing the meal has a selection, an amount and
  // an indicator to clear.
  doc.Meal(kBreakfast).Add(CFood(kCream, 15));
  CAthView &v = Show();
  ASSERT_TRUE(v.SelectItem(CAthView::kMealList, 0));
  EXPECT_TRUE(v.IsVisible(CAthView::kFatIndicator));
  Columns(v);
  frameCommands.clear();
  // An arbitrary number that must be gone afterwards; -1 is the value for no selected entry.
  state->values.SetCurrentEnergy(77);

  ASSERT_TRUE(v.SelectItem(CAthView::kMealChooser, kEveningSnack));
  EXPECT_EQ(v.CurrentMeal(), kEveningSnack);
  EXPECT_EQ(v.Control(CAthView::kMealList).Items(),
            (std::vector<std::string>{state->foods.FoodName(kMilk), state->foods.FoodName(kCream)}));
  EXPECT_EQ(v.GetSelection(CAthView::kMealList), -1);
  EXPECT_EQ(v.GetText(CAthView::kAmountField), "");
  EXPECT_EQ(v.FatIndicator(), FatIndicatorState::kHidden);
  EXPECT_FALSE(v.IsVisible(CAthView::kCalorieSource));
  EXPECT_EQ(state->values.CurrentEnergy(), -1);
  EXPECT_EQ(frameCommands, (std::vector<unsigned>{cmd::kCaloricEquivalence}));
  // Changing the meal alters no entry, so the Day and Goal columns need no repaint. The Food
  // column is drawn because its entry is gone.
  EXPECT_EQ(Columns(v), (std::vector<int>{kFoodColumn, kMealColumn}));
}

TEST_F(MainViewTest, SelectingAnEntryShowsItsAmountAndServings) {
  struct Case {
    std::uint16_t grams;
    std::string units;
  };
  // The serving is 244 g and the text is cut, not rounded: 2430 g is 9.96 servings and shows "9
  // units", 10 g is 0.04 and shows ".0 units", and 366 g is exactly 1.5.
  for (const Case &c : {Case{2430, "9 units"}, Case{10, ".0 units"}, Case{366, "1.5 units"}}) {
    doc.Meal(kBreakfast).RemoveAll();
    doc.Meal(kBreakfast).Add(CFood(kMilk, c.grams));
    CAthView &v = Show();
    Columns(v);
    frameCommands.clear();
    ASSERT_TRUE(v.SelectItem(CAthView::kMealList, 0));
    EXPECT_EQ(v.GetText(CAthView::kAmountField), std::to_string(c.grams) + "g");
    EXPECT_EQ(FoodSizeText(v.CurrentFoodSize()), c.units);
    EXPECT_NE(dc->FindText(c.units), nullptr) << c.units;
    EXPECT_EQ(Columns(v), (std::vector<int>{kFoodColumn, kFoodColumn}));
    EXPECT_EQ(state->values.CurrentEnergy(), state->foods.FoodEntryValues(kMilk, c.grams)[kEnergy]);
    EXPECT_EQ(frameCommands, (std::vector<unsigned>{cmd::kCaloricEquivalence}));
  }
}

TEST_F(MainViewTest, FatIndicatorFollowsTheWarningLevel) {
  CAthView &v = Show();
  AddFromList(v, kCanolaOil);
  EXPECT_EQ(v.FatIndicator(), FatIndicatorState::kWarning);
  EXPECT_EQ(v.Control(CAthView::kFatIndicator).IntProperty(kBitmapUpProperty), 648);
  EXPECT_TRUE(v.IsVisible(CAthView::kCalorieSource));
  AddFromList(v, kMilk);  // about 49 % of its energy from fat
  EXPECT_EQ(v.FatIndicator(), FatIndicatorState::kWarning);
  // The new level is applied when an entry is next selected, so milk is selected again. Its 49 %
  // was above the earlier level and is below 60.
  state->values.SetFatWarningLevel(60);
  ASSERT_TRUE(v.SelectItem(CAthView::kMealList, 1));
  EXPECT_EQ(v.FatIndicator(), FatIndicatorState::kNormal);
  EXPECT_EQ(v.Control(CAthView::kFatIndicator).IntProperty(kBitmapUpProperty), 646);
}

TEST_F(MainViewTest, SortedFoodListShowsTheSortValueOfTheSelectedFood) {
  CAthView &v = Show();
  ASSERT_TRUE(v.SelectItem(CAthView::kFoodList, 0));
  EXPECT_TRUE(ui.popups.empty());
  state->viewState.foodListSorted = true;
  state->viewState.sortNutrient = kEnergy;
  ASSERT_TRUE(v.SelectItem(CAthView::kFoodList, 0));
  ASSERT_EQ(ui.popups.size(), 1u);
  const PopupMenu &p = ui.popups[0];
  ASSERT_EQ(p.items.size(), 2u);
  EXPECT_EQ(p.items[0].text, "Energy:");
  // Milk has 149 kcal in 244 g, which is 61 in 100 g, so the value shown is not that of the
  // serving.
  EXPECT_EQ(p.items[1].text, "61 kcal");
  // An item with id 0 stands for no command; the popup informs and offers nothing to choose.
  EXPECT_EQ(p.items[0].id, 0u);
  EXPECT_EQ(p.align, PopupMenu::Align::kRight);
  const Rect list = v.Layout().foodList;
  // Aligned right at the list's left edge and halfway down, so the popup lies beside the list and
  // does not cover it.
  EXPECT_EQ(p.at, (Point{list.left, (list.top + list.bottom) / 2}));
  v.FillFoodList();  // a refill ends the sort
  EXPECT_FALSE(state->viewState.foodListSorted);
}

// ---------------------------------------------------------------- meal editing

TEST_F(MainViewTest, AddingFromTheFoodListThenDeletingLeavesTheTotals) {
  doc.Meal(kBreakfast).Add(CFood(kCream, 45));
  CAthView &v = Show();
  const CNutrients before = v.Analysis().DayTotal();
  Columns(v);
  frameCommands.clear();

  // A double click does the same work as the eat button: it adds one serving of the food to the
  // current meal.
  ASSERT_TRUE(v.DoubleClickItem(CAthView::kFoodList, 0));  // milk
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(doc.Meal(kBreakfast).size(), 2u);
  EXPECT_EQ(doc.Meal(kBreakfast)[1], CFood(kMilk, 244));
  EXPECT_EQ(v.ItemText(CAthView::kMealList, 1), "0;Milk [1 cup]");
  EXPECT_EQ(v.GetSelection(CAthView::kMealList), 1);
  EXPECT_EQ(v.GetText(CAthView::kAmountField), "244g");
  EXPECT_EQ(FoodSizeText(v.CurrentFoodSize()), "1 unit ");
  EXPECT_EQ(v.Analysis().CurrentEntry()[kWeight], 244);
  EXPECT_EQ(v.Analysis().CurrentEntry()[kEnergy], 149);
  EXPECT_EQ(state->values.CurrentEnergy(), 149);
  EXPECT_EQ(frameCommands, (std::vector<unsigned>{cmd::kCaloricEquivalence}));
  ExpectTotalsOfDocument(v, doc);
  EXPECT_NE(dc->FindText("149"), nullptr);  // the entry's energy in the Food column
  // The cream gives 140 kcal and the milk 149, together 289. Breakfast is the one meal with
  // entries, so the Meal and Day columns show the same number.
  EXPECT_NE(dc->FindText("289"), nullptr);  // 45 g of cream and the milk in the Meal and Day columns
  // Selecting the new entry draws the Food column twice, as in the selection test, and the changed
  // totals then bring the other three columns.
  EXPECT_EQ(Columns(v), (std::vector<int>{kFoodColumn, kFoodColumn, kMealColumn, kDayColumn, kGoalColumn}));

  ASSERT_TRUE(v.Click(CAthView::kDeleteButton));
  // Equality with the total from before the addition shows that taking an entry out undoes putting
  // it in, with nothing left over.
  EXPECT_EQ(v.Analysis().DayTotal(), before);
  ExpectTotalsOfDocument(v, doc);
  EXPECT_EQ(v.ItemCount(CAthView::kMealList), 1);
  EXPECT_EQ(v.GetText(CAthView::kAmountField), "");
  EXPECT_EQ(v.FatIndicator(), FatIndicatorState::kHidden);
  EXPECT_EQ(v.FocusId(), CAthView::kDeleteButton);
  EXPECT_EQ(state->values.CurrentEnergy(), -1);
  EXPECT_EQ(Columns(v), (std::vector<int>{kFoodColumn, kMealColumn, kDayColumn, kGoalColumn}));

  // Nothing selected: nothing happens.
  doc.SetModifiedFlag(false);
  // Both clicks count as handled and still change nothing. The modified flag was reset just
  // before, so that a stray edit would show.
  ASSERT_TRUE(v.Click(CAthView::kDeleteButton));
  ASSERT_TRUE(v.Click(CAthView::kAmountButton));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(Columns(v).empty());
}

TEST_F(MainViewTest, AddingByIdUsesTheServingForZeroGrams) {
  CAthView &v = Show();
  // An amount of 0 asks for the food's own serving, here 30 g, and is not stored as 0. Any other
  // amount, such as the 100 below, is taken as given.
  v.AddFood(kCream, 0);
  v.AddFood(kMilk, 100);
  EXPECT_EQ(doc.Meal(kBreakfast)[0], CFood(kCream, 30));
  EXPECT_EQ(doc.Meal(kBreakfast)[1], CFood(kMilk, 100));
  ExpectTotalsOfDocument(v, doc);
}

TEST_F(MainViewTest, AmountFieldIsReadAsTheFrameworkDid) {
  struct Case {
    const char *typed;
    std::uint16_t grams;
  };
  CAthView &v = Show();
  AddFromList(v, kMilk);
  // Leading blanks and a plus sign are accepted and four digits count, so "12345" gives 1234.
  // Whatever does not come to a positive number, be it "0", "milk", "-5" or an empty field,
  // becomes 100.
  for (const Case &c : {Case{"12345", 1234}, Case{"0", 100}, Case{"milk", 100}, Case{"-5", 100},
                        Case{" 50g", 50}, Case{"+7", 7}, Case{"244", 244}, Case{"", 100}}) {
    Columns(v);
    v.TypeText(CAthView::kAmountField, c.typed);
    ASSERT_TRUE(v.Click(CAthView::kAmountButton));
    EXPECT_EQ(doc.Meal(kBreakfast)[0].amount, c.grams) << c.typed;
    EXPECT_EQ(v.GetText(CAthView::kAmountField), std::to_string(c.grams) + "g");
    ExpectTotalsOfDocument(v, doc);
    EXPECT_EQ(Columns(v), (std::vector<int>{kFoodColumn, kFoodColumn, kMealColumn, kDayColumn, kGoalColumn}));
  }
  EXPECT_EQ(FoodSizeText(v.CurrentFoodSize()), "0.4 units");  // 100 g of a 244 g cup
}

TEST(QuickAmountTest, GramsOfEachTable) {
  struct Case {
    unsigned command;
    std::int32_t serving;
    std::uint16_t grams;
  };
  // Parts of a serving are cut to whole grams: .33 of 244 is 80.52 and gives 80, and .33 of 30 is
  // 9.9 and gives 9. Ounce and gram choices ignore the serving, which is why 0 will do there. The
  // last case is held at 65535, the most a 16-bit amount can take.
  for (const Case &c :
       {Case{32798, 244, 80}, Case{32798, 30, 9}, Case{32795, 5, 1}, Case{32806, 244, 1220},
        Case{32801, 1, 1}, Case{32817, 244, 85}, Case{32822, 0, 226}, Case{32825, 0, 10}, Case{32834, 0, 500},
        // A serving weight read from a personal food file stops at the 32-bit end.
        Case{32806, 2147483647, 65535}})
    EXPECT_EQ(QuickAmountGrams(c.command, c.serving), c.grams) << c.command;
  // Ids in the gaps between the tables are no amounts. They give an empty result, not 0, so a
  // caller can tell them from a weight.
  EXPECT_EQ(QuickAmountGrams(32807, 244), std::nullopt);
  EXPECT_EQ(QuickAmountGrams(32823, 244), std::nullopt);
}

TEST(QuickAmountTest, MenusOfTheThreeChoices) {
  const PopupMenu serving = QuickAmountMenu(1, {100, 50}, false);
  // Twelve amounts and a closing label, " units", whose id of 0 makes it no choice.
  ASSERT_EQ(serving.items.size(), 13u);
  EXPECT_EQ(serving.items[3].text, ".33");
  EXPECT_EQ(serving.items[3].id, 32798u);
  EXPECT_EQ(serving.items[12].text, " units");
  EXPECT_EQ(serving.items[12].id, 0u);
  EXPECT_EQ(serving.align, PopupMenu::Align::kCenter);
  EXPECT_EQ(serving.at, (Point{100, 50}));
  const PopupMenu ounce = QuickAmountMenu(2, {}, true);
  ASSERT_EQ(ounce.items.size(), 8u);
  EXPECT_EQ(ounce.items[7].text, "8 oz.");
  EXPECT_TRUE(ounce.rightButton);
  const PopupMenu gram = QuickAmountMenu(3, {}, false);
  ASSERT_EQ(gram.items.size(), 10u);
  EXPECT_EQ(gram.items[9].text, "500 g");
  EXPECT_EQ(gram.items[9].id, 32834u);
  // Choice 0 means the mouse button is switched off, so there is nothing to list.
  EXPECT_TRUE(QuickAmountMenu(0, {}, false).items.empty());
}

TEST_F(MainViewTest, MouseButtonsOpenTheirQuickAmounts) {
  // The stored numbers are those QuickAmountMenu takes: 1 for parts of a serving, 2 for ounces, 3
  // for grams and 0 for off.
  WriteSettingInt(state->settings, "Mouse Option", "Left", 1);
  WriteSettingInt(state->settings, "Mouse Option", "Right", 0);
  CAthView &v = Show();
  ui.popupChoices.push_back(32798);  // ".33" with nothing selected: nothing happens
  ASSERT_TRUE(v.ClickSurface({300, 300}));
  ASSERT_EQ(ui.popups.size(), 1u);
  EXPECT_TRUE(doc.Meal(kBreakfast).empty());

  AddFromList(v, kMilk);
  ui.popupChoices.push_back(32798);
  ASSERT_TRUE(v.ClickSurface({300, 300}));
  EXPECT_EQ(doc.Meal(kBreakfast)[0].amount, 80);
  EXPECT_EQ(v.GetText(CAthView::kAmountField), "80g");
  ExpectTotalsOfDocument(v, doc);

  v.ClickSurface({300, 300}, MouseButton::kRight);  // off
  // Still two popups: the right button opened none while its option was 0.
  EXPECT_EQ(ui.popups.size(), 2u);

  state->values.SetMouseButtonOption(SettingsValues::kRightButton, 2);
  ui.popupChoices.push_back(32822);
  v.ClickSurface({300, 300}, MouseButton::kRight);
  ASSERT_EQ(ui.popups.size(), 3u);
  EXPECT_TRUE(ui.popups.back().rightButton);
  // Eight ounces come to 226 g whatever the food. The amount replaces the earlier 80 g and is not
  // added to it.
  EXPECT_EQ(doc.Meal(kBreakfast)[0].amount, 226);
  ExpectTotalsOfDocument(v, doc);
}

// ---------------------------------------------------------------- the meal clipboard

TEST_F(MainViewTest, CopyPasteCutAndClearKeepEveryTotalExact) {
  for (FoodId id : {kMilk, kCream, kEvaporatedMilk}) doc.Meal(kBreakfast).Add(CFood(id, 0));
  for (FoodId id : {1, 2, 4, 5, 6}) doc.Meal(kLunch).Add(CFood(static_cast<FoodId>(id), 50));
  CAthView &v = Show();
  ExpectTotalsOfDocument(v, doc);

  EXPECT_FALSE(v.Commands().IsEnabled(cmd::kEditPasteMeal));
  ASSERT_TRUE(v.OnMenuCommand(cmd::kEditCopyMeal));
  // The clipboard belongs to the program state, not to the view. Copying leaves the document
  // unmodified, but it enables the paste command.
  EXPECT_EQ(state->mealClipboard, doc.Meal(kBreakfast));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(v.Commands().IsEnabled(cmd::kEditPasteMeal));

  // Into lunch after its third entry.
  ASSERT_TRUE(v.SelectItem(CAthView::kMealChooser, kLunch));
  ASSERT_TRUE(v.SelectItem(CAthView::kMealList, 2));
  Columns(v);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kEditPasteMeal));
  std::vector<FoodId> lunch;
  for (const CFood &e : doc.Meal(kLunch)) lunch.push_back(e.id);
  // The block goes in after the selected third entry and keeps its own order, giving 5 + 3 = 8
  // entries.
  EXPECT_EQ(lunch, (std::vector<FoodId>{1, 2, 4, kMilk, kCream, kEvaporatedMilk, 5, 6}));
  EXPECT_EQ(v.ItemCount(CAthView::kMealList), 8);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(v.FocusId(), CAthView::kEatButton);
  ExpectTotalsOfDocument(v, doc);
  EXPECT_EQ(Columns(v),
            (std::vector<int>{kFoodColumn, kFoodColumn, kMealColumn, kMealColumn, kDayColumn, kGoalColumn}));

  // With nothing selected, before the first entry; the clipboard keeps its content.
  ASSERT_TRUE(v.OnMenuCommand(cmd::kEditPasteMeal));
  EXPECT_EQ(doc.Meal(kLunch)[0].id, kMilk);
  EXPECT_EQ(doc.Meal(kLunch).size(), 11u);
  ExpectTotalsOfDocument(v, doc);

  // Cut and paste back restores the meal and its total.
  const CMeal lunchBefore = doc.Meal(kLunch);
  const CNutrients lunchTotal = v.Analysis().MealTotal(kLunch);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kEditCutMeal));
  EXPECT_TRUE(doc.Meal(kLunch).empty());
  // The meal's total must come back to exactly zero, not merely close to it, or later pastes would
  // carry the remainder along.
  EXPECT_EQ(v.Analysis().MealTotal(kLunch), CNutrients());
  ExpectTotalsOfDocument(v, doc);
  // Copy and clear depend on the current meal having entries, while paste depends on the
  // clipboard.
  EXPECT_FALSE(v.Commands().IsEnabled(cmd::kEditCopyMeal));
  EXPECT_FALSE(v.Commands().IsEnabled(cmd::kEditClearMeal));
  // The cut put all eleven lunch entries on the clipboard in place of the three copied before, so
  // this paste restores the whole meal.
  ASSERT_TRUE(v.OnMenuCommand(cmd::kEditPasteMeal));
  EXPECT_EQ(doc.Meal(kLunch), lunchBefore);
  EXPECT_EQ(v.Analysis().MealTotal(kLunch), lunchTotal);
  ExpectTotalsOfDocument(v, doc);

  Columns(v);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kEditClearMeal));
  EXPECT_TRUE(doc.Meal(kLunch).empty());
  EXPECT_EQ(v.ItemCount(CAthView::kMealList), 0);
  ExpectTotalsOfDocument(v, doc);
  EXPECT_EQ(Columns(v), (std::vector<int>{kFoodColumn, kMealColumn, kDayColumn, kGoalColumn}));
  // Clearing a meal asks no question, and none of the steps above brought up a message.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainViewTest, EmptyMealAndEmptyClipboardAreSaid) {
  CAthView &v = Show();
  // The methods are called directly, past the enabled state of the menu items, so that their own
  // checks for an empty meal or clipboard are reached.
  v.CopyMeal();
  v.ClearMeal();
  v.CutMeal();  // once, though it copies and clears
  v.PasteMeal();
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Meal is empty!", "Meal is empty!", "Meal is empty!",
                                                         "Clipboard is empty! Nothing to paste."}));
  EXPECT_EQ(ui.messages[0].caption, "Mealwright");
  EXPECT_FALSE(doc.IsModified());
  // The disabled menu items do not reach the handlers.
  ui.Clear();
  // A disabled command still counts as handled and returns true; it is used up without running its
  // handler.
  EXPECT_TRUE(v.OnMenuCommand(cmd::kEditCopyMeal));
  EXPECT_TRUE(v.OnMenuCommand(cmd::kEditPasteMeal));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainViewTest, ClipboardOutlivesTheDocumentItCameFrom) {
  CAthDoc first;
  first.OnNewDocument();
  first.Meal(kDinner).Add(CFood(kCream, 12));
  first.Meal(kDinner).Add(CFood(kMilk, 300));
  const CMeal dinner = first.Meal(kDinner);
  {
    // This view is kept out of the fixture's list so that it ends with the block, while its
    // document still exists.
    auto view = std::make_unique<CAthView>(*state, Services());
    view->OnInitialUpdate(first);
    ASSERT_TRUE(view->SelectItem(CAthView::kMealChooser, kDinner));
    ASSERT_TRUE(view->OnMenuCommand(cmd::kEditCopyMeal));
  }
  EXPECT_TRUE(first.Meal(kDinner).empty());  // the view took its entries with it
  CAthView &v = Show();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kEditPasteMeal));
  // The pasted entries are compared with a copy taken beforehand, since the first document no
  // longer has them. They land in breakfast, where a new view starts.
  EXPECT_EQ(doc.Meal(kBreakfast), dinner);
  ExpectTotalsOfDocument(v, doc);
}

// ---------------------------------------------------------------- first display and commands

TEST_F(MainViewTest, FirstDisplayPaintsAndAsksForTheProfileUntilItIsStored) {
  // Undoes the profile stored by the fixture. An empty string, an age of 0 and a weight of -1 are
  // the three values that count as missing, and each brings up its own dialog.
  WriteSettingString(state->settings, "NIP", "F1", "");
  WriteSettingInt(state->settings, "Caloric Need", "Age", 0);
  WriteSettingInt(state->settings, "CalExp", "Current Weight", -1);
  std::vector<std::string> asked;
  dialogs.caloricNeed = [&] {
    asked.push_back("103");
    if (asked.size() == 1) return IDCANCEL;  // closed without a profile: asked again
    WriteSettingInt(state->settings, "Caloric Need", "Age", 35);
    return IDOK;
  };
  dialogs.intakePreference = [&] {
    asked.push_back("137");
    WriteSettingString(state->settings, "NIP", "F1", "5");
    return IDOK;
  };
  dialogs.caloricExpenditure = [&] {
    asked.push_back("260");
    WriteSettingInt(state->settings, "CalExp", "Current Weight", 160);
    return IDOK;
  };
  doc.Meal(kBreakfast).Add(CFood(kMilk, 244));
  doc.Meal(kDinner).Add(CFood(kCream, 30));
  CAthView &v = Show();
  // Dialog 103 comes twice because its first run stored nothing. The next dialog waits until the
  // one before it has left its value in the settings.
  EXPECT_EQ(asked, (std::vector<std::string>{"103", "103", "137", "260"}));
  ExpectTotalsOfDocument(v, doc);
  EXPECT_EQ(v.CurrentMeal(), kBreakfast);
  EXPECT_EQ(state->values.CurrentEnergy(), -1);
  EXPECT_EQ(frameCommands.back(), cmd::kCaloricEquivalence);
  const std::vector<int> cols = Columns(v);
  // Just the end of the first painting is fixed; what the dialogs caused to be drawn before it is
  // left open.
  EXPECT_EQ(std::vector<int>(cols.end() - 3, cols.end()),
            (std::vector<int>{kMealColumn, kDayColumn, kGoalColumn}));
}

TEST_F(MainViewTest, CommandsWithoutTheirMachineryAreDisabled) {
  dialogs.fatWarningLevel = [&] { return IDOK; };
  int profile = 0;
  dialogs.caloricNeed = [&] {
    ++profile;
    // Marks the reference values as changed, as a real profile dialog would. The view then redraws
    // the Goal column and leaves the others, whose numbers come from the food.
    state->reference.SetReferencesChanged();
    return IDOK;
  };
  CAthView &v = Show();
  for (unsigned id : {cmd::kNutrientGraph, cmd::kCaloricGraph, cmd::kPyramidAnalysis})
    EXPECT_FALSE(v.Commands().IsEnabled(id)) << id;
  // Left to the frame when the view has no dialog for it.
  EXPECT_FALSE(v.Commands().HasHandler(cmd::kWeightControlPlanner));
  EXPECT_FALSE(v.Commands().HasUpdate(cmd::kWeightControlPlanner));
  // A food list command is enabled once its handler arrives.
  v.Commands().On(cmd::kSearchByName, [] {});
  EXPECT_TRUE(v.Commands().IsEnabled(cmd::kSearchByName));
  EXPECT_TRUE(v.Commands().IsEnabled(cmd::kFatWarningLevel));

  Columns(v);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kCaloricNeed));
  EXPECT_EQ(profile, 1);
  EXPECT_EQ(Columns(v), (std::vector<int>{kGoalColumn}));
}

TEST_F(MainViewTest, PopupRangesComeBeforeTheTableOnlyForTheViewsOwnCommands) {
  int printed = 0;
  dialogs.printSelection = [&] { return ++printed, IDOK; };
  CAthView &v = Show();
  std::vector<int> sorts, finds;
  v.SetSortChosenHandler([&](int n) { sorts.push_back(n); });
  v.SetFindChosenHandler([&](int n) { finds.push_back(n); });
  // OnCommand looks at the popup id ranges first. The handler gets the place in the range and not
  // the id, so 32836 arrives as 1 and 32952 as 14.
  EXPECT_TRUE(v.OnCommand(32836));  // "Energy" in the sort popup
  EXPECT_TRUE(v.OnCommand(32952));  // "Zinc" in the find popup
  EXPECT_EQ(sorts, (std::vector<int>{1}));
  EXPECT_EQ(finds, (std::vector<int>{14}));
  // The same ids from the menus are the menus' commands.
  EXPECT_TRUE(v.OnMenuCommand(cmd::kPrintSelection));
  EXPECT_EQ(printed, 1);
  // The find handler was not called again, so the menu command went to the table and not to a
  // popup range.
  EXPECT_EQ(finds.size(), 1u);
}

TEST_F(MainViewTest, ScreenColourIsKeptInTwoHalves) {
  std::optional<Color> answer = RGB(10, 20, 30);
  ViewServices s = Services();
  // The answer is captured by reference, so clearing it later makes the same view's next question
  // come back without a colour.
  s.chooseColor = [&](Color) { return answer; };
  // Built here and not by Show, because Show passes the fixture's services, which have no colour
  // chooser.
  CAthView v(*state, std::move(s));
  v.OnInitialUpdate(doc);
  EXPECT_EQ(v.BackgroundColor(), CAthView::kDefaultBackground);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kScreenColor));
  EXPECT_EQ(v.BackgroundColor(), RGB(10, 20, 30));
  EXPECT_EQ(invalidated, 1);
  RecordingDC erase;
  v.EraseBackground(erase, {0, 0, 50, 60});
  ASSERT_EQ(erase.CallsOf(DrawCall::Kind::kFillRect).size(), 1u);
  EXPECT_EQ(erase.Calls()[0].color, RGB(10, 20, 30));
  answer.reset();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kScreenColor));
  // Without an answer nothing changes, so no second repaint is asked for.
  EXPECT_EQ(invalidated, 1);
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

TEST_F(MainViewTest, TheProgramsDialogsRunFromTheirCommands) {
  // These replace the test's own dialogs and must be in place before Show. The scripted UI notes
  // the number of each dialog that is run.
  dialogs = DefaultViewDialogs(*state, ui, ScreenMetrics{});
  CAthView &v = Show();
  // The fixture has stored the profile, so the first display asks for nothing even with the
  // program's own dialogs.
  EXPECT_TRUE(ui.modalDialogs.empty());
  struct Case {
    unsigned command;
    unsigned dialog;
  };
  for (const Case &c :
       {Case{cmd::kCaloricNeed, 103}, Case{cmd::kIntakePreference, 137}, Case{cmd::kFatWarningLevel, 116},
        Case{cmd::kPrintSelection, 149}, Case{cmd::kDisplaySelection, 151}, Case{cmd::kAddPersonalFood, 150},
        Case{cmd::kAppAbout, 100}}) {
    ui.Clear();
    EXPECT_TRUE(v.Commands().IsEnabled(c.command)) << c.command;
    ASSERT_TRUE(v.OnMenuCommand(c.command)) << c.command;
    EXPECT_EQ(ui.modalDialogs, (std::vector<unsigned>{c.dialog})) << c.command;
  }
  ui.Clear();
  AddFromList(v, kCanolaOil);
  // The indicator is also a button and opens the same dialog, 116, as the fat warning command. The
  // oil added above makes it visible first.
  ASSERT_TRUE(v.Click(CAthView::kFatIndicator));
  EXPECT_EQ(ui.modalDialogs, (std::vector<unsigned>{116}));
}

// The foods the USDA dialog added are listed at once, ready to eat; a dialog that added none leaves
// the food list as it was.
TEST_F(MainViewTest, FoodsAddedFromTheUsdaTableAreListedAtOnce) {
  test::TempDir files;
  ASSERT_TRUE(Succeeded(state->personalFoods.Open(files.File("userfood.txt"))));
  // Captured by reference, so one view sees first a dialog that adds nothing and then one that
  // adds a food.
  int toAdd = 0;
  dialogs.addUsdaFood = [&] {
    for (int i = 0; i < toAdd; ++i)
      EXPECT_TRUE(Succeeded(state->personalFoods.AppendPersonalFood(
          "\"Bananas, raw [1 medium]\", 118, 105, 1, 27, 0, 8, 433, 0, 10, 86, 37, 0, 32, 26, 0, 5")));
    // This dialog reports the number of foods added, not a button id, and 0 means the list is to
    // be left alone.
    return toAdd;
  };
  CAthView &v = Show();
  const std::vector<std::string> group = v.Control(CAthView::kFoodList).Items();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kAddUsdaFood));
  EXPECT_EQ(v.Control(CAthView::kFoodList).Items(), group);
  toAdd = 1;
  ASSERT_TRUE(v.OnMenuCommand(cmd::kAddUsdaFood));
  // The list now holds the added food alone, in place of the group shown before, and that food is
  // selected.
  EXPECT_EQ(v.Control(CAthView::kFoodList).Items(), std::vector<std::string>{"643;Bananas, raw [1 medium]"});
  EXPECT_EQ(v.GetSelection(CAthView::kFoodList), 0);
  EXPECT_EQ(v.FocusId(), CAthView::kEatButton);
}

}  // namespace
}  // namespace mw
