/*
 * Drives the food list of the main view the way a user would, through menu commands, buttons,
 * typed text and popup choices, and checks the listed items, the selection, the focus and the
 * program state behind them. Most tests take a view from the fixture's Show, act on it, and read
 * the list back as food ids. Views share one program state, which holds the hidden and group
 * attributes, the sort flags and the settings; the day documents belong to the fixture. A few
 * tests at the start check the search text and menu text helpers without a view.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_view.h"
#include "app/program_state.h"
#include "data/food_attributes.h"
#include "platform/recording_dc.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw {
namespace {

constexpr FoodId kMilk = 0;            // 244 g a cup, 61 kcal in 100 g
constexpr FoodId kEvaporatedMilk = 3;  // "3;Milk, evaporated, skim, undiluted [1 cup]"
constexpr FoodId kYogurt = 4;
constexpr FoodId kCream = 8;
constexpr FoodId kButtermilk = 13;
constexpr FoodId kCocoa = 15;  // "Hot cocoa, made with milk"
constexpr FoodId kCanolaOil = 584;

// Three foods of the user's own, ids 643 to 645.
const char *const kPersonalFile =
    "\"Oat porridge [1 milk bowl]\", 250, 180, 6, 32, 3, 10, 150, 0, 1, 90, 210, 2, 60, 190, 1, 6\r\n"
    "\"Almond MILK drink [1 glass]\", 200, 60, 2, 4, 5, 0, 0, 0, 0, 0, 0, 0, 30, 40, 0, 2\r\n"
    "\"Lentil soup [1 bowl]\", 300, 240, 18, 40, 2, 30, 300, 0, 4, 120, 300, 6, 80, 350, 3, 3\r\n";

// Owns the state, two documents, the scripted user and the views that refer to them. The views
// must be gone before anything they refer to, and the state must be closed while its temporary
// directory still exists.
class FoodListTest : public ::testing::Test {
 protected:
  FoodListTest() {
    state = std::make_unique<CProgramState>();
    test::OpenProgramState(*state, Path("ATH.INI"));
    doc.OnNewDocument();
    other.OnNewDocument();
    metrics.clientWidth = 800;
    metrics.clientHeight = 600;
  }
  // Left to the default order, dir_ would be destroyed before state, because it is declared later.
  // Clearing the views and then the state by hand keeps the settings' directory in place until
  // both are done.
  ~FoodListTest() override {
    views_.clear();
    state.reset();
  }

  std::string Path(const std::string &name) const {
    return (std::filesystem::path(dir_.Path()) / name).string();
  }

  // Binary mode keeps the CR LF line ends as they are written. The stream is a temporary, so the
  // file is closed before Open reads it. A failed ASSERT here leaves just this helper, and the
  // calling test goes on.
  void OpenPersonalFoods(const std::string &content = kPersonalFile) {
    std::ofstream(Path("userfood.txt"), std::ios::binary) << content;
    ASSERT_TRUE(Succeeded(state->personalFoods.Open(Path("userfood.txt"))));
  }

  // Builds a view on the document and runs its first update. The services read metrics at the time
  // of the call, so a test can set a screen size before it calls Show. Rectangles drawn during the
  // first update are dropped, so drawn holds what the test itself causes. The views are held by
  // pointer, so a returned reference survives another Show.
  CAthView &Show(CAthDoc &d) {
    ViewServices s;
    s.ui = &ui;
    s.metrics = [this] { return metrics; };
    s.viewDC = [this] { return std::shared_ptr<CanvasDC>(dc); };
    s.drawn = [this](const Rect &r) { drawn.push_back(r); };
    views_.push_back(std::make_unique<CAthView>(*state, std::move(s)));
    views_.back()->OnInitialUpdate(d);
    drawn.clear();
    return *views_.back();
  }
  CAthView &Show() { return Show(doc); }

  static std::vector<std::string> Items(const CAthView &v, int id = CAthView::kFoodList) {
    return v.Control(id).Items();
  }
  // Reduces the items to the ids in front of their semicolons, in list order, so a test can
  // compare order and content without spelling out the names.
  static std::vector<FoodId> Ids(const CAthView &v, int id = CAthView::kFoodList) {
    std::vector<FoodId> ids;
    for (const std::string &item : v.Control(id).Items()) ids.push_back(FoodIdFromText(item));
    return ids;
  }
  static bool Holds(const CAthView &v, FoodId food) {
    const std::vector<FoodId> ids = Ids(v);
    return std::find(ids.begin(), ids.end(), food) != ids.end();
  }

  // Types the text and clicks a search button, the global one unless told otherwise. The check in
  // between shows that typing replaces the field's earlier text; otherwise a second search would
  // look for both texts run together.
  void Search(CAthView &v, const std::string &typed, int button = CAthView::kGlobalSearchButton) {
    v.TypeText(CAthView::kSearchField, typed);
    ASSERT_EQ(v.GetText(CAthView::kSearchField), typed);
    ASSERT_TRUE(v.Click(button));
  }

  // Finds the food by its full item text, so it must be in the list at that moment. A food that is
  // hidden or filtered out fails here and not in some later check.
  void SelectFood(CAthView &v, FoodId food) {
    const int at = v.Control(CAthView::kFoodList).FindStringExact(state->foods.FoodName(food));
    ASSERT_GE(at, 0) << food;
    ASSERT_TRUE(v.SelectItem(CAthView::kFoodList, at));
  }

  // Asks the view how a menu item should look right now and returns the text, enabled and checked
  // values it filled in. Call it again after a change, because the result is a snapshot.
  CCmdUI Update(CAthView &v, unsigned id) {
    CCmdUI item(id);
    EXPECT_TRUE(v.OnUpdateCommand(item)) << id;
    return item;
  }

  std::unique_ptr<CProgramState> state;
  CAthDoc doc, other;  // the views go first
  ScriptedUi ui;
  ViewMetrics metrics;
  std::shared_ptr<RecordingDC> dc = std::make_shared<RecordingDC>();
  std::vector<Rect> drawn;

 private:
  test::TempDir dir_;
  std::vector<std::unique_ptr<CAthView>> views_;
};

// ---------------------------------------------------------------- pieces of a search

TEST(FoodSearchTest, PreparedFromWhatWasTyped) {
  // With no text left after an optional leading "!", there is no search at all. An inverted search
  // for nothing would otherwise raise the question whether it matches everything or nothing.
  EXPECT_EQ(PrepareFoodSearch(""), std::nullopt);
  EXPECT_EQ(PrepareFoodSearch("!"), std::nullopt);
  const auto plain = PrepareFoodSearch("MiLk");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->text, "milk");
  EXPECT_FALSE(plain->inverted);
  const auto inverted = PrepareFoodSearch("!Crème BRÛLÉE");
  ASSERT_TRUE(inverted);
  // Lowering must handle accented letters in UTF-8 as well, or a name typed in capitals would not
  // match.
  EXPECT_EQ(inverted->text, "crème brûlée");
  EXPECT_TRUE(inverted->inverted);
  // Only the first "!" inverts.
  EXPECT_EQ(PrepareFoodSearch("!!a")->text, "!a");
}

TEST(FoodSearchTest, ComparedTextBlanksTheIdAndCanLeaveOutTheUnit) {
  std::string out;
  SearchComparedText("3;Milk, evaporated [1 CUP]", false, out);
  // The two characters "3;" become two blanks, so a digit typed by the user cannot match an id.
  // The text is cut at the bracket, which leaves the blank before it at the end.
  EXPECT_EQ(out, "  milk, evaporated ");
  SearchComparedText("643;Oat porridge [1 Milk bowl]", true, out);
  EXPECT_EQ(out, "    oat porridge [1 milk bowl]");
  // In UTF-8 the sign sits among the accented capitals, which are lowered by adding 0x20 to the
  // second byte. Doing that here would turn 0x97 into 0xB7, the division sign, so it has to be
  // left out.
  std::string times = "\xC3\x97\xC3\x80";  // the multiplication sign stays, A grave lowers
  LowerCaseText(times);
  EXPECT_EQ(times, "\xC3\x97\xC3\xA0");
}

TEST(FoodSearchTest, MenuTextsOfTheSelectedFood) {
  const std::string forty = "643;" + std::string(40, 'x');
  const std::string exactly35 = "7;" + std::string(35, 'y');
  const std::string milk = "0;Milk [1 cup]";
  EXPECT_EQ(SelectedFoodItemText("&Hide", nullptr), "&Hide: No food selected!");
  EXPECT_EQ(SelectedFoodItemText("&Unhide", &milk), "&Unhide: Milk [1 cup]");
  // Names of more than 35 characters are cut to 32 and given three dots, which makes 35 again. The
  // next line shows that a name of exactly 35 is left whole.
  EXPECT_EQ(SelectedFoodItemText("&Hide", &forty), "&Hide: " + std::string(32, 'x') + "...");
  EXPECT_EQ(SelectedFoodItemText("&Hide", &exactly35), "&Hide: " + std::string(35, 'y'));
  EXPECT_EQ(ItemCountText(1), " (1 item)");
  EXPECT_EQ(ItemCountText(0), " (0 items)");
}

// ---------------------------------------------------------------- search mode and searches

TEST_F(FoodListTest, SearchModeTakesThePlaceOfTheGroupChooser) {
  CAthView &v = Show();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kSearchByName));
  EXPECT_TRUE(v.FoodList().InSearchMode());
  for (int id : {CAthView::kSearchField, CAthView::kGlobalSearchButton, CAthView::kLocalSearchButton})
    EXPECT_TRUE(v.IsVisible(id)) << id;
  for (int id : {CAthView::kGroupChooser, CAthView::kNormalOrderButton, CAthView::kReverseOrderButton})
    EXPECT_FALSE(v.IsVisible(id)) << id;
  const CControl &field = v.Control(CAthView::kSearchField);
  EXPECT_EQ(field.text, "Enter text to be searched");
  EXPECT_EQ(field.selStart, 0);
  // The hint is 25 characters long and fully selected, so the first key typed replaces it.
  EXPECT_EQ(field.selEnd, 25);
  EXPECT_EQ(v.FocusId(), CAthView::kSearchField);

  Search(v, "evaporated");
  EXPECT_EQ(Ids(v), (std::vector<FoodId>{kEvaporatedMilk}));
  ASSERT_TRUE(v.OnMenuCommand(cmd::kShowFoodGroups));
  EXPECT_FALSE(v.FoodList().InSearchMode());
  EXPECT_TRUE(v.IsVisible(CAthView::kGroupChooser));
  EXPECT_TRUE(v.IsVisible(CAthView::kReverseOrderButton));
  // Leaving search mode fills the list from the chosen group again, so the single search result
  // does not linger.
  EXPECT_EQ(v.ItemCount(CAthView::kFoodList), DisplayGroupAt(0).count);
}

TEST_F(FoodListTest, GlobalSearchLooksAtNamesOfBuiltInFoodsAndNamesWithUnitsOfPersonalOnes) {
  OpenPersonalFoods();
  // One built-in and one personal food are hidden, so both halves of the search have something to
  // leave out.
  state->attributes.SetAttribute(kCocoa, kHiddenAttribute);
  state->attributes.SetAttribute(645, kHiddenAttribute);  // the soup
  CAthView &v = Show();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kSearchByName));
  state->viewState.foodListSorted = true;

  Search(v, "MILK");
  const std::vector<FoodId> milk = Ids(v);
  for (FoodId id : {kMilk, kEvaporatedMilk, kButtermilk}) EXPECT_TRUE(Holds(v, id)) << id;
  EXPECT_FALSE(Holds(v, kYogurt));
  EXPECT_FALSE(Holds(v, kCocoa));  // hidden
  // Personal foods in file order after the built-in ones, with their units searched.
  const std::vector<std::string> items = Items(v);
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(items.end() - 2, items.end()),
            (std::vector<std::string>{"643;Oat porridge [1 milk bowl]", "644;Almond MILK drink [1 glass]"}));
  EXPECT_EQ(v.GetSelection(CAthView::kFoodList), 0);
  // The results come in database order, so the sort flag set above has to be cleared. If it stayed
  // on, the view would treat an unsorted list as sorted.
  EXPECT_FALSE(state->viewState.foodListSorted);
  EXPECT_EQ(v.FocusId(), CAthView::kSearchField);
  // All four characters of the search text are selected, ready to be typed over for the next
  // search.
  EXPECT_EQ(v.Control(CAthView::kSearchField).selEnd, 4);
  EXPECT_TRUE(ui.messages.empty());

  // "!" lists every other visible food: the two searches split the database.
  Search(v, "!milk");
  const std::vector<FoodId> others = Ids(v);
  std::set<FoodId> all(milk.begin(), milk.end());
  for (FoodId id : others) EXPECT_TRUE(all.insert(id).second) << "in both: " << id;
  // The built-in foods plus three personal ones, less the two hidden foods, which neither search
  // lists. Together with the insert check this shows that no visible food is missed or listed
  // twice.
  EXPECT_EQ(all.size(), std::size_t{kBuiltInFoodCount} + 3 - 2);
  EXPECT_TRUE(Holds(v, kYogurt));

  // The unit of a built-in food is not searched; the blanked id stands before its name.
  Search(v, "cup");
  EXPECT_FALSE(Holds(v, kMilk));
  // A blank typed first asks for a word that begins with the text. Milk matches through its
  // blanked id and the almond drink through the blank inside its name, while buttermilk has
  // letters before "milk".
  Search(v, " milk");
  EXPECT_TRUE(Holds(v, kMilk));
  EXPECT_FALSE(Holds(v, kButtermilk));
  EXPECT_TRUE(Holds(v, 644));
  Search(v, " oat");
  EXPECT_FALSE(Holds(v, 643));  // a personal food's text has no blank before it
}

TEST_F(FoodListTest, NothingToSearchForAndNothingFound) {
  CAthView &v = Show();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kSearchByName));
  // The listing is kept for comparison, because neither button may touch it when there is nothing
  // to search for, and no message may appear either.
  const std::vector<std::string> before = Items(v);
  for (const char *typed : {"", "!"}) {
    Search(v, typed);
    Search(v, typed, CAthView::kLocalSearchButton);
  }
  EXPECT_EQ(Items(v), before);
  EXPECT_TRUE(ui.messages.empty());

  Search(v, "zzzz");
  EXPECT_EQ(v.ItemCount(CAthView::kFoodList), 0);
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"No entry found!"}));
  // The list is already empty from the failed global search, so the message count stays at one.
  Search(v, "zzzz", CAthView::kLocalSearchButton);  // an empty list: nothing at all
  EXPECT_EQ(ui.messages.size(), 1u);
}

// A local search filters what is listed now, so each search here works on the result of the one
// before and their order matters. Taking items out keeps the rest in order, which is why the sort
// flag survives, unlike in a global search.
TEST_F(FoodListTest, LocalSearchKeepsMatchesUnitsIncludedAndLeavesASortOn) {
  CAthView &v = Show();  // the milk group
  ASSERT_TRUE(v.OnMenuCommand(cmd::kSearchByName));
  state->viewState.foodListSorted = true;
  // The amount stands in the unit in brackets. A global search would not find it in built-in
  // foods.
  Search(v, "1/2 CUP", CAthView::kLocalSearchButton);
  EXPECT_EQ(Ids(v), (std::vector<FoodId>{5, 6}));  // the frozen yogurts
  EXPECT_EQ(v.GetSelection(CAthView::kFoodList), 0);
  EXPECT_TRUE(state->viewState.foodListSorted);
  EXPECT_EQ(v.FocusId(), CAthView::kSearchField);

  Search(v, "!chocolate", CAthView::kLocalSearchButton);
  EXPECT_EQ(Ids(v), (std::vector<FoodId>{5}));
  // Just food 5 is left to filter, and it does not match. An empty result clears the selection but
  // gives no message, where a global search would say that no entry was found.
  Search(v, "cocoa", CAthView::kLocalSearchButton);
  EXPECT_EQ(v.ItemCount(CAthView::kFoodList), 0);
  EXPECT_EQ(v.GetSelection(CAthView::kFoodList), -1);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FoodListTest, AFullListStopsTheListingWithAMessage) {
  OpenPersonalFoods();
  CAthView &v = Show();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kSearchByName));
  // Makes the list control refuse a fourth item, which stands for a list box out of memory. The
  // items that went in before the refusal stay.
  v.Control(CAthView::kFoodList).itemLimit = 3;
  Search(v, "milk");
  EXPECT_EQ(Ids(v), (std::vector<FoodId>{0, 1, 2}));
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Not enough memory to display all items!"}));

  // The same from the personal foods, and from a listing of hidden ones.
  ui.Clear();
  v.Control(CAthView::kFoodList).itemLimit = 1;
  Search(v, "o");
  ASSERT_TRUE(v.OnMenuCommand(cmd::kShowPersonalFoods));
  EXPECT_EQ(Ids(v), (std::vector<FoodId>{643}));
  for (FoodId id : {kMilk, kCream}) state->attributes.SetAttribute(id, kHiddenAttribute);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kShowHidden));
  EXPECT_EQ(Ids(v), (std::vector<FoodId>{kMilk}));
  // One message from each of the three listings since the clear: the search for "o", the personal
  // foods and the hidden foods.
  EXPECT_EQ(ui.messages.size(), 3u);
}

// ---------------------------------------------------------------- group order

TEST_F(FoodListTest, GroupOrderButtonsAndTheMenuCommand) {
  CAthView &v = Show();
  // Reads the pair of images a button shows when up and when pressed. Which pair it has depends on
  // whether the button's order is the active one.
  auto bitmaps = [&](int id) {
    const CControl &c = v.Control(id);
    return ButtonBitmaps{c.IntProperty(kBitmapUpProperty), c.IntProperty(kBitmapDownProperty)};
  };
  ASSERT_TRUE(v.Click(CAthView::kReverseOrderButton));
  EXPECT_TRUE(state->viewState.reverseGroupOrder);
  EXPECT_EQ(v.ItemText(CAthView::kGroupChooser, 0), "Beverages, alcoholic");
  EXPECT_EQ(v.GetSelection(CAthView::kGroupChooser), 0);
  // Group 29 is the last one in normal order, so it comes first when the order is reversed.
  EXPECT_EQ(Ids(v).front(), DisplayGroupAt(29).first);
  EXPECT_EQ(bitmaps(CAthView::kNormalOrderButton), (ButtonBitmaps{632, 633}));
  EXPECT_EQ(bitmaps(CAthView::kReverseOrderButton), (ButtonBitmaps{630, 631}));

  // Already reverse: the list is left as it is.
  ASSERT_TRUE(v.SelectItem(CAthView::kGroupChooser, 3));
  const std::vector<std::string> shown = Items(v);
  ASSERT_TRUE(v.Click(CAthView::kReverseOrderButton));
  EXPECT_EQ(Items(v), shown);
  EXPECT_EQ(v.GetSelection(CAthView::kGroupChooser), 3);

  // The menu command switches between the two orders, while each button sets its own order
  // whatever the current one is.
  ASSERT_TRUE(v.OnMenuCommand(cmd::kReverseGroupList));
  EXPECT_FALSE(state->viewState.reverseGroupOrder);
  EXPECT_EQ(Ids(v).front(), kMilk);
  EXPECT_EQ(bitmaps(CAthView::kNormalOrderButton), (ButtonBitmaps{634, 635}));
  EXPECT_EQ(bitmaps(CAthView::kReverseOrderButton), (ButtonBitmaps{628, 629}));
  ASSERT_TRUE(v.OnMenuCommand(cmd::kReverseGroupList));
  ASSERT_TRUE(v.Click(CAthView::kNormalOrderButton));
  EXPECT_FALSE(state->viewState.reverseGroupOrder);
}

TEST_F(FoodListTest, SmallScreensSwapTheSmallOrderBitmaps) {
  // Must be set before Show. The low screen gives the buttons a different set of images, but they
  // change places with the order in the same way.
  metrics.screenHeight = 400;
  CAthView &v = Show();
  ASSERT_TRUE(v.Click(CAthView::kReverseOrderButton));
  EXPECT_EQ(v.Control(CAthView::kNormalOrderButton).IntProperty(kBitmapUpProperty), 642);
  EXPECT_EQ(v.Control(CAthView::kReverseOrderButton).IntProperty(kBitmapUpProperty), 638);
  ASSERT_TRUE(v.Click(CAthView::kNormalOrderButton));
  EXPECT_EQ(v.Control(CAthView::kNormalOrderButton).IntProperty(kBitmapUpProperty), 640);
  EXPECT_EQ(v.Control(CAthView::kReverseOrderButton).IntProperty(kBitmapUpProperty), 636);
}

// The order flag is shared through the program state, but a chooser already filled keeps its
// items. Each view therefore has to read a chosen index in the order its own chooser was filled
// in; going by the shared flag would show the wrong group.
TEST_F(FoodListTest, AnotherViewKeepsTheOrderItsChooserWasFilledIn) {
  CAthView &first = Show();
  CAthView &second = Show(other);
  ASSERT_TRUE(first.Click(CAthView::kReverseOrderButton));
  // The second view's chooser still lists milk first, and choosing it shows milk.
  ASSERT_TRUE(second.SelectItem(CAthView::kGroupChooser, 1));
  // Item 1 is chosen before this, so that going to item 0 is a real change of selection.
  ASSERT_TRUE(second.SelectItem(CAthView::kGroupChooser, 0));
  EXPECT_EQ(Ids(second).front(), kMilk);
  // The shared flag says reverse already, yet this view still has to refill its chooser. The test
  // for "nothing to do" must go by the view's own order.
  ASSERT_TRUE(second.Click(CAthView::kReverseOrderButton));
  EXPECT_EQ(second.ItemText(CAthView::kGroupChooser, 0), "Beverages, alcoholic");
}

// ---------------------------------------------------------------- sort by a nutrient

TEST_F(FoodListTest, SortPopupsAndEachDirection) {
  OpenPersonalFoods();
  CAthView &v = Show();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kShowPersonalFoods));
  // Built-in foods and personal ones together: cream has 130 kcal in 100 g, the drink 30.
  for (FoodId id : {kCream, kMilk}) v.AddItem(CAthView::kFoodList, state->foods.FoodName(id));
  const Rect list = v.Control(CAthView::kFoodList).rect;

  struct Case {
    unsigned command;
    int button;
    const char *title;
    std::vector<FoodId> order;
    ButtonBitmaps ascending, descending;
  };
  // In kcal per 100 g the drink has 60 / 200 = 30, milk 61, the porridge 180 / 250 = 72, the soup
  // 240 / 300 = 80 and cream 130. Sorting by the energy of a serving would give another order.
  const std::vector<FoodId> byEnergy = {644, kMilk, 643, 645, kCream};
  std::vector<FoodId> reversed(byEnergy.rbegin(), byEnergy.rend());
  // The first case goes through the menu and the second through the button, so both ways into the
  // sort are covered. The second pass starts from the list the first one sorted.
  for (const Case &c : {Case{cmd::kSortAscending, 0, "Sort ASCENDING:", byEnergy, {616, 617}, {610, 611}},
                        Case{cmd::kSortDescending,
                             CAthView::kSortDescendingButton,
                             "Sort DESCENDING:",
                             reversed,
                             {608, 609},
                             {618, 619}}}) {
    SCOPED_TRACE(c.title);
    ui.Clear();
    state->viewState.foodListSorted = false;
    // Queued before the command, because the popup is answered while the command runs.
    ui.popupChoices.push_back(32836);  // Energy
    if (c.button != 0)
      ASSERT_TRUE(v.Click(c.button));
    else
      ASSERT_TRUE(v.OnMenuCommand(c.command));
    ASSERT_EQ(ui.popups.size(), 1u);
    const PopupMenu &p = ui.popups[0];
    // Two heading lines with id 0, which cannot be chosen, and 14 nutrients with consecutive ids
    // from 32836 to 32849.
    ASSERT_EQ(p.items.size(), 16u);
    EXPECT_EQ(p.items[0].text, c.title);
    EXPECT_EQ(p.items[0].id, 0u);
    EXPECT_EQ(p.items[1].text, "(per 100g of food)");
    EXPECT_EQ(p.items[1].id, 0u);
    EXPECT_EQ(p.items[2].text, "Energy");
    EXPECT_EQ(p.items[2].id, 32836u);
    EXPECT_EQ(p.items[15].text, "Zinc");
    EXPECT_EQ(p.items[15].id, 32849u);
    EXPECT_EQ(p.at, (Point{list.left, (list.top + list.bottom) / 2}));
    EXPECT_EQ(p.align, PopupMenu::Align::kLeft);

    EXPECT_EQ(Ids(v), c.order);
    EXPECT_TRUE(state->viewState.foodListSorted);
    EXPECT_EQ(state->viewState.sortNutrient, kEnergy);
    EXPECT_EQ(v.FocusId(), CAthView::kAmountButton);
    const CControl &asc = v.Control(CAthView::kSortAscendingButton);
    const CControl &desc = v.Control(CAthView::kSortDescendingButton);
    // The button of the active direction gets its own pair of images: 616 for ascending and 618
    // for descending, against 608 and 610 when idle.
    EXPECT_EQ((ButtonBitmaps{asc.IntProperty(kBitmapUpProperty), asc.IntProperty(kBitmapDownProperty)}),
              c.ascending);
    EXPECT_EQ((ButtonBitmaps{desc.IntProperty(kBitmapUpProperty), desc.IntProperty(kBitmapDownProperty)}),
              c.descending);
  }

  // Selecting a food now shows its value; a refill ends the sort and its active image.
  ui.Clear();
  // After the descending sort the first item is cream, hence the 130 kcal.
  ASSERT_TRUE(v.SelectItem(CAthView::kFoodList, 0));
  ASSERT_EQ(ui.popups.size(), 1u);
  EXPECT_EQ(ui.popups[0].items[1].text, "130 kcal");
  ASSERT_TRUE(v.OnMenuCommand(cmd::kShowPersonalFoods));
  EXPECT_FALSE(state->viewState.foodListSorted);
  EXPECT_EQ(v.Control(CAthView::kSortDescendingButton).IntProperty(kBitmapUpProperty), 610);
}

TEST_F(FoodListTest, SortChoicesThatChangeNothing) {
  CAthView &v = Show();
  // Closing the popup without a choice still sets the direction.
  ASSERT_TRUE(v.OnMenuCommand(cmd::kSortAscending));
  EXPECT_TRUE(state->viewState.sortAscending);
  EXPECT_FALSE(state->viewState.foodListSorted);
  // A list of one food is not sorted: the flag and the nutrient stay.
  ASSERT_TRUE(v.OnMenuCommand(cmd::kSearchByName));
  Search(v, "evaporated");
  // A nutrient is chosen this time, but with one food in the list there is nothing to put in
  // order. The direction changes and the nutrient does not.
  ui.popupChoices.push_back(32838);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kSortDescending));
  EXPECT_FALSE(state->viewState.sortAscending);
  EXPECT_FALSE(state->viewState.foodListSorted);
  EXPECT_EQ(state->viewState.sortNutrient, 0);
  // Ids at the ends of the popup range carry no nutrient the list can be sorted by.
  EXPECT_TRUE(v.OnCommand(kSortRangeLast));
  EXPECT_FALSE(state->viewState.foodListSorted);
}

// ---------------------------------------------------------------- find in the day

TEST_F(FoodListTest, FindCyclesThroughTiesAndRestartsForTheOtherDirection) {
  // The same 14 g of oil at breakfast and at dinner gives two entries with equal fat, the tie that
  // the search has to step through.
  doc.Meal(kBreakfast).Add(CFood(kCanolaOil, 14));
  doc.Meal(kBreakfast).Add(CFood(kMilk, 244));
  doc.Meal(kLunch).Add(CFood(kYogurt, 245));
  doc.Meal(kDinner).Add(CFood(kMilk, 100));
  doc.Meal(kDinner).Add(CFood(kCanolaOil, 14));
  CAthView &v = Show();
  EXPECT_TRUE(v.Commands().IsEnabled(cmd::kFindHighest));
  const Rect meals = v.Control(CAthView::kMealList).rect;

  struct Step {
    unsigned command;
    int meal, entry;
  };
  // The highest fat is found at breakfast, then at dinner, then at breakfast again. Turning to the
  // lowest starts afresh and finds the yogurt at lunch, which has no equal, so a repeat lands on
  // it again.
  for (const Step &s : {Step{cmd::kFindHighest, kBreakfast, 0}, Step{cmd::kFindHighest, kDinner, 1},
                        Step{cmd::kFindHighest, kBreakfast, 0}, Step{cmd::kFindLowest, kLunch, 0},
                        Step{cmd::kFindLowest, kLunch, 0}}) {
    SCOPED_TRACE(::testing::Message() << s.command << " " << s.meal << " " << s.entry);
    ui.Clear();
    ui.popupChoices.push_back(32942);  // total fat
    ASSERT_TRUE(v.OnMenuCommand(s.command));
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_EQ(v.CurrentMeal(), s.meal);
    EXPECT_EQ(v.GetSelection(CAthView::kMealChooser), s.meal);
    EXPECT_EQ(v.GetSelection(CAthView::kMealList), s.entry);
    EXPECT_EQ(v.FoodList().LastFoundMeal(), s.meal);
    // A found entry must be selected as if the user had clicked it: the analysis shows its values,
    // and its amount is in the field, selected for typing over.
    EXPECT_EQ(v.Analysis().CurrentEntry(), v.Analysis().EntryValues(doc.Meal(s.meal)[s.entry]));
    EXPECT_EQ(v.FocusId(), CAthView::kAmountField);
    const CControl &amount = v.Control(CAthView::kAmountField);
    EXPECT_EQ(amount.text, std::to_string(doc.Meal(s.meal)[s.entry].amount) + "g");
    EXPECT_EQ(amount.selEnd, static_cast<int>(amount.text.size()));
  }
  const PopupMenu &p = ui.popups[0];
  // One heading and 14 nutrients, one line fewer than the sort popup. Total fat at index 4 has id
  // 32942, so index 14 has 32952.
  ASSERT_EQ(p.items.size(), 15u);
  EXPECT_EQ(p.items[0].text, "Find food lowest in:");
  EXPECT_EQ(p.items[4].text, "Total Fat");
  EXPECT_EQ(p.items[14].id, 32952u);
  EXPECT_EQ(p.at, (Point{meals.left, (meals.top + meals.bottom) / 2}));
  EXPECT_EQ(v.FoodList().FindDirection(), 0);

  // Closing the popup of the other direction without a choice restarts at breakfast all the same.
  ASSERT_TRUE(v.OnMenuCommand(cmd::kFindHighest));
  EXPECT_EQ(v.FoodList().LastFoundMeal(), -1);
  EXPECT_EQ(ui.popups.back().items[0].text, "Find food highest in:");
}

TEST_F(FoodListTest, FindInAnEmptyDay) {
  CAthView &v = Show();
  EXPECT_FALSE(v.Commands().IsEnabled(cmd::kFindLowest));
  EXPECT_FALSE(v.Commands().IsEnabled(cmd::kFindHighest));
  // Called directly, because both commands are disabled in an empty day. The method still has to
  // cope by itself, and it answers with a message.
  v.FoodList().FindFood(kEnergy);
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"There is no food in this file!"}));
  EXPECT_EQ(v.FoodList().LastFoundMeal(), -1);
}

// ---------------------------------------------------------------- hide and unhide

TEST_F(FoodListTest, HideAndUnhideTheSelectedFood) {
  CAthView &v = Show();
  SelectFood(v, kEvaporatedMilk);
  CCmdUI hide = Update(v, cmd::kHideSelected);
  // The name with its unit is 41 characters long, so it is cut to 32 and given dots.
  EXPECT_EQ(hide.text, "&Hide: Milk, evaporated, skim, undilute...");
  EXPECT_EQ(hide.enabled, true);
  EXPECT_EQ(Update(v, cmd::kUnhideSelected).enabled, false);
  CCmdUI showHidden = Update(v, cmd::kShowHidden);
  EXPECT_EQ(showHidden.text, "Show all hi&dden foods (0 items).");
  EXPECT_EQ(showHidden.enabled, false);

  ASSERT_TRUE(v.OnMenuCommand(cmd::kHideSelected));
  EXPECT_TRUE(state->attributes.TestAttribute(kEvaporatedMilk, kHiddenAttribute));
  // Hiding takes the item out and leaves nothing selected. That is why the menu texts that follow
  // name no food and both commands are off.
  EXPECT_FALSE(Holds(v, kEvaporatedMilk));
  EXPECT_EQ(v.FocusId(), CAthView::kEatButton);
  EXPECT_EQ(Update(v, cmd::kHideSelected).text, "&Hide: No food selected!");
  EXPECT_EQ(Update(v, cmd::kHideSelected).enabled, false);
  EXPECT_EQ(Update(v, cmd::kUnhideSelected).text, "&Unhide: No food selected!");
  EXPECT_EQ(Update(v, cmd::kShowHidden).text, "Show all hi&dden foods (1 item).");

  // The list of hidden foods; unhiding takes the food out of it and back into its group.
  state->attributes.SetAttribute(kCream, kHiddenAttribute);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kShowHidden));
  EXPECT_EQ(Ids(v), (std::vector<FoodId>{kEvaporatedMilk, kCream}));
  EXPECT_EQ(v.FocusId(), CAthView::kEatButton);
  SelectFood(v, kEvaporatedMilk);
  EXPECT_EQ(Update(v, cmd::kHideSelected).enabled, false);
  EXPECT_EQ(Update(v, cmd::kUnhideSelected).enabled, true);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kUnhideSelected));
  EXPECT_EQ(Ids(v), (std::vector<FoodId>{kCream}));
  EXPECT_FALSE(state->attributes.TestAttribute(kEvaporatedMilk, kHiddenAttribute));
  ASSERT_TRUE(v.OnMenuCommand(cmd::kShowFoodGroups));
  EXPECT_TRUE(Holds(v, kEvaporatedMilk));
  EXPECT_FALSE(Holds(v, kCream));
}

TEST_F(FoodListTest, HideEveryFoodOfTheMealOrOfTheList) {
  doc.Meal(kBreakfast).Add(CFood(kCanolaOil, 14));
  doc.Meal(kBreakfast).Add(CFood(kCream, 30));
  CAthView &v = Show();
  ASSERT_TRUE(v.Commands().IsEnabled(cmd::kHideMealFoods));
  ASSERT_TRUE(v.OnMenuCommand(cmd::kHideMealFoods));
  EXPECT_TRUE(state->attributes.TestAttribute(kCanolaOil, kHiddenAttribute));
  EXPECT_TRUE(state->attributes.TestAttribute(kCream, kHiddenAttribute));
  // Hiding affects where a food is offered, not what was eaten: the meal keeps both entries.
  EXPECT_EQ(doc.Meal(kBreakfast).size(), 2u);
  EXPECT_TRUE(Holds(v, kCream));  // the list shows it until it is filled again

  ASSERT_TRUE(v.SelectItem(CAthView::kMealChooser, kLunch));
  // Lunch is empty, so there is no meal food to hide.
  EXPECT_FALSE(v.Commands().IsEnabled(cmd::kHideMealFoods));
  ASSERT_TRUE(v.OnMenuCommand(cmd::kSearchByName));
  Search(v, "yogurt");
  // Counted before hiding, because the command empties the list and the count is needed for the
  // menu text below.
  const int listed = v.ItemCount(CAthView::kFoodList);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kHideListFoods));
  EXPECT_EQ(v.ItemCount(CAthView::kFoodList), 0);
  EXPECT_EQ(v.FocusId(), CAthView::kEatButton);
  for (FoodId id : {4, 5, 6, 7}) EXPECT_TRUE(state->attributes.TestAttribute(id, kHiddenAttribute)) << id;
  // Two foods from the meal and all those from the list. The sum holds because cream and canola
  // oil are not among the yogurt results.
  EXPECT_EQ(Update(v, cmd::kShowHidden).text, "Show all hi&dden foods" + ItemCountText(2 + listed) + ".");
  EXPECT_TRUE(v.Commands().IsEnabled(cmd::kHideListFoods));
}

TEST_F(FoodListTest, PersonalFoodsPastTheAttributeWordsCannotBeHidden) {
  std::string file;
  // 4001 foods take ids 643 to 4643. Attribute words exist for the first 4000, so the last food
  // with one is 4642. The lines stop after the energy, which the reader accepts.
  for (int i = 0; i < 4001; ++i) file += "\"Food " + std::to_string(i) + " [1 serving]\", 100, 50\r\n";
  OpenPersonalFoods(file);
  CAthView &v = Show();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kSearchByName));
  Search(v, "food 4000 ");
  // A global search still finds the food without a word; it just cannot be hidden or put in a
  // group.
  ASSERT_EQ(Items(v), (std::vector<std::string>{"4643;Food 4000 [1 serving]"}));
  ASSERT_TRUE(v.SelectItem(CAthView::kFoodList, 0));
  EXPECT_EQ(Update(v, cmd::kHideSelected).enabled, false);
  EXPECT_EQ(Update(v, cmd::kAddFoodToGroup).enabled, false);
  // Bypasses the disabled menu item. The method has to check for itself and leave the list alone,
  // since the food has no word to mark.
  v.FoodList().HideSelectedFood();
  EXPECT_EQ(v.ItemCount(CAthView::kFoodList), 1);
  // The personal database lists the 4000 foods that have words.
  ASSERT_TRUE(v.OnMenuCommand(cmd::kShowPersonalFoods));
  EXPECT_EQ(v.ItemCount(CAthView::kFoodList), 4000);
  EXPECT_EQ(v.ItemText(CAthView::kFoodList, 3999), "4642;Food 3999 [1 serving]");
}

// ---------------------------------------------------------------- personal food groups

TEST_F(FoodListTest, PersonalGroupsAddShowAndDelete) {
  OpenPersonalFoods();
  // Groups are numbered from 1, and the number is the key of the name. Groups without a stored
  // name get the default "Personal list" and their number.
  WriteSettingString(state->settings, "FoodGroups", "3", "Quick lunches");
  doc.Meal(kBreakfast).Add(CFood(kCream, 30));
  // An amount of zero does not keep a food from being added with its meal, as the count of three
  // below shows.
  doc.Meal(kBreakfast).Add(CFood(645, 0));
  CAthView &v = Show();

  // Before anything is in a group: the names, and what can be done.
  for (int g = 1; g <= kPersonalGroupCount; ++g) {
    const std::string name = g == 3 ? "Quick lunches" : "Personal list " + std::to_string(g);
    // The commands of a group family are consecutive and count from 0, so group g is at offset g -
    // 1.
    const unsigned k = static_cast<unsigned>(g - 1);
    EXPECT_EQ(Update(v, cmd::kAddFoodToGroup + k).text, name);
    EXPECT_EQ(Update(v, cmd::kAddMealToGroup + k).text, name);
    EXPECT_EQ(Update(v, cmd::kDeleteFromGroup + k).text, name);
    EXPECT_EQ(Update(v, cmd::kShowGroup + k).text, name + " (0 items)");
    EXPECT_EQ(Update(v, cmd::kShowGroup + k).enabled, false);
    EXPECT_EQ(Update(v, cmd::kAddFoodToGroup + k).enabled, true);  // milk is selected
    EXPECT_EQ(Update(v, cmd::kAddMealToGroup + k).enabled, true);
    EXPECT_EQ(Update(v, cmd::kDeleteFromGroup + k).enabled, false);
  }

  const unsigned group3 = 2;
  ASSERT_TRUE(v.OnMenuCommand(cmd::kAddFoodToGroup + group3));
  // The whole word is compared, not one bit, so adding to group 3 is shown to set nothing else.
  EXPECT_EQ(state->attributes.Word(kMilk), PersonalGroupMask(3));
  EXPECT_EQ(Update(v, cmd::kAddFoodToGroup + group3).enabled, false);
  EXPECT_EQ(Update(v, cmd::kDeleteFromGroup + group3).enabled, true);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kAddMealToGroup + group3));
  // Milk on its own, then cream and soup with the meal.
  EXPECT_EQ(Update(v, cmd::kShowGroup + group3).text, "Quick lunches (3 items)");
  EXPECT_EQ(Update(v, cmd::kShowGroup + 0).text, "Personal list 1 (0 items)");

  // Hidden or not, a group's foods are listed: built-in ones first, then personal ones.
  state->attributes.SetAttribute(kCream, kHiddenAttribute);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kShowGroup + group3));
  EXPECT_EQ(Items(v), (std::vector<std::string>{"0;Milk [1 cup]", state->foods.FoodName(kCream),
                                                "645;Lentil soup [1 bowl]"}));
  EXPECT_EQ(v.FocusId(), CAthView::kEatButton);

  // Deleting leaves the item where it is.
  ASSERT_TRUE(v.SelectItem(CAthView::kFoodList, 2));
  // The item stays in the list until it is filled again, unlike an unhidden food, which leaves the
  // list of hidden foods at once. The count in the menu drops to two right away.
  ASSERT_TRUE(v.OnMenuCommand(cmd::kDeleteFromGroup + group3));
  EXPECT_FALSE(state->attributes.TestAttribute(645, PersonalGroupMask(3)));
  EXPECT_EQ(v.ItemCount(CAthView::kFoodList), 3);
  EXPECT_EQ(Update(v, cmd::kShowGroup + group3).text, "Quick lunches (2 items)");
  EXPECT_EQ(Update(v, cmd::kAddFoodToGroup + group3).enabled, true);
  // The other groups were not touched.
  EXPECT_EQ(state->attributes.Word(kMilk), PersonalGroupMask(3));
}

// ---------------------------------------------------------------- personal database, goal, resize

TEST_F(FoodListTest, PersonalDatabaseListsTheVisiblePersonalFoodsInFileOrder) {
  OpenPersonalFoods();
  state->attributes.SetAttribute(644, kHiddenAttribute);
  CAthView &v = Show();
  state->viewState.foodListSorted = true;
  ASSERT_TRUE(v.OnMenuCommand(cmd::kShowPersonalFoods));
  EXPECT_EQ(Items(v),
            (std::vector<std::string>{"643;Oat porridge [1 milk bowl]", "645;Lentil soup [1 bowl]"}));
  for (int i = 0; i < v.ItemCount(CAthView::kFoodList); ++i)
    EXPECT_EQ(v.ItemText(CAthView::kFoodList, i), state->foods.FoodName(Ids(v)[static_cast<std::size_t>(i)]));
  EXPECT_EQ(v.GetSelection(CAthView::kFoodList), 0);
  EXPECT_EQ(v.FocusId(), CAthView::kEatButton);
  EXPECT_FALSE(state->viewState.foodListSorted);
  ASSERT_TRUE(v.Click(CAthView::kEatButton));
  // Eating the selected food enters one serving, and its 250 g come from the second field of the
  // food's line.
  EXPECT_EQ(doc.Meal(kBreakfast)[0], CFood(643, 250));
}

TEST_F(FoodListTest, PersonalPreferenceToggleIsStoredAndRepaintsTheGoalColumn) {
  CAthView &v = Show();
  EXPECT_EQ(Update(v, cmd::kPersonalPreference).checked, 0);
  for (int expected : {1, 0}) {
    drawn.clear();
    ASSERT_TRUE(v.OnMenuCommand(cmd::kPersonalPreference));
    // The default of -1 differs from both expected values, so a setting that was not stored would
    // be noticed.
    EXPECT_EQ(ReadSettingInt(state->settings, "Options", "Use PDA", -1), expected);
    EXPECT_EQ(Update(v, cmd::kPersonalPreference).checked, expected);
    // One rectangle and no more: the preference affects just the goal column, so the rest of the
    // panel is not repainted.
    EXPECT_EQ(drawn, (std::vector<Rect>{v.PanelLayout().ColumnRect(kGoalColumn)}));
  }
}

TEST_F(FoodListTest, ResizeWidensTheListOverTheEatButtonAndBack) {
  CAthView &v = Show();
  ASSERT_TRUE(v.SelectItem(CAthView::kGroupChooser, 2));
  const ViewLayout &layout = v.Layout();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kResizeFoodList));
  EXPECT_TRUE(v.FoodList().Widened());
  // The list grows to the rectangle that spans both controls. The Eat button and the sort buttons
  // are hidden, since they would otherwise lie under the list.
  EXPECT_EQ(v.Control(CAthView::kFoodList).rect, layout.foodList.Union(layout.eatButton));
  for (int id : {CAthView::kEatButton, CAthView::kSortAscendingButton, CAthView::kSortDescendingButton})
    EXPECT_FALSE(v.IsVisible(id)) << id;
  // The Eat button is hidden and cannot keep the focus, so it goes to the Delete button.
  EXPECT_EQ(v.FocusId(), CAthView::kDeleteButton);
  // The chosen group stays listed through the change of size.
  EXPECT_EQ(Ids(v).front(), DisplayGroupAt(2).first);

  ASSERT_TRUE(v.OnMenuCommand(cmd::kResizeFoodList));
  EXPECT_FALSE(v.FoodList().Widened());
  EXPECT_EQ(v.Control(CAthView::kFoodList).rect, layout.foodList);
  for (int id : {CAthView::kEatButton, CAthView::kSortAscendingButton, CAthView::kSortDescendingButton})
    EXPECT_TRUE(v.IsVisible(id)) << id;
}

TEST_F(FoodListTest, ResizeOnASmallScreenCoversTheFatIndicator) {
  metrics.screenHeight = 400;
  metrics.clientHeight = 380;
  metrics.nutrientCount = 9;
  doc.Meal(kBreakfast).Add(CFood(kCream, 30));
  CAthView &v = Show();
  // The test depends on this layout: on the low screen the fat indicator starts at the same left
  // edge as the Eat button, so the widened list lies over it.
  ASSERT_EQ(v.Layout().fatIndicator.left, v.Layout().eatButton.left);
  ASSERT_TRUE(v.SelectItem(CAthView::kMealList, 0));
  // Selecting a meal entry has to bring the indicator up first, or the check after widening would
  // prove nothing.
  ASSERT_NE(v.FatIndicator(), FatIndicatorState::kHidden);
  ASSERT_TRUE(v.OnMenuCommand(cmd::kResizeFoodList));
  EXPECT_EQ(v.FatIndicator(), FatIndicatorState::kHidden);
  EXPECT_FALSE(v.IsVisible(CAthView::kCalorieSource));
  ASSERT_TRUE(v.SelectItem(CAthView::kMealList, 0));  // and it stays hidden under the list
  EXPECT_EQ(v.FatIndicator(), FatIndicatorState::kHidden);
}

TEST_F(FoodListTest, EveryFoodListCommandHasItsHandler) {
  CAthView &v = Show();
  std::vector<unsigned> ids = {cmd::kSearchByName,     cmd::kShowFoodGroups,     cmd::kShowPersonalFoods,
                               cmd::kReverseGroupList, cmd::kSortAscending,      cmd::kSortDescending,
                               cmd::kFindLowest,       cmd::kFindHighest,        cmd::kHideSelected,
                               cmd::kHideMealFoods,    cmd::kHideListFoods,      cmd::kUnhideSelected,
                               cmd::kShowHidden,       cmd::kPersonalPreference, cmd::kResizeFoodList};
  // Seven groups with four commands each add 28 ids to the 15 above, and the loop below checks all
  // 43 for both a handler and an update.
  for (unsigned g = 0; g < 7; ++g)
    for (unsigned base : {cmd::kAddFoodToGroup, cmd::kAddMealToGroup, cmd::kShowGroup, cmd::kDeleteFromGroup})
      ids.push_back(base + g);
  for (unsigned id : ids) {
    EXPECT_TRUE(v.Commands().HasHandler(id)) << id;
    EXPECT_TRUE(v.Commands().HasUpdate(id)) << id;
  }
}

}  // namespace
}  // namespace mw
