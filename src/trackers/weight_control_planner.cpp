/*
 * The planner averages the energy of chosen saved days, sets it against the calories that hold the
 * current weight, and projects the difference in pounds. Free functions do the arithmetic,
 * CWeightPlan keeps the chosen days with a running sum, and the dialog joins both to its fields. A
 * change of weight or activity updates the maintenance figure and then the projection; a change of
 * the plan goes through PlanChanged; a change of days redoes only the part that depends on them.
 * Rows of the plan list and entries of the plan share one index, so both must change together.
 */
#include "trackers/weight_control_planner.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "analysis/analysis_engine.h"
#include "analysis/graph_dialogs.h"
#include "controls/control_properties.h"
#include "data/diet_document.h"
#include "platform/string_table.h"
#include "settings/number_format.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "trackers/plan_report.h"

namespace mw {

// ---------------------------------------------------------------- the computations

std::int16_t MaintenanceCalories(std::uint16_t weight, std::uint16_t activity) {
  // Level 1 gives a factor of 9 and level 10 gives 15. The 12 / 10 below turns these into 10.8 and
  // 18 kilocalories a pound.
  const auto factor = static_cast<float>(9.0 + 6.0 * (static_cast<int>(activity) - 1) / 9.0);
  const double kcal = 12.0 * static_cast<double>(factor) * weight / 10.0;
  // Truncated, not rounded. At the dialog's upper limits, 400 pounds at level 10, the result is
  // 7200, well inside 16 bits.
  return static_cast<std::int16_t>(static_cast<std::int32_t>(kcal));
}

// The product fits 32 bits for any arguments: the largest is 32767 × 65535 = 2147385345. A
// difference of 500 over 60 days is 30000 / 3200, which gives 9 pounds; -500 gives -9.
std::int32_t WeightChange(std::int16_t difference, std::uint16_t days) {
  return static_cast<std::int32_t>(difference) * days / kCaloriesPerPound;
}

// With maintenance 2520, an average of 2020, 180 pounds and 60 days, the difference is 500,
// perWeek is 1.09375, change is 9 and expectedWeight is 171.
PlanProjection ProjectPlan(std::int16_t maintenance, std::int32_t averageEnergy, std::uint16_t weight,
                           std::uint16_t days) {
  PlanProjection p;
  // Kept to 16 bits as the figure always was; a plan of more than 32767 kilocalories a day wraps.
  p.difference = static_cast<std::int16_t>(static_cast<std::uint32_t>(maintenance) -
                                           static_cast<std::uint32_t>(averageEnergy));
  p.gain = p.difference < 0;
  // The rates are magnitudes; gain alone carries the direction. Taking the absolute value as a
  // double also keeps -32768 representable.
  const double kcal = std::abs(static_cast<double>(p.difference));
  p.perWeek = kcal * kDaysPerWeek / kCaloriesPerPound;
  p.perMonth = kcal * kDaysPerMonth / kCaloriesPerPound;
  p.perQuarter = kcal * kDaysPerQuarter / kCaloriesPerPound;
  p.change = WeightChange(p.difference, days);
  // A gain has a negative change, so subtracting it raises the expected weight.
  p.expectedWeight = static_cast<double>(weight) - p.change;
  return p;
}

std::string PoundsText(double pounds) {
  return FormatOneDecimal(pounds);
}

std::string ExpectedWeightText(double expected) {
  // A plan that would take off the whole weight predicts nothing.
  if (!(expected > 0)) return std::string(kMissingNumberText);
  return FormatOneDecimal(expected);
}

// ---------------------------------------------------------------- the plan

void CWeightPlan::Add(std::string name, const CNutrients &totals) {
  totals.AddTo(sum_);
  entries_.push_back({std::move(name), totals});
}

// The row selected in the dialog's list arrives here as the index. The totals must leave the sum
// before erase, which destroys the entry holding them.
bool CWeightPlan::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  auto it = entries_.begin() + index;
  it->totals.SubtractFrom(sum_);
  entries_.erase(it);
  // Nothing left over from wrapped sums once the plan is empty.
  if (entries_.empty()) sum_.Clear();
  return true;
}

void CWeightPlan::Clear() {
  entries_.clear();
  sum_.Clear();
}

CNutrients CWeightPlan::Average() const {
  // The empty case is split off because the count is the divisor.
  return entries_.empty() ? CNutrients() : sum_.DivideBy(Count());
}

std::int16_t CWeightPlan::FatPercent() const {
  // The percentage comes from the averaged nutrients, not from averaging each day's percentage, so
  // days with more energy weigh more.
  return FatCaloriePercent(Average());
}

// ---------------------------------------------------------------- dialog 111

CWeightControlPlannerDlg::CWeightControlPlannerDlg(CSettingsStore &store, const CFoodDatabase &foods,
                                                   UiServices &ui, TrackerPlace place,
                                                   PlanReportPrinter printer)
    : CDialog(kTemplateId, ui),
      store_(&store),
      foods_(&foods),
      place_(std::move(place)),
      printer_(std::move(printer)) {
  using Self = CWeightControlPlannerDlg;
  // Every spin handler passes the follow-up to run after a real change. Weight and activity share
  // one because both feed the maintenance calories; days have their own because those calories do
  // not depend on them.
  On(kWeightSpin, EventKind::kSpinUp,
     [this] { Step(weight_, +1, kMinWeight, kMaxWeight, &Self::WeightOrActivityChanged); });
  On(kWeightSpin, EventKind::kSpinDown,
     [this] { Step(weight_, -1, kMinWeight, kMaxWeight, &Self::WeightOrActivityChanged); });
  On(kActivitySpin, EventKind::kSpinUp,
     [this] { Step(activity_, +1, kMinActivity, kMaxActivity, &Self::WeightOrActivityChanged); });
  On(kActivitySpin, EventKind::kSpinDown,
     [this] { Step(activity_, -1, kMinActivity, kMaxActivity, &Self::WeightOrActivityChanged); });
  On(kDaysSpin, EventKind::kSpinUp, [this] { Step(days_, +1, kMinDays, kMaxDays, &Self::DaysChanged); });
  On(kDaysSpin, EventKind::kSpinDown, [this] { Step(days_, -1, kMinDays, kMaxDays, &Self::DaysChanged); });
  On(kAdd, EventKind::kClick, [this] { AddSelectedFile(); });
  On(kDayFiles, EventKind::kDoubleClick, [this] { AddSelectedFile(); });
  On(kRemove, EventKind::kClick, [this] { RemoveSelectedEntry(); });
  On(kChart, EventKind::kClick, [this] { ChartSelectedEntry(); });
  On(kPrint, EventKind::kClick, [this] { PrintPlan(); });
}

// Starts each opening from the stored settings and an empty plan. Weight and activity must both be
// read before ShowMaintenance, which computes from the two.
void CWeightControlPlannerDlg::OnInitDialog() {
  dayFiles_ = DayFileList(place_, Ui());
  FillList(kDayFiles, dayFiles_.Texts());

  projection_ = {};
  maintenance_ = 0;
  weight_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kPlanCurrentWeight));
  SetText(kWeight, std::to_string(weight_));
  CControl &weightSpin = Control(kWeightSpin);
  weightSpin.SetProperty(prop::kDelay, 100);
  activity_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kPlanActivityLevel));
  SetText(kActivity, std::to_string(activity_));
  CControl &activitySpin = Control(kActivitySpin);
  activitySpin.SetProperty(prop::kDelay, 150);
  ShowMaintenance();
  days_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kPlanDays));
  SetText(kDays, std::to_string(days_));
  CControl &daysSpin = Control(kDaysSpin);
  daysSpin.SetProperty(prop::kDelay, 100);
  for (CControl *spin : {&weightSpin, &activitySpin, &daysSpin}) {
    spin->SetProperty(prop::kSpinOrientation, 1);
    spin->SetProperty(prop::kBorderThickness, 1);
    spin->SetProperty(prop::kTdThickness, 2);
  }

  plan_.Clear();
  ClearList(kPlan);
  ClearProjection();
  Enable(kPrint, false);
}

// The three inputs are written to the store only here; spin steps change just the members.
void CWeightControlPlannerDlg::OnOK() {
  WriteSetting(*store_, settings::kPlanCurrentWeight, weight_);
  WriteSetting(*store_, settings::kPlanActivityLevel, activity_);
  WriteSetting(*store_, settings::kPlanDays, days_);
  EndDialog(IDOK);
}

void CWeightControlPlannerDlg::Step(std::uint16_t &value, int delta, std::uint16_t lo, std::uint16_t hi,
                                    void (CWeightControlPlannerDlg::*after)()) {
  // Only the limit in the direction of the step is tested, so a value already above hi can still
  // be stepped down towards it.
  if ((delta > 0 && value >= hi) || (delta < 0 && value <= lo)) return;
  value = static_cast<std::uint16_t>(value + delta);
  (this->*after)();
}

void CWeightControlPlannerDlg::WeightOrActivityChanged() {
  SetText(kWeight, std::to_string(weight_));
  SetText(kActivity, std::to_string(activity_));
  // ShowMaintenance goes first because the projection reads the maintenance_ it sets.
  ShowMaintenance();
  RunProjection();
}

void CWeightControlPlannerDlg::DaysChanged() {
  SetText(kDays, std::to_string(days_));
  // An empty plan projects nothing: the expected weight stays blank with the other figures.
  if (plan_.Empty()) return;
  // The daily difference and the weekly, monthly and quarterly rates do not depend on the number
  // of days, so only the change and the expected weight are redone.
  projection_.change = WeightChange(projection_.difference, days_);
  projection_.expectedWeight = static_cast<double>(weight_) - projection_.change;
  ShowExpectedWeight();
}

void CWeightControlPlannerDlg::ShowMaintenance() {
  maintenance_ = MaintenanceCalories(weight_, activity_);
  SetText(kMaintenance, std::to_string(maintenance_));
}

void CWeightControlPlannerDlg::AddSelectedFile() {
  const int row = GetSelection(kDayFiles);
  if (row < 0) return;
  // The day list shows display text, which NameOf turns back into the file name that PathOf needs.
  std::string name = dayFiles_.NameOf(ItemText(kDayFiles, row));
  // The file is read as it is now; the plan keeps what it read.
  const CNutrients totals = LoadDayTotals(place_.PathOf(name), *foods_, place_.Files());
  // The list takes the name before it is moved into the plan. The new row must land at the same
  // index as the new entry, since removal uses the row number for both.
  AddItem(kPlan, name);
  plan_.Add(std::move(name), totals);
  PlanChanged();
  if (plan_.Count() == 1) Enable(kPrint, true);
}

void CWeightControlPlannerDlg::RemoveSelectedEntry() {
  const int row = GetSelection(kPlan);
  // The plan goes first: if it refuses the index, the list keeps its row and the two stay in step.
  if (row < 0 || !plan_.Remove(row)) return;
  Control(kPlan).DeleteString(row);
  PlanChanged();
  if (plan_.Empty()) Enable(kPrint, false);
}

void CWeightControlPlannerDlg::PlanChanged() {
  SetText(kPlanCount, std::to_string(plan_.Count()));
  // An emptied plan skips the averages here; RunProjection then blanks these fields through
  // ClearProjection.
  if (!plan_.Empty()) {
    SetText(kAverage, std::to_string(plan_.Average()[kEnergy]));
    SetText(kFatPercent, std::to_string(plan_.FatPercent()));
  }
  RunProjection();
}

void CWeightControlPlannerDlg::ClearProjection() {
  SetText(kPlanCount, "0");
  for (int id : {kAverage, kFatPercent, kPerWeek, kPerMonth, kPerQuarter, kExpectedWeight}) SetText(id, "");
}

void CWeightControlPlannerDlg::RunProjection() {
  if (plan_.Empty()) {
    ClearProjection();
    return;
  }
  // Everything is computed afresh from the current members, so any caller that has updated its
  // input can simply call this.
  projection_ = ProjectPlan(maintenance_, plan_.Average()[kEnergy], weight_, days_);
  SetText(kGainOrLose, LoadString(projection_.gain ? kIdsPlanGain : kIdsPlanLose));
  SetText(kPerWeek, PoundsText(projection_.perWeek));
  SetText(kPerMonth, PoundsText(projection_.perMonth));
  SetText(kPerQuarter, PoundsText(projection_.perQuarter));
  ShowExpectedWeight();
}

void CWeightControlPlannerDlg::ShowExpectedWeight() {
  SetText(kExpectedWeight, ExpectedWeightText(projection_.expectedWeight));
}

void CWeightControlPlannerDlg::ChartSelectedEntry() {
  const int row = GetSelection(kPlan);
  if (row < 0) {
    Message(LoadString(kIdsSelectPlanItemFirst));
    return;
  }
  // Plan rows hold the plain file name, unlike the rows of the day list, so no NameOf is needed.
  const std::string name = ItemText(kPlan, row);
  CCaloricGraphDlg graph(CaloricGraphSubject::DayFile(name, place_.PathOf(name), *foods_, place_.Files()),
                         Ui());
  graph.DoModal();
}

// The entries are a copy, so reading the files again leaves the plan's own totals alone. If a file
// changed after it was added, the printed lines may therefore not average to the printed summary.
CPlanReport CWeightControlPlannerDlg::Report() const {
  PlanReportData d;
  d.weight = weight_;
  d.activity = activity_;
  d.days = days_;
  d.maintenance = maintenance_;
  // Each line shows its day file as it is at print time; the summary stays that of the plan.
  d.entries = plan_.Entries();
  for (PlanEntry &entry : d.entries)
    entry.totals = LoadDayTotals(place_.PathOf(entry.name), *foods_, place_.Files());
  d.average = plan_.Average();
  d.fatPercent = plan_.FatPercent();
  d.projection = projection_;
  return CPlanReport(std::move(d));
}

void CWeightControlPlannerDlg::PrintPlan() {
  // An empty std::function would throw when called, so a missing printer is tested along with an
  // empty plan.
  if (plan_.Empty() || !printer_) return;
  printer_(Report());
}

}  // namespace mw
