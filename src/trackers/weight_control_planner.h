#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/food_database.h"
#include "data/nutrients.h"
#include "platform/dialog.h"
#include "string_ids.h"
#include "trackers/tracker_files.h"

namespace mw {

class CPlanReport;
class CSettingsStore;

// ---------------------------------------------------------------- the computations

inline constexpr std::int32_t kCaloriesPerPound = 3200;
inline constexpr std::int32_t kDaysPerWeek = 7, kDaysPerMonth = 30, kDaysPerQuarter = 90;

// Kilocalories a day that keep the weight (pounds) at an activity level of 1 to 10: from 10.8 to 18
// a pound, the factor rounded to single precision first (150 pounds at level 3 need 1859, not 1860).
std::int16_t MaintenanceCalories(std::uint16_t weight, std::uint16_t activity);

// What eating like the plan does to the weight.
struct PlanProjection {
  std::int16_t difference = 0;                       // maintenance − average energy, kilocalories a day
  bool gain = false;                                 // difference < 0
  double perWeek = 0, perMonth = 0, perQuarter = 0;  // pounds lost or gained
  std::int32_t change = 0;  // pounds lost over the days, truncated toward zero (negative: gained)
  double expectedWeight = 0;
};

// The change over a number of days in whole pounds, truncated toward zero.
std::int32_t WeightChange(std::int16_t difference, std::uint16_t days);
PlanProjection ProjectPlan(std::int16_t maintenance, std::int32_t averageEnergy, std::uint16_t weight,
                           std::uint16_t days);
// Pounds in the one-decimal form ("1.1", "14").
std::string PoundsText(double pounds);
// The expected weight in the one-decimal form; "NA " when the plan would take off all of it.
std::string ExpectedWeightText(double expected);

// ---------------------------------------------------------------- the plan

// One day file of the plan with the totals it gave when it was added.
struct PlanEntry {
  std::string name;
  CNutrients totals;
};

// The days of a plan in the order they were added; a file may be there more than once. The sum is
// always that of the entries held, so taking a day out takes out what it brought in, even when its
// file has changed or gone since.
class CWeightPlan {
 public:
  void Add(std::string name, const CNutrients &totals);
  // False for an index the plan does not have.
  bool Remove(int index);
  void Clear();

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  const std::vector<PlanEntry> &Entries() const { return entries_; }
  const CNutrients &Sum() const { return sum_; }
  // The sum divided by the count, truncating; zeros for an empty plan.
  CNutrients Average() const;
  // FatCaloriePercent of the average.
  std::int16_t FatPercent() const;

 private:
  std::vector<PlanEntry> entries_;
  CNutrients sum_;
};

// ---------------------------------------------------------------- dialog 111

// Puts the plan's report on the default printer (a PDF file when none is installed); false when
// nothing could be printed. The planner says nothing either way.
using PlanReportPrinter = std::function<bool(const CPlanReport &report)>;

// Dialog 111: a plan made of saved days, the calories that keep the current weight, and what the
// plan would make of it. Only the weight, the activity level and the days are kept, on "&Done".
class CWeightControlPlannerDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 111;
  enum : int {
    kDayFiles = 129,
    kRemove = 130,
    kAdd = 131,
    kDaysSpin = 134,
    kPrint = 136,
    kPlan = 142,
    kWeight = 145,
    kActivity = 146,
    kMaintenance = 147,
    kPerWeek = 148,
    kPerMonth = 149,
    kPerQuarter = 150,
    kExpectedWeight = 151,
    kDays = 152,
    kWeightSpin = 154,
    kActivitySpin = 155,
    kAverage = 156,
    kFatPercent = 157,
    kPlanCount = 158,
    kGainOrLose = 159,
    kChart = 218,
  };
  static constexpr std::uint16_t kMinWeight = 100, kMaxWeight = 400;
  static constexpr std::uint16_t kMinActivity = 1, kMaxActivity = 10;
  static constexpr std::uint16_t kMinDays = 7, kMaxDays = 365;

  // The day files come from place's directory; without a printer "&Print Plan" does nothing.
  CWeightControlPlannerDlg(CSettingsStore &store, const CFoodDatabase &foods, UiServices &ui,
                           TrackerPlace place = {}, PlanReportPrinter printer = nullptr);

  std::uint16_t Weight() const { return weight_; }
  std::uint16_t Activity() const { return activity_; }
  std::uint16_t Days() const { return days_; }
  std::int16_t Maintenance() const { return maintenance_; }
  const CWeightPlan &Plan() const { return plan_; }
  const PlanProjection &Projection() const { return projection_; }
  // The report of the plan as it stands.
  CPlanReport Report() const;

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  void AddSelectedFile();
  void RemoveSelectedEntry();
  void ChartSelectedEntry();
  void PrintPlan();
  void PlanChanged();
  void ShowMaintenance();
  void RunProjection();
  void ClearProjection();
  void ShowExpectedWeight();
  // One spin step of a value held to [lo, hi]; at a limit nothing changes and after is not run.
  void Step(std::uint16_t &value, int delta, std::uint16_t lo, std::uint16_t hi,
            void (CWeightControlPlannerDlg::*after)());
  void WeightOrActivityChanged();
  void DaysChanged();

  CSettingsStore *store_;
  const CFoodDatabase *foods_;
  TrackerPlace place_;
  DayFileList dayFiles_;
  PlanReportPrinter printer_;
  std::uint16_t weight_ = 180;
  std::uint16_t activity_ = 5;
  std::uint16_t days_ = 60;
  std::int16_t maintenance_ = 0;
  CWeightPlan plan_;
  PlanProjection projection_;
};

}  // namespace mw
