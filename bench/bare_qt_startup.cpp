// The yardstick of the start-up measure: a bare Qt program of the program's shape and size, with
// nothing of its own behind the widgets. It prints the same start-up marks as the program and ends as
// soon as its lists have been painted once.
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "gui/startup_marks.h"

namespace {

constexpr int kMenus = 10, kItemsPerMenu = 12, kToolbarActions = 30, kListItems = 650;

class Content : public QWidget {
 public:
  Content() {
    auto *layout = new QHBoxLayout(this);
    for (int l = 0; l < 2; ++l) {
      auto *list = new QListWidget(this);
      QStringList items;
      for (int i = 0; i < kListItems; ++i)
        items << QStringLiteral("%1;Food number %2 of the list, cooked [1 cup]").arg(i).arg(i * 7 + l);
      list->addItems(items);
      layout->addWidget(list);
    }
  }

 protected:
  void paintEvent(QPaintEvent *e) override {
    QWidget::paintEvent(e);
    if (painted_) return;
    painted_ = true;
    mw::gui::QuitAfterThisPaint();
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  auto *mdi = new QMdiArea(&frame);
  frame.setCentralWidget(mdi);

  for (int m = 0; m < kMenus; ++m) {
    QMenu *menu = frame.menuBar()->addMenu(QStringLiteral("Menu &%1").arg(m));
    for (int i = 0; i < kItemsPerMenu; ++i)
      menu->addAction(QStringLiteral("Item %1 of menu %2").arg(i).arg(m));
  }
  QToolBar *toolbar = frame.addToolBar(QStringLiteral("Toolbar"));
  for (int i = 0; i < kToolbarActions; ++i) {
    QPixmap image(16, 15);
    image.fill(QColor::fromHsv(i * 12, 200, 200));
    toolbar->addAction(QIcon(image), QStringLiteral("Button %1").arg(i));
  }
  frame.statusBar()->showMessage(QStringLiteral("Ready"));

  QMdiSubWindow *child = mdi->addSubWindow(new Content);
  child->showMaximized();
  // As the program does: the whole screen even without a window manager to maximise it.
  mw::gui::MarkWhenMapped(frame);
  if (QScreen *screen = QGuiApplication::primaryScreen()) frame.setGeometry(screen->availableGeometry());
  frame.showMaximized();
  return app.exec();
}
