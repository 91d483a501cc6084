/*
 * Checks how day records of protein, carbohydrate, fat and energy are made, limited and averaged,
 * and then how a dialog keeps such records for its users. The plain tests call the arithmetic
 * directly. The fixture tests put day files and dt.dat into a test directory, open a dialog on it,
 * drive it by clicks and selections, and read back its texts, panels and graph. The files have to
 * be in place before the dialog opens, since its lists are checked right after that. Added days
 * live in the dialog until OK writes them to dt.dat; Escape drops them.
 */
#include "trackers/diet_tracker_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/diet_document.h"
#include "tracker_fixture.h"

namespace mw {
namespace {

using D = CDietTrackerDlg;
using Words = std::vector<std::uint16_t>;

// The excess comes out of carbohydrate as long as protein and fat leave room: 50, 60 and 40
// against an energy of 120 leave 120 - 50 - 40 = 30 for it. A nutrient standing alone is cut to
// the energy itself. When protein and fat together already pass the energy, as 80 + 50 does, the
// record stays as it is.
TEST(DietTracker, CalorieFiguresAboveTheEnergyAreBroughtDown) {
  const struct {
    std::uint16_t p, c, f, e;
    DietDay stored;
  } cases[] = {
      {300, 1100, 600, 2000, {300, 1100, 600, 2000}},  // within the energy
      {0, 0, 120, 100, {0, 0, 100, 100}},              // fat alone
      {120, 0, 0, 100, {100, 0, 0, 100}},              // protein alone
      {50, 60, 40, 120, {50, 30, 40, 120}},            // carbohydrate takes the rest
      {80, 10, 50, 120, {80, 10, 50, 120}},            // no rest to give: unchanged
      {0, 10, 0, 5, {0, 5, 0, 5}},                     // carbohydrate alone takes the energy
      {40000, 25536, 0, 100, {40000, 25536, 0, 100}},  // the 16-bit sum wraps to 0
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p << " " << c.c << " " << c.f << " " << c.e);
    EXPECT_EQ(ClampDietDay(c.p, c.c, c.f, c.e), c.stored);
  }
}

TEST(DietTracker, DayOfTheTotalsOfAFile) {
  CNutrients t;
  t[kEnergy] = 65536 + 2000;  // the record keeps the low 16 bits
  t[kProtein] = 50;           // 205 kcal
  t[kCarbohydrate] = 100;     // 410 kcal
  t[kTotalFat] = 20;          // 186 kcal
  // Grams become calories at 4.1 kcal for protein and carbohydrate and 9.3 for fat, so 20 g of fat
  // give 186.
  EXPECT_EQ(DietDayOf(t), (DietDay{205, 410, 186, 2000}));
}

// A last digit of seven or more rounds up and six or less rounds down, as (n + 3) / 10 does in
// whole numbers: 336 gives 33 and 337 gives 34. The rounded shares need not add up to 100, as the
// three 33s below show.
TEST(DietTracker, SharesRoundUpFromSevenPerMille) {
  const struct {
    int perMille, percent;
  } cases[] = {{333, 33}, {336, 33}, {337, 34}, {339, 34}, {340, 34}, {0, 0}, {7, 1}, {1000, 100}};
  for (const auto &c : cases) EXPECT_EQ(PercentOfPerMille(c.perMille), c.percent) << c.perMille;

  // Per mille of a sum of 1000: 333, 336 and 331; then 337 and 663.
  CalorieShares s = AverageCalorieShares({333, 336, 331, 2000});
  EXPECT_EQ(s.protein, 33);
  EXPECT_EQ(s.carbohydrate, 33);
  EXPECT_EQ(s.fat, 33);
  s = AverageCalorieShares({337, 0, 663, 2000});
  EXPECT_EQ(s.protein, 34);
  EXPECT_EQ(s.carbohydrate, 0);
  EXPECT_EQ(s.fat, 66);

  // Shares are parts of the sum of the three calorie figures, not of the energy, yet an energy of
  // zero also gives zero. A sum of zero must not become a divisor.
  EXPECT_EQ(AverageCalorieShares({300, 1100, 600, 0}).fat, 0);  // no energy
  EXPECT_EQ(AverageCalorieShares({0, 0, 0, 2000}).fat, 0);      // no calories
}

TEST(DietTracker, AveragesTruncate) {
  CUserDietHistory u;
  // A history without words has no days to divide by, and its average energy is 0.
  EXPECT_EQ(AverageDietDay(u).energy, 0);
  // Two days of four words each. Protein is (100 + 101) / 2 = 100.5, cut to 100, and energy is
  // 3901 / 2 = 1950.5, cut to 1950.
  u.words = {100, 900, 800, 1800, 101, 1000, 1000, 2101};
  const DietAverages a = AverageDietDay(u);
  EXPECT_EQ(a.protein, 100);
  EXPECT_EQ(a.carbohydrate, 950);
  EXPECT_EQ(a.fat, 900);
  EXPECT_EQ(a.energy, 1950);
}

class DietTrackerTest : public testing::TrackerDialogTest {
 protected:
  // Call this before opening the dialog that should find the users. The assertion inside ends just
  // this helper when it fails; the calling test goes on.
  void WriteUsers(std::initializer_list<std::pair<const char *, Words>> users) {
    CDietTracker t;
    for (const auto &[name, words] : users) t[t.AddUser(name)].words = words;
    ASSERT_TRUE(Succeeded(SaveTracker(File("dt.dat"), t)));
  }
  // A day file of one food entry; returns the record it gives.
  DietDay WriteDay(const std::string &name, FoodId food, std::uint16_t grams) {
    CDay day;
    day.Meal(kLunch).Add(CFood(food, grams));
    EXPECT_TRUE(Succeeded(SaveDayDocument(File(name), day)));
    // The expected record is computed from the day in memory, so it does not depend on reading the
    // file back.
    return DietDayOf(DayTotals(day, foods));
  }
  // The name has to be typed before the click, because adding with an empty name box brings up a
  // message instead of a user.
  void AddUser(D &dlg, const std::string &name) {
    dlg.TypeText(D::kNewName, name);
    ASSERT_TRUE(dlg.Click(D::kAddUser));
  }
  // The default of -1 tells a panel that has no FloodPercent from one that stands at 0.
  static int Flood(const D &dlg, int panel) { return dlg.Control(panel).IntProperty("FloodPercent", -1); }

  CFoodDatabase foods;
};

TEST_F(DietTrackerTest, OpensWithTheChartSetUp) {
  // Written in reverse order and with a text file beside them: the list has to sort the day files
  // and leave notes.txt out.
  WriteDay("b.ffa", 0, 0);
  WriteDay("A.ffa", 0, 0);
  Write("notes.txt", "");
  D dlg(foods, ui, place);
  EXPECT_EQ(dlg.Caption(), "Diet Tracker");
  Open(dlg);
  // The reference is kept while the display is switched below, so a change of display has to
  // restyle this same graph model, not replace it.
  const GraphModel &g = *dlg.Graph();
  EXPECT_EQ(g.SetColorIndex(0), 2);
  EXPECT_EQ(g.SetColorIndex(1), 0);
  EXPECT_EQ(g.SetColorIndex(2), 12);
  EXPECT_EQ(g.Legends(), (std::vector<std::string>{"Pro", "Car", "Fat"}));
  EXPECT_EQ(g.GraphType(), 8);
  EXPECT_EQ(g.GraphStyle(), 2);
  EXPECT_EQ(g.LabelsStyle(), 3);
  EXPECT_EQ(g.YAxisStyle(), 1);
  EXPECT_EQ(g.GridStyle(), 1);
  ASSERT_EQ(dlg.ItemCount(D::kGraphDisplay), 2);
  EXPECT_EQ(dlg.ItemText(D::kGraphDisplay, 0), "Caloric percentage");
  EXPECT_EQ(dlg.ItemText(D::kGraphDisplay, 1), "Calories from nutrient");
  EXPECT_EQ(dlg.GetSelection(D::kGraphDisplay), 0);
  ASSERT_EQ(dlg.ItemCount(D::kDayFiles), 2);
  EXPECT_EQ(dlg.ItemText(D::kDayFiles, 0), "A.ffa");
  EXPECT_EQ(dlg.GetSelection(D::kDayFiles), 0);
  EXPECT_TRUE(dlg.IsEnabled(D::kAddFile));
  EXPECT_EQ(dlg.CurrentUser(), -1);

  ASSERT_TRUE(dlg.SelectItem(D::kGraphDisplay, 1));
  EXPECT_EQ(g.GraphStyle(), 0);
  ASSERT_TRUE(dlg.SelectItem(D::kGraphDisplay, 0));
  EXPECT_EQ(g.GraphStyle(), 2);
}

TEST_F(DietTrackerTest, ADayShowsItsSharesAndEnergy) {
  WriteUsers({{"Bo", {300, 1100, 600, 2000}}, {"Cy", {}}});
  D dlg(foods, ui, place);
  Open(dlg);
  EXPECT_EQ(dlg.CurrentUser(), 0);
  EXPECT_EQ(dlg.GetText(D::kDays), "1 day");
  // The calories add up to 2000, so the shares are 300 / 2000 = 15, 1100 / 2000 = 55 and 600 /
  // 2000 = 30 percent.
  EXPECT_EQ(Flood(dlg, D::kProteinPanel), 15);
  EXPECT_EQ(Flood(dlg, D::kCarbohydratePanel), 55);
  EXPECT_EQ(Flood(dlg, D::kFatPanel), 30);
  EXPECT_EQ(dlg.Control(D::kFatPanel).IntProperty("ForeColor"), D::kBlue);
  EXPECT_EQ(dlg.Control(D::kCarbohydratePanel).IntProperty("ForeColor"), D::kRed);
  EXPECT_EQ(dlg.Control(D::kProteinPanel).IntProperty("ForeColor"), D::kBlue);
  EXPECT_EQ(dlg.GetText(D::kAverage), "2000 kcal/day");
  const GraphModel &g = *dlg.Graph();
  // A set of the graph is a nutrient, in the order of the words in a day record, and a point is a
  // day.
  EXPECT_EQ(g.Value(0, 0), 300);
  EXPECT_EQ(g.Value(1, 0), 1100);
  EXPECT_EQ(g.Value(2, 0), 600);

  // A user without days: no days, no shares, no energy.
  ASSERT_TRUE(dlg.SelectItem(D::kUsers, 1));
  EXPECT_EQ(dlg.GetText(D::kDays), "0 days");
  EXPECT_EQ(Flood(dlg, D::kFatPanel), 0);
  EXPECT_EQ(dlg.GetText(D::kAverage), "0 kcal/day");
  EXPECT_FALSE(dlg.IsEnabled(D::kDeleteLast));
  EXPECT_FALSE(dlg.IsEnabled(D::kClearAll));
}

TEST_F(DietTrackerTest, AddingDayFiles) {
  const DietDay milk = WriteDay("milk.ffa", 0, 0);
  // With an energy of 0 the average checked below would look the same as that of a user without
  // days, so the test insists on a real figure first.
  ASSERT_GT(milk[kDietEnergy], 0);
  D dlg(foods, ui, place);
  Open(dlg);
  ASSERT_TRUE(dlg.Click(D::kAddFile));  // no user: nothing
  EXPECT_TRUE(dlg.Tracker().empty());

  AddUser(dlg, "Bo");
  ASSERT_TRUE(dlg.Click(D::kAddFile));
  EXPECT_EQ(dlg.Tracker()[0].words, Words(milk.begin(), milk.end()));
  EXPECT_TRUE(dlg.IsEnabled(D::kDeleteLast));
  EXPECT_TRUE(dlg.IsEnabled(D::kClearAll));
  ASSERT_TRUE(dlg.Click(D::kAddFile));  // the same file again is a second day
  EXPECT_EQ(dlg.Tracker()[0].Days(), 2u);
  EXPECT_EQ(dlg.GetText(D::kDays), "2 days");
  // Two equal days average to the energy of one, while the day count shows that both were stored.
  EXPECT_EQ(dlg.GetText(D::kAverage), std::to_string(milk[kDietEnergy]) + " kcal/day");
  const GraphModel &g = *dlg.Graph();
  for (int set = 0; set < 3; ++set)
    for (int point = 0; point < 2; ++point)
      EXPECT_EQ(g.Value(set, point), milk[static_cast<std::size_t>(set)]);

  ASSERT_TRUE(dlg.Click(D::kDeleteLast));
  EXPECT_EQ(dlg.Tracker()[0].Days(), 1u);
  EXPECT_TRUE(dlg.IsEnabled(D::kDeleteLast));
  ASSERT_TRUE(dlg.Click(D::kDeleteLast));
  EXPECT_EQ(dlg.Tracker()[0].Days(), 0u);
  EXPECT_FALSE(dlg.IsEnabled(D::kDeleteLast));
  EXPECT_FALSE(dlg.IsEnabled(D::kClearAll));
}

TEST_F(DietTrackerTest, ADiaryDayIsListedWithItsDateAndAddedFromItsFile) {
  const DietDay milk = WriteDay("2028-02-29.ffa", 0, 0);
  D dlg(foods, ui, place);
  Open(dlg);
  ASSERT_EQ(dlg.ItemCount(D::kDayFiles), 1);
  // The list text is longer than the file name, so adding has to open the file by its name. Using
  // the whole text would find no such file.
  EXPECT_EQ(dlg.ItemText(D::kDayFiles, 0), "2028-02-29.ffa  Tue 29 Feb");
  AddUser(dlg, "Bo");
  ASSERT_TRUE(dlg.Click(D::kAddFile));
  EXPECT_EQ(dlg.Tracker()[0].words, Words(milk.begin(), milk.end()));
}

TEST_F(DietTrackerTest, UnreadableDayFileAddsADayOfZeros) {
  Write("broken.ffa", "not a day");
  D dlg(foods, ui, place);
  Open(dlg);
  AddUser(dlg, "Bo");
  ASSERT_TRUE(dlg.Click(D::kAddFile));
  // The day is still added, with a zero for each of its four words, so it counts in the averages.
  EXPECT_EQ(dlg.Tracker()[0].words, (Words{0, 0, 0, 0}));
  EXPECT_EQ(dlg.GetText(D::kAverage), "0 kcal/day");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DietTrackerTest, NoDayFilesLeaveAddingDisabled) {
  D dlg(foods, ui, place);
  Open(dlg);
  EXPECT_EQ(dlg.ItemCount(D::kDayFiles), 0);
  EXPECT_FALSE(dlg.IsEnabled(D::kAddFile));
  // A user makes deleting possible, but adding also needs a day file to choose.
  AddUser(dlg, "Bo");
  EXPECT_TRUE(dlg.IsEnabled(D::kDeleteUser));
  EXPECT_FALSE(dlg.IsEnabled(D::kAddFile));
}

TEST_F(DietTrackerTest, ClearingAndDeletingUsers) {
  WriteUsers({{"Bo", {300, 1100, 600, 2000, 100, 900, 800, 1800}}});
  D dlg(foods, ui, place);
  Open(dlg);
  ASSERT_TRUE(dlg.Click(D::kClearAll));
  EXPECT_TRUE(dlg.Tracker()[0].words.empty());
  EXPECT_EQ(dlg.GetText(D::kDays), "0 days");
  EXPECT_FALSE(dlg.IsEnabled(D::kDeleteLast));

  // Clearing has already brought the panel to 0, so another value is planted here. The 0 found
  // after the deletion then proves that deleting resets the panel itself.
  dlg.Control(D::kFatPanel).SetProperty("FloodPercent", 77);
  ASSERT_TRUE(dlg.Click(D::kDeleteUser));
  EXPECT_EQ(dlg.CurrentUser(), -1);
  EXPECT_EQ(dlg.ItemCount(D::kUsers), 0);
  for (int id : {D::kDeleteUser, D::kAddFile, D::kClearAll, D::kDeleteLast})
    EXPECT_FALSE(dlg.IsEnabled(id)) << id;
  // The chart and panels do not keep a deleted user's figures.
  EXPECT_EQ(Flood(dlg, D::kFatPanel), 0);
  EXPECT_EQ(dlg.GetText(D::kDays), "0 days");
  EXPECT_EQ(dlg.GetText(D::kAverage), "0 kcal/day");

  ASSERT_TRUE(dlg.Click(D::kAddUser));
  EXPECT_EQ(ui.LastMessage(), "Please enter a name first.");
  EXPECT_EQ(dlg.FocusId(), D::kNewName);
}

TEST_F(DietTrackerTest, SavesOnSaveAndExitOnly) {
  WriteDay("day.ffa", 0, 0);
  {
    D dlg(foods, ui, place);
    Open(dlg);
    AddUser(dlg, "Bo");
    ASSERT_TRUE(dlg.Click(D::kAddFile));
    ASSERT_TRUE(dlg.PressEscape());
  }
  EXPECT_FALSE(Exists("dt.dat"));
  {
    D dlg(foods, ui, place);
    Open(dlg);
    AddUser(dlg, "Bo");
    ASSERT_TRUE(dlg.Click(D::kAddFile));
    ASSERT_TRUE(dlg.Click(IDOK));
    EXPECT_EQ(dlg.Result(), IDOK);
  }
  // A third dialog reads dt.dat anew, so the user and the day found here came from the file that
  // OK wrote.
  D dlg(foods, ui, place);
  Open(dlg);
  ASSERT_EQ(dlg.Tracker().size(), 1u);
  EXPECT_EQ(dlg.Tracker()[0].Days(), 1u);
  EXPECT_TRUE(dlg.IsEnabled(D::kDeleteLast));
}

TEST_F(DietTrackerTest, UnreadableFileOpensEmptyAndIsKept) {
  // One user with a single word, which is no whole day of four. The lengths 8 and 5 are given
  // because the pieces contain zero bytes, at which a plain C string would end.
  const std::string partDay = std::string("\x01\x00\xFF\xFF\x00\x00\x10\x00", 8) + "CUserDietHistory" +
                              std::string("\x00\x01\x00\x07\x00", 5);
  Write("dt.dat", partDay);
  D dlg(foods, ui, place);
  Open(dlg);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("dt.dat cannot be read"), std::string::npos);
  EXPECT_TRUE(dlg.Tracker().empty());
  AddUser(dlg, "Bo");
  // Saving over a file that could not be read asks first. The answer has to be queued before the
  // click, and No leaves the old bytes alone.
  ui.answers = {MessageAnswer::kNo};
  ASSERT_TRUE(dlg.Click(D::kSave));
  EXPECT_EQ(Read("dt.dat"), partDay);
  ASSERT_TRUE(dlg.PressEscape());
  EXPECT_EQ(Read("dt.dat"), partDay);
}

}  // namespace
}  // namespace mw
