// A day opened from the command line, as the desktop entry opens it: the view is laid out once the
// window manager has given the frame its final size, so every row of the panel can be seen.
#include <QMdiArea>
#include <QRegion>

#include "analysis/analysis_panel.h"
#include "desktop_fixture.h"
#include "gui/doc_window.h"
#include "gui/view_widget.h"

namespace mw::desktop {
namespace {

class LayoutTest : public DesktopTest {};

TEST_F(LayoutTest, EveryRowOfThePanelLiesInsideTheVisibleView) {
  WriteProfile();
  Start({WriteDayWithMilk()});
  ASSERT_EQ(Frame().Documents().size(), 1);
  auto *view = qobject_cast<gui::CAthViewWidget *>(Frame().Documents().front()->View());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->IsInitialized(); }, kWaitMs));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Frame().isActiveWindow(); }, kWaitMs));
  QApplication::processEvents();

  // What of the view the screen shows: the view less what its parents and the frame cut off.
  const QRect visible = view->visibleRegion().boundingRect();
  const AnalysisPanelLayout &panel = view->Model().PanelLayout();
  ASSERT_GT(panel.RowCount(), 0);
  SCOPED_TRACE(QStringLiteral("view %1x%2, visible %3x%4")
                   .arg(view->width())
                   .arg(view->height())
                   .arg(visible.width())
                   .arg(visible.height())
                   .toStdString());
  for (int row = 0; row < panel.RowCount(); ++row) {
    const Rect r = panel.NameCell(row);
    EXPECT_TRUE(visible.contains(QRect(r.left, r.top, r.Width(), r.Height()))) << "row " << row;
  }
  for (int column = 0; column < kPanelColumnCount; ++column) {
    const Rect r = panel.BodyFrame(column);
    EXPECT_TRUE(visible.contains(QRect(r.left, r.top, r.Width(), r.Height()))) << "column " << column;
  }
}

}  // namespace
}  // namespace mw::desktop
