/*
 * Runs dialog models inside real Qt windows and checks what the person sees and what the model
 * ends up holding. A dialog test queues its script with OnNextModal first, because RunModal and
 * DoModal return only once the dialog has ended. The script then finds widgets by their ctl_
 * names, sends mouse and key events, and copies what it needs into locals of the test, since the
 * widgets may be gone after the run. HostTestDlg is a small model that several tests share; others
 * use the program's own dialogs. The panel, graph and popup tests near the end need no dialog at
 * all.
 */
#include "gui/dialog_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/go_to_date_dialog.h"
#include "controls/graph_model.h"
#include "gui/control_widgets.h"
#include "gui/graph_widget.h"
#include "gui/qpainter_dc.h"
#include "platform/dialog.h"
#include "settings/nutrient_selection_dialogs.h"
#include "settings/settings_store.h"

namespace mw::gui {
namespace {

// Plays the person in the next modal window of type T once it is open. A window still open after a
// few seconds is closed, so that a failing test cannot hang the run.
template <class T>
void OnNextModal(std::function<void(T *)> act, QWidget *notThis = nullptr) {
  // Has no parent and deletes itself, either when the window is found or when the deadline passes.
  // The interval only sets how often the search below is repeated.
  auto *timer = new QTimer;
  timer->setInterval(5);
  // A child of the poll timer, so deleting the poll takes the deadline with it.
  auto *deadline = new QTimer(timer);
  deadline->setSingleShot(true);
  QObject::connect(deadline, &QTimer::timeout, timer, [timer] {
    ADD_FAILURE() << "no modal window of the expected kind appeared";
    timer->deleteLater();
  });
  // Captures by copy, because OnNextModal has returned long before the window opens.
  QObject::connect(timer, &QTimer::timeout, [timer, act, notThis] {
    // The cast gives null both for no modal window and for one of another type. A message box is a
    // QDialog too, so waiting for QDialog accepts either.
    auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
    // notThis matters when a script waits for a second window while its own dialog is still the
    // active one.
    if (!w || w == notThis || !w->isVisible()) return;
    // Stopped before act runs: act may process events itself, and another tick would then play the
    // script a second time.
    timer->stop();
    timer->deleteLater();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    act(w);
  });
  deadline->start(5000);
  timer->start();
}

// Reports a miss and still returns null, since the fatal ASSERT form works only in functions that
// return void.
template <class T>
T *Find(QWidget *dialog, int id) {
  T *w = dialog->findChild<T *>(QString("ctl_%1").arg(id));
  EXPECT_NE(w, nullptr) << "no widget ctl_" << id;
  return w;
}

// A template that fails to parse is reported with its error path, and an empty one is returned so
// that the CDialog constructor still gets a value.
DialogTemplate Parse(const char *text) {
  auto t = ParseDialogTemplate(text);
  EXPECT_TRUE(t.ok()) << t.error().path;
  return t.ok() ? *t : DialogTemplate{};
}

// A level with a spin button, a number field checked on OK, a flood panel and a bar graph whose points
// a button adds to.
const char *const kTemplate = R"(DIALOG 9200
CAPTION "HOST TEST"
SIZE 220 150
FONT 8 "MS Sans Serif"
STATIC -1 "&Level:" 8 10 28 8
STATIC 174 "30" 36 10 16 8 right
SPIN 175 "" 56 6 10 16 Delay=50
EDIT 1001 "" 72 8 40 12 tabstop limit=5
PANEL3D 1016 "" 120 8 90 12 FloodType=1 FloodColor=255 FloodShowPct=0 BevelWidth=0
GRAPH 1000 "" 8 30 150 90 GraphType=3
PUSHBUTTON 1002 "&Add" 165 30 45 14 tabstop
PUSHBUTTON 1003 "&Print" 165 50 45 14 tabstop
DEFPUSHBUTTON 1 "OK" 110 128 45 14 tabstop group
PUSHBUTTON 2 "Cancel" 165 128 45 14 tabstop
)";

// Keeps its state public so that the tests can compare the model with what the widgets show. The
// handlers are tied to the control ids in kTemplate, so the two must change together.
class HostTestDlg : public CDialog {
 public:
  explicit HostTestDlg(UiServices &ui) : CDialog(Parse(kTemplate), ui) {
    // Steps first and shows afterwards, so the label gets the new level: 30 becomes 31 in both.
    On(175, EventKind::kSpinUp, [this] { SetInt(174, ++level); });
    On(175, EventKind::kSpinDown, [this] { SetInt(174, --level); });
    // One entry for each change of the text, which lets a test see every intermediate value and
    // not just the last.
    On(1001, EventKind::kEditChange, [this] { edits.push_back(GetText(1001)); });
    On(1002, EventKind::kClick, [this] {
      // Continues the series by tens: with 5 and 15 present the size is 2, so the next point is 2
      // * 10 + 5 = 25.
      points.push_back(static_cast<float>(points.size()) * 10 + 5);
      Redraw();
    });
    On(1003, EventKind::kClick, [this] {
      // The style goes in before the draw mode, because the print handler in the graph test
      // already expects to read it when it is called.
      SetProperty(1000, "PrintStyle", 1);
      SetProperty(1000, "DrawMode", 5);
    });
  }
  // Repeats the "30" that kTemplate gives label 174; nothing copies one to the other at the start.
  int level = 30;
  int value = 0;
  std::vector<std::string> edits;
  std::vector<float> points = {5, 15};

 protected:
  // Gives the panel its flood and the graph its first two points before a script gets to look at
  // them.
  void OnInitDialog() override {
    SetProperty(1016, "FloodPercent", 50);
    Redraw();
  }
  void OnOK() override {
    // A refused number returns without EndDialog, which keeps the dialog open for another try: 250
    // is turned away, 42 lands in value and closes it.
    if (!GetIntInRange(1001, 1, 100, value)) return;
    EndDialog(IDOK);
  }

 private:
  // Sends the whole series afresh each time. The reset clears the old points, the count comes
  // before the values, each GraphData assignment supplies the next point, and the draw mode comes
  // last, when the data is complete.
  void Redraw() {
    SetProperty(1000, "DataReset", 1);
    SetProperty(1000, "NumPoints", static_cast<int>(points.size()));
    for (float p : points) SetProperty(1000, "GraphData", p);
    SetProperty(1000, "DrawMode", 2);
  }
};

// The height of each bar: the sets of a series stack, so a bar is the sum of its sets.
std::vector<double> BarValues(GraphWidget *graph) {
  std::vector<double> out;
  // A missing graph, chart or bar series gives an empty list, so the caller's comparison fails
  // instead of the test crashing.
  QChart *chart = graph ? graph->Chart() : nullptr;
  if (!chart || chart->series().isEmpty()) return out;
  auto *bars = qobject_cast<QAbstractBarSeries *>(chart->series().front());
  if (!bars) return out;
  for (QBarSet *set : bars->barSets()) {
    // Only ever grows, and new places start at 0, so sets of unequal length can be added up. Sets
    // {5, 0} and {0, 15} would give {5, 15}.
    out.resize(std::max<std::size_t>(out.size(), static_cast<std::size_t>(set->count())));
    for (int i = 0; i < set->count(); ++i) out[static_cast<std::size_t>(i)] += set->at(i);
  }
  return out;
}

TEST(DialogHost, WidgetsCarryTheirControlIds) {
  QtUiServices ui;
  HostTestDlg dlg(ui);
  QStringList names;
  OnNextModal<QDialog>([&](QDialog *d) {
    // Direct children only, which keeps out any widgets that a control builds inside itself.
    for (QWidget *w : d->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
      if (!w->objectName().isEmpty() && w->objectName().startsWith("ctl_")) names << w->objectName();
    EXPECT_EQ(d->windowTitle(), "HOST TEST");
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_EQ(ui.RunModal(dlg), IDCANCEL);
  // Sorted as text, so the order of creation does not matter; ctl_1000 comes before ctl_174, and
  // ctl_2 comes last.
  names.sort();
  EXPECT_EQ(names, (QStringList{"ctl_1", "ctl_1000", "ctl_1001", "ctl_1002", "ctl_1003", "ctl_1016",
                                "ctl_174", "ctl_175", "ctl_2"}))
      << "the two statics without id have no name";
}

TEST(DialogHost, SpinButtonPressesReachTheModelAndRepeatWhileHeld) {
  QtUiServices ui;
  HostTestDlg dlg(ui);
  int afterClick = 0, afterHold = 0;
  QString shown;
  OnNextModal<QDialog>([&](QDialog *d) {
    auto *spin = Find<SpinButtonWidget>(d, 175);
    // Both points lie two pixels inside the widget, one from the top edge and one from the bottom.
    QPoint upper(spin->width() / 2, 2), lower(spin->width() / 2, spin->height() - 3);
    QTest::mouseClick(spin, Qt::LeftButton, {}, upper);
    afterClick = dlg.level;
    shown = Find<QLabel>(d, 174)->text();
    // Held: one step at once, then repeated after the first pause, until the release.
    QTest::mousePress(spin, Qt::LeftButton, {}, lower);
    // The click above left the level at 31, so a single step down gives 30.
    EXPECT_EQ(dlg.level, 30) << "the press steps at once";
    // The limit is 28, so after the step to 30 the repeat has to fire at least twice. The
    // comparison allows for more steps, as the exact number depends on timing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.level <= 31 - 3; }, 10000)) << "the hold repeats";
    QTest::mouseRelease(spin, Qt::LeftButton, {}, lower);
    afterHold = dlg.level;
    EXPECT_FALSE(spin->Repeating()) << "the repeat stops on release";
    d->reject();
  });
  ui.RunModal(dlg);
  EXPECT_EQ(afterClick, 31);
  EXPECT_EQ(shown, "31");
  EXPECT_LE(afterHold, 31 - 3);
}

TEST(DialogHost, TypedTextReachesTheModelAndAFailedCheckReturnsToTheField) {
  QtUiServices ui;
  HostTestDlg dlg(ui);
  QString message, messageTitle, selected;
  bool editHadFocus = false;
  int focusAfterFailure = 0;
  OnNextModal<QDialog>([&](QDialog *d) {
    auto *edit = Find<QLineEdit>(d, 1001);
    edit->setFocus();
    QTest::keyClicks(edit, "250");
    EXPECT_EQ(dlg.GetText(1001), "250");
    // Queued before OK is pressed, because that click does not come back until the message box has
    // been answered. The dialog is passed along as the window to ignore.
    OnNextModal<QMessageBox>(
        [&](QMessageBox *box) {
          message = box->text();
          messageTitle = box->windowTitle();
          box->button(QMessageBox::Ok)->click();
        },
        d);
    QTest::mouseClick(Find<QPushButton>(d, IDOK), Qt::LeftButton);
    // Lets pending events run before the focus and the selection are read.
    QApplication::processEvents();
    focusAfterFailure = dlg.FocusId();
    editHadFocus = d->focusWidget() == edit;
    // The refused text must be selected as a whole, or the digits typed next would be added to it.
    selected = edit->selectedText();
    EXPECT_FALSE(dlg.IsEnded());

    // Typing over the selection and pressing Enter in the field presses the default button.
    QTest::keyClicks(edit, "42");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(ui.RunModal(dlg), IDOK);
  EXPECT_EQ(message, "Please enter an integer between 1 and 100.");
  EXPECT_EQ(messageTitle, "Fuel for Athletes");
  EXPECT_EQ(focusAfterFailure, 1001);
  EXPECT_TRUE(editHadFocus);
  EXPECT_EQ(selected, "250");
  EXPECT_EQ(dlg.value, 42);
  // The 4 replaces the selected 250 in a single change, so no empty text appears between them.
  EXPECT_EQ(dlg.edits, (std::vector<std::string>{"2", "25", "250", "4", "42"}));
}

TEST(DialogHost, ANoteForAfterClosingWaitsUntilTheDialogHasGone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The settings live in a temporary directory, so the test neither reads nor changes those of the
  // person running it.
  CSettingsStore store(dir.filePath("ATH.INI").toStdString());
  QtUiServices ui;
  CSelectDisplayNutrientsDlg dlg(store, ScreenMetrics{}, ui);
  // Turns null if the dialog is destroyed, so the check below works whether the host was hidden or
  // deleted.
  QPointer<QDialog> host;
  // Starts as true so that the test fails if the note never appears.
  bool hostShownWithTheNote = true;
  QString note;
  OnNextModal<QDialog>([&](QDialog *d) {
    host = d;
    // This wait has its own timer and carries on after the script and the dialog are over. It may
    // therefore refer only to locals of the test, not to those of the script.
    OnNextModal<QMessageBox>(
        [&](QMessageBox *box) {
          hostShownWithTheNote = host && host->isVisible();
          note = box->text();
          box->button(QMessageBox::Ok)->click();
        },
        d);
    QTest::mouseClick(Find<QPushButton>(d, IDOK), Qt::LeftButton);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(note, "New selections will be in effect when you restart program.");
  EXPECT_FALSE(hostShownWithTheNote);
}

TEST(DialogHost, TheGraphDrawsItsSeriesAndRedrawsWhenAsked) {
  QtUiServices ui;
  HostTestDlg dlg(ui);
  std::vector<double> first, second;
  int builds = 0, buildsAfter = 0;
  int printed = 0;
  OnNextModal<QDialog>([&](QDialog *d) {
    auto *graph = Find<GraphWidget>(d, 1000);
    // Takes the place of a printer: it counts the calls and checks that the style has reached the
    // graph's model by then.
    graph->SetPrintHandler([&](GraphWidget &g) {
      ++printed;
      EXPECT_EQ(g.Model()->PrintStyle(), 1);
      return true;
    });
    EXPECT_TRUE(graph->HasChartView());
    first = BarValues(graph);
    builds = graph->BuildCount();
    QTest::mouseClick(Find<QPushButton>(d, 1002), Qt::LeftButton);
    // Read straight after the click with no processEvents between, so the chart must be rebuilt
    // within the click itself.
    second = BarValues(graph);
    buildsAfter = graph->BuildCount();
    QTest::mouseClick(Find<QPushButton>(d, 1003), Qt::LeftButton);
    d->reject();
  });
  ui.RunModal(dlg);
  EXPECT_EQ(first, (std::vector<double>{5, 15}));
  EXPECT_EQ(second, (std::vector<double>{5, 15, 25}));
  // Asks only for growth, leaving the widget free to build more than once for a redraw.
  EXPECT_GT(buildsAfter, builds);
  EXPECT_EQ(printed, 1);
}

TEST(DialogHost, ThePanelFloodsHalfItsWidth) {
  QtUiServices ui;
  HostTestDlg dlg(ui);
  QImage shot;
  OnNextModal<QDialog>([&](QDialog *d) {
    // Grabbed inside the script, while the panel still exists.
    shot = Find<PanelWidget>(d, 1016)->grab().toImage();
    d->reject();
  });
  ui.RunModal(dlg);
  ASSERT_FALSE(shot.isNull());
  // With half the width flooded the boundary is in the middle, so samples at one and three
  // quarters keep clear of it and of the edges.
  int y = shot.height() / 2;
  EXPECT_EQ(shot.pixelColor(shot.width() / 4, y), QColor(255, 0, 0)) << "flooded";
  EXPECT_NE(shot.pixelColor(shot.width() * 3 / 4, y), QColor(255, 0, 0)) << "not flooded";
}

TEST(DialogHost, TheCalendarChoosesByKeyAndMouseAndOpensOnADoubleClick) {
  QtUiServices ui;
  // The last date is where the choice starts: two steps right from 30 December lead over the 31st
  // to 1 January.
  CGoToDateDlg dlg(ui, "/tmp", CRecordedDays({{2026, 12, 24}}), {2026, 12, 25}, {2026, 12, 30});
  // Asks the model and not the widget, so each check also proves that the key or click got
  // through.
  auto chosen = [&dlg] { return dlg.Control(CGoToDateDlg::kCalendar).TextProperty("Date"); };
  OnNextModal<QDialog>([&](QDialog *d) {
    auto *calendar = Find<CalendarWidget>(d, CGoToDateDlg::kCalendar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->hasFocus(); }, 2000));
    QTest::keyClick(calendar, Qt::Key_Right);
    QTest::keyClick(calendar, Qt::Key_Right);
    EXPECT_EQ(chosen(), "2027-01-01");
    EXPECT_EQ(Find<QLabel>(d, CGoToDateDlg::kMonthTitle)->text(), "January 2027");
    // A month back from 1 January crosses the year and keeps the day, giving 1 December 2026.
    QTest::keyClick(calendar, Qt::Key_PageUp);
    EXPECT_EQ(chosen(), "2026-12-01");
    // The 24th stands out; a click chooses it and a double click opens it.
    const CalendarModel m = CalendarModel::From(dlg.Control(CGoToDateDlg::kCalendar));
    // The 1st is chosen at this moment, so the 24th lies 23 cells further on. The number stays
    // good after the click, as the month does not change.
    const int cell = m.ChosenCell() + 23;
    EXPECT_TRUE(m.Cells()[static_cast<std::size_t>(cell)].marked);
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->CellRect(cell).center());
    EXPECT_EQ(chosen(), "2026-12-24");
    EXPECT_EQ(Find<QLabel>(d, CGoToDateDlg::kDayInfo)->text(), "Thursday, 24 December 2026: recorded");
    // Aims at the 25th while the 24th is chosen, which shows that a double click chooses its own
    // day before opening it.
    QTest::mouseDClick(calendar, Qt::LeftButton, {}, calendar->CellRect(cell + 1).center());
  });
  EXPECT_EQ(ui.RunModal(dlg), IDOK);
  EXPECT_EQ(dlg.Chosen(), (CalendarDate{2026, 12, 25}));

  // Enter opens the chosen day too.
  CGoToDateDlg again(ui, "/tmp", CRecordedDays(), {2026, 12, 25}, {2026, 12, 25});
  OnNextModal<QDialog>([&](QDialog *d) {
    auto *calendar = Find<CalendarWidget>(d, CGoToDateDlg::kCalendar);
    // Up goes back a week, from the 25th to the 18th.
    QTest::keyClick(calendar, Qt::Key_Up);
    QTest::keyClick(calendar, Qt::Key_Return);
  });
  EXPECT_EQ(ui.RunModal(again), IDOK);
  EXPECT_EQ(again.Chosen(), (CalendarDate{2026, 12, 18}));
}

TEST(DialogHost, APanelWithoutBevelsStillShowsItsEdge) {
  // White and black, so an edge drawn in one fixed colour that matches either flood would be
  // caught.
  for (Color flood : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
    SCOPED_TRACE(static_cast<int>(flood.ref));
    CControl c(ControlKind::kPanel3D, 1000);
    c.SetProperty("FloodColor", flood);
    c.SetProperty("FloodShowPct", 0);
    // Flooded all over, so the edge has to stand out against the flood on all four sides.
    c.SetProperty("FloodPercent", 100);
    c.SetProperty("BevelWidth", 0);
    c.SetProperty("BorderWidth", 0);
    // Works directly on the control without a dialog. The control is declared first and so
    // outlives the widget.
    PanelWidget panel(c, nullptr);
    panel.resize(60, 20);
    const QImage shot = panel.grab().toImage();
    EXPECT_EQ(shot.pixelColor(30, 10), ToQColor(flood));
    // The edge stands apart from the flood and from the dialog's background around the panel.
    const QColor background = panel.palette().color(QPalette::Window);
    // The middle of each side of a 60 by 20 panel, whose last column is 59 and last row 19.
    for (QPoint edge : {QPoint(0, 10), QPoint(30, 0), QPoint(59, 10), QPoint(30, 19)}) {
      const QColor seen = shot.pixelColor(edge);
      EXPECT_NE(seen, background) << edge.x() << "," << edge.y();
      EXPECT_NE(seen, ToQColor(flood)) << edge.x() << "," << edge.y();
    }
  }
}

TEST(DialogHost, TheAboutBoxShowsItsFiguresAndTheEnlargedIcon) {
  // Fixed figures, so the texts do not depend on the machine: 1572864 bytes are 1536 KB, and a
  // disk size without a value is shown as "Unavailable".
  struct FakeSystem : SystemInfo {
    std::uint64_t FreeMemoryBytes() const override { return 1572864; }
    bool HasCoprocessor() const override { return true; }
    std::optional<std::uint64_t> FreeDiskBytes() const override { return std::nullopt; }
  } system;
  QtUiServices ui;
  CAboutDlg dlg(ui, system);
  QString title, memory, disk;
  QSize icon;
  OnNextModal<QDialog>([&](QDialog *d) {
    title = d->windowTitle();
    memory = Find<QLabel>(d, 131)->text();
    disk = Find<QLabel>(d, 135)->text();
    icon = Find<EnlargedIconWidget>(d, 130)->size();
    QTest::keyClick(d, Qt::Key_Return);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(title, "Mealwright® Fuel for Athletes");
  EXPECT_EQ(memory, "1536 KB Free");
  EXPECT_EQ(disk, "Unavailable");
  EXPECT_EQ(icon, QSize(72, 72));

  // The same box rendered without showing it.
  CAboutDlg again(ui, system);
  auto png = std::filesystem::temp_directory_path() / "mw-about-test.png";
  ASSERT_TRUE(SaveDialogScreenshot(again, QString::fromStdString(png.string())));
  // Loaded into memory before the file is removed.
  QImage image(QString::fromStdString(png.string()));
  std::filesystem::remove(png);
  EXPECT_GT(image.width(), 300);
  EXPECT_GT(image.height(), 100);
}

TEST(GraphWidget, PrintsIntoAPdfFile) {
  CControl control(ControlKind::kGraph, 1000);
  GraphModel &model = AttachGraphModel(control);
  // Exists before the data does, so the later DrawMode assignment must make the chart appear in a
  // widget already there.
  GraphWidget graph(&model, nullptr);
  graph.resize(300, 200);
  EXPECT_FALSE(graph.HasChartView()) << "no chart before the first draw";
  control.SetProperty("GraphType", 6);
  control.SetProperty("NumPoints", 4);
  // Four values to match NumPoints, all in place before the draw is asked for.
  for (float v : {180.f, 178.f, 177.f, 175.f}) control.SetProperty("GraphData", v);
  control.SetProperty("DrawMode", 2);
  ASSERT_TRUE(graph.HasChartView());
  EXPECT_EQ(graph.Chart()->series().size(), 1);

  auto pdf = std::filesystem::temp_directory_path() / "mw-graph-test.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  QPainter p;
  ASSERT_TRUE(p.begin(&printer));
  // Two thirds of the width as height keeps the 300 by 200 shape of the widget. The 3.0 makes it a
  // division of doubles, so nothing is cut off.
  graph.Render(p, QRectF(0, 0, printer.width(), printer.width() * 2 / 3.0));
  // Ending the painter finishes the document; the file size means little before that.
  p.end();
  auto bytes = std::filesystem::file_size(pdf);
  std::filesystem::remove(pdf);
  EXPECT_GT(bytes, 1000u);
}

TEST(QtUiServices, PopupMenusOfferOnlyTheirCommands) {
  QtUiServices ui;
  QWidget window;
  window.resize(300, 200);
  window.show();
  ui.SetMainWindow(&window);
  PopupMenu menu;
  // The third field marks a separator and the fourth a disabled item. The title has command 0 and
  // is expected to be disabled as well.
  menu.items = {{0, "Amount:"}, {0, "", true}, {3001, "147"}, {3002, "148", false, true}, {3003, "149"}};
  menu.at = {100, 50};
  menu.align = PopupMenu::Align::kCenter;
  std::vector<bool> enabled;
  // Set going beforehand, because TrackPopupMenu returns only when the menu has closed.
  QTimer::singleShot(50, [&] {
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    for (QAction *a : popup->actions())
      if (!a->isSeparator()) enabled.push_back(a->isEnabled());
    // Goes straight to the last item, 149, so the result does not depend on how the arrow keys
    // treat disabled entries.
    popup->setActiveAction(popup->actions().last());
    QTest::keyClick(popup, Qt::Key_Return);
  });
  EXPECT_EQ(ui.TrackPopupMenu(menu), 3003u);
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(ui.AppTitle(), "Fuel for Athletes");
}

}  // namespace
}  // namespace mw::gui
