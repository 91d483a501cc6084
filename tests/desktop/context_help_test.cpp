// Shift+F1 and the toolbar's "?" button start context help: the next click names its topic instead
// of doing what it would do (a toolbar button, a menu item, the window), and Escape leaves the mode.
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>

#include "app/command_ids.h"
#include "desktop_fixture.h"
#include "gui/help_window.h"
#include "platform/ui_services.h"

namespace mw::desktop {
namespace {

// Every test starts the program afresh, so no help window is left over from an earlier one.
class ContextHelpTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    WriteProfile();
    Start({"-e"});
    // Key presses go to the active window, so Shift+F1 sent any sooner could be lost.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Frame().isActiveWindow(); }, kWaitMs));
  }

  // Finds the button by its object name, "tb_" and the command number. A missing one is reported
  // here; Centre needs a real widget.
  QToolButton *Button(unsigned command) {
    auto *b = Frame().ToolBar()->findChild<QToolButton *>(QStringLiteral("tb_%1").arg(command));
    EXPECT_NE(b, nullptr) << command;
    return b;
  }
  // In screen coordinates, which is what Click is given throughout these tests.
  static QPoint Centre(QWidget *w) { return w->mapToGlobal(w->rect().center()); }
};

TEST_F(ContextHelpTest, ShiftF1ThenAToolbarButtonShowsThatCommandsTopic) {
  Keys(QStringLiteral("shift+F1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QWhatsThis::inWhatsThisMode(); }, kWaitMs));
  Click(Centre(Button(cmd::kFileOpen)));
  // There is no help window until a topic is first shown, so the pointer is tested before it is
  // used.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return app_->HelpWindow() && app_->HelpWindow()->isVisible(); }, kWaitMs));
  // A command's topic number is its id added to kHelpCommandBase, so the number proves which
  // button was asked about.
  EXPECT_EQ(app_->HelpWindow()->CurrentContext(), kHelpCommandBase + cmd::kFileOpen);
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
  // The click asked about the command and did not run it: no file dialog.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ContextHelpTest, TheQuestionMarkButtonThenTheMainWindowShowsItsTopic) {
  Click(Centre(Button(cmd::kContextHelp)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QWhatsThis::inWhatsThisMode(); }, kWaitMs));
  Click(Centre(Frame().MdiArea()));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return app_->HelpWindow() && app_->HelpWindow()->isVisible(); }, kWaitMs));
  // Windows have topics counted from kHelpDialogBase, apart from those of the commands.
  EXPECT_EQ(app_->HelpWindow()->CurrentContext(), kHelpDialogBase + 2);
}

TEST_F(ContextHelpTest, AMenuItemClickedInTheModeShowsItsCommandsTopic) {
  Keys(QStringLiteral("shift+F1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QWhatsThis::inWhatsThisMode(); }, kWaitMs));
  QMenu *file = Frame().MenusOf(gui::CMainFrame::kNoDocMenu).front();
  QMenuBar *bar = Frame().menuBar();
  Click(bar->mapToGlobal(bar->actionGeometry(file->menuAction()).center()));
  // Opening a menu must not use up the mode. The menu also has to be on the screen before the
  // position of its item can be clicked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, kWaitMs));
  QAction *open = Frame().Action(cmd::kFileOpen);
  Click(file->mapToGlobal(file->actionGeometry(open).center()));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return app_->HelpWindow() && app_->HelpWindow()->isVisible(); }, kWaitMs));
  EXPECT_EQ(app_->HelpWindow()->CurrentContext(), kHelpCommandBase + cmd::kFileOpen);
  EXPECT_FALSE(file->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no file dialog";
}

TEST_F(ContextHelpTest, EscapeLeavesTheMode) {
  Keys(QStringLiteral("shift+F1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QWhatsThis::inWhatsThisMode(); }, kWaitMs));
  Keys(QStringLiteral("Escape"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QWhatsThis::inWhatsThisMode(); }, kWaitMs));
  // Still null, so Escape ended the mode without showing any topic.
  EXPECT_EQ(app_->HelpWindow(), nullptr);
}

}  // namespace
}  // namespace mw::desktop
