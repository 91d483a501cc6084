/*
 * Starts the program on an empty temporary directory and saves pictures of its main window, its
 * help window and its dialogs as PNG files. DialogShots pairs each file name with a function that
 * makes the dialog; RunScreenshots brings up the application, then makes, pictures and destroys
 * the dialogs one after another on the same program state. Sample data comes from fixed numbers,
 * dates and random seeds, so it does not change from run to run. A picture that cannot be written
 * is reported and counted while the rest go on, and the count decides the exit code.
 */
#include "gui/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <array>
#include <functional>
#include <memory>

#include "analysis/fat_warning_dialog.h"
#include "analysis/graph_dialogs.h"
#include "analysis/intake_preference_dialog.h"
#include "analysis/pyramid_analysis.h"
#include "app/about_dialog.h"
#include "app/go_to_date_dialog.h"
#include "app/mouse_option_dialog.h"
#include "app/personal_food_dialog.h"
#include "app/program_state.h"
#include "app/summary_dialog.h"
#include "app/usda_food_dialog.h"
#include "gui/application.h"
#include "gui/dialog_host.h"
#include "gui/help_window.h"
#include "gui/main_frame.h"
#include "health/body_mass_index_dialog.h"
#include "health/caloric_expenditure_dialog.h"
#include "health/caloric_need_dialog.h"
#include "health/desirable_weight_dialog.h"
#include "health/target_heart_rate_dialog.h"
#include "menugen/calorie_options_dialog.h"
#include "menugen/menu_generator.h"
#include "platform/scripted_ui.h"
#include "settings/food_groups_dialog.h"
#include "settings/nutrient_selection_dialogs.h"
#include "settings/settings_store.h"
#include "trackers/diet_tracker_dialog.h"
#include "trackers/weight_control_planner.h"
#include "trackers/weight_tracker_dialog.h"

namespace mw::gui {

namespace {

// A generated day and its totals, so that the pyramid shows what a day of meals looks like.
struct SampleDay {
  // The members are complete before this body runs, so target can fill day at once. The totals are
  // taken last, from the finished menu. The fixed seed makes the generator choose the same foods
  // each time, as long as the food database stays the same.
  explicit SampleDay(const CFoodDatabase &foods) {
    CDocumentMenuTarget target(day, foods);
    CRandom random;
    random.Seed(7);
    CMenuGenerator(foods, random).Generate(target, 2000);
    total = DayTotals(day, foods);
  }
  CAthDoc day;
  CNutrients total;
};

// The pyramid dialog over a sample day of its own, which lives as long as it does.
class SamplePyramidDlg : private SampleDay, public CPyramidAnalysisDlg {
 public:
  // Bases are built in the order they are listed, so SampleDay has to stand first: the dialog's
  // constructor receives day and total, which must be filled by then. Destruction runs the other
  // way round, and the dialog goes before its data.
  SamplePyramidDlg(CProgramState &s, UiServices &ui)
      : SampleDay(s.foods), CPyramidAnalysisDlg(day, total, s.foods, ui) {}
};

// Every dialog with its picture's name. A new dialog adds its row here.
struct DialogShot {
  const char *file;
  // Makes the dialog only when its turn comes, on the state and message service passed in. The
  // caller owns the result and must destroy it before either of those goes away.
  std::function<std::unique_ptr<CDialog>(CProgramState &, UiServices &)> make;
};

// The table is built at the first call and kept for the run. Its order is the order in which the
// pictures are taken. As the dialogs share one state, a row that changes that state can show in
// the rows after it.
const std::vector<DialogShot> &DialogShots() {
  static const std::
      vector<DialogShot>
          shots =
              {
                  {"dialog-100-about.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CAboutDlg>(ui, s.SystemInformation());
                   }},
                  {"dialog-145-mouse-option.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CMouseOptionDlg>(ui, s.settings, s.values);
                   }},
                  {"dialog-101-healthy-weight.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CHealthyWeightDlg>(s.settings, ui);
                   }},
                  {"dialog-103-caloric-need.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CCaloricNeedDlg>(s.settings, ui);
                   }},
                  {"dialog-113-body-mass-index.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CBodyMassIndexDlg>(s.settings, ui);
                   }},
                  {"dialog-116-fat-warning.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CFatWarningLevelDlg>(s.settings, s.values, ui);
                   }},
                  {"dialog-137-intake-preference.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CNutrientIntakePreferenceDlg>(s.settings, s.reference, ui);
                   }},
                  {"dialog-140-target-heart-rate.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CTargetHeartRateDlg>(s.settings, ui);
                   }},
                  {"dialog-138-pyramid-analysis.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<SamplePyramidDlg>(s, ui);
                   }},
                  {"dialog-141-weight-tracker.png",
                   [](CProgramState &, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CWeightTrackerDlg>(ui);
                   }},
                  {"dialog-142-diet-tracker.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CDietTrackerDlg>(s.foods, ui);
                   }},
                  {"dialog-148-calorie-options.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CMenuGeneratorOptionsDlg>(s.settings, s.values, ui);
                   }},
                  {"dialog-149-print-nutrients.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CSelectPrintNutrientsDlg>(s.settings, ui);
                   }},
                  {"dialog-150-add-personal-food.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CAddPersonalFoodDlg>(CNutrients(), s.personalFoods, ui);
                   }},
                  {"dialog-300-usda-food.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CUsdaFoodDlg>(s.personalFoods, ui);
                   }},
                  {"dialog-151-display-nutrients.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     // Screen figures are given outright, not read from the display, so the dialog
                     // is built the same way on any machine. The first two match the size
                     // RunScreenshots gives the main window.
                     return std::make_unique<CSelectDisplayNutrientsDlg>(
                         s.settings, ScreenMetrics{1024, 768, 1, 24, 16}, ui);
                   }},
                  {"dialog-152-food-groups.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CRenamePersonalFoodGroupsDlg>(s.settings, s.attributes, ui);
                   }},
                  {"dialog-111-weight-control-planner.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CWeightControlPlannerDlg>(s.settings, s.foods, ui);
                   }},
                  {"dialog-118-meal-graph.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     std::array<CNutrients, kMealCount> meals;
                     // One energy value for each meal, uneven on purpose of a readable graph: they
                     // run from 90 to 780. The list must not hold more values than kMealCount, or
                     // it does not compile; a larger kMealCount would leave the added meals at 0.
                     const int energy[kMealCount] = {420, 150, 610, 90, 780, 200};
                     for (int m = 0; m < kMealCount; ++m)
                       meals[static_cast<std::size_t>(m)][kEnergy] = energy[m];
                     return std::make_unique<CNutrientGraphDlg>(meals, s.settings, ui);
                   }},
                  {"dialog-120-caloric-graph.png",
                   [](CProgramState &, UiServices &ui) -> std::unique_ptr<CDialog> {
                     // Totals set by hand, not generated, so this picture needs neither the food
                     // database nor the program state.
                     CNutrients day;
                     day[kEnergy] = 2000;
                     day[kProtein] = 75;
                     day[kCarbohydrate] = 260;
                     day[kTotalFat] = 68;
                     return std::make_unique<CCaloricGraphDlg>(CaloricGraphSubject::Day(day), ui);
                   }},
                  {"dialog-320-summary-of-days.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     // Three weeks of diary days up to a fixed date, a day or two missing each week.
                     const CalendarDate last{2026, 12, 25};
                     for (int back = 0; back < 30; ++back) {
                       // Leaves out every fourth day, counted back from the last one: 3, 7, 11 and
                       // so on. The summary thus has gaps to show, as a real diary would.
                       if (back % 4 == 3) continue;
                       CAthDoc doc;
                       CDocumentMenuTarget target(doc, s.foods);
                       CRandom random;
                       // A seed of its own for each day gives the days different menus, yet the
                       // same ones in each run.
                       random.Seed(static_cast<std::uint32_t>(100 + back));
                       // The calorie goal rises by 40 a day going back and starts again after
                       // seven days: 1600 for day 0, 1840 for day 6, 1600 again for day 7. That
                       // gives the summary figures that vary.
                       CMenuGenerator(s.foods, random).Generate(target, 1600 + 40 * (back % 7));
                       (void)SaveDayDocument(DiaryFileName(last.AddDays(-back)), doc);
                     }
                     // The hooks answer in place of the user and the clock. Today is the last
                     // diary day, so the picture does not depend on when it is taken; the file
                     // name comes back empty and output reports that nothing was done, so no
                     // window opens and nothing is printed.
                     SummaryDialogHooks hooks;
                     hooks.today = [last] { return last; };
                     hooks.askSaveFileName = [](const std::string &) { return std::string(); };
                     hooks.output = [](const CSummaryReport &, ReportOutput) { return false; };
                     return std::make_unique<CSummaryOfDaysDlg>(s.foods, s.reference, ui, std::move(hooks));
                   }},
                  {"dialog-310-go-to-date.png",
                   [](CProgramState &, UiServices &ui) -> std::unique_ptr<CDialog> {
                     std::vector<CalendarDate> recorded;
                     // The list has single days, runs of days and gaps, so that recorded and
                     // unrecorded days both appear. It stops at the 24th, which leaves the 25th,
                     // passed below, without a record.
                     for (int day : {1, 2, 3, 5, 8, 9, 10, 12, 14, 15, 16, 19, 21, 22, 23, 24})
                       recorded.push_back({2026, 12, day});
                     return std::make_unique<CGoToDateDlg>(ui, "/home/you/diary", CRecordedDays(recorded),
                                                           CalendarDate{2026, 12, 25},
                                                           CalendarDate{2026, 12, 24});
                   }},
                  {"dialog-260-caloric-expenditure.png",
                   [](CProgramState &s, UiServices &ui) -> std::unique_ptr<CDialog> {
                     return std::make_unique<CCaloricExpenditureDlg>(s.settings, ui);
                   }},
              };
  return shots;
}

void Settle() {
  // Handling one event can post others, such as a layout that asks for a repaint, so a single pass
  // may leave a window half drawn. The fixed number of passes also makes sure this ends when
  // events keep coming.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

// Returns 0 when no failure was counted and 1 otherwise. A missing target directory, a missing
// temporary one or a program that does not start ends the run at once; a single picture that fails
// does not.
int RunScreenshots(const QString &dirArg, const CommandLine &given) {
  QTextStream err(stderr);
  // Made absolute before the current directory changes below; a relative argument would otherwise
  // lead into the temporary directory, and the pictures would be deleted with it.
  const QString dir = QDir(dirArg).absolutePath();
  if (!QDir().mkpath(dir)) {
    err << "ath: cannot create " << dir << "\n";
    return 1;
  }
  // The pictures show the program as it first starts: no settings, no data files of the user's.
  QTemporaryDir work;
  if (!work.isValid()) return 1;
  const QString oldDir = QDir::currentPath();
  // From here on, relative file names resolve inside the temporary directory, so files the program
  // writes by such names stay away from the user's own.
  QDir::setCurrent(work.path());

  int failures = 0;
  // Used for the windows grabbed here; the dialogs are written by SaveDialogScreenshot in the loop
  // below, with the same message and the same count. A null pixmap counts as a failure like an
  // unwritable file.
  auto save = [&](const QPixmap &pixmap, const QString &file) {
    const QString path = QDir(dir).filePath(file);
    if (pixmap.isNull() || !pixmap.save(path)) {
      err << "ath: cannot write " << path << "\n";
      ++failures;
    }
  };
  {
    // Works on a copy, so the caller's command line stays unchanged while the settings file and
    // window arguments are replaced.
    CommandLine cl = given;
    cl.settingsFile = QDir(work.path()).filePath(QStringLiteral("ATH.INI")).toStdString();
    {
      // A profile as a returning user has it, so that the day's first display asks nothing.
      CSettingsStore store(cl.settingsFile);
      WriteSetting(store, settings::kCaloricNeedAge, 30);
      WriteSetting(store, settings::kCaloricNeedIdealWeight, 150);
      WriteSetting(store, settings::kCaloricNeedActivity, 5);
      WriteSettingText(store, settings::kNipLower, "1", 1);
      WriteSetting(store, settings::kCalExpCurrentWeightStatusBar, 150);
    }
    cl.windowArgs = {"-e"};  // no splash window over the picture
    ScriptedUi quiet;        // nothing may wait for an answer here
    AppOptions options;
    options.screenHeight = 768;
    // The application is handed a plain pointer, so quiet is declared before app and is destroyed
    // after it. The fixed screen height above stands in for that of the real display.
    options.ui = &quiet;
    CAthApp app(cl, options);
    if (!app.InitInstance()) return 1;
    CMainFrame *frame = app.MainFrame();
    // Takes away a maximized or full-screen state first, since such a window would not keep the
    // size set on the next line.
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(1024, 768);
    frame->OnFileNew();
    // The new document and the new size reach the screen through events, so they are processed
    // before the window is grabbed.
    Settle();
    save(frame->grab(), QStringLiteral("main-window.png"));

    app.ShowHelp(kHelpCommandBase + 33087);
    Settle();
    if (app.HelpWindow()) save(app.HelpWindow()->grab(), QStringLiteral("help-introduction.png"));

    for (const DialogShot &shot : DialogShots()) {
      // The dialog is destroyed at the end of each round, before the next one is made and well
      // before app and quiet, which it refers to.
      std::unique_ptr<CDialog> dlg = shot.make(app.State(), quiet);
      const QString path = QDir(dir).filePath(QLatin1String(shot.file));
      if (!SaveDialogScreenshot(*dlg, path)) {
        err << "ath: cannot write " << path << "\n";
        ++failures;
      }
    }
    frame->close();
  }
  // By now the block above has ended and the application is gone. The old directory is restored
  // before work is destroyed, because that deletes the temporary directory, and some systems
  // refuse to delete the current one.
  QDir::setCurrent(oldDir);
  return failures == 0 ? 0 : 1;
}

}  // namespace mw::gui
