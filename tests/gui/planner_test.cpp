// The graphs and the weight control planner in the real dialog host: the planner's plan and
// projection, its chart button opening the caloric graph pop-up, which any key or click puts away,
// the meal graph's chooser, and the plan printed into a PDF where no printer is installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "analysis/graph_dialogs.h"
#include "app/command_ids.h"
#include "app/program_state.h"
#include "data/diet_document.h"
#include "gui/application.h"
#include "gui/control_widgets.h"
#include "gui/dialog_host.h"
#include "gui/doc_window.h"
#include "gui/graph_widget.h"
#include "gui/main_frame.h"
#include "gui/plan_printing.h"
#include "gui/printing.h"
#include "gui/view_widget.h"
#include "gui_support.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"
#include "trackers/weight_control_planner.h"

namespace mw::gui {
namespace {

using P = CWeightControlPlannerDlg;

class PlannerGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    place_.directory = dir_.path().toStdString();
    state_.OpenSettings(dir_.filePath("ATH.INI").toStdString());
  }

  // Runs the dialog in the host; person plays the user once the dialog is on screen.
  int Run(CDialog &dlg, std::function<void(QWidget &)> person) { return test::RunDialog(ui_, dlg, person); }

  void WriteDay(const char *name) {
    CDay day;
    day.Meal(kBreakfast).Add(CFood(0, 244));
    day.Meal(kDinner).Add(CFood(173, 261));
    ASSERT_TRUE(Succeeded(SaveDayDocument(dir_.filePath(name).toStdString(), day)));
  }

  PrintEnvironment Env() {
    PrintEnvironment env = test::TestPrintEnvironment(state_, font_, ui_, printer_,
                                                      [this] { return dir_.filePath("plan.pdf"); });
    env.status = [this](const std::string &text) { status_ = text; };
    return env;
  }

  QTemporaryDir dir_;
  TrackerPlace place_;
  CProgramState state_;
  CPrintFont font_;
  std::unique_ptr<QPrinter> printer_;
  QtUiServices ui_;
  std::string status_;
};

TEST_F(PlannerGuiTest, PlanAndChartAndPrint) {
  WriteDay("monday.ffa");
  InstallPlanPrinting(Env());
  P dlg(state_.settings, state_.foods, ui_, place_, state_.printPlan);
  bool chartShown = false, chartFrameless = false;
  QString lose, maintenance;
  bool printEnabled = false;
  const int result = Run(dlg, [&](QWidget &d) {
    EXPECT_EQ(d.windowTitle(), "WEIGHT CONTROL PLANNER");
    maintenance = test::Label(d, P::kMaintenance);
    test::PickRow(d, P::kDayFiles, 0);
    test::Press(d, P::kAdd);
    lose = test::Label(d, P::kGainOrLose);
    printEnabled = test::Find(d, P::kPrint).isEnabled();

    // The chart button with the day selected opens the pop-up; a key puts it away.
    test::PickRow(d, P::kPlan, 0);
    test::Then([&](QWidget &chart) {
      chartShown = chart.objectName() == "dlg_120";
      chartFrameless = chart.windowFlags() & Qt::FramelessWindowHint;
      EXPECT_NE(chart.findChild<GraphWidget *>("ctl_184"), nullptr);
      QTest::keyClick(&chart, Qt::Key_Space);
    });
    test::Press(d, P::kChart);
    EXPECT_EQ(QApplication::activeModalWidget(), &d) << "the pop-up has gone";

    // Only where no printer is installed: the report then goes into a file, not onto paper.
    if (!HavePrinter()) test::Press(d, P::kPrint);
    test::Press(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(maintenance, "2520");
  EXPECT_EQ(lose, "LOSE");
  EXPECT_TRUE(printEnabled);
  EXPECT_TRUE(chartShown);
  EXPECT_TRUE(chartFrameless);
  if (!HavePrinter()) {
    QFile pdf(dir_.filePath("plan.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(status_, "The plan was written to " + dir_.filePath("plan.pdf").toStdString() + ".");
    EXPECT_FALSE(state_.values.PrinterFontFromSettingsPending()) << "the plan's job made the print font";
  }
}

TEST_F(PlannerGuiTest, CaloricGraphClosesOnAClick) {
  for (bool onGraph : {false, true}) {
    SCOPED_TRACE(onGraph);
    CCaloricGraphDlg dlg(CaloricGraphSubject::FoodItem(CNutrients()), ui_);
    QString title;
    const int result = Run(dlg, [&](QWidget &d) {
      title = QString::fromStdString(dlg.GramsGraph()->Title());
      if (onGraph) {
        test::Press(d, CCaloricGraphDlg::kPercentGraph);
      } else {
        // The gap between the two graphs is the window itself.
        const QWidget &left = test::Find(d, CCaloricGraphDlg::kGramsGraph);
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(left.geometry().right() + 2, 5));
      }
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, "Nutrients from food item");
  }
}

TEST_F(PlannerGuiTest, MealGraphFollowsTheChooser) {
  std::array<CNutrients, kMealCount> meals;
  meals[kDinner][kProtein] = 40;
  CNutrientGraphDlg dlg(meals, state_.settings, ui_);
  QString title;
  const int result = Run(dlg, [&](QWidget &d) {
    EXPECT_EQ(d.windowTitle(), "MealGraph");
    auto &chooser = test::Find<QComboBox>(d, CNutrientGraphDlg::kNutrient);
    EXPECT_EQ(chooser.currentText(), "Energy");
    chooser.setFocus();
    QTest::keyClick(&chooser, Qt::Key_Down);  // Protein
    auto &graph = test::Find<GraphWidget>(d, CNutrientGraphDlg::kGraph);
    graph.Sync();
    title = QString::fromStdString(graph.Model()->Title());
    test::Press(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(title, "Protein Percentage from Each Meal");
  EXPECT_EQ(dlg.Graph()->Value(0, kDinner), 40);
  EXPECT_EQ(ReadSetting(state_.settings, settings::kMealGraphNutrient), kProtein);
}

// The program's menus and the view's calorie button reach the dialogs.
TEST(PlannerOpenersTest, MenusAndButtonOpenTheirDialogs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString oldDir = QDir::currentPath();
  QDir::setCurrent(dir.path());
  CommandLine cl;
  cl.settingsFile = dir.filePath("ATH.INI").toStdString();
  {
    // A returning user: the day's first display asks nothing.
    CSettingsStore store(cl.settingsFile);
    test::StoreProfile(store);
  }
  cl.windowArgs = {"-e"};
  ScriptedUi ui;
  std::vector<std::string> subjects;
  ui.onModal = [&](CDialog &dlg) {
    if (auto *graph = dynamic_cast<CCaloricGraphDlg *>(&dlg)) subjects.push_back(graph->Subject().subject);
  };
  {
    AppOptions options;
    options.screenHeight = 768;
    options.ui = &ui;
    CAthApp app(cl, options);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(app.State().printPlan) << "the planner has the program's printer";
    CDocWindow *doc = app.MainFrame()->OnFileNew();
    ASSERT_NE(doc, nullptr);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    CAthView &view = static_cast<CAthViewWidget *>(doc->View())->Model();
    view.AddFood(0, 0);
    view.SelectItem(CAthView::kMealList, 0);  // the entry shows, with its calorie button

    EXPECT_TRUE(app.MainFrame()->OnCommand(cmd::kWeightControlPlanner));
    EXPECT_TRUE(app.MainFrame()->OnCommand(cmd::kNutrientGraph));
    EXPECT_TRUE(app.MainFrame()->OnCommand(cmd::kCaloricGraph));
    EXPECT_TRUE(view.Click(CAthView::kCalorieSource));
    EXPECT_EQ(ui.modalDialogs,
              (std::vector<unsigned>{P::kTemplateId, CNutrientGraphDlg::kTemplateId,
                                     CCaloricGraphDlg::kTemplateId, CCaloricGraphDlg::kTemplateId}));
    EXPECT_EQ(subjects, (std::vector<std::string>{"current day", "food item"}));
    ui.answers.push_back(MessageAnswer::kNo);  // the day is not saved
    app.MainFrame()->close();
  }
  QApplication::processEvents();
  QDir::setCurrent(oldDir);
}

}  // namespace
}  // namespace mw::gui
