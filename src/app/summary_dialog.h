#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_engine.h"
#include "analysis/day_summary.h"
#include "app/diary.h"
#include "app/summary_report.h"
#include "controls/graph_model.h"
#include "data/food_database.h"
#include "platform/calendar_date.h"
#include "platform/dialog.h"
#include "string_ids.h"
#include "trackers/tracker_files.h"

namespace mw {

// The diary days of a date range: every date from first to last, and the file names of those that
// have a record, in date order. An empty day file is a record; a date without a file is not.
struct DiaryRange {
  int dates = 0;
  std::vector<std::string> files;
};
DiaryRange DiaryDaysBetween(const CalendarDate &first, const CalendarDate &last,
                            const CRecordedDays &recorded);

// What the summary dialog asks of the program: where to save an export, and the printer.
struct SummaryDialogHooks {
  std::function<CalendarDate()> today;  // null: the local date
  // The path to save to, given a suggested name; empty when the user cancelled. Null: no export.
  std::function<std::string(const std::string &suggested)> askSaveFileName;
  // Prints, previews or writes the report to PDF; false when nothing came of it. Null: no printing.
  std::function<bool(const CSummaryReport &report, ReportOutput how)> output;
};

// Dialog 320, "Summary of Days": the days of a date range of the diary (the day files named by their
// date in the folder of place), or day files of that folder the user picks,
// with the daily average of every nutrient against the goal the analysis panel uses, the lowest and
// highest day of each, a chart of one nutrient per day with its goal, and the foods that gave the
// most of one nutrient.
class CSummaryOfDaysDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 320;
  enum : int {
    kLast7 = 1001,
    kLast30 = 1002,
    kLast90 = 1003,
    kFromTo = 1004,
    kFrom = 1005,
    kTo = 1006,
    kChosenFiles = 1007,
    kFileList = 1008,
    kRecorded = 1009,
    kFirstName = 1100,     // 1100 to 1114: "Energy (kcal)"
    kFirstAverage = 1120,  // the average per day
    kFirstBar = 1140,      // 1141 to 1154: the goal percentage as a bar in the class's colour
    kFirstGoal = 1160,     // 1161 to 1174: the goal percentage
    kFirstClass = 1180,    // 1181 to 1194: the intake class
    kFirstLowest = 1200,   // the lowest day
    kFirstHighest = 1220,  // the highest day
    kChartNutrient = 1300,
    kChart = 1301,
    kTopNutrient = 1310,
    kTopFoods = 1311,
    kExport = 1320,
    kPrint = 1321,
    kPreview = 1322,
    kPdf = 1323,
  };

  CSummaryOfDaysDlg(const CFoodDatabase &foods, CAnalysisReference &reference, UiServices &ui,
                    SummaryDialogHooks hooks = {}, TrackerPlace place = {});

  const CDaySummary &Summary() const { return summary_; }
  // How many dates the range has (0 for chosen files), and the files that could not be read.
  int RangeDates() const { return rangeDates_; }
  const std::vector<std::string> &Unreadable() const { return unreadable_; }
  // The report as Print would print it now.
  CSummaryReport Report() const;

 protected:
  void OnInitDialog() override;

 private:
  void Recompute();
  void FillTable();
  void FillChart();
  void FillTopFoods();
  void Export();
  void Output(ReportOutput how);
  std::string DayText(std::size_t day, int nutrient) const;
  CalendarDate Today() const;

  const CFoodDatabase *foods_;
  CAnalysisReference *reference_;
  SummaryDialogHooks hooks_;
  TrackerPlace place_;
  CDaySummary summary_;
  GoalClasses goals_;
  int rangeDates_ = 0;
  std::string rangeText_;
  std::vector<std::string> unreadable_;
};

}  // namespace mw
