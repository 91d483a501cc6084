// The application shell in real windows: start-up, the toolbar and status bar, menus and their update
// handlers, day documents through open, save and close, the recent-file list, help and shutdown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWhatsThis>
#include <functional>
#include <memory>
#include <set>

#include "app/command_ids.h"
#include "app/diary.h"
#include "app/go_to_date_dialog.h"
#include "app/program_state.h"
#include "app/summary_dialog.h"
#include "data/diet_document.h"
#include "gui/application.h"
#include "gui/doc_window.h"
#include "gui/help_window.h"
#include "gui/main_frame.h"
#include "gui/splash_window.h"
#include "gui/view_widget.h"
#include "platform/menu_resource.h"
#include "platform/scripted_ui.h"
#include "platform/string_table.h"
#include "settings/settings_store.h"
#include "test_support.h"

// Readable failures for Qt's strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}
// googletest finds PrintTo by argument-dependent lookup, so both overloads stand between the Qt
// namespace macros and not in the test's own namespace.
inline void PrintTo(const QStringList &l, std::ostream *os) {
  *os << '{' << l.join(", ").toStdString() << '}';
}
QT_END_NAMESPACE

namespace mw::gui {
namespace {

// Runs the whole application against a temporary directory that is also the working directory.
// Start() builds the program with scripted message boxes and file dialogs. Tests set nextOpen_,
// nextSave_ and ui_ beforehand and read back what the program asked for.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The working directory belongs to the whole process, so it is remembered here and put back in
    // TearDown.
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    // A profile as a returning user has it, so that a day's first display asks nothing.
    CSettingsStore store(Path("ATH.INI").toStdString());
    test::StoreProfile(store);
  }
  void TearDown() override {
    // The program must be gone before the working directory changes back, since it uses files by
    // relative name. The events left over are run while the temporary directory is still current.
    app_.reset();
    QApplication::processEvents();
    QDir::setCurrent(oldDir_);
  }

  QString Path(const QString &name) const { return QDir(dir_.path()).filePath(name); }

  // Builds a fresh program and returns it. A second call in one test stands for the next run with
  // the same settings file, and references from the first call are then dangling.
  CAthApp &Start(std::vector<std::string> args = {}, int screenHeight = 768) {
    // The previous program has to end before the new one opens the same settings file.
    app_.reset();
    CommandLine cl = startLine_;
    cl.settingsFile = Path("ATH.INI").toStdString();
    cl.windowArgs = std::move(args);
    AppOptions options;
    options.screenHeight = screenHeight;
    // A null ui leaves the program with its own Qt services. Otherwise the scripted ones record
    // each message, dialog and help request.
    options.ui = useQtUi_ ? nullptr : &ui_;
    // Both callbacks read the members when they are called, so a test may change the answer at any
    // time after Start().
    options.openFileName = [this](const QString &) { return nextOpen_; };
    options.saveFileName = [this](const QString &suggested) {
      suggestedSave_ = suggested;
      return nextSave_;
    };
    options.splashMilliseconds = splashMilliseconds_;
    app_ = std::make_unique<CAthApp>(cl, options);
    EXPECT_TRUE(app_->InitInstance());
    return *app_;
  }
  // Valid only after Start(), and only until the next Start() or the reset of app_.
  CMainFrame &Frame() { return *app_->MainFrame(); }

  // Runs what closing windows left for the event loop.
  static void Settle() {
    // processEvents alone does not carry out deletions requested with deleteLater outside a
    // running event loop, so these are sent explicitly. Several rounds are made because handling
    // one event may post another.
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  // A failed ASSERT here leaves only this helper, not the calling test. The file is closed when f
  // goes out of scope.
  void WriteFile(const QString &name, const std::string &bytes) {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is passed, so that contents with zero bytes are written whole.
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  void WriteDay(const QString &name, const CDay &day) { WriteFile(name, DayDocumentBytes(day)); }

  // One entry in breakfast and one in dinner. Several tests count on exactly these two, among them
  // the CSV export and the clipboard test.
  static CDay DayWithMilk() {
    CDay day;
    day.Meal(kBreakfast).Add(CFood(0, 244));
    day.Meal(kDinner).Add(CFood(12, 0));
    return day;
  }

  QTemporaryDir dir_;
  QString oldDir_;
  // The text is the caption that message boxes are expected to carry. Declared before app_, so
  // that it outlives the program pointing to it.
  ScriptedUi ui_{"Fuel for Athletes"};
  std::unique_ptr<CAthApp> app_;
  QString nextOpen_, nextSave_, suggestedSave_;
  bool useQtUi_ = false;
  unsigned splashMilliseconds_ = 0;
  CommandLine startLine_;  // what Start's command line holds besides the settings and arguments
};

// ---------------------------------------------------------------- start-up

TEST_F(ShellTest, AFirstStartSaysWhereTheFilesAreKept) {
  // SetUp wrote this file for a returning user. Without it the program takes the start for its
  // first.
  QFile::remove(Path("ATH.INI"));
  Start({"-e"});
  // Start() alone is not relied on to show the message. The queued events are run before the
  // messages are counted.
  Settle();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.LastMessage().find("userfood.txt"), std::string::npos);
  EXPECT_NE(ui_.LastMessage().find(QDir::currentPath().toStdString()), std::string::npos);
  EXPECT_NE(ui_.LastMessage().find(Path("ATH.INI").toStdString()), std::string::npos);
  // Today's day, one key away, and the diary folder it is saved in.
  EXPECT_NE(ui_.LastMessage().find("Ctrl+T"), std::string::npos);
  EXPECT_NE(ui_.LastMessage().find("diary folder:\n" + CurrentDiaryFolder(app_->State().settings)),
            std::string::npos);
  // The next start is not a first one.
  WriteSettingInt(app_->State().settings, "Options", "Use PDA", 0);
  // From here only what the second start says is counted.
  ui_.messages.clear();
  Start({"-e"});
  Settle();
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ShellTest, AFirstStartShowsItsMessageInsteadOfTheSplash) {
  QFile::remove(Path("ATH.INI"));
  ui_.onModal = [](CDialog &dlg) { dlg.Click(IDOK); };  // the first-use prompts, as offered
  CAthApp &app = Start();
  // Checked before any events are run, so the splash was never made, rather than made and closed
  // again.
  EXPECT_EQ(app.SplashWindow(), nullptr);
  Settle();
  EXPECT_EQ(ui_.messages.size(), 1u);
  // The message does not replace the usual empty day, which is opened as on any start without
  // arguments.
  EXPECT_EQ(Frame().Documents().size(), 1);
}

TEST_F(ShellTest, UnreadableSettingsAreReportedAtStartUp) {
  // 2 << 20 is 2,097,152 bytes.
  WriteFile("ATH.INI", std::string(2 << 20, 'x'));  // larger than a settings file may be
  Start({"-e"});
  Settle();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.LastMessage().find("cannot be read"), std::string::npos);
}

TEST_F(ShellTest, StartsWithOneEmptyDayInAMaximisedFrame) {
  CAthApp &app = Start();
  CMainFrame &frame = Frame();
  EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
  ASSERT_EQ(frame.Documents().size(), 1);
  CDocWindow *doc = frame.ActiveDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Document().Title(), "MenuDay1");
  EXPECT_FALSE(doc->Document().IsModified());
  EXPECT_TRUE(doc->isMaximized());
  // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as it stands, while
  // the screen shows a mark there only if the window is modified.
  EXPECT_EQ(frame.windowTitle(), "Fuel for Athletes - MenuDay1[*]");
  EXPECT_FALSE(frame.isWindowModified());
  EXPECT_EQ(frame.CurrentMenuId(), CMainFrame::kDocMenu);

  ASSERT_NE(frame.ToolBar(), nullptr);
  EXPECT_TRUE(frame.ToolBar()->isVisible());
  EXPECT_TRUE(frame.statusBar()->isVisible());
  EXPECT_EQ(frame.MessagePane()->text(), "For Help, press F1");
  EXPECT_EQ(frame.IndicatorPane(1)->text(), "CAP");
  EXPECT_EQ(frame.IndicatorPane(2)->text(), "NUM");
  EXPECT_EQ(frame.IndicatorPane(3)->text(), "SCRL");

  // The splash window goes with the first key press.
  ASSERT_NE(app.SplashWindow(), nullptr);
  EXPECT_TRUE(app.SplashWindow()->isVisible());
  // The key goes to the frame and not to the splash, so the program has to notice input anywhere.
  // Shift on its own runs no command.
  QTest::keyClick(&frame, Qt::Key_Shift);
  EXPECT_EQ(app.SplashWindow(), nullptr);
}

TEST_F(ShellTest, SplashGoesWithAMouseClickToo) {
  CAthApp &app = Start();
  ASSERT_NE(app.SplashWindow(), nullptr);
  // Clicks the empty area behind the day windows, again not the splash itself.
  QTest::mouseClick(Frame().MdiArea()->viewport(), Qt::RightButton);
  EXPECT_EQ(app.SplashWindow(), nullptr);
}

TEST_F(ShellTest, SplashGoesByItselfOnceItsTimeHasPassed) {
  // Must be set before Start(), which copies it into the options.
  splashMilliseconds_ = 200;
  CAthApp &app = Start();
  ASSERT_NE(app.SplashWindow(), nullptr);
  QElapsedTimer shown;
  shown.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return app.SplashWindow() == nullptr; }, 5000));
  // The stopwatch starts a little after the splash, so less than the full 200 ms may be measured.
  // Half of it still shows that the splash did not vanish at once.
  EXPECT_GE(shown.elapsed(), 100);  // not at once: the clock started after the splash did
}

TEST_F(ShellTest, ArgumentsChooseWhatOpens) {
  WriteDay("monday.ffa", DayWithMilk());
  struct Case {
    std::vector<std::string> args;
    int documents;
    std::string title;
  } cases[] = {
      {{"monday.ffa"}, 1, "monday.ffa"},
      {{Path("monday.ffa").toStdString()}, 1, "monday.ffa"},
      {{"-e"}, 0, ""},
      {{"/Embedding"}, 0, ""},
  };
  // Each case starts the program anew. A relative and an absolute path lead to the same title, and
  // both embedding and "-e" start without a day.
  for (const Case &c : cases) {
    CAthApp &app = Start(c.args);
    SCOPED_TRACE(c.args.front());
    // Any of these arguments suppresses the splash, even the ones that open no document.
    EXPECT_EQ(app.SplashWindow(), nullptr);
    ASSERT_EQ(Frame().Documents().size(), c.documents);
    if (c.documents) {
      EXPECT_EQ(Frame().ActiveDocument()->Document().Title(), c.title);
      EXPECT_TRUE(Frame().ActiveDocument()->Document().SameMeals(DayWithMilk()));
      EXPECT_EQ(Frame().CurrentMenuId(), CMainFrame::kDocMenu);
    } else {
      EXPECT_EQ(Frame().CurrentMenuId(), CMainFrame::kNoDocMenu);
      EXPECT_EQ(Frame().windowTitle(), "Fuel for Athletes");
    }
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ShellTest, ToolbarFollowsTheScreenHeight) {
  struct Case {
    int height;
    int entries;
    bool heartRate;
    QSize button;
  } cases[] = {{480, 35, false, {24, 22}}, {600, 41, true, {24, 22}}, {768, 41, true, {27, 26}}};
  // Between 480 and 600 lines the bar gains six entries, the heart rate button among them. Between
  // 600 and 768 only the buttons grow. actions() counts separators as well as buttons.
  for (const Case &c : cases) {
    Start({"-e"}, c.height);
    SCOPED_TRACE(c.height);
    QToolBar *bar = Frame().ToolBar();
    EXPECT_EQ(bar->actions().size(), c.entries);
    EXPECT_EQ(bar->actions().contains(Frame().Action(cmd::kTargetHeartRate)), c.heartRate);
    // Toolbar buttons are named "tb_" followed by their command number.
    auto *newButton = bar->findChild<QToolButton *>("tb_57600");
    ASSERT_NE(newButton, nullptr);
    EXPECT_EQ(newButton->size(), c.button);
    // The pictures keep their size on every screen; only the button around them changes.
    EXPECT_EQ(bar->iconSize(), QSize(16, 15));
    EXPECT_FALSE(newButton->icon().isNull());
  }
}

// ---------------------------------------------------------------- status bar and menus

TEST_F(ShellTest, MessagePaneShowsTheHelpOfWhatThePointerIsOn) {
  Start({"-e"});
  auto *open = Frame().ToolBar()->findChild<QToolButton *>("tb_57601");
  ASSERT_NE(open, nullptr);
  // The events are made by hand and sent straight to the button, so the test does not depend on
  // where the real pointer is.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(open, &enter);
  EXPECT_EQ(Frame().MessagePane()->text(), "Open an existing day menu");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(open, &leave);
  // Leaving the button brings back the idle text instead of an empty pane.
  EXPECT_EQ(Frame().MessagePane()->text(), "For Help, press F1");

  // Stands for the pointer resting on a menu item, which reaches the same pane by another way than
  // the toolbar.
  Frame().Action(cmd::kDesirableWeight)->showStatusText(&Frame());
  EXPECT_EQ(Frame().MessagePane()->text(), "Find your ideal weight");
}

TEST_F(ShellTest, MenuGenerationTextFillsTheStatusBar) {
  CAthApp &app = Start({"-e"});
  app.State().values.SetMenuCalorieLevel(2000);
  // A level other than zero appears in the text and also takes the place of "NUM" in the second
  // indicator pane.
  Frame().OnCommand(cmd::kMenuGenerationStatus);
  EXPECT_EQ(Frame().MessagePane()->text(), "Generating a 2000-calorie menu...");
  EXPECT_EQ(Frame().IndicatorPane(2)->text(), "2000");
  // Zero means that no level was chosen, which selects the other text.
  app.State().values.SetMenuCalorieLevel(0);
  // This time the command goes through the callback in the program state, the way code without
  // access to the frame sends it.
  app.State().sendFrameCommand(cmd::kMenuGenerationStatus);
  EXPECT_EQ(Frame().MessagePane()->text(), "Generating a random well-balanced menu...");
}

TEST_F(ShellTest, UpdateHandlersFollowTheActiveDay) {
  Start({"-e"});
  CMainFrame &frame = Frame();
  // The same table is checked twice, first with no document open and then after a new day. Copy
  // and paste stay disabled in both rounds, as no food has been entered or copied, and so does the
  // first recent file, as none has been opened.
  struct Case {
    unsigned id;
    bool withoutDay, withDay;
  } cases[] = {
      {cmd::kFileNew, true, true},        {cmd::kFileOpen, true, true},
      {cmd::kFileSave, false, true},      {cmd::kFileSaveAs, false, true},
      {cmd::kFileClose, false, true},     {cmd::kFilePrint, false, true},
      {cmd::kEditCopyMeal, false, false}, {cmd::kEditPasteMeal, false, false},
      {cmd::kWindowCascade, false, true}, {cmd::kAppAbout, true, true},
      {cmd::kMouseOption, true, true},    {cmd::kIntroduction, true, true},
      {cmd::kFileMru1, false, false},
  };
  for (const Case &c : cases) EXPECT_EQ(frame.IsCommandEnabled(c.id), c.withoutDay) << c.id;
  frame.OnFileNew();
  for (const Case &c : cases) EXPECT_EQ(frame.IsCommandEnabled(c.id), c.withDay) << c.id;
  // A command whose dialog is not there yet is shown, disabled.
  for (const FrameCommand &row : FrameCommands())
    if (!row.run) {
      // A row without a run function has nothing to call, so it must not be offered as enabled.
      EXPECT_FALSE(frame.IsCommandEnabled(row.id)) << row.id;
    }
}

TEST_F(ShellTest, MenuBarsComeFromTheMenuResources) {
  Start({"-e"});
  // Reads the bar afresh at each call, because opening the first day and closing the last one
  // exchange its menus.
  auto titles = [&] {
    QStringList t;
    for (QAction *a : Frame().menuBar()->actions()) t << a->text();
    return t;
  };
  EXPECT_EQ(titles(), QStringList({"&File", "&Tools", "&Help"}));
  Frame().OnCommand(cmd::kFileNew);
  EXPECT_EQ(titles(), QStringList({"&File", "Ed&it", "&Tools", "&Options", "Data&base",
                                   "&Personal Food Groups", "Food &Pyramid", "&Window", "&Help"}));
  Frame().OnCommand(cmd::kFileClose);
  // The menu goes back only after the closed window's pending events have been handled.
  Settle();
  EXPECT_EQ(titles(), QStringList({"&File", "&Tools", "&Help"}));
}

TEST_F(ShellTest, AcceleratorsReachTheirCommands) {
  Start({"-e"});
  CMainFrame &frame = Frame();
  frame.activateWindow();
  // Keyboard shortcuts work only in the active window, so the keys must not be sent before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(frame.Documents().size(), 2);
  // F4 closes one of the two days, so F1 below is pressed with a day still active and asks for the
  // topic of a day window.
  QTest::keyClick(&frame, Qt::Key_F4);
  Settle();
  EXPECT_EQ(frame.Documents().size(), 1);
  QTest::keyClick(&frame, Qt::Key_F1);
  EXPECT_EQ(ui_.helpContexts, std::vector<unsigned>{kHelpDialogBase + 4});
}

TEST_F(ShellTest, MealAcceleratorsWinOverTheEditFieldsShortcuts) {
  WriteDay("monday.ffa", DayWithMilk());
  CAthApp &app = Start({"monday.ffa"});
  CMainFrame &frame = Frame();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  auto *view = qobject_cast<CAthViewWidget *>(frame.ActiveDocument()->View());
  ASSERT_NE(view, nullptr);
  // The view fills its controls some time after the window opens, and the keys below need them
  // ready.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->IsInitialized(); }, 10000));
  CAthDoc &doc = frame.ActiveDocument()->Document();
  // The rows run in order and build on one another. Breakfast starts with one food: copying puts 1
  // on the clipboard, pasting makes breakfast 2, copying again takes 2, cutting leaves 0, pasting
  // brings back 2 and the last cut leaves 0.
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::size_t clipboard, breakfast;  // after the key
  } cases[] = {
      {Qt::Key_C, Qt::ControlModifier, 1, 1},      {Qt::Key_V, Qt::ControlModifier, 1, 2},
      {Qt::Key_Insert, Qt::ControlModifier, 2, 2}, {Qt::Key_X, Qt::ControlModifier, 2, 0},
      {Qt::Key_Insert, Qt::ShiftModifier, 2, 2},   {Qt::Key_Delete, Qt::ShiftModifier, 2, 0},
  };
  // 110 is the amount field and 60 the search field. Each round starts again from one food and an
  // empty clipboard, or the counts in the table would not hold.
  for (int field : {110, 60}) {
    SCOPED_TRACE(field);
    doc.Meal(kBreakfast).RemoveAll();
    doc.Meal(kBreakfast).Add(CFood(0, 244));
    app.State().mealClipboard.RemoveAll();
    // The search field is used only in search mode, and Refresh carries the model's change over to
    // the widgets before the field is fetched.
    if (field == 60) {
      view->Model().FoodList().EnterSearchMode();
      view->Refresh();
    }
    QWidget *edit = view->ControlWidget(field);
    ASSERT_NE(edit, nullptr);
    for (const Case &c : cases) {
      SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
      // A line edit has copy, cut and paste keys of its own. With the focus in it, the key press
      // shows whether the meal commands get there first.
      edit->setFocus();
      ASSERT_TRUE(edit->hasFocus());
      QTest::keyClick(edit, c.key, c.mods);
      EXPECT_EQ(app.State().mealClipboard.size(), c.clipboard);
      EXPECT_EQ(doc.Meal(kBreakfast).size(), c.breakfast);
    }
  }
}

TEST_F(ShellTest, EnterAndDeleteDoWhatTheViewsButtonsDo) {
  WriteDay("monday.ffa", DayWithMilk());
  Start({"monday.ffa"});
  CMainFrame &frame = Frame();
  auto *view = qobject_cast<CAthViewWidget *>(frame.ActiveDocument()->View());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->IsInitialized(); }, 10000));
  CAthDoc &doc = frame.ActiveDocument()->Document();
  auto *meal = qobject_cast<QListWidget *>(view->ControlWidget(4));
  auto *foods = qobject_cast<QListWidget *>(view->ControlWidget(5));
  auto *amount = qobject_cast<QLineEdit *>(view->ControlWidget(110));
  // A cast gives null if a control is missing or of another kind, so this stops the test before
  // any of them is used.
  ASSERT_TRUE(meal && foods && amount);
  EXPECT_FALSE(frame.isWindowModified());

  // Enter on a food eats it, as "I Eat" does; the caption marks the day as changed.
  foods->setFocus();
  foods->setCurrentRow(0);
  // The day was loaded with one food in breakfast, so eating one more makes two.
  QTest::keyClick(foods, Qt::Key_Return);
  EXPECT_EQ(doc.Meal(kBreakfast).size(), 2u);
  EXPECT_TRUE(frame.isWindowModified());

  // Enter in the amount field takes the amount, as "Amt. OK" does.
  meal->setFocus();
  meal->setCurrentRow(0);
  amount->setFocus();
  // Selecting all makes the typed digits replace the old amount instead of adding to it.
  amount->selectAll();
  QTest::keyClicks(amount, "100");
  // The keypad's Enter is a different key code from Return, which the other steps use, so both are
  // covered.
  QTest::keyClick(amount, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(doc.Meal(kBreakfast)[0].amount, 100);

  // Delete on the meal list deletes the selected entry.
  meal->setFocus();
  meal->setCurrentRow(0);
  QTest::keyClick(meal, Qt::Key_Delete);
  // Of the two entries only the selected one goes.
  EXPECT_EQ(doc.Meal(kBreakfast).size(), 1u);

  // Enter in the search field runs the global search.
  view->Model().FoodList().EnterSearchMode();
  // As the mode was changed in the model, the widgets must be brought up to date before the search
  // field is looked up.
  view->Refresh();
  auto *search = qobject_cast<QLineEdit *>(view->ControlWidget(60));
  ASSERT_NE(search, nullptr);
  search->setFocus();
  search->selectAll();
  QTest::keyClicks(search, "eggnog");
  QTest::keyClick(search, Qt::Key_Return);
  // Without a hit the loop below would check nothing and pass.
  ASSERT_GT(foods->count(), 0);
  for (int i = 0; i < foods->count(); ++i) EXPECT_TRUE(foods->item(i)->text().contains("Eggnog")) << i;
}

TEST_F(ShellTest, F1InADialogAsksForTheDialogsTopic) {
  Start({"-e"});
  QDialog dlg(&Frame());
  // The topic is taken from the object name: "dlg_145" leads to kHelpDialogBase + 145. The second
  // dialog has no such name and asks for context 0, the contents.
  dlg.setObjectName("dlg_145");
  dlg.setWindowModality(Qt::ApplicationModal);
  // show() and not exec(), so that the test goes on while the dialog counts as modal.
  dlg.show();
  QTest::keyClick(&dlg, Qt::Key_F1);
  QDialog other(&Frame());  // not one of the program's own
  other.setWindowModality(Qt::ApplicationModal);
  other.show();
  QTest::keyClick(&other, Qt::Key_F1);
  EXPECT_EQ(ui_.helpContexts, (std::vector<unsigned>{kHelpDialogBase + 145, 0}));
}

TEST_F(ShellTest, PersonalGroupItemsCarryTheGroupNames) {
  CAthApp &app = Start();
  WriteSettingString(app.State().settings, "FoodGroups", "2", "Breakfast cereals");
  QMenu *groups = nullptr;
  // The menus of a day are searched by title, so the test does not depend on their order.
  for (QMenu *m : Frame().MenusOf(CMainFrame::kDocMenu))
    if (m->title() == "&Personal Food Groups") groups = m;
  ASSERT_NE(groups, nullptr);
  // Only the direct children are the entries' own pop-ups; anything nested deeper would spoil the
  // count.
  QList<QMenu *> popups = groups->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(popups.size(), 4);
  for (QMenu *popup : popups) {
    // Stands for opening the pop-up. The name was written after the program started, so the texts
    // are right only if they are made at this moment.
    emit popup->aboutToShow();
    QList<QAction *> items = popup->actions();
    ASSERT_EQ(items.size(), 7);
    // "Show foods in" also says how many foods each group holds.
    const QString tail = popup->title() == "&Show foods in" ? " (0 items)" : "";
    // Groups without a stored name fall back to "Personal list" and their number. Only group 2 was
    // given one.
    EXPECT_EQ(items[0]->text(), "Personal list 1" + tail);
    EXPECT_EQ(items[1]->text(), "Breakfast cereals" + tail);
    EXPECT_EQ(items[6]->text(), "Personal list 7" + tail);
  }
}

TEST_F(ShellTest, FrameCommandsRunTheirDialogs) {
  Start({"-e"});
  Frame().OnCommand(cmd::kAppAbout);
  Frame().OnCommand(cmd::kMouseOption);
  // The scripted services record the template number of each dialog instead of showing it.
  EXPECT_EQ(ui_.modalDialogs, (std::vector<unsigned>{100, 145}));
}

// ---------------------------------------------------------------- documents

TEST_F(ShellTest, NewDaysAreNumbered) {
  // A start without arguments already opens MenuDay1, so the two commands add the second and
  // third.
  Start();
  Frame().OnCommand(cmd::kFileNew);
  Frame().OnCommand(cmd::kFileNew);
  QStringList titles;
  for (CDocWindow *d : Frame().Documents()) titles << d->windowTitle();
  EXPECT_EQ(titles, QStringList({"MenuDay1", "MenuDay2", "MenuDay3"}));
  EXPECT_EQ(Frame().windowTitle(), "Fuel for Athletes - MenuDay3[*]");
}

TEST_F(ShellTest, OpenModifySaveAndReopen) {
  Start({"-e"});
  CMainFrame &frame = Frame();
  frame.OnCommand(cmd::kFileNew);
  // The window is kept to check that saving changes the same document rather than opening another.
  CDocWindow *w = frame.ActiveDocument();
  w->Document().Meal(kLunch).Add(CFood(3, 150));
  // The meals are changed directly and not through the view, so the document is marked as modified
  // by hand.
  w->Document().SetModifiedFlag();

  // Save on a new day asks for a name; a name without an extension gets ".ffa".
  nextSave_ = Path("tuesday");
  frame.OnCommand(cmd::kFileSave);
  // The suggestion is the day's title with the extension added.
  EXPECT_EQ(suggestedSave_, "MenuDay1.ffa");
  ASSERT_TRUE(QFile::exists(Path("tuesday.ffa")));
  EXPECT_EQ(w->Document().Title(), "tuesday.ffa");
  EXPECT_FALSE(w->Document().IsModified());
  EXPECT_EQ(frame.windowTitle(), "Fuel for Athletes - tuesday.ffa[*]");

  // A later save goes to the same file without asking.
  nextSave_.clear();
  w->Document().Meal(kDinner).Add(CFood(7, 80));
  w->Document().SetModifiedFlag();
  frame.OnCommand(cmd::kFileSave);
  EXPECT_FALSE(w->Document().IsModified());
  // A copy of the meals alone, taken before the window and its document are destroyed by the
  // close.
  CDay saved = w->Document();

  frame.OnCommand(cmd::kFileClose);
  Settle();
  EXPECT_TRUE(frame.Documents().isEmpty());
  EXPECT_TRUE(ui_.messages.empty());

  nextOpen_ = Path("tuesday.ffa");
  frame.OnCommand(cmd::kFileOpen);
  ASSERT_EQ(frame.Documents().size(), 1);
  CDocWindow *reopened = frame.ActiveDocument();
  EXPECT_TRUE(reopened->Document().SameMeals(saved));
  EXPECT_FALSE(reopened->Document().IsModified());

  // Opening it again shows the window it already has.
  frame.OnCommand(cmd::kFileNew);
  // The same window pointer comes back, and the count of two is this window and the new day, so no
  // second copy was loaded.
  EXPECT_EQ(frame.OpenDocumentFile(Path("tuesday.ffa")), reopened);
  EXPECT_EQ(frame.Documents().size(), 2);
  EXPECT_EQ(frame.ActiveDocument(), reopened);
}

TEST_F(ShellTest, SaveAsKeepsTheOldFile) {
  WriteDay("a.ffa", DayWithMilk());
  Start({"a.ffa"});
  CDocWindow *w = Frame().ActiveDocument();
  w->Document().Meal(kBreakfast).RemoveAll();
  w->Document().SetModifiedFlag();
  nextSave_ = Path("b.ffa");
  Frame().OnCommand(cmd::kFileSaveAs);
  // The title already ends in ".ffa", so the extension is not added a second time.
  EXPECT_EQ(suggestedSave_, "a.ffa");
  EXPECT_EQ(w->Document().Title(), "b.ffa");
  // Both files are read back from disk: the old one must still hold the milk, and the new one the
  // emptied breakfast.
  Result<CAthDoc> a = LoadDayDocument(Path("a.ffa").toStdString());
  ASSERT_TRUE(a.ok());
  EXPECT_TRUE(a->SameMeals(DayWithMilk()));
  Result<CAthDoc> b = LoadDayDocument(Path("b.ffa").toStdString());
  ASSERT_TRUE(b.ok());
  EXPECT_TRUE(b->SameMeals(w->Document()));
}

TEST_F(ShellTest, OpenFailuresSayWhy) {
  // The length is given because the bytes begin with zeros, which would otherwise end the string
  // at once.
  WriteFile("short.ffa", std::string("\0\0\0\0\0", 5));
  // The literal is split because a hex escape takes in all hex digits that follow: "\x00CMeal" in
  // one piece would swallow the C. The 13 bytes are eight before the name and five letters.
  WriteFile("foreign.ffa", std::string("\x01\x00\xff\xff\x00\x00\x05\x00"
                                       "CMeal",
                                       13));
  struct Case {
    QString file;
    std::string message;
  } cases[] = {
      {"missing.ffa", FormatString(61729, {Path("missing.ffa").toStdString()})},
      {"short.ffa", "Unexpected file format."},
      {"foreign.ffa", "Unexpected file format."},
  };
  Start({"-e"});
  for (const Case &c : cases) {
    // Clears the messages of the case before, so that each failure is seen to produce exactly one.
    ui_.Clear();
    EXPECT_EQ(Frame().OpenDocumentFile(Path(c.file)), nullptr);
    ASSERT_EQ(ui_.messages.size(), 1u) << c.file.toStdString();
    EXPECT_EQ(ui_.messages[0].text, c.message);
    EXPECT_EQ(ui_.messages[0].icon, MessageIcon::kExclamation);
    EXPECT_EQ(ui_.messages[0].caption, "Fuel for Athletes");
    // A failed open must not leave an empty window behind.
    EXPECT_TRUE(Frame().Documents().isEmpty());
  }
}

TEST_F(ShellTest, AFileOnTheCommandLineThatCannotBeOpenedLeavesNoDay) {
  Start({"nowhere.ffa"});
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("Cannot find this file."), std::string::npos);
  // The program does not fall back to a new empty day when the named file is missing.
  EXPECT_TRUE(Frame().Documents().isEmpty());
  EXPECT_EQ(Frame().CurrentMenuId(), CMainFrame::kNoDocMenu);
}

TEST_F(ShellTest, ClosingAModifiedDayAsks) {
  Start({"-e"});
  CMainFrame &frame = Frame();
  struct Case {
    MessageAnswer answer;
    bool stillOpen, saved;
  } cases[] = {
      {MessageAnswer::kCancel, true, false},
      {MessageAnswer::kNo, false, false},
      {MessageAnswer::kYes, false, true},
  };
  // Numbers the file names day1.ffa to day3.ffa, so that no case finds a file written by another.
  int n = 0;
  for (const Case &c : cases) {
    ui_.Clear();
    CDocWindow *w = frame.OnFileNew();
    // Read from the document, as the number in the title goes up with each new day, and kept
    // because the window may be gone when it is needed.
    const std::string title = w->Document().Title();
    w->Document().Meal(kBreakfast).Add(CFood(1, 100));
    w->Document().SetModifiedFlag();
    nextSave_ = Path(QStringLiteral("day%1.ffa").arg(++n));
    // The scripted box takes its answer from this list, so it must be filled before the command
    // runs.
    ui_.answers = {c.answer};
    frame.OnCommand(cmd::kFileClose);
    Settle();
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "Save Changes to " + title + "?");
    EXPECT_EQ(ui_.messages[0].buttons, MessageButtons::kYesNoCancel);
    // w is only compared here and not followed, since the window has been deleted in two of the
    // three cases.
    EXPECT_EQ(frame.Documents().contains(w), c.stillOpen) << title;
    EXPECT_EQ(QFile::exists(nextSave_), c.saved) << title;
    // After Cancel the day is still open and modified. It is closed without a question so that the
    // next case starts from an empty frame.
    if (c.stillOpen) w->CloseWithoutPrompt();
    Settle();
  }
}

TEST_F(ShellTest, AFailedSaveKeepsTheDayOpenAndModified) {
  Start({"-e"});
  CDocWindow *w = Frame().OnFileNew();
  w->Document().Meal(kBreakfast).Add(CFood(1, 100));
  w->Document().SetModifiedFlag();
  // The directory does not exist, so writing must fail after the user has said yes.
  nextSave_ = Path("no/such/dir/day.ffa");
  ui_.answers = {MessageAnswer::kYes};  // save, and fail
  Frame().OnCommand(cmd::kFileClose);
  Settle();
  // The question comes first and the failure second. Closing must then be given up, or the user's
  // changes would be lost.
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[1].text, FormatString(61729, {nextSave_.toStdString()}));
  EXPECT_EQ(ui_.messages[1].icon, MessageIcon::kExclamation);
  // Stops the test if the window has gone, because w is used right after this.
  ASSERT_TRUE(Frame().Documents().contains(w));
  EXPECT_TRUE(w->Document().IsModified());
  EXPECT_EQ(w->Document().Title(), "MenuDay1");
  // Closes the modified day without a question, as no answer is left in the script for the end of
  // the test.
  w->CloseWithoutPrompt();
}

TEST_F(ShellTest, DroppedDayFilesOpen) {
  WriteDay("a.ffa", DayWithMilk());
  // The extension in capitals checks that dropped names are matched without regard to case.
  WriteDay("b.FFA", CDay());
  WriteFile("notes.txt", "not a day");
  Start({"-e"});
  EXPECT_TRUE(Frame().acceptDrops());
  // The return value counts the days opened. The text file and the address on the web are passed
  // over without a message.
  EXPECT_EQ(
      Frame().OpenDroppedFiles({QUrl::fromLocalFile(Path("a.ffa")), QUrl::fromLocalFile(Path("b.FFA")),
                                QUrl::fromLocalFile(Path("notes.txt")), QUrl("https://example.org/c.ffa")}),
      2);
  QStringList titles;
  for (CDocWindow *d : Frame().Documents()) titles << d->windowTitle();
  EXPECT_EQ(titles, QStringList({"a.ffa", "b.FFA"}));
  EXPECT_TRUE(ui_.messages.empty());
}

// ---------------------------------------------------------------- recent-file list

TEST_F(ShellTest, RecentFilesAreKeptInTheSettings) {
  WriteDay("a.ffa", DayWithMilk());
  WriteDay("b.ffa", CDay());
  CAthApp &app = Start({"-e"});
  Frame().OpenDocumentFile(Path("a.ffa"));
  Frame().OpenDocumentFile(Path("b.ffa"));
  // The file opened last stands first, and the entries hold full paths.
  EXPECT_EQ(ReadSettingString(app.State().settings, "Recent File List", "File1", ""),
            Path("b.ffa").toStdString());
  EXPECT_EQ(ReadSettingString(app.State().settings, "Recent File List", "File2", ""),
            Path("a.ffa").toStdString());

  // The next run shows them in the File menu, newest first, by their names in the working directory.
  Start({"-e"});
  // The recent files are looked for in the menu shown without a day, which is the one a fresh "-e"
  // start has.
  QMenu *file = Frame().MenusOf(CMainFrame::kNoDocMenu).front();
  // The entries are put in when the menu is about to open, so the signal is sent by hand.
  emit file->aboutToShow();
  QStringList items;
  for (QAction *a : file->actions())
    if (a->objectName().startsWith("cmd_5761")) items << a->text();
  EXPECT_EQ(items, QStringList({"&1 b.ffa", "&2 a.ffa"}));

  // A file that has gone is taken off the list when chosen.
  QFile::remove(Path("a.ffa"));
  // The second entry, a.ffa, whose file has just been removed.
  Frame().OnCommand(cmd::kFileMru1 + 1);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("Cannot find this file."), std::string::npos);
  EXPECT_TRUE(Frame().Documents().isEmpty());
  // app_ is used because the reference from the first Start() belongs to a program that no longer
  // exists.
  EXPECT_EQ(app_->State().recentFiles.Names(), std::vector<std::string>{Path("b.ffa").toStdString()});
  EXPECT_EQ(ReadSettingString(app_->State().settings, "Recent File List", "File2", "gone"), "");

  // With the missing file taken out, the first entry is still b.ffa and opens normally.
  Frame().OnCommand(cmd::kFileMru1);
  ASSERT_EQ(Frame().Documents().size(), 1);
  EXPECT_EQ(Frame().ActiveDocument()->Document().Title(), "b.ffa");
}

// ---------------------------------------------------------------- diary

class DiaryTest : public ShellTest {
 protected:
  // Starts the program and then replaces its clock. The start itself still uses the real date;
  // commands run afterwards see the given day.
  CAthApp &StartOn(CalendarDate today, std::vector<std::string> args = {"-e"}) {
    CAthApp &app = Start(std::move(args));
    app.State().today = [today] { return today; };
    return app;
  }
  QString DayPath(const char *iso) const { return Path(QString(iso) + ".ffa"); }
  QStringList Titles() {
    // Windows left by a step close through the event loop, so they are let go before the titles
    // are collected.
    Settle();
    QStringList titles;
    for (CDocWindow *d : Frame().Documents()) titles << d->windowTitle();
    return titles;
  }
};

TEST_F(DiaryTest, TodayEatBreakfastSaveAndFindItAgainTomorrow) {
  StartOn({2026, 12, 25});
  CMainFrame &frame = Frame();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  QTest::keyClick(&frame, Qt::Key_T, Qt::ControlModifier);
  CDocWindow *today = frame.ActiveDocument();
  ASSERT_NE(today, nullptr);
  // The day has its path from the start, although the file appears only with the first save. That
  // is why saving it needs no file dialog.
  EXPECT_EQ(today->FilePath(), DayPath("2026-12-25"));
  EXPECT_FALSE(QFile::exists(DayPath("2026-12-25")));
  EXPECT_EQ(frame.windowTitle(), "Fuel for Athletes - Friday, 25 December 2026 (2026-12-25.ffa)[*]");
  EXPECT_EQ(frame.MessagePane()->text(), "Friday, 25 December 2026 (2026-12-25.ffa) - For Help, press F1");

  today->Document().Meal(kBreakfast).Add(CFood(0, 244));
  today->Document().SetModifiedFlag();
  QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(suggestedSave_.isEmpty());  // no file dialog
  ASSERT_TRUE(QFile::exists(DayPath("2026-12-25")));
  EXPECT_FALSE(today->Document().IsModified());
  // The window and its document go with the close below, so the meals are copied for the
  // comparisons of the next run.
  const CDay eaten = today->Document();
  frame.close();
  Settle();

  // The next day: today is empty, and the day before holds breakfast.
  StartOn({2026, 12, 26});
  // The first program has been replaced by StartOn, so the frame is fetched again.
  CMainFrame &next = Frame();
  next.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&next));
  QTest::keyClick(&next, Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(Titles(), QStringList({"Saturday, 26 December 2026 (2026-12-26.ffa)"}));
  QTest::keyClick(&next, Qt::Key_Left, Qt::AltModifier);
  // The empty day it left has closed and written nothing.
  EXPECT_EQ(Titles(), QStringList({"Friday, 25 December 2026 (2026-12-25.ffa)"}));
  EXPECT_TRUE(next.ActiveDocument()->Document().SameMeals(eaten));
  EXPECT_FALSE(QFile::exists(DayPath("2026-12-26")));
  EXPECT_TRUE(ui_.messages.empty());

  // The calendar shows the day as recorded and opens it.
  next.OnCommand(cmd::kFileClose);
  Settle();
  // Plays the user inside the modal dialog: checks what the calendar shows, moves to the 25th and
  // chooses it with a double click.
  ui_.onModal = [](CDialog &d) {
    CControl &calendar = d.Control(CGoToDateDlg::kCalendar);
    EXPECT_EQ(calendar.TextProperty("Date"), "2026-12-26");
    // Each day of the month is one bit, beginning with bit 0 for the 1st. The 25th is therefore 1
    // << 24, and the 26th is unmarked because nothing was saved for it.
    EXPECT_EQ(calendar.IntProperty("Marked"), 1 << 24);
    calendar.SetProperty("Date", "2026-12-25");
    d.HandleEvent(CGoToDateDlg::kCalendar, ControlEvent(EventKind::kDoubleClick));
  };
  QTest::keyClick(&next, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(ui_.modalDialogs, std::vector<unsigned>{CGoToDateDlg::kTemplateId});
  ASSERT_EQ(next.Documents().size(), 1);
  EXPECT_TRUE(next.ActiveDocument()->Document().SameMeals(eaten));
}

TEST_F(DiaryTest, AnOpenDiaryDayIsActivatedNotOpenedTwice) {
  WriteDay("2026-12-24.ffa", DayWithMilk());
  StartOn({2026, 12, 24});
  CMainFrame &frame = Frame();
  frame.OnCommand(cmd::kDiaryToday);
  CDocWindow *day = frame.ActiveDocument();
  // Puts another window in front, so that the next command has to bring the diary day back.
  frame.OnFileNew();
  frame.OnCommand(cmd::kDiaryToday);
  EXPECT_EQ(frame.ActiveDocument(), day);
  // Opening by path and opening by date must both find the same window.
  EXPECT_EQ(frame.OpenDocumentFile(DayPath("2026-12-24")), day);
  EXPECT_EQ(frame.Documents().size(), 2);

  // A day without a file yet is found by its name too.
  frame.OnCommand(cmd::kDiaryNextDay);
  // The 25th has no file, so this can only be found by the path its window was given.
  CDocWindow *empty = frame.ActiveDocument();
  frame.OnFileNew();
  EXPECT_EQ(frame.OpenDiaryDay({2026, 12, 25}), empty);
}

TEST_F(DiaryTest, PreviousAndNextStepAcrossMissingDays) {
  WriteDay("2026-12-23.ffa", DayWithMilk());
  StartOn({2026, 12, 25});
  CMainFrame &frame = Frame();
  // Without a diary day open the steps start from today.
  frame.OnCommand(cmd::kDiaryPreviousDay);
  // The 24th has no file either, yet it is shown as an empty day: steps go to the neighbouring
  // date and do not jump to the next file.
  EXPECT_EQ(Titles(), QStringList({"Thursday, 24 December 2026 (2026-12-24.ffa)"}));
  frame.OnCommand(cmd::kDiaryPreviousDay);
  EXPECT_EQ(Titles(), QStringList({"Wednesday, 23 December 2026 (2026-12-23.ffa)"}));
  // The 23rd does have a file, so its food must have been loaded.
  EXPECT_FALSE(frame.ActiveDocument()->Document().SameMeals(CDay()));
  // From the 23rd back to the 22nd and then forward twice gives the 24th. Only one title remains,
  // as each untouched day closes when it is left.
  frame.OnCommand(cmd::kDiaryPreviousDay);
  frame.OnCommand(cmd::kDiaryNextDay);
  frame.OnCommand(cmd::kDiaryNextDay);
  EXPECT_EQ(Titles(), QStringList({"Thursday, 24 December 2026 (2026-12-24.ffa)"}));

  // A day with unsaved changes stays open when the steps go on.
  frame.ActiveDocument()->Document().Meal(kLunch).Add(CFood(3, 100));
  frame.ActiveDocument()->Document().SetModifiedFlag();
  frame.OnCommand(cmd::kDiaryNextDay);
  EXPECT_EQ(Titles(), QStringList({"Thursday, 24 December 2026 (2026-12-24.ffa)",
                                   "Friday, 25 December 2026 (2026-12-25.ffa)"}));
  // From a day that is not in the diary they count from today, and leave that day open.
  frame.OnFileNew();
  frame.OnCommand(cmd::kDiaryNextDay);
  // The four are the changed 24th, the 25th, the new day that is not in the diary, and the 26th.
  // The 25th stays because it was left through a new day and not by a step.
  EXPECT_EQ(Titles().size(), 4);
  EXPECT_EQ(frame.ActiveDocument()->windowTitle(), "Saturday, 26 December 2026 (2026-12-26.ffa)");
  EXPECT_TRUE(ui_.messages.empty());
  // The 24th is still modified, so the windows are closed here without questions.
  for (CDocWindow *d : frame.Documents()) d->CloseWithoutPrompt();
}

TEST_F(DiaryTest, TheDiaryFolderOfTheSettingsIsMadeOnTheFirstSave) {
  CAthApp &app = StartOn({2028, 2, 29});
  // Written after the start, so the folder is looked up when a diary command runs. A relative name
  // is taken from the working directory.
  WriteSettingString(app.State().settings, "Diary", "Folder", "diary");
  CMainFrame &frame = Frame();
  frame.OnCommand(cmd::kDiaryToday);
  CDocWindow *w = frame.ActiveDocument();
  EXPECT_EQ(w->FilePath(), Path("diary/2028-02-29.ffa"));
  // A file of the same name outside the folder is not a diary day.
  WriteDay("2028-02-29.ffa", CDay());
  // The folder decides, not the name: outside it the window is titled with the plain file name
  // instead of the date.
  EXPECT_EQ(frame.OpenDocumentFile(Path("2028-02-29.ffa"))->windowTitle(), "2028-02-29.ffa");
  // The file opened above is now in front, and Save works on the active day.
  frame.ActivateDocument(w);
  w->Document().Meal(kDinner).Add(CFood(12, 0));
  w->Document().SetModifiedFlag();
  frame.OnCommand(cmd::kFileSave);
  // The test never makes the folder itself, so saving must have done it.
  EXPECT_TRUE(QFile::exists(Path("diary/2028-02-29.ffa")));
  EXPECT_TRUE(ui_.messages.empty());
  // Closed untouched, a day without a file writes nothing.
  frame.OnCommand(cmd::kDiaryNextDay);
  // 2028 is a leap year, so the day after 29 February is 1 March.
  EXPECT_EQ(frame.ActiveDocument()->FilePath(), Path("diary/2028-03-01.ffa"));
  frame.OnCommand(cmd::kFileClose);
  Settle();
  EXPECT_FALSE(QFile::exists(Path("diary/2028-03-01.ffa")));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DiaryTest, TheSummaryOfDaysReadsTheDiaryFolder) {
  CAthApp &app = Start({"-e"});
  WriteSettingString(app.State().settings, "Diary", "Folder", "diary");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("diary"));
  // This test starts with Start() and keeps the real clock, so the file has to carry today's real
  // date to fall into the summary's range.
  WriteDay(QString::fromStdString("diary/" + DiaryFileName(LocalToday())), DayWithMilk());
  std::size_t days = 0;
  // The cast holds only for the summary dialog. The check of the template number afterwards
  // confirms that it was this one.
  ui_.onModal = [&days](CDialog &d) { days = static_cast<CSummaryOfDaysDlg &>(d).Summary().DayCount(); };
  Frame().OnCommand(cmd::kSummaryOfDays);
  EXPECT_EQ(ui_.modalDialogs, std::vector<unsigned>{CSummaryOfDaysDlg::kTemplateId});
  EXPECT_EQ(days, 1u) << ui_.LastMessage();
}

TEST_F(DiaryTest, TheCommandLineOpensADayOfTheDiary) {
  WriteDay("2026-12-24.ffa", DayWithMilk());
  // Start() copies startLine_, so the date must be set before it.
  startLine_.diaryDate = "2026-12-24";
  CAthApp &app = Start();
  EXPECT_EQ(app.SplashWindow(), nullptr);
  EXPECT_EQ(Titles(), QStringList({"Thursday, 24 December 2026 (2026-12-24.ffa)"}));
  // Emptied so that the second start is led by the today flag alone.
  startLine_.diaryDate.clear();
  startLine_.diaryToday = true;
  Start();
  // The program opens this day while it starts, before a test could replace its clock, so the real
  // date is expected.
  EXPECT_EQ(Frame().ActiveDocument()->FilePath(), Path(QString::fromStdString(DiaryFileName(LocalToday()))));
}

TEST_F(DiaryTest, TheCommandsAreInBothFileMenus) {
  Start({"-e"});
  for (unsigned menu : {CMainFrame::kNoDocMenu, CMainFrame::kDocMenu}) {
    QStringList texts;
    // The File menu is the first of both menu sets. The part of a text after the tab is the
    // shortcut shown beside it.
    for (QAction *a : Frame().MenusOf(menu).front()->actions()) texts << a->text();
    for (const char *item :
         {"&Today\tCtrl+T", "Prev&ious Day\tAlt+Left", "N&ext Day\tAlt+Right", "&Go to Date...\tCtrl+G"})
      EXPECT_TRUE(texts.contains(item)) << menu << " " << item;
  }
  for (unsigned id : {cmd::kDiaryToday, cmd::kDiaryPreviousDay, cmd::kDiaryNextDay, cmd::kGoToDate}) {
    // No day is open at this point, so the diary commands must work without one.
    EXPECT_TRUE(Frame().IsCommandEnabled(id)) << id;
    EXPECT_FALSE(Frame().Action(id)->statusTip().isEmpty()) << id;
  }
}

// ---------------------------------------------------------------- help

TEST_F(ShellTest, HelpCommandsAskForTheirTopics) {
  Start({"-e"});
  for (unsigned id : {cmd::kIntroduction, cmd::kTopTips, cmd::kHelpIndex, cmd::kHelpUsing})
    Frame().OnCommand(id);
  // Context help waits for the click that names the topic.
  Frame().OnCommand(cmd::kContextHelp);
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  // The mode would stay on and catch later input, so it is ended here.
  QWhatsThis::leaveWhatsThisMode();
  // F1 asks for the topic of the active window: the frame alone, or a day's window.
  Frame().OnCommand(cmd::kHelp);
  Frame().OnFileNew();
  Frame().OnCommand(cmd::kHelp);
  // Six requests for seven commands: context help adds none, as no click followed. The index asks
  // for 0, the frame alone for topic 2 and a day's window for topic 4.
  EXPECT_EQ(
      ui_.helpContexts,
      (std::vector<unsigned>{kHelpCommandBase + cmd::kIntroduction, kHelpCommandBase + cmd::kTopTips, 0,
                             kHelpCommandBase + cmd::kHelpUsing, kHelpDialogBase + 2, kHelpDialogBase + 4}));
}

TEST_F(ShellTest, HelpWindowShowsTheTopicOfAContext) {
  useQtUi_ = true;  // the program's own services hand help to the help window
  CAthApp &app = Start({"-e"});
  // The help window is made on the first request, and later ones reuse it.
  EXPECT_EQ(app.HelpWindow(), nullptr);  // nothing of help is made at start-up
  app.Ui().ShowHelp(kHelpCommandBase + cmd::kIntroduction);
  CHelpWindow *help = app.HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  // The context is followed as well as the page, so that it can be compared after a link or
  // another request.
  EXPECT_EQ(help->CurrentContext(), kHelpCommandBase + cmd::kIntroduction);
  EXPECT_TRUE(help->Browser()->toPlainText().contains("Introduction to the program"));

  // One window serves every topic; a link moves to its page.
  app.ShowHelp(kHelpCommandBase + cmd::kTopTips);
  EXPECT_EQ(app.HelpWindow(), help);
  EXPECT_TRUE(help->Browser()->toPlainText().contains("Top tips"));
  // Setting the source is what a click on a link does. The window must work out the context from
  // the page's address.
  help->Browser()->setSource(QUrl("qrc:/help/131217.html"));
  EXPECT_EQ(help->CurrentContext(), kHelpDialogBase + 145);

  // The contents, also for a context without a page of its own.
  for (unsigned context : {0u, 12345u}) {
    // 0 is the contents itself and 12345 has no page. Both end at the contents, reported as
    // context 0.
    app.ShowHelp(context);
    EXPECT_EQ(help->CurrentContext(), 0u);
    // Each page once, whichever topics lead to it.
    for (const HelpTopic &t : help->Topics()) EXPECT_TRUE(help->Browser()->toHtml().contains(t.page));
  }
}

TEST_F(ShellTest, EveryHelpTopicHasItsPage) {
  std::vector<HelpTopic> topics = LoadHelpTopics();
  ASSERT_GE(topics.size(), 2u);
  // These two are looked for by name, so that a topic list with other entries only does not pass.
  for (unsigned context : {kHelpCommandBase + cmd::kIntroduction, kHelpCommandBase + cmd::kTopTips}) {
    bool found = false;
    for (const HelpTopic &t : topics) found |= t.context == context;
    EXPECT_TRUE(found) << context;
  }
  std::set<unsigned> contexts;
  for (const HelpTopic &t : topics) {
    // The pages are compiled into the program as Qt resources, hence the leading colon.
    EXPECT_TRUE(QFile::exists(":/help/" + t.page)) << t.page.toStdString();
    contexts.insert(t.context);
  }
  // Every command of both menus has its topic.
  std::function<void(const std::vector<MenuItem> &)> walk = [&](const std::vector<MenuItem> &items) {
    for (const MenuItem &item : items) {
      // Only commands need a topic. Pop-ups and other items are passed over here.
      if (item.kind == MenuItem::Kind::kCommand) {
        EXPECT_TRUE(contexts.count(kHelpCommandBase + item.id)) << item.id;
      }
      // Goes down into submenus. An item without any has an empty list, which ends the recursion.
      walk(item.items);
    }
  };
  // 2 is the menu without a day and 4 the one with a day open.
  for (unsigned id : {2u, 4u}) walk(LoadMenuResource(id)->popups);
}

// ---------------------------------------------------------------- shutdown

TEST_F(ShellTest, ExitAsksForEveryModifiedDayThenWritesTheAttributes) {
  Start({"-e"});
  CDocWindow *w = Frame().OnFileNew();
  w->Document().Meal(kBreakfast).Add(CFood(1, 100));
  w->Document().SetModifiedFlag();
  ui_.answers = {MessageAnswer::kCancel};
  // Cancel refuses the close as a whole. The frame stays, and the attributes file is not written
  // yet.
  EXPECT_FALSE(Frame().close());
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_FALSE(QFile::exists(Path("fad.dat")));

  ui_.answers = {MessageAnswer::kNo};
  EXPECT_TRUE(Frame().close());
  // The file is written on the way out, even though the day itself was not saved.
  EXPECT_EQ(QFileInfo(Path("fad.dat")).size(), 9288);
  // One question for each attempt: the first Cancel does not count as an answer for the second.
  EXPECT_EQ(ui_.messages.size(), 2u);
}

TEST_F(ShellTest, AttributesThatCannotBeUsedAreReportedAtStartUpAndLeftAlone) {
  // A directory in the way fails even for a user who may write anything.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("fad.dat"));
  Start({"-e"});
  Settle();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(
      ui_.messages[0].text,
      "fad.dat is a directory, not a file.\nfad.dat cannot be used, so every food starts shown and in no "
      "personal food group, and changes to them are not kept in this run.");
  EXPECT_TRUE(Frame().close());
  // Destroying the program runs the last of its shutdown, so a late message would be caught too.
  app_.reset();
  EXPECT_EQ(ui_.messages.size(), 1u) << "with nothing changed, nothing is said at the end";
  // The directory is still there, so the program did not try to replace it with a file.
  EXPECT_TRUE(QFileInfo(Path("fad.dat")).isDir());
}

// ---------------------------------------------------------------- summary and export

TEST_F(ShellTest, ExportDayAsCsvWritesTheDaysEntries) {
  WriteDay("monday.ffa", DayWithMilk());
  Start({Path("monday.ffa").toStdString()});
  Settle();
  std::string suggested;
  std::string answer;
  // The callback reads answer when it is called. It starts out empty, which stands for a cancelled
  // dialog, and is filled in before the second export.
  app_->State().askExportFileName = [&](unsigned, const std::string &name) {
    suggested = name;
    return answer;
  };
  Frame().OnCommand(cmd::kExportDayCsv);  // cancelled
  // The suggestion is made even when the dialog is then cancelled: the day's name with its
  // extension exchanged.
  EXPECT_EQ(suggested, "monday.csv");
  answer = Path("monday.csv").toStdString();
  Frame().OnCommand(cmd::kExportDayCsv);
  QFile csv(Path("monday.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(csv.readAll());
  EXPECT_TRUE(text.startsWith("meal,food id,food name,unit,grams (g),servings,Weight (g),"))
      << text.toStdString();
  // 244 g is one cup of milk, so the row shows one serving and a weight of 244.
  EXPECT_TRUE(text.contains("\r\nBREAKFAST,0,Milk,1 cup,244,1,244,")) << text.toStdString();
  // Three line ends for the header and the day's two entries, so the last row is ended as well.
  EXPECT_EQ(text.count("\r\n"), 3);

  // A place that cannot be written is said, as a save is.
  answer = Path("no/such/dir/monday.csv").toStdString();
  // Counted relative to what came before, so that only the message of the failed export matters.
  const std::size_t before = ui_.messages.size();
  Frame().OnCommand(cmd::kExportDayCsv);
  EXPECT_EQ(ui_.messages.size(), before + 1);
}

TEST_F(ShellTest, SummaryOfDaysOpensFromTheToolsMenu) {
  Start({"-e"});
  Settle();
  // -1 means that no dialog came up, 0 that another one did and 1 that it was template 320, so a
  // failure tells which of these happened.
  int recorded = -1;
  ui_.onModal = [&](CDialog &dlg) { recorded = dlg.TemplateId() == 320 ? 1 : 0; };
  Frame().OnCommand(cmd::kSummaryOfDays);
  EXPECT_EQ(recorded, 1);
}

}  // namespace
}  // namespace mw::gui
