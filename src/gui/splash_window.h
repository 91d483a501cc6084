#pragma once

#include <QFrame>

namespace mw::gui {

// The start-up splash window: the program icon at twice its size, the title, the maker line and a
// notice. It never takes the focus; the application removes it.
class CSplashWindow : public QFrame {
  Q_OBJECT
 public:
  explicit CSplashWindow(QWidget *owner);

  // Centres the window over the owner's screen.
  void CentreOnScreen();
};

// The program icon drawn at twice its size in a black frame with a dark grey drop shadow.
class CEnlargedIcon : public QWidget {
  Q_OBJECT
 public:
  explicit CEnlargedIcon(QWidget *parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *) override;
};

}  // namespace mw::gui
