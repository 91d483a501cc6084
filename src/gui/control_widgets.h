#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "controls/calendar_model.h"
#include "controls/custom_controls.h"
#include "controls/graph_model.h"
#include "platform/control.h"

class QPainter;
class QChart;

namespace mw::gui {

// The custom controls as widgets. Each draws only from its control's properties (and the graph from
// its model), so the dialog model stays the one place that decides what they show.

// Two arrow halves; a press on one sends spinUp or spinDown at once and again every "Delay"
// milliseconds while it is held. Taller than wide: up above down; wider than tall: down left of up.
class SpinButtonWidget : public QWidget {
  Q_OBJECT
 public:
  SpinButtonWidget(const CControl &control, QWidget *parent);
  QSize sizeHint() const override { return {16, 22}; }
  bool Repeating() const { return timer_.isActive(); }

 signals:
  void spinUp();
  void spinDown();

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void hideEvent(QHideEvent *) override;
  void changeEvent(QEvent *e) override;

 private:
  enum class Half { kNone, kUp, kDown };
  Half HalfAt(QPoint p) const;
  QRect HalfRect(Half h) const;
  void Fire();
  void Stop();

  const CControl &control_;
  Half pressed_ = Half::kNone;
  QPoint pointer_;
  QTimer timer_;
};

// A bevelled panel whose flood bar shows "FloodPercent" in "FloodColor" from the left, the right, or as
// a widening circle, with the percentage written in it unless "FloodShowPct" is 0.
// A month of days under a row of weekday names. Days marked in the model are bold on a tinted face,
// today is framed, the chosen day is highlighted. A click, the arrow keys, Page Up and Page Down
// (a month), Home and End choose a day and send chosen(); a double click also sends activated().
class CalendarWidget : public QWidget {
  Q_OBJECT
 public:
  CalendarWidget(const CControl &control, QWidget *parent);
  QSize sizeHint() const override { return {220, 150}; }
  // The cell under a point of the widget, -1 for the weekday row or outside the days.
  int CellAt(QPoint p) const;
  QRect CellRect(int cell) const;

 signals:
  void chosen(const QString &isoDate);
  void activated(const QString &isoDate);

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

 private:
  int HeaderHeight() const;
  const CControl &control_;
};

class PanelWidget : public QWidget {
  Q_OBJECT
 public:
  PanelWidget(const CControl &control, QWidget *parent);

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  const CControl &control_;
};

// A push button with a bevelled face, its caption and an optional picture from the program's images.
class Command3DButton : public QAbstractButton {
  Q_OBJECT
 public:
  Command3DButton(const CControl &control, QWidget *parent);
  QSize sizeHint() const override;
  void Refresh();  // takes the caption and picture from the control again

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  const CControl &control_;
  QString pictureName_;
  QPixmap picture_;
};

// The program icon at twice its size in a black frame with a four-pixel dark grey drop shadow. It sizes
// itself to twice the icon plus 8 pixels each way and never paints its top-right and bottom-left
// corners.
class EnlargedIconWidget : public QWidget {
  Q_OBJECT
 public:
  explicit EnlargedIconWidget(QWidget *parent, QPixmap icon = {});
  QSize sizeHint() const override;
  static QPixmap ProgramIcon();  // the 32-pixel program icon, null when it cannot be loaded
  // Paints the frame, shadow and icon into a w × h area at the painter's origin.
  static void Paint(QPainter &p, QSize size, const QPixmap &icon, const QColor &face);

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  QPixmap icon_;
};

// Black or white, whichever reads better on the colour.
QColor ContrastTo(const QColor &c);

}  // namespace mw::gui
