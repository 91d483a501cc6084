/*
 * Makes icons from a set of image files, one per size, and reads a file when a drawing first needs
 * it. LazyIcon builds the list of paths without touching the disk and hands it to an icon engine.
 * The engine picks the smallest file that is large enough, keeps the loaded image for later and
 * scales down or restyles a copy for each request.
 */
#include "gui/lazy_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QVector>
#include <algorithm>

namespace mw::gui {

namespace {

class LazyFileIconEngine : public QIconEngine {
 public:
  struct File {
    int size = 0;
    QString path;
    QPixmap pixmap;  // null until first drawn
  };

  explicit LazyFileIconEngine(QVector<File> files) : files_(std::move(files)) {
    // Ascending order is what makes the first match in the searches below the smallest sufficient
    // file.
    std::sort(files_.begin(), files_.end(), [](const File &a, const File &b) { return a.size < b.size; });
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override {
    if (files_.isEmpty() || size.isEmpty()) return {};
    // With files of 16, 32 and 48, a request for 24 by 24 takes 32 and scales it down; one for 64
    // takes 48, the largest, and leaves it at 48.
    const int want = std::max(size.width(), size.height());
    auto it = std::find_if(files_.begin(), files_.end(), [want](const File &f) { return f.size >= want; });
    File &file = it == files_.end() ? files_.back() : *it;
    // A file that fails to load stays null, so the next request tries it again.
    if (file.pixmap.isNull()) file.pixmap = QPixmap(file.path);
    // The scaling and the mode styling replace this copy, and the stored image stays as loaded.
    QPixmap pm = file.pixmap;
    if (!pm.isNull() && (pm.width() > size.width() || pm.height() > size.height()))
      pm = pm.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal && !pm.isNull() && qApp) {
      QStyleOption option;
      option.palette = QApplication::palette();
      pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
    }
    return pm;
  }

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // Asks in device pixels: a 16 by 16 rectangle at ratio 2 needs a 32 by 32 image. Marking the
    // result with the ratio makes it measure 16 by 16 again for the centring.
    QPixmap pm = pixmap(rect.size() * ratio, mode, state);
    pm.setDevicePixelRatio(ratio);
    const QSize drawn = pm.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - drawn.width()) / 2,
                                                      (rect.height() - drawn.height()) / 2),
                              drawn),
                        pm);
  }

  // Answered from the declared sizes alone, so asking for a size loads no file. The files are
  // taken as square.
  QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
    if (files_.isEmpty()) return {};
    const int want = std::max(size.width(), size.height());
    auto it = std::find_if(files_.begin(), files_.end(), [want](const File &f) { return f.size >= want; });
    const int side = it == files_.end() ? files_.back().size : it->size;
    return QSize(side, side).boundedTo(size);
  }

  // None: the window system then asks for the sizes it shows (X11: four, from 16 to 128 pixels)
  // rather than for every file.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }

  // The copy brings along the images loaded so far and then fills its own list.
  QIconEngine *clone() const override { return new LazyFileIconEngine(*this); }
  QString key() const override { return QStringLiteral("LazyFileIconEngine"); }

 private:
  QVector<File> files_;
};

}  // namespace

QIcon LazyIcon(const QString &pattern, std::initializer_list<int> sizes) {
  QVector<LazyFileIconEngine::File> files;
  for (int size : sizes) files.push_back({size, pattern.arg(size), {}});
  // The icon takes ownership of the engine.
  return QIcon(new LazyFileIconEngine(std::move(files)));
}

}  // namespace mw::gui
