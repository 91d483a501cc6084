// The summary of days: diary dates, the dialog driven by control id over a directory of day files,
// its export and its printout.
#include "app/summary_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/export_fixture.h"
#include "controls/control_properties.h"
#include "data/diet_document.h"
#include "platform/recording_dc.h"
#include "settings/nutrient_selection.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "trackers/tracker_fixture.h"

namespace mw {
namespace {

using D = CSummaryOfDaysDlg;
constexpr CalendarDate kToday{2026, 12, 25};

// The control of a nutrient's row in a column of the table.
int Row(int column, int nutrient) {
  return column + nutrient;
}

CalendarDate Before(int n) {
  return kToday.AddDays(-n);
}

// Over a year's end; a date without a file is no day.
TEST(DiaryRange, DatesAndTheirFiles) {
  const CRecordedDays recorded({{2026, 12, 30}, {2027, 1, 2}, {2027, 1, 5}});
  const DiaryRange r = DiaryDaysBetween({2026, 12, 30}, {2027, 1, 2}, recorded);
  EXPECT_EQ(r.dates, 4);
  EXPECT_EQ(r.files, (std::vector<std::string>{"2026-12-30.ffa", "2027-01-02.ffa"}));
  EXPECT_EQ(DiaryDaysBetween({2027, 1, 2}, {2026, 12, 30}, recorded).dates, 0);
}

class SummaryDialogTest : public testing::TrackerDialogTest {
 protected:
  SummaryDialogTest() : table_(ParseFoodTable(test::kFoodTable)), foods_(nullptr, table_.get()) {
    CNutrients allowances;
    allowances.Fill(100);
    allowances[kEnergy] = 2000;
    reference_.SetAllowances(allowances);
    for (int i = 1; i <= kPreferenceCount; ++i) reference_.SetBounds(i, 1, 9999);
    reference_.SetBounds(kEnergy, 1500, 2500);

    // Today 200 g of milk and 30 g of cheese; two days ago an empty day; yesterday a file that is no
    // day; forty days ago crème brûlée, outside the last 30 days.
    CDay today, empty, old;
    today.Meal(kBreakfast).Add(CFood(0, 200));
    today.Meal(kLunch).Add(CFood(1, 30));
    old.Meal(kDinner).Add(CFood(2, 100));
    Save(Before(0), today);
    Save(Before(2), empty);
    Save(Before(40), old);
    Write(DiaryFileName(Before(1)), "not a day");
    Save("picnic, with \"friends\".ffa", today);
  }
  void Save(const CalendarDate &d, const CDay &day) { Save(DiaryFileName(d), day); }
  void Save(const std::string &name, const CDay &day) {
    ASSERT_TRUE(Succeeded(SaveDayDocument(File(name), day)));
  }

  SummaryDialogHooks Hooks() {
    SummaryDialogHooks h;
    h.today = [] { return kToday; };
    h.askSaveFileName = [this](const std::string &suggested) {
      asked_.push_back(suggested);
      return saveTo_;
    };
    h.output = [this](const CSummaryReport &report, ReportOutput how) {
      outputs_.push_back(how);
      reports_.push_back(report);
      return true;
    };
    return h;
  }

  std::unique_ptr<const BuiltInFoodTable> table_;
  CFoodDatabase foods_;
  CAnalysisReference reference_;
  std::vector<std::string> asked_;
  std::string saveTo_;
  std::vector<ReportOutput> outputs_;
  std::vector<CSummaryReport> reports_;
};

TEST_F(SummaryDialogTest, LastThirtyDaysAgainstTheGoal) {
  D dlg(foods_, reference_, ui, Hooks(), place);
  Open(dlg);
  EXPECT_EQ(dlg.GetCheckedRadioButton(D::kLast7, D::kChosenFiles), D::kLast30);
  EXPECT_EQ(dlg.GetText(D::kFrom), "2026-11-26");
  EXPECT_EQ(dlg.GetText(D::kTo), "2026-12-25");
  // The empty day counts, the file that is no day is named, the old day is outside.
  EXPECT_EQ(dlg.RangeDates(), 30);
  ASSERT_EQ(dlg.Summary().DayCount(), 2u);
  EXPECT_EQ(dlg.Unreadable(), (std::vector<std::string>{"2026-12-24.ffa"}));
  EXPECT_EQ(dlg.GetText(D::kRecorded), "2 of 30 days have a record. 2026-12-24.ffa could not be read.");

  // 320 kcal over two days; 160 is 8 % of 2000 and below the range.
  EXPECT_EQ(dlg.GetText(Row(D::kFirstName, kEnergy)), "Energy (kcal)");
  EXPECT_EQ(dlg.GetText(Row(D::kFirstAverage, kEnergy)), "160");
  EXPECT_EQ(dlg.GetText(Row(D::kFirstGoal, kEnergy)), "8%");
  EXPECT_EQ(dlg.GetText(Row(D::kFirstClass, kEnergy)), "Below");
  EXPECT_EQ(dlg.Control(Row(D::kFirstBar, kEnergy)).IntProperty(prop::kFloodPercent), 4);
  EXPECT_EQ(dlg.GetText(Row(D::kFirstLowest, kEnergy)), "0 on 2026-12-23");
  EXPECT_EQ(dlg.GetText(Row(D::kFirstHighest, kEnergy)), "320 on 2026-12-25");
  EXPECT_EQ(dlg.GetText(Row(D::kFirstAverage, kProtein)), "8.5");  // 10 + 7 g over two days
  EXPECT_FALSE(dlg.IsVisible(Row(D::kFirstBar, kWeight)));

  // The chart: the chosen nutrient per day and its goal.
  const GraphModel *chart = FindGraphModel(dlg.Control(D::kChart));
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(chart->SetCount(), 2);
  EXPECT_EQ(chart->Values()[0], (std::vector<float>{0, 320}));
  EXPECT_EQ(chart->Values()[1], (std::vector<float>{2000, 2000}));
  ASSERT_TRUE(dlg.SelectItem(D::kChartNutrient, kWeight));
  EXPECT_EQ(FindGraphModel(dlg.Control(D::kChart))->SetCount(), 1);  // no goal for the weight

  // The top foods of energy, then of protein.
  ASSERT_EQ(dlg.ItemCount(D::kTopFoods), 2);
  EXPECT_EQ(dlg.ItemText(D::kTopFoods, 0), "62.5%  Milk, whole [1 cup]: 200 kcal");
  ASSERT_TRUE(dlg.SelectItem(D::kTopNutrient, kVitaminC));
  EXPECT_EQ(dlg.ItemCount(D::kTopFoods), 0);
}

TEST_F(SummaryDialogTest, OtherRangesAndChosenFiles) {
  D dlg(foods_, reference_, ui, Hooks(), place);
  Open(dlg);
  ASSERT_TRUE(dlg.Click(D::kLast90));
  EXPECT_EQ(dlg.RangeDates(), 90);
  EXPECT_EQ(dlg.Summary().DayCount(), 3u);

  // Typing a date chooses the range of dates; a date the calendar lacks is said, and nothing is summed.
  ASSERT_TRUE(dlg.TypeText(D::kFrom, "2026-02-30"));
  EXPECT_EQ(dlg.GetCheckedRadioButton(D::kLast7, D::kChosenFiles), D::kFromTo);
  EXPECT_EQ(dlg.Summary().DayCount(), 0u);
  EXPECT_EQ(dlg.GetText(D::kRecorded), "Please enter the dates as YYYY-MM-DD, the first not after the last.");
  EXPECT_EQ(dlg.GetText(Row(D::kFirstAverage, kEnergy)), "");
  EXPECT_FALSE(dlg.IsEnabled(D::kExport));
  ASSERT_TRUE(dlg.TypeText(D::kFrom, "2026-11-15"));
  EXPECT_EQ(dlg.RangeDates(), 41);
  EXPECT_EQ(dlg.Summary().DayCount(), 3u);
  ASSERT_TRUE(dlg.TypeText(D::kTo, "2026-11-14"));  // before the first
  EXPECT_EQ(dlg.Summary().DayCount(), 0u);
  // With no day to chart the goal line still stands at the goal.
  const GraphModel *chart = FindGraphModel(dlg.Control(D::kChart));
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(chart->SetCount(), 2);
  EXPECT_EQ(chart->Values()[1], (std::vector<float>{2000}));

  // Chosen files: any day file of the directory, whatever its name.
  const int picnic = dlg.Control(D::kFileList).FindStringExact("picnic, with \"friends\".ffa");
  ASSERT_GE(picnic, 0);
  ASSERT_TRUE(dlg.SelectItem(D::kFileList, picnic));
  EXPECT_EQ(dlg.GetCheckedRadioButton(D::kLast7, D::kChosenFiles), D::kChosenFiles);
  ASSERT_EQ(dlg.Summary().DayCount(), 1u);
  EXPECT_EQ(dlg.Summary().Label(0), "picnic, with \"friends\".ffa");
  EXPECT_EQ(dlg.GetText(D::kRecorded), "1 day files chosen");
}

TEST_F(SummaryDialogTest, ExportReadsBackAndPrintGetsTheTable) {
  D dlg(foods_, reference_, ui, Hooks(), place);
  Open(dlg);
  ASSERT_TRUE(dlg.Click(D::kExport));  // cancelled: nothing written
  EXPECT_EQ(asked_, (std::vector<std::string>{"summary.csv"}));
  saveTo_ = File("out.csv");
  ASSERT_TRUE(dlg.Click(D::kExport));
  const auto rows = test::ParseCsv(Read("out.csv"));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], "date");
  EXPECT_EQ(rows[1][0], "2026-12-23");
  EXPECT_EQ(rows[2][2], "320");
  EXPECT_EQ(rows[3][0], "average");
  EXPECT_EQ(rows[3][2], "160");

  saveTo_ = File("no/such/dir/out.csv");
  ASSERT_TRUE(dlg.Click(D::kExport));
  ASSERT_EQ(ui.messages.size(), 1u);

  ASSERT_TRUE(dlg.Click(D::kPdf));
  ASSERT_TRUE(dlg.Click(D::kPreview));
  EXPECT_EQ(outputs_, (std::vector<ReportOutput>{ReportOutput::kPdf, ReportOutput::kPreview}));
  const SummaryReportData &data = reports_.back().Data();
  EXPECT_EQ(data.range, "Last 30 days: 2026-11-26 to 2026-12-25");
  EXPECT_EQ(data.reference, "Goal: RDA");
  ASSERT_EQ(data.rows.size(), 15u);
  EXPECT_EQ(data.rows[kEnergy].average, "160");
  EXPECT_EQ(data.rows[kEnergy].intake, "Below");
  EXPECT_EQ(data.chartValues, (std::vector<int>{0, 320}));
  EXPECT_EQ(data.chartGoal, 2000);
  EXPECT_EQ(data.chartLast, "2026-12-25");
  ASSERT_EQ(data.topFoods.size(), 2u);
  EXPECT_EQ(data.topFoods[0].share, "62.5%");

  // The printout: every row on a page; a page of a few lines goes on over more pages.
  CSettingsStore store(File("ATH.INI"));
  SettingsValues values;
  CNutrientSelection selection;
  CPrintFont font;
  const ReportJobContext job{store, values, selection, font};
  RecordingDC page(RecordingMetrics{8, 16, 0, DeviceCaps{96, 96, 816, 1056, true}});
  EXPECT_EQ(reports_.back().Print(page, job), 1);
  for (const char *text :
       {"Mealwright - Summary of Days", "Energy (kcal)", "Zinc (mg)", "Below", "320 on 2026-12-25",
        "Foods that gave the most Energy", "Milk, whole [1 cup]", "2026-12-23", "2026-12-25"})
    EXPECT_NE(page.FindText(text), nullptr) << text;
  // The chart: the goal dashed across, the days as one line from 0 up to 320.
  std::vector<const DrawCall *> dashed, solid;
  for (const DrawCall *c : page.CallsOf(DrawCall::Kind::kLine))
    (c->pen.style == PenStyle::kDash ? dashed : solid).push_back(c);
  ASSERT_EQ(dashed.size(), 1u);
  EXPECT_EQ(dashed[0]->from.y, dashed[0]->to.y);
  ASSERT_FALSE(solid.empty());
  EXPECT_LT(solid.back()->to.y, solid.back()->from.y) << "the second day is higher";
  EXPECT_LT(dashed[0]->from.y, solid.back()->to.y) << "the goal above both days";
  RecordingDC small(RecordingMetrics{8, 16, 0, DeviceCaps{96, 96, 816, 300, true}});
  int newPages = 0;
  const int pages = reports_.back().Print(small, job, [&] { ++newPages; });
  EXPECT_GE(pages, 2);
  EXPECT_EQ(newPages, pages - 1);
  for (const DrawCall &c : small.Calls()) EXPECT_LE(c.rect.bottom, 300) << c.text;
  EXPECT_NE(small.FindText("Milk, whole [1 cup]"), nullptr);
}

TEST_F(SummaryDialogTest, WithoutPrinterOrFileChooserTheButtonsAreOff) {
  D dlg(foods_, reference_, ui, {[] { return kToday; }, nullptr, nullptr}, place);
  Open(dlg);
  for (int id : {D::kExport, D::kPrint, D::kPreview, D::kPdf}) EXPECT_FALSE(dlg.IsEnabled(id)) << id;
}

}  // namespace
}  // namespace mw
