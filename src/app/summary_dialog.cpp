/*
 * Runs a dialog that averages the saved days of a date range or of chosen files. Recompute is the
 * centre: it turns the checked radio button into a list of files, loads them into summary_,
 * classifies the average against the goals and refills table, chart and top foods. The two
 * nutrient combos refill only their own part from the summary already held. Report reads many of
 * its texts back from the controls, so it depends on a finished Recompute. Saving, printing and
 * the current date come in through hooks.
 */
#include "app/summary_dialog.h"

#include <algorithm>

#include "app/day_export.h"
#include "controls/control_properties.h"
#include "platform/file_io.h"
#include "platform/string_table.h"
#include "settings/number_format.h"
#include "string_ids.h"

namespace mw {
namespace {

// Indexed by the checked button's id minus kLast7, so the order here must match the order of the
// ids.
constexpr int kRanges[] = {7, 30, 90};

// Adding 0.5 before the cast rounds to the nearest whole number: 1234.6 becomes 1235.
std::string AverageText(double v) {
  // Small amounts (vitamin B-12 in mcg) keep a decimal; the rest read as the panel's whole numbers.
  return v < 100 ? CsvNumber(v, 1) : FormatLong(static_cast<std::int32_t>(v + 0.5));
}

std::string ShownName(const CFoodDatabase &foods, FoodId id) {
  const FoodNameParts p = SplitFoodName(foods.FoodName(id));
  return p.unit.empty() ? p.name : p.name + " [" + p.unit + "]";
}

// Takes a fraction of one: 0.125 is shown as 12.5%.
std::string Percent1(double share) {
  return CsvNumber(share * 100, 1) + "%";
}

}  // namespace

// Both ends count, so the 1st to the 7th gives 7 dates, while files holds only the dates with a
// recorded day. A first date after the last gives an empty result, and an invalid date ends the
// walk.
DiaryRange DiaryDaysBetween(const CalendarDate &first, const CalendarDate &last,
                            const CRecordedDays &recorded) {
  DiaryRange r;
  for (CalendarDate d = first; d <= last && d.IsValid(); d = d.AddDays(1)) {
    ++r.dates;
    if (recorded.Has(d)) r.files.push_back(DiaryFileName(d));
  }
  return r;
}

CSummaryOfDaysDlg::CSummaryOfDaysDlg(const CFoodDatabase &foods, CAnalysisReference &reference,
                                     UiServices &ui, SummaryDialogHooks hooks, TrackerPlace place)
    : CDialog(kTemplateId, ui),
      foods_(&foods),
      reference_(&reference),
      hooks_(std::move(hooks)),
      place_(std::move(place)),
      summary_(foods) {
  // The chart keeps its model from the start, so the host draws every series given before it shows.
  if (CControl *graph = FindControl(kChart)) AttachGraphModel(*graph);
  for (int id : {kLast7, kLast30, kLast90, kFromTo, kChosenFiles})
    On(id, EventKind::kClick, [this, id] {
      // The button must be checked before Recompute runs, because Recompute reads the checked
      // button to learn which days are wanted.
      CheckRadioButton(kLast7, kChosenFiles, id);
      Recompute();
    });
  // Typing a date or picking a file chooses that way of giving the days.
  for (int id : {kFrom, kTo})
    On(id, EventKind::kEditChange, [this] {
      CheckRadioButton(kLast7, kChosenFiles, kFromTo);
      Recompute();
    });
  On(kFileList, EventKind::kSelChange, [this] {
    CheckRadioButton(kLast7, kChosenFiles, kChosenFiles);
    Recompute();
  });
  // Another nutrient does not change the days, so these two redraw from summary_ without loading a
  // file again.
  On(kChartNutrient, EventKind::kSelChange, [this] { FillChart(); });
  On(kTopNutrient, EventKind::kSelChange, [this] { FillTopFoods(); });
  On(kExport, EventKind::kClick, [this] { Export(); });
  On(kPrint, EventKind::kClick, [this] { Output(ReportOutput::kPrint); });
  On(kPreview, EventKind::kClick, [this] { Output(ReportOutput::kPreview); });
  On(kPdf, EventKind::kClick, [this] { Output(ReportOutput::kPdf); });
}

CalendarDate CSummaryOfDaysDlg::Today() const {
  return hooks_.today ? hooks_.today() : LocalToday();
}

void CSummaryOfDaysDlg::OnInitDialog() {
  FillList(kFileList, place_.DayDocumentNames());
  std::vector<std::string> nutrients;
  for (int i = 0; i < kNutrientCount; ++i) nutrients.push_back(NutrientColumn(i));
  FillList(kChartNutrient, nutrients);
  FillList(kTopNutrient, nutrients);
  SetSelection(kChartNutrient, kEnergy);
  SetSelection(kTopNutrient, kEnergy);
  for (int i = 0; i < kNutrientCount; ++i) {
    SetText(kFirstName + i, NutrientColumn(i));
    // Weight has no goal to be measured against, so its bar is hidden; FillTable skips its goal,
    // class and bar as well.
    if (i == kWeight) Show(kFirstBar + i, false);
  }
  const CalendarDate today = Today();
  // Today counts as one of the days, so going back 29 gives 30 dates, the same span as the button
  // checked below.
  SetText(kFrom, today.AddDays(-29).Iso());
  SetText(kTo, today.Iso());
  CheckRadioButton(kLast7, kChosenFiles, kLast30);
  if (!hooks_.askSaveFileName) Enable(kExport, false);
  if (!hooks_.output)
    for (int id : {kPrint, kPreview, kPdf}) Enable(id, false);
  Recompute();
}

void CSummaryOfDaysDlg::Recompute() {
  // Starting from an empty summary keeps the days of the previous choice out of the new average.
  summary_ = CDaySummary(*foods_);
  unreadable_.clear();
  rangeDates_ = 0;
  std::vector<std::pair<std::string, std::string>> days;  // label, file name
  const int way = GetCheckedRadioButton(kLast7, kChosenFiles);
  std::string status;
  if (way == kChosenFiles) {
    const CControl &list = Control(kFileList);
    // A chosen file is labelled with its full name, while a diary file gets its date as label.
    for (int index : list.SelectedItems()) {
      const std::string name = list.ItemText(index);
      days.emplace_back(name, name);
    }
    rangeText_ = std::string(LoadString(kIdsChosenFiles));
    status = FormatString(kIdsFilesChosen, {std::to_string(days.size())});
  } else {
    std::optional<CalendarDate> first, last;
    if (way == kFromTo) {
      // This runs on every edit of a date box, so a half-typed date is normal here. It gives no
      // value, and the dialog then shows the bad-dates text and no days until both dates can be
      // read and are in order.
      first = CalendarDate::FromIso(GetText(kFrom));
      last = CalendarDate::FromIso(GetText(kTo));
    } else {
      const CalendarDate today = Today();
      // For the 7-day button this is today plus (1 - 7), six days back, which makes seven dates
      // with today.
      first = today.AddDays(1 - kRanges[way - kLast7]);
      last = today;
    }
    if (!first || !last || *first > *last) {
      rangeText_.clear();
      status = std::string(LoadString(kIdsBadDates));
    } else {
      const DiaryRange range = DiaryDaysBetween(
          *first, *last,
          CRecordedDays::Scan(place_.directory.empty() ? "." : place_.directory, place_.lister));
      rangeDates_ = range.dates;
      // The first ten characters of a diary file name are its date: "2024-03-05.ffa" gets the
      // label "2024-03-05".
      for (const std::string &f : range.files) days.emplace_back(f.substr(0, 10), f);
      rangeText_ = way == kFromTo
                       ? FormatString(kIdsFromTo, {first->Iso(), last->Iso()})
                       : FormatString(kIdsLastDays, {std::to_string(range.dates), first->Iso(), last->Iso()});
    }
  }
  // A file that cannot be loaded is left out of the average and named in the status text; the
  // remaining days still count.
  for (const auto &[label, file] : days) {
    mw::Result<CDay> day = LoadDay(place_.PathOf(file), place_.Files());
    if (day)
      summary_.AddDay(label, *day);
    else
      unreadable_.push_back(file);
  }
  // rangeDates_ is above 0 only for a valid date range, so the texts for chosen files and bad
  // dates stay as set above. The first figure counts loaded days: 7 dates with 5 files, one of
  // them unreadable, gives 4 of 7.
  if (rangeDates_ > 0)
    status = FormatString(kIdsRecorded, {std::to_string(summary_.DayCount()), std::to_string(rangeDates_)});
  if (!unreadable_.empty()) {
    std::string names;
    for (const std::string &f : unreadable_) names += (names.empty() ? "" : ", ") + f;
    status += ". " + FormatString(kIdsUnreadable, {names});
  }
  SetText(kRecorded, status);

  // The allowances must be up to date before the average is classified, since the goals and the
  // goal line in the chart come from reference_.
  reference_->FetchAllowancesIfChanged();
  goals_ = ClassifyAgainst(summary_.RoundedAverage(), *reference_);
  const bool any = summary_.DayCount() > 0;
  // Every button needs at least one loaded day; export also needs the save-name hook, and the
  // other three need the output hook.
  for (int id : {kExport, kPrint, kPreview, kPdf})
    Enable(id, any && (id == kExport ? bool(hooks_.askSaveFileName) : bool(hooks_.output)));
  FillTable();
  FillChart();
  FillTopFoods();
}

std::string CSummaryOfDaysDlg::DayText(std::size_t day, int nutrient) const {
  return FormatString(kIdsOnDay, {FormatLong(summary_.Totals(day)[nutrient]), summary_.Label(day)});
}

// Without a day the texts are blanked, and LowestDay and HighestDay are not called, as there is no
// day they could name.
void CSummaryOfDaysDlg::FillTable() {
  const bool any = summary_.DayCount() > 0;
  for (int i = 0; i < kNutrientCount; ++i) {
    SetText(kFirstAverage + i, any ? AverageText(summary_.Average(i)) : "");
    SetText(kFirstLowest + i, any ? DayText(summary_.LowestDay(i), i) : "");
    SetText(kFirstHighest + i, any ? DayText(summary_.HighestDay(i), i) : "");
    if (i == kWeight) continue;
    // The goal arrays have no entry for weight, so nutrient 1 is found at index 0.
    const auto k = static_cast<std::size_t>(i - 1);
    const std::optional<std::int32_t> goal = goals_.goal[k];
    SetText(kFirstGoal + i, any && goal ? FormatLong(*goal) + "%" : "");
    // The class names are consecutive strings in the order of the class values, so a new class
    // needs its string at the matching place.
    SetText(kFirstClass + i, any ? LoadString(kIdsFirstClass + static_cast<unsigned>(goals_.intake[k])) : "");
    // The bar fills at twice the goal, so that both sides of 100 % can be seen.
    SetProperty(kFirstBar + i, prop::kFloodPercent, any && goal ? std::clamp(*goal / 2, 0, 100) : 0);
    SetProperty(kFirstBar + i, prop::kFloodColor, IntakeClassColor(goals_.intake[k]));
  }
}

void CSummaryOfDaysDlg::FillChart() {
  // No selection counts as nutrient 0.
  const int nutrient = std::max(0, GetSelection(kChartNutrient));
  const auto days = static_cast<int>(summary_.DayCount());
  const bool withGoal = nutrient != kWeight && reference_->GoalReferenceAmount(nutrient) > 0;
  CControl &graph = Control(kChart);
  graph.SetProperty(prop::kDataReset, 1);
  graph.SetProperty(prop::kGraphType, 6);
  graph.SetProperty(prop::kGraphStyle, 0);
  graph.SetProperty(prop::kGridStyle, 1);
  graph.SetProperty(prop::kYAxisStyle, 0);
  graph.SetProperty(prop::kNumSets, withGoal ? 2 : 1);
  // At least one point is kept, so that the goal line has somewhere to stand when no day was
  // loaded.
  graph.SetProperty(prop::kNumPoints, std::max(days, 1));
  graph.SetProperty(prop::kGraphTitle, NutrientColumn(nutrient));
  // A label per day is only legible for ten days or so.
  graph.SetProperty(prop::kLabels, days <= 10 ? 1 : 3);
  // Legend and label texts are written without an index, so their order alone ties them to a
  // series or a day: the nutrient first, then the goal, and the labels in day order.
  graph.SetProperty(prop::kLegendText, NutrientName(nutrient));
  if (withGoal) graph.SetProperty(prop::kLegendText, LoadString(kIdsGoalLegend));
  for (int d = 0; d < days; ++d) {
    const std::string &label = summary_.Label(static_cast<std::size_t>(d));
    // "12-25" of a date; a file keeps its name.
    graph.SetProperty(prop::kLabelText, DiaryDateOfName(label + ".ffa") ? label.substr(5) : label);
  }
  // Set 1 holds the daily totals and set 2, present only with a goal, repeats the goal amount at
  // every point.
  for (int set = 1; set <= (withGoal ? 2 : 1); ++set) {
    graph.SetProperty(prop::kThisSet, set);
    graph.SetProperty(prop::kColorData, set == 1 ? 1 : 4);
    for (int d = 0; d < std::max(days, 1); ++d) {
      graph.SetProperty(prop::kThisSet, set);
      // Points are numbered from 1, days from 0.
      graph.SetProperty(prop::kThisPoint, d + 1);
      // The goal line stands at the goal even over a range without a recorded day.
      const float v = set == 2 ? static_cast<float>(reference_->GoalReferenceAmount(nutrient))
                      : days == 0
                          ? 0.0f
                          : static_cast<float>(summary_.Totals(static_cast<std::size_t>(d))[nutrient]);
      graph.SetProperty(prop::kGraphData, v);
    }
  }
  // This comes last, after all the series, labels and values have been given.
  graph.SetProperty(prop::kDrawMode, 2);
}

void CSummaryOfDaysDlg::FillTopFoods() {
  const int nutrient = std::max(0, GetSelection(kTopNutrient));
  std::vector<std::string> items;
  const std::string unit(NutrientName(nutrient, NutrientText::kUnitAbbreviation));
  for (const SummaryFoodShare &f : summary_.TopFoods(nutrient))
    items.push_back(Percent1(f.share) + "  " + ShownName(*foods_, f.id) + ": " +
                    FormatLong(static_cast<std::int32_t>(f.amount)) + " " + unit);
  // The no-record text stands for a summary without days. If there are days but TopFoods returns
  // nothing for this nutrient, the list stays empty.
  if (items.empty() && summary_.DayCount() == 0) items.push_back(std::string(LoadString(kIdsNoRecord)));
  FillList(kTopFoods, items);
}

// The table rows and the status are copied from the controls, so the report repeats what the
// dialog shows. The chart values and top foods are taken from summary_ for the nutrients selected
// now.
CSummaryReport CSummaryOfDaysDlg::Report() const {
  SummaryReportData data;
  data.range = rangeText_;
  data.recorded = GetText(kRecorded);
  data.reference = FormatString(kIdsGoal, {reference_->ReferenceText()});
  for (int i = 0; i < kNutrientCount; ++i)
    data.rows.push_back({NutrientColumn(i), GetText(kFirstAverage + i), GetText(kFirstGoal + i),
                         GetText(kFirstClass + i), GetText(kFirstLowest + i), GetText(kFirstHighest + i)});
  const int charted = std::max(0, GetSelection(kChartNutrient));
  data.chartTitle = NutrientColumn(charted);
  for (std::size_t d = 0; d < summary_.DayCount(); ++d)
    data.chartValues.push_back(summary_.Totals(d)[charted]);
  // Weight gets no goal, and the title mentions a goal only when the amount is above 0.
  if (charted != kWeight) data.chartGoal = reference_->GoalReferenceAmount(charted);
  if (data.chartGoal > 0)
    data.chartTitle = FormatString(kIdsChartWithGoal, {data.chartTitle, FormatLong(data.chartGoal)});
  // Without this check, DayCount() - 1 would wrap around to a huge index for an empty summary.
  if (summary_.DayCount() > 0) {
    data.chartFirst = summary_.Label(0);
    data.chartLast = summary_.Label(summary_.DayCount() - 1);
  }
  const int nutrient = std::max(0, GetSelection(kTopNutrient));
  data.topTitle = FormatString(kIdsTopTitle, {NutrientName(nutrient)});
  const std::string unit(NutrientName(nutrient, NutrientText::kUnitAbbreviation));
  for (const SummaryFoodShare &f : summary_.TopFoods(nutrient))
    data.topFoods.push_back({ShownName(*foods_, f.id),
                             FormatLong(static_cast<std::int32_t>(f.amount)) + " " + unit,
                             Percent1(f.share)});
  return CSummaryReport(std::move(data));
}

void CSummaryOfDaysDlg::Export() {
  if (!hooks_.askSaveFileName || summary_.DayCount() == 0) return;
  const std::string path = hooks_.askSaveFileName(std::string(LoadString(kIdsSummaryFileName)));
  // An empty path means that the user cancelled, so nothing is written.
  if (path.empty()) return;
  if (Status s = WriteFileAtomically(
          path,
          SummaryCsv(summary_, GetCheckedRadioButton(kLast7, kChosenFiles) == kChosenFiles ? "file" : "date"),
          place_.Files());
      !Succeeded(s)) {
    // Whichever step failed, the message is worded as a failure to write.
    s.op = FileOp::kWrite;
    Message(s.Message(), MessageButtons::kOk, MessageIcon::kExclamation);
  }
}

// The day count is checked here too, so an empty report is not sent out even if the call does not
// come from an enabled button.
void CSummaryOfDaysDlg::Output(ReportOutput how) {
  if (hooks_.output && summary_.DayCount() > 0) hooks_.output(Report(), how);
}

}  // namespace mw
