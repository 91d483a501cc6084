#pragma once

// The marks the start-up benchmark reads, printed on standard output by a program started to paint
// once and end: "mapped NS W H" when its main window is first exposed on the screen, "painted NS" when
// its content has painted once, NS on the monotonic clock that the benchmark started it by. The
// program and the bare Qt program it is compared with print them with this same code.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace mw::gui {

inline void PrintStartupMark(const char *what, int width = -1, int height = -1) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const long long ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  if (width >= 0)
    std::printf("%s %lld %d %d\n", what, ns, width, height);
  else
    std::printf("%s %lld\n", what, ns);
  std::fflush(stdout);
}

// Prints "mapped" at the first exposure of the window it watches, then stops watching.
class MappedMark : public QObject {
 public:
  explicit MappedMark(QWindow *window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    auto *window = qobject_cast<QWindow *>(watched);
    if (e->type() == QEvent::Expose && window && window->isExposed()) {
      PrintStartupMark("mapped", window->width(), window->height());
      window->removeEventFilter(this);
    }
    return false;
  }
};

// Watches a top-level widget that has not been shown yet.
inline void MarkWhenMapped(QWidget &window) {
  window.winId();  // the native window the marks watch
  new MappedMark(window.windowHandle());
}

// Called from the paint of the content: once the event loop is back, the painted window has been
// flushed to the screen; then "painted", and the program ends.
inline void QuitAfterThisPaint() {
  QTimer::singleShot(0, qApp, [] {
    PrintStartupMark("painted");
    QCoreApplication::quit();
  });
}

}  // namespace mw::gui
