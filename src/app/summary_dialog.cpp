#include "app/summary_dialog.h"

#include <time.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "app/day_export.h"
#include "data/diary_day.h"
#include "platform/file_io.h"
#include "platform/string_table.h"
#include "settings/number_format.h"

namespace mw {
namespace {

constexpr unsigned kIdsRecorded = 22400;         // "%1 of %2 days have a record"
constexpr unsigned kIdsFilesChosen = 22401;      // "%1 day files chosen"
constexpr unsigned kIdsUnreadable = 22402;       // "%1 could not be read."
constexpr unsigned kIdsBadDates = 22403;         // "Please enter the dates as YYYY-MM-DD, ..."
constexpr unsigned kIdsLastDays = 22404;         // "Last %1 days: %2 to %3"
constexpr unsigned kIdsFromTo = 22405;           // "%1 to %2"
constexpr unsigned kIdsChosenFiles = 22406;      // "Chosen day files"
constexpr unsigned kIdsGoal = 22407;             // "Goal: %1"
constexpr unsigned kIdsFirstClass = 22408;       // "Below", "Within", "Above", "Far above"
constexpr unsigned kIdsOnDay = 22412;            // "%1 on %2"
constexpr unsigned kIdsGoalLegend = 22413;       // "Goal"
constexpr unsigned kIdsTopTitle = 22414;         // "Foods that gave the most %1"
constexpr unsigned kIdsSummaryFileName = 22415;  // "summary.csv"
constexpr unsigned kIdsNoRecord = 22416;         // "No day has a record."
constexpr unsigned kIdsChartWithGoal = 22420;    // "%1 per day; the dashed line is the goal, %2"

constexpr int kRanges[] = {7, 30, 90};

std::string AverageText(double v) {
  // Small amounts (vitamin B-12 in mcg) keep a decimal; the rest read as the panel's whole numbers.
  return v < 100 ? CsvNumber(v, 1) : FormatLong(static_cast<std::int32_t>(v + 0.5));
}

std::string ShownName(const CFoodDatabase &foods, FoodId id) {
  const FoodNameParts p = SplitFoodName(foods.FoodName(id));
  return p.unit.empty() ? p.name : p.name + " [" + p.unit + "]";
}

std::string Percent1(double share) {
  return CsvNumber(share * 100, 1) + "%";
}

}  // namespace

// The diary's names and dates are those of data/diary_day.h and platform/calendar_date.h.
namespace {
CalendarDate CalendarOf(Date d) {
  return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
          static_cast<int>(static_cast<unsigned>(d.day()))};
}
Date DateOf(const CalendarDate &c) {
  return Date{std::chrono::year(c.year), std::chrono::month(static_cast<unsigned>(c.month)),
              std::chrono::day(static_cast<unsigned>(c.day))};
}
}  // namespace

std::string IsoDate(Date d) {
  return CalendarOf(d).Iso();
}

std::string DiaryFileName(Date date) {
  return mw::DiaryFileName(CalendarOf(date));
}

std::optional<Date> ParseIsoDate(std::string_view s) {
  std::optional<CalendarDate> c = CalendarDate::FromIso(s);
  if (!c) return std::nullopt;
  return DateOf(*c);
}

std::optional<Date> DiaryDateOf(std::string_view fileName) {
  std::optional<CalendarDate> c = DiaryDateOfName(fileName);
  if (!c) return std::nullopt;
  return DateOf(*c);
}

DiaryRange DiaryDaysBetween(Date first, Date last, const std::set<std::string> &names) {
  DiaryRange r;
  const std::chrono::sys_days end{last};
  for (std::chrono::sys_days d{first}; d <= end; d += std::chrono::days(1)) {
    ++r.dates;
    const std::string name = DiaryFileName(Date{d});
    if (names.count(name)) r.files.push_back(name);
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
  On(kChartNutrient, EventKind::kSelChange, [this] { FillChart(); });
  On(kTopNutrient, EventKind::kSelChange, [this] { FillTopFoods(); });
  On(kExport, EventKind::kClick, [this] { Export(); });
  On(kPrint, EventKind::kClick, [this] { Output(ReportOutput::kPrint); });
  On(kPreview, EventKind::kClick, [this] { Output(ReportOutput::kPreview); });
  On(kPdf, EventKind::kClick, [this] { Output(ReportOutput::kPdf); });
}

Date CSummaryOfDaysDlg::Today() const {
  if (hooks_.today) return hooks_.today();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{std::chrono::year(local.tm_year + 1900),
              std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
              std::chrono::day(static_cast<unsigned>(local.tm_mday))};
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
    if (i == kWeight) Show(kFirstBar + i, false);
  }
  const std::chrono::sys_days today{Today()};
  SetText(kFrom, IsoDate(Date{today - std::chrono::days(29)}));
  SetText(kTo, IsoDate(Date{today}));
  CheckRadioButton(kLast7, kChosenFiles, kLast30);
  if (!hooks_.askSaveFileName) Enable(kExport, false);
  if (!hooks_.output)
    for (int id : {kPrint, kPreview, kPdf}) Enable(id, false);
  Recompute();
}

void CSummaryOfDaysDlg::Recompute() {
  summary_ = CDaySummary(*foods_);
  unreadable_.clear();
  rangeDates_ = 0;
  std::vector<std::pair<std::string, std::string>> days;  // label, file name
  const int way = GetCheckedRadioButton(kLast7, kChosenFiles);
  std::string status;
  if (way == kChosenFiles) {
    const CControl &list = Control(kFileList);
    for (int index : list.SelectedItems()) {
      const std::string name = list.ItemText(index);
      days.emplace_back(name, name);
    }
    rangeText_ = std::string(LoadString(kIdsChosenFiles));
    status = FormatString(kIdsFilesChosen, {std::to_string(days.size())});
  } else {
    std::optional<Date> first, last;
    if (way == kFromTo) {
      first = ParseIsoDate(GetText(kFrom));
      last = ParseIsoDate(GetText(kTo));
    } else {
      const int n = kRanges[way - kLast7];
      const std::chrono::sys_days today{Today()};
      first = Date{today - std::chrono::days(n - 1)};
      last = Date{today};
    }
    if (!first || !last || std::chrono::sys_days{*first} > std::chrono::sys_days{*last}) {
      rangeText_.clear();
      status = std::string(LoadString(kIdsBadDates));
    } else {
      const std::vector<std::string> names = place_.DayDocumentNames();
      const DiaryRange range = DiaryDaysBetween(*first, *last, {names.begin(), names.end()});
      rangeDates_ = range.dates;
      for (const std::string &f : range.files) days.emplace_back(f.substr(0, 10), f);
      rangeText_ =
          way == kFromTo
              ? FormatString(kIdsFromTo, {IsoDate(*first), IsoDate(*last)})
              : FormatString(kIdsLastDays, {std::to_string(range.dates), IsoDate(*first), IsoDate(*last)});
    }
  }
  for (const auto &[label, file] : days) {
    mw::Result<CDay> day = LoadDay(place_.PathOf(file), place_.Files());
    if (day)
      summary_.AddDay(label, *day);
    else
      unreadable_.push_back(file);
  }
  if (rangeDates_ > 0)
    status = FormatString(kIdsRecorded, {std::to_string(summary_.DayCount()), std::to_string(rangeDates_)});
  if (!unreadable_.empty()) {
    std::string names;
    for (const std::string &f : unreadable_) names += (names.empty() ? "" : ", ") + f;
    status += ". " + FormatString(kIdsUnreadable, {names});
  }
  SetText(kRecorded, status);

  reference_->FetchAllowancesIfChanged();
  goals_ = ClassifyAgainst(summary_.RoundedAverage(), *reference_);
  const bool any = summary_.DayCount() > 0;
  for (int id : {kExport, kPrint, kPreview, kPdf})
    Enable(id, any && (id == kExport ? bool(hooks_.askSaveFileName) : bool(hooks_.output)));
  FillTable();
  FillChart();
  FillTopFoods();
}

std::string CSummaryOfDaysDlg::DayText(std::size_t day, int nutrient) const {
  return FormatString(kIdsOnDay, {FormatLong(summary_.Totals(day)[nutrient]), summary_.Label(day)});
}

void CSummaryOfDaysDlg::FillTable() {
  const bool any = summary_.DayCount() > 0;
  for (int i = 0; i < kNutrientCount; ++i) {
    SetText(kFirstAverage + i, any ? AverageText(summary_.Average(i)) : "");
    SetText(kFirstLowest + i, any ? DayText(summary_.LowestDay(i), i) : "");
    SetText(kFirstHighest + i, any ? DayText(summary_.HighestDay(i), i) : "");
    if (i == kWeight) continue;
    const auto k = static_cast<std::size_t>(i - 1);
    const std::optional<std::int32_t> goal = goals_.goal[k];
    SetText(kFirstGoal + i, any && goal ? FormatLong(*goal) + "%" : "");
    SetText(kFirstClass + i, any ? LoadString(kIdsFirstClass + static_cast<unsigned>(goals_.intake[k])) : "");
    // The bar fills at twice the goal, so that both sides of 100 % can be seen.
    SetProperty(kFirstBar + i, "FloodPercent", any && goal ? std::clamp(*goal / 2, 0, 100) : 0);
    SetProperty(kFirstBar + i, "FloodColor", IntakeClassColor(goals_.intake[k]));
  }
}

void CSummaryOfDaysDlg::FillChart() {
  const int nutrient = std::max(0, GetSelection(kChartNutrient));
  const auto days = static_cast<int>(summary_.DayCount());
  const bool withGoal = nutrient != kWeight && reference_->GoalReferenceAmount(nutrient) > 0;
  CControl &graph = Control(kChart);
  graph.SetProperty("DataReset", 1);
  graph.SetProperty("GraphType", 6);
  graph.SetProperty("GraphStyle", 0);
  graph.SetProperty("GridStyle", 1);
  graph.SetProperty("YAxisStyle", 0);
  graph.SetProperty("NumSets", withGoal ? 2 : 1);
  graph.SetProperty("NumPoints", std::max(days, 1));
  graph.SetProperty("GraphTitle", NutrientColumn(nutrient));
  // A label per day is only legible for ten days or so.
  graph.SetProperty("Labels", days <= 10 ? 1 : 3);
  graph.SetProperty("LegendText", NutrientName(nutrient));
  if (withGoal) graph.SetProperty("LegendText", LoadString(kIdsGoalLegend));
  for (int d = 0; d < days; ++d) {
    const std::string &label = summary_.Label(static_cast<std::size_t>(d));
    // "12-25" of a date; a file keeps its name.
    graph.SetProperty("LabelText", DiaryDateOf(label + ".ffa") ? label.substr(5) : label);
  }
  for (int set = 1; set <= (withGoal ? 2 : 1); ++set) {
    graph.SetProperty("ThisSet", set);
    graph.SetProperty("ColorData", set == 1 ? 1 : 4);
    for (int d = 0; d < std::max(days, 1); ++d) {
      graph.SetProperty("ThisSet", set);
      graph.SetProperty("ThisPoint", d + 1);
      const float v = days == 0  ? 0.0f
                      : set == 1 ? static_cast<float>(summary_.Totals(static_cast<std::size_t>(d))[nutrient])
                                 : static_cast<float>(reference_->GoalReferenceAmount(nutrient));
      graph.SetProperty("GraphData", v);
    }
  }
  graph.SetProperty("DrawMode", 2);
}

void CSummaryOfDaysDlg::FillTopFoods() {
  const int nutrient = std::max(0, GetSelection(kTopNutrient));
  std::vector<std::string> items;
  const std::string unit(NutrientName(nutrient, NutrientText::kUnitAbbreviation));
  for (const SummaryFoodShare &f : summary_.TopFoods(nutrient))
    items.push_back(Percent1(f.share) + "  " + ShownName(*foods_, f.id) + ": " +
                    FormatLong(static_cast<std::int32_t>(f.amount)) + " " + unit);
  if (items.empty() && summary_.DayCount() == 0) items.push_back(std::string(LoadString(kIdsNoRecord)));
  FillList(kTopFoods, items);
}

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
  if (charted != kWeight) data.chartGoal = reference_->GoalReferenceAmount(charted);
  if (data.chartGoal > 0)
    data.chartTitle = FormatString(kIdsChartWithGoal, {data.chartTitle, FormatLong(data.chartGoal)});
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
  if (path.empty()) return;
  if (Status s = WriteFileAtomically(
          path,
          SummaryCsv(summary_, GetCheckedRadioButton(kLast7, kChosenFiles) == kChosenFiles ? "file" : "date"),
          place_.Files());
      !Succeeded(s)) {
    s.op = FileOp::kWrite;
    Message(s.Message(), MessageButtons::kOk, MessageIcon::kExclamation);
  }
}

void CSummaryOfDaysDlg::Output(ReportOutput how) {
  if (hooks_.output && summary_.DayCount() > 0) hooks_.output(Report(), how);
}

}  // namespace mw
