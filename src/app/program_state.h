#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "analysis/analysis_engine.h"
#include "analysis/printed_analysis.h"
#include "app/command_line.h"
#include "app/recent_file_list.h"
#include "app/summary_report.h"
#include "app/view_state.h"
#include "data/diet_document.h"
#include "data/food_attributes.h"
#include "data/food_database.h"
#include "data/personal_foods.h"
#include "platform/c_random.h"
#include "platform/calendar_date.h"
#include "platform/error.h"
#include "platform/geometry.h"
#include "platform/system_info.h"
#include "settings/nutrient_selection.h"
#include "settings/screen.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "trackers/weight_control_planner.h"

namespace mw {

// Everything the program keeps for the whole run, shared by every window and dialog. Members are
// public: each part of the program reads and writes its own. Tests make a fresh one over files in a
// directory of their own.
class CProgramState {
 public:
  CProgramState();
  ~CProgramState();
  CProgramState(const CProgramState &) = delete;
  CProgramState &operator=(const CProgramState &) = delete;

  // The start-up before any window: the settings file of --settings (or the default one) with the
  // recent-file list and the preview page count, then the personal food file in the working
  // directory.
  void Open(const CommandLine &cl);
  // Removes what saves killed before they ended left beside the program's files: in the working
  // directory and beside the settings file (only the user's own, only old ones).
  static void RemoveStaleSaves(const std::string &settingsPath);
  void OpenSettings(const std::string &path);
  // What the main frame loads when it is made: the displayed nutrients for the screen and "fad.dat".
  void LoadFrameData(const ScreenMetrics &screen);
  // What the main frame writes when it goes: "fad.dat". A file that could not be read at start-up is
  // left as it is unless a food was hidden or put in a personal group since; it is then kept beside
  // the new one as "fad.dat.bad".
  Status SaveFrameData();
  // What the user is told at start-up about "fad.dat": why it could not be read and what becomes of
  // it; "" when it was read or is missing.
  std::string FrameDataWarning() const;
  // What the user is told when SaveFrameData failed, naming the file.
  std::string FrameDataNotSaved(const Status &why) const;

  // Seeds the generator the menu generator draws from with the calendar time plus the tick count.
  void SeedRandom(std::uint32_t seconds, std::uint32_t ticks) { random.Seed(seconds + ticks); }

  // The day windows' background colour from the settings.
  Color ViewColor() const { return Color{ReadViewColor(settings)}; }
  // The machine figures of the About box; the running machine unless a test gave others.
  const SystemInfo &SystemInformation() const { return systemInfo ? *systemInfo : linuxSystemInfo_; }

  CSettingsStore settings;
  SettingsValues values;
  CNutrientSelection nutrients;  // displayed and printed sets
  CPersonalFoodDatabase personalFoods;
  Status personalFoodsStatus;  // why "userfood.txt" could not be opened, if it could not
  CFoodDatabase foods;
  CFoodAttributeDatabase attributes;
  std::string attributesPath = kFoodAttributeFileName;  // tests give one of their own
  Status attributesStatus;  // why the file could not be read at start-up; kNone when read or missing
  CMeal mealClipboard;
  CAnalysisReference reference;  // allowances, preference bounds, goal
  CSharedViewState viewState;    // layout, group order, sort state, active view
  CRandom random;
  CRecentFileList recentFiles;
  int previewPages = 0;
  const SystemInfo *systemInfo = nullptr;

  // The printer font: built from the settings on the first print, kept for the run.
  CPrintFont printFont;

  // Sends a command to the main frame at once (32939, 32951: the status-bar texts); set by the frame.
  std::function<void(unsigned)> sendFrameCommand;
  // What day it is, for the diary; tests set their own.
  std::function<CalendarDate()> today = LocalToday;
  // Prints the weight control plan's report; set by the program's printing, null in tests.
  PlanReportPrinter printPlan;
  // Prints, previews or writes to PDF the summary of days; set by the program's printing, null in tests.
  std::function<bool(const CSummaryReport &, ReportOutput)> outputSummary;
  // Where to save an export: the dialog's caption (a string id) and a suggested name give the chosen
  // path, or an empty text for Cancel. Set by the program's frame, null in tests.
  std::function<std::string(unsigned captionId, const std::string &suggested)> askExportFileName;

 private:
  LinuxSystemInfo linuxSystemInfo_;
};

}  // namespace mw
