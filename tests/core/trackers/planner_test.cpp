/*
 * Tests a weight plan from its arithmetic up to the printed page. Weight and activity give the
 * maintenance calories, and the distance from them to the plan's average day is projected as
 * pounds lost or gained. PlannerTest writes personal foods and day files, then follows a file from
 * the day list into the plan, the projection, the chart and the report handed to a print callback.
 * PlanReportTest prints ready-made report data on a recording device context and checks positions,
 * fonts and page breaks. Settings have to be in the store before a dialog opens or a report
 * prints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/graph_dialogs.h"
#include "analysis/printed_analysis.h"
#include "data/diet_document.h"
#include "data/personal_foods.h"
#include "platform/recording_dc.h"
#include "settings/nutrient_selection.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "test_support.h"
#include "tracker_fixture.h"
#include "trackers/plan_report.h"
#include "trackers/weight_control_planner.h"

namespace mw {
namespace {

using P = CWeightControlPlannerDlg;

// The factor per pound is 10 plus 0.8 for each activity level, and the product is cut to whole
// calories: level 5 gives 14, and 180 × 14 = 2520. In exact arithmetic level 3 would give 150 ×
// 12.4 = 1860.
TEST(WeightControlPlan, MaintenanceCalories) {
  const struct {
    std::uint16_t weight, activity;
    std::int16_t kcal;
  } cases[] = {
      {180, 5, 2520},
      {150, 3, 1859},   // the single-precision factor falls just short of 1860
      {100, 1, 1080},   // 10.8 a pound
      {400, 10, 7200},  // 18 a pound
  };
  for (const auto &c : cases) EXPECT_EQ(MaintenanceCalories(c.weight, c.activity), c.kcal) << c.weight;
}

// A pound stands for 3200 kcal. Eating 2000 against 2520 leaves 520 a day, so a week is 520 × 7 /
// 3200 = 1.1375, shown as 1.1, and 60 days are 9.75, cut to 9. From ten pounds up the text drops
// the fraction without rounding: 520 × 90 / 3200 = 14.625 shows as 14.
TEST(WeightControlPlan, Projection) {
  const struct {
    std::int32_t average;
    std::uint16_t weight, days;
    bool gain;
    const char *week, *month, *quarter;
    std::int32_t change;
    const char *expected;
  } cases[] = {
      {2000, 180, 60, false, "1.1", "4.9", "14", 9, "171"},   // 9.75 truncated
      {3100, 180, 60, true, "1.3", "5.4", "16", -10, "190"},  // -10.875 truncated toward zero
      {2520, 180, 60, false, ".0", ".0", ".0", 0, "180"},     // eating the maintenance
      {0, 100, 365, false, "5.5", "23", "70", 287, "NA "},    // more than the whole weight
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.average);
    const PlanProjection p = ProjectPlan(2520, c.average, c.weight, c.days);
    // The direction is held in two ways: gain is a flag beside rates that print without a sign,
    // while change is signed and positive for a loss. The expected weight is therefore weight
    // minus change: 180 - 9 = 171, and 180 + 10 = 190. A loss of 287 from 100 pounds has no
    // sensible result and prints as NA.
    EXPECT_EQ(p.gain, c.gain);
    EXPECT_EQ(PoundsText(p.perWeek), c.week);
    EXPECT_EQ(PoundsText(p.perMonth), c.month);
    EXPECT_EQ(PoundsText(p.perQuarter), c.quarter);
    EXPECT_EQ(p.change, c.change);
    EXPECT_EQ(ExpectedWeightText(p.expectedWeight), c.expected);
  }
}

TEST(WeightControlPlan, TakingADayOutTakesOutWhatItBroughtIn) {
  CNutrients a, b;
  a[kEnergy] = 2000;
  a[kTotalFat] = 60;
  b[kEnergy] = 3100;
  CWeightPlan plan;
  // An empty plan has no count to divide by and averages to zeros.
  EXPECT_EQ(plan.Average(), CNutrients());
  plan.Add("a.ffa", a);
  plan.Add("a.ffa", a);
  plan.Add("b.ffa", b);
  EXPECT_EQ(plan.Average()[kEnergy], 7100 / 3) << "the same day twice counts twice";
  EXPECT_EQ(plan.Average()[kTotalFat], 40);
  // Later days move down after a removal, so index 0 twice takes out both copies of a.ffa. One day
  // is left then, and index 1 is refused without a change.
  ASSERT_TRUE(plan.Remove(0));
  ASSERT_TRUE(plan.Remove(0));
  EXPECT_FALSE(plan.Remove(1));
  // The sum has to equal b exactly, which holds if a removal subtracts the same totals that the
  // addition brought in.
  EXPECT_EQ(plan.Sum(), b);
  ASSERT_TRUE(plan.Remove(0));
  EXPECT_TRUE(plan.Empty());
  EXPECT_EQ(plan.Sum(), CNutrients());
}

// Day files of one personal food each, so that a day's energy is a round figure.
class PlannerTest : public testing::TrackerDialogTest {
 protected:
  // The food file must exist before personal opens it. The order of its two lines decides the ids
  // kLight and kHeavy.
  void SetUp() override {
    Write("userfood.txt", Food("Light day", 2000, 50) + "\n" + Food("Heavy day", 3100, 120) + "\n");
    ASSERT_TRUE(Succeeded(personal.Open(File("userfood.txt"))));
    store = std::make_unique<CSettingsStore>(File("ATH.INI"));
  }

  // Builds one line of the personal food file. Energy and fat are the figures that differ between
  // the foods; nutrients not set here stay zero.
  static std::string Food(const char *name, std::int32_t kcal, std::int32_t fat) {
    std::array<std::int32_t, kNutrientCount> v{};
    v[kWeight] = 500;
    v[kEnergy] = kcal;
    v[kProtein] = 100;
    v[kCarbohydrate] = 300;
    v[kTotalFat] = fat;
    return BuildPersonalFoodLine(name, "1 day", v, 0);
  }
  void WriteDay(const std::string &name, FoodId food) {
    CDay day;
    // An amount of 0 still yields the food's full figures: a day of kLight comes out at 2000 kcal
    // in the tests below.
    day.Meal(kLunch).Add(CFood(food, 0));
    ASSERT_TRUE(Succeeded(SaveDayDocument(File(name), day)));
  }
  // Looks the row up by its exact text, so a diary day needs its date in the name given here. A
  // name not in the list gives a negative row, and the helper stops before it selects anything.
  void Add(P &dlg, const std::string &name) {
    const int row = dlg.Control(P::kDayFiles).FindStringExact(name);
    ASSERT_GE(row, 0) << name;
    dlg.SelectItem(P::kDayFiles, row);  // the list has no handler of its own
    ASSERT_TRUE(dlg.Click(P::kAdd));
  }
  // Rows are those of the plan at this moment: after row 0 is removed, the next day becomes row 0.
  void Remove(P &dlg, int row) {
    dlg.SelectItem(P::kPlan, row);
    ASSERT_TRUE(dlg.Click(P::kRemove));
  }
  // Gathers the texts in a fixed order: day count, average energy, fat percent, gain or lose,
  // pounds per week, month and quarter, and expected weight. The expected lists in the tests
  // follow this order.
  std::vector<std::string> Projection(const P &dlg) const {
    std::vector<std::string> texts;
    for (int id : {P::kPlanCount, P::kAverage, P::kFatPercent, P::kGainOrLose, P::kPerWeek, P::kPerMonth,
                   P::kPerQuarter, P::kExpectedWeight})
      texts.push_back(dlg.GetText(id));
    return texts;
  }

  static constexpr FoodId kLight = kFirstPersonalFoodId, kHeavy = kFirstPersonalFoodId + 1;
  // personal is declared before foods because foods is built with its address. It is still empty
  // then and is opened in SetUp, so its foods have to be reached through that pointer later.
  CPersonalFoodDatabase personal;
  CFoodDatabase foods{&personal};
  std::unique_ptr<CSettingsStore> store;
};

TEST_F(PlannerTest, OpensWithTheStoredFiguresAndAnEmptyPlan) {
  WriteDay("b.ffa", kLight);
  WriteDay("A.FFA", kLight);
  Write("notes.txt", "");
  // Both stored figures lie outside their ranges. Activity 0 is raised to 1, which gives 180 ×
  // 10.8 = 1944 below, and 400 days are brought down to 365. No weight is stored, so it starts at
  // 180.
  WriteSettingInt(*store, "Weight Control Plan", "Activity Level", 0);
  WriteSettingInt(*store, "Weight Control Plan", "Days", 400);
  P dlg(*store, foods, ui, place);
  EXPECT_EQ(dlg.Caption(), "WEIGHT CONTROL PLANNER");
  Open(dlg);
  EXPECT_EQ(dlg.Control(P::kDayFiles).Items(), (std::vector<std::string>{"A.FFA", "b.ffa"}));
  EXPECT_EQ(dlg.GetText(P::kWeight), "180");
  EXPECT_EQ(dlg.GetText(P::kActivity), "1");
  EXPECT_EQ(dlg.GetText(P::kMaintenance), "1944");
  EXPECT_EQ(dlg.GetText(P::kDays), "365");
  EXPECT_EQ(Projection(dlg), (std::vector<std::string>{"0", "", "", "", "", "", "", ""}));
  EXPECT_EQ(dlg.ItemCount(P::kPlan), 0);
  EXPECT_FALSE(dlg.IsEnabled(P::kPrint));
  EXPECT_EQ(dlg.Control(P::kWeightSpin).IntProperty("Delay"), 100);
  EXPECT_EQ(dlg.Control(P::kActivitySpin).IntProperty("Delay"), 150);
  EXPECT_EQ(dlg.Control(P::kDaysSpin).IntProperty("TdThickness"), 2);
}

TEST_F(PlannerTest, PlanOfDaysProjectsTheWeight) {
  WriteDay("light.ffa", kLight);
  WriteDay("heavy.ffa", kHeavy);
  P dlg(*store, foods, ui, place);
  Open(dlg);
  EXPECT_EQ(dlg.GetText(P::kMaintenance), "2520");

  Add(dlg, "light.ffa");
  // The fat percentage counts 9.3 kcal a gram: 50 × 9.3 = 465 of 2000 is 23 percent. For the heavy
  // day 120 × 9.3 = 1116 of 3100 is 36.
  EXPECT_EQ(Projection(dlg),
            (std::vector<std::string>{"1", "2000", "23", "LOSE", "1.1", "4.9", "14", "171"}));
  EXPECT_TRUE(dlg.IsEnabled(P::kPrint));

  // The same file again counts again; a double click adds too.
  Add(dlg, "light.ffa");
  ASSERT_TRUE(dlg.DoubleClickItem(P::kDayFiles, dlg.Control(P::kDayFiles).FindStringExact("heavy.ffa")));
  EXPECT_EQ(dlg.Control(P::kPlan).Items(), (std::vector<std::string>{"light.ffa", "light.ffa", "heavy.ffa"}));
  EXPECT_EQ(dlg.GetText(P::kPlanCount), "3");
  // The three days sum to 7100, and 7100 / 3 is cut to 2366.
  EXPECT_EQ(dlg.GetText(P::kAverage), "2366");

  Remove(dlg, 0);
  Remove(dlg, 0);
  EXPECT_EQ(Projection(dlg),
            (std::vector<std::string>{"1", "3100", "36", "GAIN", "1.3", "5.4", "16", "190"}));

  Remove(dlg, 0);
  // An emptied plan blanks the figures but leaves the last GAIN or LOSE standing, unlike a dialog
  // just opened, where that text is empty.
  EXPECT_EQ(Projection(dlg), (std::vector<std::string>{"0", "", "", "GAIN", "", "", "", ""}));
  EXPECT_FALSE(dlg.IsEnabled(P::kPrint));
  // A click on a disabled button reports false. Remove stays enabled without a selection, so the
  // click on it below succeeds and changes nothing.
  EXPECT_FALSE(dlg.Click(P::kPrint));

  // Nothing selected: nothing happens.
  EXPECT_TRUE(dlg.Click(P::kRemove));
  EXPECT_EQ(dlg.GetText(P::kPlanCount), "0");
}

TEST_F(PlannerTest, DiaryDaysShowTheirDateAndReadTheirFile) {
  WriteDay("2026-12-25.ffa", kHeavy);
  WriteDay("2026-02-30.ffa", kLight);  // not a date: listed as it is
  P dlg(*store, foods, ui, place);
  Open(dlg);
  EXPECT_EQ(dlg.Control(P::kDayFiles).Items(),
            (std::vector<std::string>{"2026-02-30.ffa", "2026-12-25.ffa  Fri 25 Dec"}));
  Add(dlg, "2026-12-25.ffa  Fri 25 Dec");
  // The plan lists the bare file name without the date. The average of 3100 shows that the file
  // behind the dated row was the one read.
  EXPECT_EQ(dlg.Control(P::kPlan).Items(), (std::vector<std::string>{"2026-12-25.ffa"}));
  EXPECT_EQ(dlg.GetText(P::kAverage), "3100");
}

TEST_F(PlannerTest, SpinsStepWithinTheirRanges) {
  WriteDay("light.ffa", kLight);
  // Both figures start one step from a limit, 400 pounds and 7 days, so a single step reaches the
  // limit and another has to be held there.
  WriteSettingInt(*store, "Weight Control Plan", "Current Weight", 399);
  WriteSettingInt(*store, "Weight Control Plan", "Days", 8);
  P dlg(*store, foods, ui, place);
  Open(dlg);

  // Without a plan the days change alone; nothing is projected.
  ASSERT_TRUE(dlg.SpinUp(P::kDaysSpin));
  EXPECT_EQ(dlg.GetText(P::kDays), "9");
  EXPECT_EQ(dlg.GetText(P::kExpectedWeight), "");

  Add(dlg, "light.ffa");
  ASSERT_TRUE(dlg.SpinUp(P::kWeightSpin));
  EXPECT_EQ(dlg.GetText(P::kWeight), "400");
  EXPECT_EQ(dlg.GetText(P::kMaintenance), "5600");
  // At 400 pounds and activity 5 maintenance is 5600, which is 3600 above the light day: 3600 × 7
  // / 3200 = 7.875, shown as 7.9.
  EXPECT_EQ(dlg.GetText(P::kPerWeek), "7.9");  // 3600 a day
  dlg.SpinUp(P::kWeightSpin);
  EXPECT_EQ(dlg.Weight(), 400);

  // The days move only the expected weight: 3600 × 8 / 3200 = 9.
  ASSERT_TRUE(dlg.SpinDown(P::kDaysSpin));
  EXPECT_EQ(dlg.GetText(P::kDays), "8");
  EXPECT_EQ(dlg.GetText(P::kExpectedWeight), "391");
  dlg.SpinDown(P::kDaysSpin);
  dlg.SpinDown(P::kDaysSpin);
  EXPECT_EQ(dlg.Days(), 7);

  // Activity starts at 5, so five steps reach the top of 10 and the other seven must change
  // nothing. Maintenance is then 400 × 18 = 7200, while the plan's average does not depend on the
  // spins.
  for (int i = 0; i < 12; ++i) dlg.SpinUp(P::kActivitySpin);
  EXPECT_EQ(dlg.Activity(), 10);
  EXPECT_EQ(dlg.GetText(P::kMaintenance), "7200");
  EXPECT_EQ(dlg.GetText(P::kAverage), "2000");
}

TEST_F(PlannerTest, DoneKeepsTheFiguresAndCancelDoesNot) {
  {
    P dlg(*store, foods, ui, place);
    Open(dlg);
    dlg.SpinDown(P::kWeightSpin);
    ASSERT_TRUE(dlg.PressEscape());
    // The store is shared with the next dialog, so a weight written in spite of Escape would be
    // found here and would also shift the figures below.
    EXPECT_FALSE(HasSetting(*store, "Weight Control Plan", "Current Weight"));
  }
  P dlg(*store, foods, ui, place);
  Open(dlg);
  dlg.SpinDown(P::kWeightSpin);
  dlg.SpinUp(P::kActivitySpin);
  dlg.SpinUp(P::kDaysSpin);
  ASSERT_TRUE(dlg.Click(IDOK));
  EXPECT_EQ(dlg.Result(), IDOK);
  // The starting figures are 180, 5 and 60, and each spin moves one step. The default of 0 would
  // show up if a figure had not been written.
  EXPECT_EQ(ReadSettingInt(*store, "Weight Control Plan", "Current Weight", 0), 179);
  EXPECT_EQ(ReadSettingInt(*store, "Weight Control Plan", "Activity Level", 0), 6);
  EXPECT_EQ(ReadSettingInt(*store, "Weight Control Plan", "Days", 0), 61);
}

TEST_F(PlannerTest, ChartsTheSelectedDay) {
  WriteDay("light.ffa", kLight);
  P dlg(*store, foods, ui, place);
  Open(dlg);
  ASSERT_TRUE(dlg.Click(P::kChart));
  EXPECT_EQ(ui.LastMessage(), "Please select an item in your plan first.");
  EXPECT_TRUE(ui.modalDialogs.empty());

  Add(dlg, "light.ffa");
  std::string title, subject;
  // Runs while the click on the chart button is still being handled. The titles are copied out
  // here, before the key press, because the graphs belong to the dialog being shown. The cast
  // throws if some other dialog appears.
  ui.onModal = [&](CDialog &shown) {
    auto &graph = dynamic_cast<CCaloricGraphDlg &>(shown);
    title = graph.PercentGraph()->Title();
    subject = graph.GramsGraph()->Title();
    shown.PressKey(' ');
  };
  dlg.SelectItem(P::kPlan, 0);
  ASSERT_TRUE(dlg.Click(P::kChart));
  EXPECT_EQ(ui.modalDialogs, std::vector<unsigned>{CCaloricGraphDlg::kTemplateId});
  EXPECT_EQ(title, "2000 calories");
  EXPECT_EQ(subject, "Nutrients from light.ffa");
}

TEST_F(PlannerTest, ADayThatChangesAfterItWasAddedLeavesTheRestRight) {
  WriteDay("light.ffa", kLight);
  WriteDay("heavy.ffa", kHeavy);
  P dlg(*store, foods, ui, place);
  Open(dlg);
  Add(dlg, "light.ffa");
  Add(dlg, "heavy.ffa");
  // With the file gone, removal has to rely on the totals kept when the day was added. Without
  // them the sum would stay at 2000 + 3100 = 5100, and that would become the average of the one
  // day left.
  std::filesystem::remove(File("light.ffa"));
  Remove(dlg, 0);
  EXPECT_EQ(dlg.GetText(P::kAverage), "3100");
}

TEST_F(PlannerTest, PrintHandsTheReportToThePrinter) {
  WriteDay("light.ffa", kLight);
  WriteDay("other.ffa", kLight);
  std::vector<PlanReportData> printed;
  // The callback takes the place of a printer. It copies the report's data, so the figures can be
  // checked after the click.
  P dlg(*store, foods, ui, place, [&](const CPlanReport &r) {
    printed.push_back(r.Data());
    return true;
  });
  Open(dlg);
  Add(dlg, "light.ffa");
  Add(dlg, "light.ffa");
  Add(dlg, "other.ffa");
  // Day files changed or gone after they were added print as they are now; the summary is the plan's.
  WriteDay("light.ffa", kHeavy);
  std::filesystem::remove(File("other.ffa"));
  ASSERT_TRUE(dlg.Click(P::kPrint));
  ASSERT_EQ(printed.size(), 1u);
  const PlanReportData &d = printed[0];
  EXPECT_EQ(d.weight, 180);
  EXPECT_EQ(d.maintenance, 2520);
  const struct {
    const char *name;
    std::int32_t energy;
  } lines[] = {{"light.ffa", 3100}, {"light.ffa", 3100}, {"other.ffa", 0}};
  ASSERT_EQ(d.entries.size(), std::size(lines));
  for (std::size_t i = 0; i < d.entries.size(); ++i) {
    EXPECT_EQ(d.entries[i].name, lines[i].name) << i;
    EXPECT_EQ(d.entries[i].totals[kEnergy], lines[i].energy) << i;
  }
  // Three light days average 2000. Averaging the reread entries instead would give (3100 + 3100 +
  // 0) / 3 = 2066, so the summary has to come from the plan's own totals.
  EXPECT_EQ(d.average[kEnergy], 2000);
  EXPECT_EQ(d.projection.change, 9);
  EXPECT_TRUE(ui.messages.empty());
}

// ---------------------------------------------------------------- the printed plan

class PlanReportTest : public ::testing::Test {
 protected:
  // The store is made in the body and not in an initializer list because dir_ is declared last.
  // Members are built in order of declaration, so an initializer for store would use the directory
  // before it exists.
  PlanReportTest() {
    store = std::make_unique<CSettingsStore>((std::filesystem::path(dir_.Path()) / "ATH.INI").string());
  }
  ~PlanReportTest() override { std::filesystem::remove_all(dir_.Path()); }

  // The argument is the number of day entries; the projection period is fixed at 60. The days are
  // equal, so one of them also serves as the average.
  static PlanReportData Plan(int days) {
    PlanReportData d;
    d.weight = 180;
    d.activity = 5;
    d.days = 60;
    d.maintenance = 2520;
    CNutrients day;
    day.Fill(7);
    day[kEnergy] = 2000;
    for (int i = 0; i < days; ++i) d.entries.push_back({"day" + std::to_string(i) + ".ffa", day});
    d.average = day;
    d.fatPercent = 23;
    d.projection = ProjectPlan(2520, 2000, 180, 60);
    return d;
  }
  // Lends the job the fixture's own objects, so a test can look at the settings values and the
  // font after printing.
  ReportJobContext Job() { return ReportJobContext{*store, values, selection, font}; }

  std::unique_ptr<CSettingsStore> store;
  SettingsValues values;
  CNutrientSelection selection;
  CPrintFont font;

 private:
  test::TempDir dir_;
};

// Letter paper at 300 dots an inch; the device's own font is 16 high, so the print font is 12.
constexpr RecordingMetrics kLetter{8, 16, 0, DeviceCaps{300, 300, 2550, 3300, true}};

TEST_F(PlanReportTest, OnePageWithHeaderDaysAndProjection) {
  RecordingDC dc(kLetter);
  EXPECT_EQ(CPlanReport(Plan(2)).Print(dc, Job()), 1);
  // Printing is what takes the printer font over from the settings, so nothing is left pending
  // afterwards.
  EXPECT_FALSE(values.PrinterFontFromSettingsPending());

  // Measures on a second context, so the layout can be computed without adding calls to the
  // recording under test. The print font has to be selected first, since L is its line height.
  RecordingDC measure(kLetter);
  measure.SelectFont(font.Font(PrintFontVariant::kRegular, 300));
  const PlanReportLayout lay = CPlanReport::LayoutFor(measure, std::vector<int>(15));
  EXPECT_EQ(lay.L, 12);
  EXPECT_EQ(lay.M, 240);
  EXPECT_EQ(lay.top, 180);
  // The page is 2550 wide with a margin of 240 on both sides, which leaves 2070. A fifth of that
  // is 414 for the names, and 1656 / 15 = 110.4 is cut to 110 for a column.
  EXPECT_EQ(lay.W, 2070);
  EXPECT_EQ(lay.nameWidth, 414);    // a fifth with more than twelve columns
  EXPECT_EQ(lay.columnWidth, 110);  // four fifths over fifteen

  const DrawCall *title = dc.FindText("Mealwright - Weight Control Planner");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->rect.TopLeft(), (Point{240, 180}));
  EXPECT_EQ(title->font.height, 12);
  const auto bars = dc.CallsOf(DrawCall::Kind::kFillRect);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->rect, (Rect{240, 192, 2310, 195}));
  EXPECT_EQ(dc.FindText("File name")->rect.TopLeft(), (Point{240, 204}));

  // Headings and units right-aligned in their columns, on the lines below the bar.
  const DrawCall *weight = dc.FindText("Weight");
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->rect, (Rect{654, 204, 764, 216}));
  // The format is masked because other flags may be set beside right alignment.
  EXPECT_EQ(weight->format & dt::kRight, dt::kRight);
  const DrawCall *zinc = dc.FindText("Zinc");
  EXPECT_EQ(zinc->rect.right, 240 + 414 + 15 * 110);
  EXPECT_EQ(dc.FindText("kcal")->rect.top, 216);

  // One rule under the header and one above the projection.
  const auto rules = dc.CallsOf(DrawCall::Kind::kLine);
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0]->from, (Point{240, 229}));
  EXPECT_EQ(rules[0]->to, (Point{2310, 229}));

  EXPECT_EQ(dc.FindText("day0.ffa")->rect.TopLeft(), (Point{240, 247}));
  EXPECT_EQ(dc.FindText("day1.ffa")->rect.top, 259);
  EXPECT_EQ(rules[1]->from.y, 259 + 24);

  const std::vector<std::string> texts = dc.Texts();
  // Returns the text drawn straight after a label, which ties these checks to the order of
  // drawing. That is why LOSE is followed by the monthly figure: the weekly one is drawn before
  // it.
  auto after = [&](const std::string &label) {
    auto it = std::find(texts.begin(), texts.end(), label);
    return it == texts.end() || it + 1 == texts.end() ? std::string("(none)") : *(it + 1);
  };
  EXPECT_EQ(after("Your current weight: "), "180 lbs.");
  EXPECT_EQ(after("Your activity level [1 = sedentary to 10 = strenuous]: "), "5");
  EXPECT_EQ(after("Calories needed to maintain weight: "), "2520 calories a day.");
  EXPECT_EQ(after("Average caloric intake from plan: "), "2000 calories a day.");
  EXPECT_EQ(after("Average fat content of plan: "), "23%.");
  EXPECT_EQ(after("With this plan, on average, you will"), "1.1 lbs. per week.");
  EXPECT_EQ(after("LOSE"), "4.9 lbs. per month.");
  EXPECT_EQ(texts.back(), "In other words, you should weigh 171 lbs. in 60 days.");
  // The pounds stand at the end of the name column; the values after the widest label and 3 lines.
  EXPECT_EQ(dc.FindText("1.1 lbs. per week.")->rect.left, 240 + 414);
  // The widest label, the one for activity, has 55 characters of 6 dots, and three lines are 36
  // dots, so the values start at 240 + 330 + 36 = 606.
  EXPECT_EQ(dc.FindText("180 lbs.")->rect.left, 240 + 55 * 6 + 3 * 12);

  EXPECT_EQ(dc.CurrentFont(), FontSpec()) << "the device's font is put back";
}

TEST_F(PlanReportTest, PrintsOnlyTheChosenNutrientsInTheChosenFont) {
  // One character per nutrient column. The ones at positions 0, 1, 4 and 11 leave four of the
  // fifteen columns, checked below as Weight, Energy, Fat and Iron.
  WriteSettingString(*store, "Options", "Print nutrients", "110010000001000");
  WriteSettingInt(*store, "Printer Font", "Height", 20);
  WriteSettingString(*store, "Printer Font", "FaceName", "Courier New");
  // A narrow page: the columns are too narrow for the longer names.
  RecordingDC dc(RecordingMetrics{8, 16, 2, DeviceCaps{100, 100, 600, 1400, true}});
  CPlanReport(Plan(1)).Print(dc, Job());

  const DrawCall *title = dc.FindText("Mealwright - Weight Control Planner");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.face, "Courier New");
  EXPECT_EQ(title->font.height, 20);
  // L = 22, M = 80, W = 440; four columns of (3 × 440 / 4) / 4 = 82 after a name column of 110:
  // "Total Fat" is 90 wide.
  const std::vector<std::string> texts = dc.Texts();
  // Skips the two texts drawn before the column headings.
  const std::vector<std::string> headings(texts.begin() + 2, texts.begin() + 6);
  EXPECT_EQ(headings, (std::vector<std::string>{"Weight", "Energy", "Fat", "Iron"}));
  EXPECT_EQ(dc.FindText("Iron")->rect, (Rect{80 + 110 + 3 * 82, 104, 80 + 110 + 4 * 82, 126}));
  EXPECT_EQ(dc.FindText("Energy")->rect.top, title->rect.top + 44);
  EXPECT_EQ(dc.FindText("mcg"), nullptr);
}

TEST_F(PlanReportTest, ALongPlanGoesOnOverMorePages) {
  // 600 high: lines from 180 to 420, twelve-high lines.
  RecordingDC dc(RecordingMetrics{8, 16, 0, DeviceCaps{300, 300, 2550, 600, true}});
  int breaks = 0;
  const int pages = CPlanReport(Plan(30)).Print(dc, Job(), [&] { ++breaks; });
  // The callback runs between pages and not after the last one, hence one break fewer than pages.
  EXPECT_EQ(pages, breaks + 1);
  // Thirty days fill pages of 13, 13 and 4, and the projection makes the fourth.
  EXPECT_EQ(pages, 4) << "13 days a page, and the projection on a page of its own";
  std::size_t days = 0, titles = 0;
  for (const std::string &t : dc.Texts()) {
    days += t.starts_with("day");
    titles += t == "Mealwright - Weight Control Planner";
  }
  EXPECT_EQ(days, 30u);
  EXPECT_GE(titles, 2u) << "each page of days has the header";
  // The bottom margin equals the top one: 600 - 180 = 420. No recorded call may reach below it.
  for (const DrawCall &c : dc.Calls()) EXPECT_LE(c.rect.bottom, 420) << c.text;
}

}  // namespace
}  // namespace mw
