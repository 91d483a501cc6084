/*
 * Paints and drives the widgets for controls that need their own drawing: a spin button, a
 * bevelled panel, a month calendar, a 3-D command button and an enlarged icon. Apart from the
 * icon, they read a small model from the control whenever they paint, so a change in the control
 * shows at the next repaint. Input does not alter the control here; the widgets emit signals, and
 * the receiver updates the control. The spin button has the most state of its own, a pressed half,
 * a pointer position and a repeat timer, and Stop is what ends a press.
 */
#include "gui/control_widgets.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>

#include "gui/qpainter_dc.h"
#include "gui/qt_text.h"

namespace mw::gui {
namespace {

// Fixed colours, not palette ones, so bevels look the same under different palettes. The shadow
// grey also serves for disabled arrows and text.
const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);

// A bevel `width` pixels wide just inside r: light above and left when raised, dark when sunk.
void DrawBevel(QPainter &p, QRect r, int width, bool raised) {
  // A sunk bevel is a raised one with the two colours exchanged.
  const QColor &topLeft = raised ? kLight : kShadow;
  const QColor &bottomRight = raised ? kShadow : kLight;
  // The loop ends when less than two pixels remain in either direction, so a bevel too thick for
  // its widget stays inside: a 5 by 5 rectangle takes two rings however large the width. The
  // rectangle is a copy, and callers shrink their own afterwards.
  for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // Drawn after the top and left lines, so the two corners they share take this colour.
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    r.adjust(1, 1, -1, -1);
  }
}

void DrawArrow(QPainter &p, const QRect &r, bool up, bool vertical, const QColor &color) {
  // The arrow is scaled to the shorter side. A half 20 wide and 15 high gives 5: a base of 10
  // pixels and a height of 5.
  int size = std::max(2, std::min(r.width(), r.height()) / 3);
  QPointF c = QRectF(r).center();
  QPolygonF tri;
  if (vertical) {
    // d is the way the tip points, and y grows downwards, so up is -1.
    double d = up ? -1 : 1;
    tri << QPointF(c.x() - size, c.y() - d * size / 2.0) << QPointF(c.x() + size, c.y() - d * size / 2.0)
        << QPointF(c.x(), c.y() + d * size / 2.0);
  } else {
    double d = up ? 1 : -1;  // up points right
    tri << QPointF(c.x() - d * size / 2.0, c.y() - size) << QPointF(c.x() - d * size / 2.0, c.y() + size)
        << QPointF(c.x() + d * size / 2.0, c.y());
  }
  // Saved and restored so that smoothing and the missing pen do not carry over to the bevel and
  // outline of the next half.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(tri);
  p.restore();
}

}  // namespace

QColor ContrastTo(const QColor &c) {
  // The weights add up to 1000, so the result stays between 0 and 255. Pure yellow gives 225 and
  // gets black text; a red of 200 gives 59 and gets white.
  int luma = (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000;
  return luma >= 140 ? QColor(Qt::black) : QColor(Qt::white);
}

// ---------------------------------------------------------------- spin button

SpinButtonWidget::SpinButtonWidget(const CControl &control, QWidget *parent)
    : QWidget(parent), control_(control) {
  // The timer keeps repeating. Its first interval is the initial delay set on the press, and the
  // ticks then switch to the repeat delay.
  timer_.setSingleShot(false);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // A message box or other window in front takes the mouse: the press is over.
    QWidget *modal = QApplication::activeModalWidget();
    // The widget's own window is excepted, because a spin button inside a modal dialog must still
    // repeat.
    if (!isEnabled() || !isVisible() || (modal && modal != window())) {
      Stop();
      return;
    }
    // Set on each tick, so a delay changed while the button is held takes effect. Fire comes last
    // because its receivers may stop or delete this widget.
    timer_.setInterval(SpinButtonModel::From(control_).delay);
    // Held outside the half that was pressed, the button waits until the pointer comes back.
    if (HalfAt(pointer_) == pressed_) Fire();
  });
}

// The shape decides the layout: a widget at least as high as wide is split top and bottom,
// otherwise left and right, where the right half is up. Points outside belong to neither half.
SpinButtonWidget::Half SpinButtonWidget::HalfAt(QPoint p) const {
  if (!rect().contains(p)) return Half::kNone;
  if (height() >= width()) return p.y() < height() / 2 ? Half::kUp : Half::kDown;
  return p.x() >= width() / 2 ? Half::kUp : Half::kDown;
}

// Must split exactly as HalfAt does, or a press would act on a half other than the one drawn under
// it. With a height of 25 the upper half has rows 0 to 11 and the lower one gets the odd row.
QRect SpinButtonWidget::HalfRect(Half h) const {
  bool vertical = height() >= width();
  if (vertical) {
    int mid = height() / 2;
    return h == Half::kUp ? QRect(0, 0, width(), mid) : QRect(0, mid, width(), height() - mid);
  }
  int mid = width() / 2;
  return h == Half::kUp ? QRect(mid, 0, width() - mid, height()) : QRect(0, 0, mid, height());
}

void SpinButtonWidget::paintEvent(QPaintEvent *) {
  SpinButtonModel m = SpinButtonModel::From(control_);
  QPainter p(this);
  QColor face = palette().color(QPalette::Button);
  p.fillRect(rect(), face);
  bool vertical = height() >= width();
  QColor arrow = isEnabled() ? ToQColor(m.foreColor) : kShadow;
  for (Half h : {Half::kUp, Half::kDown}) {
    QRect r = HalfRect(h);
    // The thickness works as a switch here: a value above zero draws one black pixel and moves the
    // bevel inside it.
    if (m.borderThickness > 0) {
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      r.adjust(1, 1, -1, -1);
    }
    // A half is drawn sunk while it is the pressed one, even when the pointer has left it. A bevel
    // of 0 is still drawn one pixel wide, so that the press can be seen.
    DrawBevel(p, r, std::max(1, m.bevelThickness), pressed_ != h);
    DrawArrow(p, r, h == Half::kUp, vertical, arrow);
  }
}

// With no half pressed, nothing is emitted.
void SpinButtonWidget::Fire() {
  if (pressed_ == Half::kUp)
    emit spinUp();
  else if (pressed_ == Half::kDown)
    emit spinDown();
}

void SpinButtonWidget::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  pointer_ = e->position().toPoint();
  pressed_ = HalfAt(pointer_);
  if (pressed_ == Half::kNone) return;
  update();
  SpinButtonModel m = SpinButtonModel::From(control_);
  // Started before the first step is fired. A receiver that leads to Stop then really ends the
  // repeat; starting afterwards would set it going again.
  timer_.start(m.InitialDelay());
  // The receivers of the signal may delete this widget, so the guard is tested before a member is
  // used again.
  QPointer<SpinButtonWidget> self(this);
  Fire();
  // A window opened by the receiver and still in front would take the mouse release, and the
  // button would go on repeating.
  if (self && QApplication::activeModalWidget() && QApplication::activeModalWidget() != window()) Stop();
}

void SpinButtonWidget::mouseMoveEvent(QMouseEvent *e) {
  // The position is just recorded; the next tick compares it with the pressed half.
  pointer_ = e->position().toPoint();
}

void SpinButtonWidget::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) Stop();
}

void SpinButtonWidget::hideEvent(QHideEvent *) {
  // A hidden widget may not get the release, so hiding ends the press.
  Stop();
}

void SpinButtonWidget::changeEvent(QEvent *e) {
  // Disabling the button or losing the active window can also keep the release from arriving.
  if (e->type() == QEvent::EnabledChange && !isEnabled()) Stop();
  if (e->type() == QEvent::ActivationChange && !isActiveWindow()) Stop();
  QWidget::changeEvent(e);
}

// Can be called at any time, pressed or not. The repaint raises the half again and is asked for
// only if one was down.
void SpinButtonWidget::Stop() {
  timer_.stop();
  if (pressed_ != Half::kNone) {
    pressed_ = Half::kNone;
    update();
  }
}

// ---------------------------------------------------------------- 3-D panel

PanelWidget::PanelWidget(const CControl &control, QWidget *parent) : QWidget(parent), control_(control) {}

// ---------------------------------------------------------------- calendar

CalendarWidget::CalendarWidget(const CControl &control, QWidget *parent)
    : QWidget(parent), control_(control) {
  // Promises Qt that painting covers the whole widget, so Qt does not clear it first. The fill of
  // the full rectangle in paintEvent keeps that promise.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Painting, cell layout and hit testing share this height, so the header's lower edge is the same
// for them.
int CalendarWidget::HeaderHeight() const {
  return fontMetrics().height() + 4;
}

QRect CalendarWidget::CellRect(int cell) const {
  const int top = HeaderHeight();
  const int row = cell / 7, column = cell % 7;
  // Multiplying before dividing makes neighbouring cells share an edge and spreads the spare
  // pixels. A width of 100 gives edges at 0, 14, 28, 42, 57, 71, 85 and 100, with no gap left at
  // the right.
  const int x0 = column * width() / 7, x1 = (column + 1) * width() / 7;
  const int y0 = top + row * (height() - top) / CalendarModel::kWeeks;
  const int y1 = top + (row + 1) * (height() - top) / CalendarModel::kWeeks;
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

int CalendarWidget::CellAt(QPoint p) const {
  const int top = HeaderHeight();
  // The header and points outside give -1, which the mouse handlers take as no day.
  if (p.y() < top || p.y() >= height() || p.x() < 0 || p.x() >= width()) return -1;
  const int column = p.x() * 7 / std::max(1, width());
  const int row = (p.y() - top) * CalendarModel::kWeeks / std::max(1, height() - top);
  // The clamps keep the row and column inside the grid, because callers index the cells with the
  // result directly.
  return std::clamp(row, 0, CalendarModel::kWeeks - 1) * 7 + std::clamp(column, 0, 6);
}

void CalendarWidget::paintEvent(QPaintEvent *) {
  // One model serves the whole paint, so the header and the days agree with each other.
  const CalendarModel m = CalendarModel::From(control_);
  QPainter p(this);
  const QPalette &pal = palette();
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  p.fillRect(rect(), pal.color(group, QPalette::Base));

  const QLocale locale;
  QRect header(0, 0, width(), HeaderHeight());
  p.fillRect(header, pal.color(group, QPalette::Button));
  p.setPen(pal.color(group, QPalette::ButtonText));
  for (int column = 0; column < 7; ++column) {
    const int weekday = m.ColumnWeekday(column);  // Qt counts Monday 1 … Sunday 7
    // The same edge arithmetic as CellRect, so that each day name stands exactly over its column.
    QRect cell(column * width() / 7, 0, (column + 1) * width() / 7 - column * width() / 7, header.height());
    p.drawText(cell, Qt::AlignCenter, locale.dayName(weekday == 0 ? 7 : weekday, QLocale::ShortFormat));
  }

  const QFont normal = font();
  QFont bold = normal;
  bold.setBold(true);
  QColor tint = pal.color(group, QPalette::Highlight);
  // 48 of 255 is about a fifth of full strength: marked days are tinted but cannot be taken for
  // the chosen one.
  tint.setAlpha(48);
  const auto cells = m.Cells();
  for (int i = 0; i < CalendarModel::kCells; ++i) {
    const CalendarModel::Cell &c = cells[static_cast<std::size_t>(i)];
    // The inset leaves a thin line of background between neighbouring days.
    QRect r = CellRect(i).adjusted(1, 1, -1, -1);
    QColor text = pal.color(group, c.inMonth ? QPalette::Text : QPalette::PlaceholderText);
    // Being chosen wins over being marked for the fill; the bold number below still tells that a
    // chosen day is marked.
    if (c.chosen) {
      p.fillRect(r, pal.color(group, QPalette::Highlight));
      text = pal.color(group, QPalette::HighlightedText);
    } else if (c.marked) {
      p.fillRect(r, tint);
    }
    if (c.today) {
      p.setPen(QPen(QColor(200, 0, 0), 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(1, 1, -1, -1));
    }
    // Sits inside the frame for today, so both can be seen on the same day.
    if (c.chosen && hasFocus()) {
      p.setPen(QPen(text, 1, Qt::DotLine));
      p.drawRect(r.adjusted(3, 3, -4, -4));
    }
    // Set for each cell, since the one before may have left the painter with the bold font.
    p.setFont(c.marked ? bold : normal);
    p.setPen(text);
    p.drawText(r, Qt::AlignCenter, QString::number(c.date.day));
  }
  p.setFont(normal);
}

void CalendarWidget::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  // Takes the keyboard focus, so that the arrow keys work after a click.
  setFocus(Qt::MouseFocusReason);
  const int cell = CellAt(e->position().toPoint());
  if (cell < 0) return;
  // The model is built afresh, so the cell is looked up in the month the control holds now.
  const CalendarDate d = CalendarModel::From(control_).Cells()[static_cast<std::size_t>(cell)].date;
  // Only the date is announced; the chosen day on screen changes once the control has it. A cell
  // without a valid date is ignored.
  if (d.IsValid()) emit chosen(QString::fromStdString(d.Iso()));
}

// Qt delivers an ordinary press before the double click, so chosen for that day has normally been
// emitted before activated.
void CalendarWidget::mouseDoubleClickEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
  const int cell = CellAt(e->position().toPoint());
  if (cell < 0) return;
  const CalendarDate d = CalendarModel::From(control_).Cells()[static_cast<std::size_t>(cell)].date;
  if (d.IsValid()) emit activated(QString::fromStdString(d.Iso()));
}

void CalendarWidget::keyPressEvent(QKeyEvent *e) {
  using Move = CalendarModel::Move;
  Move move;
  switch (e->key()) {
    case Qt::Key_Left:
      move = layoutDirection() == Qt::RightToLeft ? Move::kNextDay : Move::kPreviousDay;
      break;
    case Qt::Key_Right:
      move = layoutDirection() == Qt::RightToLeft ? Move::kPreviousDay : Move::kNextDay;
      break;
    case Qt::Key_Up:
      move = Move::kPreviousWeek;
      break;
    case Qt::Key_Down:
      move = Move::kNextWeek;
      break;
    case Qt::Key_PageUp:
      move = Move::kPreviousMonth;
      break;
    case Qt::Key_PageDown:
      move = Move::kNextMonth;
      break;
    case Qt::Key_Home:
      move = Move::kMonthStart;
      break;
    case Qt::Key_End:
      move = Move::kMonthEnd;
      break;
    default:
      // Other keys go to the base class, which leaves Tab, Enter and Escape to the dialog.
      return QWidget::keyPressEvent(e);
  }
  // With Ctrl or Alt these keys may be shortcuts and are passed on; Shift does not stop the move.
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QWidget::keyPressEvent(e);
  // Takes the same route as a click, so a receiver need not tell mouse from keyboard.
  emit chosen(QString::fromStdString(CalendarModel::From(control_).Moved(move).Iso()));
}

// Works from the outside in, with r shrinking to what is left: outline, raised bevel, border, sunk
// bevel, then flood and text. A 200 by 40 panel with an outline, a bevel of 2 and a border of 3
// leaves 198 by 38, then 188 by 28, then 184 by 24 for the contents.
void PanelWidget::paintEvent(QPaintEvent *) {
  PanelModel m = PanelModel::From(control_);
  QPainter p(this);
  QColor face = palette().color(QPalette::Button);
  QRect r = rect();
  p.fillRect(r, face);
  if (m.outline) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's size, so it is
    // reduced to keep the right and bottom lines inside the widget.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  if (m.bevelWidth == 0 && !m.outline) {
    // A panel without bevels still shows its edge, whatever colour floods it and whatever the
    // background around it.
    p.setPen(QPen(kShadow, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  DrawBevel(p, r, m.bevelWidth, true);
  r.adjust(m.bevelWidth + m.borderWidth, m.bevelWidth + m.borderWidth, -m.bevelWidth - m.borderWidth,
           -m.bevelWidth - m.borderWidth);
  DrawBevel(p, r, m.bevelWidth, false);
  r.adjust(m.bevelWidth, m.bevelWidth, -m.bevelWidth, -m.bevelWidth);
  // Thick bevels on a small panel can use up all the room, and then there is no place for
  // contents.
  if (r.isEmpty()) return;

  QRect flood = ToQRect(m.FloodRect(FromQRect(r)));
  QPainterPath floodPath;
  // An empty flood leaves the path empty as well, which later skips the second text pass.
  if (!flood.isEmpty()) {
    if (m.floodType == FloodType::kCircle)
      floodPath.addEllipse(QRectF(flood));
    else
      floodPath.addRect(QRectF(flood));
    p.save();
    // Keeps the flood off the bevels. Smoothing is for the circle; a bar keeps sharp edges.
    p.setClipRect(r);
    p.setRenderHint(QPainter::Antialiasing, m.floodType == FloodType::kCircle);
    p.fillPath(floodPath, ToQColor(m.floodColor));
    p.restore();
  }

  // A flooded panel shows its percentage in place of the caption.
  QString text = m.floodType == FloodType::kNone ? Q(m.caption) : Q(m.PercentText());
  if (text.isEmpty()) return;
  p.setFont(font());
  p.setPen(isEnabled() ? ToQColor(m.foreColor) : kShadow);
  p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, text);
  // The text is drawn a second time at the same place, clipped to the flood. A bar that ends in
  // the middle of a digit therefore gives that digit two colours.
  if (!floodPath.isEmpty()) {
    // Over the bar the text turns black or white, whichever reads on the flood colour.
    p.save();
    p.setClipPath(floodPath);
    // Intersects with the path set just before; replacing it would recolour the whole text.
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(ContrastTo(ToQColor(m.floodColor)));
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
  }
}

// ---------------------------------------------------------------- 3-D command button

Command3DButton::Command3DButton(const CControl &control, QWidget *parent)
    : QAbstractButton(parent), control_(control) {
  // Loads the caption and picture at once, so sizeHint is right before the first paint.
  Refresh();
}

void Command3DButton::Refresh() {
  Command3DModel m = Command3DModel::From(control_);
  QString caption = Q(m.caption);
  if (text() != caption) setText(caption);
  QString name = Q(m.picture);
  // The picture is loaded only when its name changes, as refreshes are frequent and loading means
  // decoding an image.
  if (name != pictureName_) {
    pictureName_ = name;
    // A name with a slash is taken from the resource root, and a bare one from the images folder:
    // "a/b.png" becomes ":/a/b.png" and "b.png" becomes ":/images/b.png".
    picture_ = name.isEmpty() ? QPixmap() : QPixmap(name.contains('/') ? ":/" + name : ":/images/" + name);
  }
  // Colour and bevel are read while painting, so they may have changed even when the caption and
  // picture have not.
  update();
}

QSize Command3DButton::sizeHint() const {
  QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
  // The picture stands above the text, so widths compete and heights add up. A text of 40 by 16
  // with a picture of 32 by 32 gives 52 by 58.
  return QSize(std::max(text.width(), picture_.width()) + 12, text.height() + picture_.height() + 10);
}

void Command3DButton::paintEvent(QPaintEvent *) {
  Command3DModel m = Command3DModel::From(control_);
  QPainter p(this);
  QRect r = rect();
  p.fillRect(r, palette().color(QPalette::Button));
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  r.adjust(1, 1, -1, -1);
  DrawBevel(p, r, std::max(1, m.bevelWidth), !isDown());
  r.adjust(m.bevelWidth, m.bevelWidth, -m.bevelWidth, -m.bevelWidth);
  // The contents move a pixel down and right with the press, while the frame stays.
  if (isDown()) r.translate(1, 1);

  QRect textRect = r;
  if (!picture_.isNull()) {
    // Large pictures shrink to fit with their proportions kept, and small ones are not enlarged. A
    // 64 by 32 picture in a 32 by 32 space becomes 32 by 16, while a 16 by 16 one keeps its size.
    QSize ps = picture_.size().scaled(r.size(), Qt::KeepAspectRatio).boundedTo(picture_.size());
    int textHeight = text().isEmpty() ? 0 : fontMetrics().height();
    // Picture and caption are centred as one block; when they are too high together, the picture
    // starts at the top edge.
    int top = r.top() + std::max(0, (r.height() - ps.height() - textHeight) / 2);
    QRect pr(r.left() + (r.width() - ps.width()) / 2, top, ps.width(), ps.height());
    p.drawPixmap(pr, picture_);
    // The caption is centred in what remains below the picture, not in the whole button.
    textRect.setTop(pr.bottom() + 1);
  }
  if (!text().isEmpty()) {
    p.setFont(font());
    p.setPen(isEnabled() ? ToQColor(m.foreColor) : kShadow);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
  }
  if (hasFocus()) {
    QPen dots(Qt::black, 0, Qt::DotLine);
    p.setPen(dots);
    p.drawRect(r.adjusted(1, 1, -2, -2));
  }
}

// ---------------------------------------------------------------- enlarged icon

EnlargedIconWidget::EnlargedIconWidget(QWidget *parent, QPixmap icon)
    : QWidget(parent), icon_(icon.isNull() ? ProgramIcon() : std::move(icon)) {
  // The dialog's own background shows in the corners the drawing leaves out.
  setAttribute(Qt::WA_NoSystemBackground, false);
  setAutoFillBackground(false);
}

// Also used by the control bindings for static icons, so both show the same picture.
QPixmap EnlargedIconWidget::ProgramIcon() {
  return QPixmap(":/images/app-32.png");
}

QSize EnlargedIconWidget::sizeHint() const {
  // Falls back to 32 by 32 when the image could not be loaded, so the widget still has a sensible
  // size.
  QSize icon = icon_.isNull() ? QSize(32, 32) : icon_.size();
  // Twice the icon plus the 8 pixels that Paint takes for frame and shadow: a 32-pixel icon asks
  // for 72.
  return {2 * icon.width() + 8, 2 * icon.height() + 8};
}

// Takes what it draws from its arguments. At 72 by 72 the frame covers 0 to 67, the shadow 68 to
// 71, and the icon gets 64 by 64 starting at (2, 2).
void EnlargedIconWidget::Paint(QPainter &p, QSize size, const QPixmap &icon, const QColor &face) {
  if (icon.isNull()) return;
  int w = size.width(), h = size.height();
  // Frame and shadow use 8 pixels each way, so below 9 nothing is left for the icon.
  if (w < 9 || h < 9) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  // The frame: a black rectangle from (0, 0) to (w - 4, h - 4), filled with the face colour.
  p.fillRect(QRect(0, 0, w - 4, h - 4), face);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  // One less than the filled size, because the pen adds a pixel; the line lies on the fill's own
  // edge.
  p.drawRect(QRect(0, 0, w - 5, h - 5));
  // The shadow along the right edge from y = 4 and along the bottom from x = 4.
  const QColor darkGrey(128, 128, 128);
  // Starting 4 pixels down, and the other strip 4 pixels in, leaves two corners unpainted, which
  // makes the shadow look offset from the frame.
  p.fillRect(QRect(w - 4, 4, 4, h - 4), darkGrey);
  p.fillRect(QRect(4, h - 4, w - 4, 4), darkGrey);
  // The icon stretched to twice its size, pixels doubled as the small icon has them.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The target follows the widget's size, so the doubling is exact at the size hint and the icon
  // is stretched at other sizes.
  p.drawPixmap(QRect(2, 2, w - 8, h - 8), icon);
  p.restore();
}

void EnlargedIconWidget::paintEvent(QPaintEvent *) {
  QPainter p(this);
  Paint(p, size(), icon_, palette().color(QPalette::Window));
}

}  // namespace mw::gui
