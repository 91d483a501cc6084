/*
 * Drives two chart dialogs by assigning properties to their graph controls. The first charts one
 * nutrient over the meals and charts it again when another is picked from the list; the second
 * charts protein, carbohydrate and fat once, as grams and as shares of calories. Both attach a
 * graph model to each control in the constructor, before the opening assigns anything. Points,
 * labels and legends are handed over by assigning the same property repeatedly, so the order of
 * the assignments matters.
 */
#include "analysis/graph_dialogs.h"

#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis_engine.h"
#include "controls/control_properties.h"
#include "platform/string_table.h"
#include "settings/number_format.h"
#include "settings/settings_store.h"

namespace mw {

// ---------------------------------------------------------------- dialog 118

CNutrientGraphDlg::CNutrientGraphDlg(const std::array<CNutrients, kMealCount> &mealTotals,
                                     CSettingsStore &store, UiServices &ui)
    : CDialog(kTemplateId, ui), meals_(mealTotals), store_(&store) {
  // The chart must see every assignment, the meal legends of the opening among them.
  if (CControl *graph = FindControl(kGraph)) graph_ = &AttachGraphModel(*graph);
  // The old data is reset before the new points go in, and nutrient_ changes before Title and
  // ChartData, because both read it. A row outside the nutrient list, such as a negative one for
  // no selection, leaves the chart and nutrient_ as they were.
  On(kNutrient, EventKind::kSelChange, [this] {
    const int row = GetSelection(kNutrient);
    if (row < 0 || row >= kNutrientCount) return;
    CControl &graph = Control(kGraph);
    graph.SetProperty(prop::kDataReset, 1);
    nutrient_ = row;
    graph.SetProperty(prop::kGraphTitle, Title());
    ChartData();
    graph.SetProperty(prop::kDrawMode, 3);
  });
  On(kPrint, EventKind::kClick, [this] {
    CControl &graph = Control(kGraph);
    graph.SetProperty(prop::kPrintStyle, 1);
    graph.SetProperty(prop::kDrawMode, 5);
  });
}

void CNutrientGraphDlg::OnInitDialog() {
  std::vector<std::string> names;
  for (int i = 0; i < kNutrientCount; ++i) names.emplace_back(NutrientName(i, NutrientText::kFullName));
  // The list must be filled before the title is made, since Title takes the nutrient's name from
  // the list's text. Row numbers equal nutrient indices, so names must go in by index.
  FillList(kNutrient, names);
  nutrient_ = ReadSetting(*store_, settings::kMealGraphNutrient);
  SetSelection(kNutrient, nutrient_);

  CControl &graph = Control(kGraph);
  graph.SetProperty(prop::kGraphType, 2);
  graph.SetProperty(prop::kNumPoints, kMealCount);
  graph.SetProperty(prop::kGraphTitle, Title());
  graph.SetProperty(prop::kDataReset, 1);
  // Legends are assigned only at the opening, in the same meal order as the points; a later pick
  // sends just a title and data.
  for (int m = 0; m < kMealCount; ++m) graph.SetProperty(prop::kLegendText, MealName(m));
  ChartData();
}

std::string CNutrientGraphDlg::Title() const {
  return ItemText(kNutrient, nutrient_) + std::string(LoadString(kIdsMealPercentageTitle));
}

// Assigns one point per meal, in order, and does not reset, so the caller must clear earlier
// points first.
void CNutrientGraphDlg::ChartData() {
  CControl &graph = Control(kGraph);
  for (const CNutrients &meal : meals_)
    graph.SetProperty(prop::kGraphData, static_cast<float>(meal[nutrient_]));
}

void CNutrientGraphDlg::OnOK() {
  // The choice is stored here alone; picking a nutrient changes only nutrient_.
  WriteSetting(*store_, settings::kMealGraphNutrient, nutrient_);
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- dialog 120

CaloricGraphSubject CaloricGraphSubject::Day(const CNutrients &dayTotal) {
  return {dayTotal, std::string(LoadString(kIdsCurrentDaySubject))};
}

CaloricGraphSubject CaloricGraphSubject::FoodItem(const CNutrients &entry) {
  return {entry, std::string(LoadString(kIdsFoodItemSubject))};
}

CaloricGraphSubject CaloricGraphSubject::DayFile(const std::string &name, const std::string &path,
                                                 const CFoodDatabase &foods, FileSystem &fs) {
  return {LoadDayTotals(path, foods, fs), name};
}

CCaloricGraphDlg::CCaloricGraphDlg(CaloricGraphSubject subject, UiServices &ui)
    : CDialog(kTemplateId, ui), subject_(std::move(subject)) {
  if (CControl *graph = FindControl(kGramsGraph)) grams_ = &AttachGraphModel(*graph);
  if (CControl *graph = FindControl(kPercentGraph)) percent_ = &AttachGraphModel(*graph);
  // A glance, not a dialog: whatever the user does next puts it away.
  auto close = [this] { EndDialog(IDOK); };
  On(kGramsGraph, EventKind::kClick, close);
  On(kPercentGraph, EventKind::kClick, close);
  // Mouse buttons other than the left one do nothing here.
  On(kSurfaceId, EventKind::kSurfaceClick, [this](const ControlEvent &ev) {
    if (ev.button == MouseButton::kLeft) EndDialog(IDOK);
  });
}

void CCaloricGraphDlg::OnInitDialog() {
  const CNutrients &v = subject_.values;
  CControl &percent = Control(kPercentGraph);
  percent.SetProperty(prop::kGraphTitle,
                      FormatLong(v[kEnergy]) + std::string(LoadString(kIdsCaloriesSuffix)));
  // Protein, carbohydrate, fat: the grams graph's labels, legends and points below follow this
  // order too, so a change to one must be made to all.
  percent.SetProperty(prop::kGraphData, static_cast<float>(ProteinCaloriePercent(v)));
  percent.SetProperty(prop::kGraphData, static_cast<float>(CarbohydrateCaloriePercent(v)));
  percent.SetProperty(prop::kGraphData, static_cast<float>(FatCaloriePercent(v)));
  percent.SetProperty(prop::kDrawMode, 3);
  percent.SetProperty(prop::kGraphStyle, 4);
  percent.SetProperty(prop::kNumPoints, 3);

  CControl &grams = Control(kGramsGraph);
  // The subject completes the title, so it must read well after the loaded prefix.
  grams.SetProperty(prop::kGraphTitle, std::string(LoadString(kIdsNutrientsFrom)) + subject_.subject);
  grams.SetProperty(prop::kNumPoints, 3);
  grams.SetProperty(prop::kFontUse, 2);
  grams.SetProperty(prop::kFontSize, 200);
  for (const char *label : {"Protein", "Carbo.", "Fat"}) grams.SetProperty(prop::kLabelText, label);
  for (const char *legend : {"Protein", "Carbo.", "Fat"}) grams.SetProperty(prop::kLegendText, legend);
  for (int i : {kProtein, kCarbohydrate, kTotalFat})
    grams.SetProperty(prop::kGraphData, static_cast<float>(v[i]));
}

// The key's value is not looked at; each one ends the dialog with IDOK, as the clicks do.
bool CCaloricGraphDlg::OnKeyDown(int /*key*/) {
  EndDialog(IDOK);
  return true;
}

}  // namespace mw
