// Two days tiled or cascaded: a window smaller than the run's layout scrolls, so every control and
// the whole panel can still be reached, and Cascade leaves windows of a useful size.
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>

#include "analysis/analysis_panel.h"
#include "app/command_ids.h"
#include "desktop_fixture.h"
#include "gui/doc_window.h"
#include "gui/view_widget.h"

namespace mw::desktop {
namespace {

class WindowsTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    WriteProfile();
    Start({"-e"});
    for (int i = 0; i < 2; ++i) Frame().OnCommand(cmd::kFileNew);
    ASSERT_EQ(Frame().Documents().size(), 2);
    for (gui::CDocWindow *doc : Frame().Documents())
      ASSERT_TRUE(QTest::qWaitFor([&] { return View(doc)->IsInitialized(); }, kWaitMs));
  }

  static gui::CAthViewWidget *View(gui::CDocWindow *doc) {
    return qobject_cast<gui::CAthViewWidget *>(doc->View());
  }

  // Every control and every column of the panel can be scrolled into the window.
  static void ExpectEverythingReachable(gui::CDocWindow *doc) {
    gui::CAthViewWidget *view = View(doc);
    auto *scroller = doc->findChild<QScrollArea *>();
    ASSERT_NE(scroller, nullptr);
    // Scrolled to it, wholly shown, or, for what is larger than the window, as much of it as the
    // window has room for.
    auto reachable = [&](const QRect &r) {
      scroller->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
      QApplication::processEvents();
      const QSize seen = view->visibleRegion().boundingRect().intersected(r).size();
      return seen == r.size().boundedTo(scroller->viewport()->size());
    };
    for (const auto &owned : view->Model().Controls()) {
      QWidget *w = view->ControlWidget(owned->id);
      if (!w || !owned->visible) continue;
      EXPECT_TRUE(reachable(w->geometry())) << "control " << owned->id;
    }
    const AnalysisPanelLayout &panel = view->Model().PanelLayout();
    for (int column = 0; column < kPanelColumnCount; ++column) {
      const Rect f = panel.BodyFrame(column);
      EXPECT_TRUE(reachable(QRect(f.left, f.top, f.Width(), f.Height()))) << "panel column " << column;
    }
  }
};

TEST_F(WindowsTest, TiledWindowsScrollToEveryControl) {
  Frame().OnCommand(cmd::kWindowTile);
  for (gui::CDocWindow *doc : Frame().Documents()) {
    EXPECT_FALSE(doc->isMaximized());
    ExpectEverythingReachable(doc);
  }
}

TEST_F(WindowsTest, CascadedWindowsAreLargeAndScrollToEveryControl) {
  Frame().OnCommand(cmd::kWindowCascade);
  const QSize area = Frame().MdiArea()->viewport()->size();
  for (gui::CDocWindow *doc : Frame().Documents()) {
    EXPECT_FALSE(doc->isMaximized());
    EXPECT_GE(doc->width(), area.width() / 2);
    EXPECT_GE(doc->height(), area.height() / 2);
    ExpectEverythingReachable(doc);
  }
}

}  // namespace
}  // namespace mw::desktop
