#include "app/frame_commands.h"

#include "app/about_dialog.h"
#include "app/command_ids.h"
#include "app/day_analysis_report.h"
#include "app/diary.h"
#include "app/main_frame_model.h"
#include "app/mouse_option_dialog.h"
#include "app/program_state.h"
#include "app/summary_dialog.h"
#include "health/body_mass_index_dialog.h"
#include "health/caloric_expenditure_dialog.h"
#include "health/caloric_need_dialog.h"
#include "health/desirable_weight_dialog.h"
#include "health/target_heart_rate_dialog.h"
#include "settings/food_groups_dialog.h"
#include "trackers/diet_tracker_dialog.h"
#include "trackers/weight_control_planner.h"
#include "trackers/weight_tracker_dialog.h"

namespace mw {

namespace {

void RunAbout(FrameContext &c) {
  CAboutDlg dlg(c.ui, c.state.SystemInformation());
  c.ui.RunModal(dlg);
}

void RunMouseOption(FrameContext &c) {
  CMouseOptionDlg dlg(c.ui, c.state.settings, c.state.values);
  c.ui.RunModal(dlg);
}

// The dialogs that read and write only the settings.
template <class Dialog>
void RunSettingsDialog(FrameContext &c) {
  Dialog dlg(c.state.settings, c.ui);
  c.ui.RunModal(dlg);
}

// A new profile or current weight changes the allowances every analysis compares with.
void RunCaloricNeed(FrameContext &c) {
  CCaloricNeedDlg dlg(c.state.settings, c.ui, [&c] { c.state.reference.SetReferencesChanged(); });
  c.ui.RunModal(dlg);
}

void RunCaloricExpenditure(FrameContext &c) {
  CCaloricExpenditureDlg dlg(c.state.settings, c.ui, [&c] { c.state.reference.SetReferencesChanged(); });
  c.ui.RunModal(dlg);
}

void RunWeightControlPlanner(FrameContext &c) {
  CWeightControlPlannerDlg dlg(c.state.settings, c.state.foods, c.ui, {}, c.state.printPlan);
  c.ui.RunModal(dlg);
}

void RunReviewFoodGroups(FrameContext &c) {
  CRenamePersonalFoodGroupsDlg dlg(c.state.settings, c.state.attributes, c.ui);
  c.ui.RunModal(dlg);
}

void RunWeightTracker(FrameContext &c) {
  CWeightTrackerDlg dlg(c.ui);
  c.ui.RunModal(dlg);
}

void RunDietTracker(FrameContext &c) {
  CDietTrackerDlg dlg(c.state.foods, c.ui);
  c.ui.RunModal(dlg);
}

void RunSummaryOfDays(FrameContext &c) {
  SummaryDialogHooks hooks;
  if (c.state.askExportFileName)
    hooks.askSaveFileName = [&c](const std::string &suggested) {
      return c.state.askExportFileName(kIdsExportSummaryCaption, suggested);
    };
  hooks.output = c.state.outputSummary;
  // The goal as the stored settings make it, as the panel and `ath --analyze` take it: the profile's
  // allowances or the personal preference, with the preferred ranges. It needs no day to be open.
  CAnalysisReference reference = StoredReference(c.state.settings);
  // The diary's days are those of the diary folder.
  CSummaryOfDaysDlg dlg(c.state.foods, reference, c.ui, std::move(hooks),
                        TrackerPlace{CurrentDiaryFolder(c.state.settings)});
  c.ui.RunModal(dlg);
}

// The view sends this after every change of the current food: its calories as minutes of activity.
void ShowCaloricEquivalence(FrameContext &c) {
  c.site.SetMessageText(CaloricEquivalenceText(c.state.settings, c.state.values.CurrentEnergy()));
}

void ShowIntroduction(FrameContext &c) {
  c.ui.ShowHelp(kHelpCommandBase + cmd::kIntroduction);
}

void ShowTopTips(FrameContext &c) {
  c.ui.ShowHelp(kHelpCommandBase + cmd::kTopTips);
}

// The menu generator runs without returning to the event loop: the status bar is painted at once.
void ShowMenuGenerationText(FrameContext &c) {
  MenuGenerationStatus s = MenuGenerationText(c.state.values.MenuCalorieLevel());
  c.site.SetMessageText(s.message);
  c.site.SetPaneText(2, s.pane2);
  c.site.RepaintStatusBar();
}

constexpr FrameCommand kFrameCommands[] = {
    {cmd::kAppAbout, RunAbout},
    {cmd::kMouseOption, RunMouseOption},
    {cmd::kDesirableWeight, RunSettingsDialog<CHealthyWeightDlg>},
    {cmd::kWeightControlPlanner, RunWeightControlPlanner},
    {cmd::kCaloricNeed, RunCaloricNeed},
    {cmd::kCaloricExpenditure, RunCaloricExpenditure},
    {cmd::kBodyMassIndex, RunSettingsDialog<CBodyMassIndexDlg>},
    {cmd::kTargetHeartRate, RunSettingsDialog<CTargetHeartRateDlg>},
    {cmd::kWeightTracker, RunWeightTracker},
    {cmd::kDietTracker, RunDietTracker},
    {cmd::kSummaryOfDays, RunSummaryOfDays},
    {cmd::kReviewFoodGroups, RunReviewFoodGroups},
    {cmd::kIntroduction, ShowIntroduction},
    {cmd::kTopTips, ShowTopTips},
    {cmd::kCaloricEquivalence, ShowCaloricEquivalence},
    {cmd::kMenuGenerationStatus, ShowMenuGenerationText},
};

}  // namespace

std::span<const FrameCommand> FrameCommands() {
  return kFrameCommands;
}

void RegisterFrameCommands(CommandTable &table, FrameContext &ctx) {
  for (const FrameCommand &row : kFrameCommands) {
    if (row.run) {
      auto run = row.run;
      table.On(row.id, [&ctx, run] { run(ctx); });
    } else {
      table.OnUpdate(row.id, [](CCmdUI &ui) { ui.Enable(false); });
    }
  }
}

}  // namespace mw
