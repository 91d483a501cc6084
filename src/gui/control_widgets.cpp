#include "gui/control_widgets.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QGraphicsLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QHorizontalPercentBarSeries>
#include <QtCharts/QHorizontalStackedBarSeries>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPercentBarSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "gui/qpainter_dc.h"
#include "gui/qt_text.h"

namespace mw::gui {
namespace {

const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);

// A bevel `width` pixels wide just inside r: light above and left when raised, dark when sunk.
void DrawBevel(QPainter &p, QRect r, int width, bool raised) {
  const QColor &topLeft = raised ? kLight : kShadow;
  const QColor &bottomRight = raised ? kShadow : kLight;
  for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    r.adjust(1, 1, -1, -1);
  }
}

void DrawArrow(QPainter &p, const QRect &r, bool up, bool vertical, const QColor &color) {
  int size = std::max(2, std::min(r.width(), r.height()) / 3);
  QPointF c = QRectF(r).center();
  QPolygonF tri;
  if (vertical) {
    double d = up ? -1 : 1;
    tri << QPointF(c.x() - size, c.y() - d * size / 2.0) << QPointF(c.x() + size, c.y() - d * size / 2.0)
        << QPointF(c.x(), c.y() + d * size / 2.0);
  } else {
    double d = up ? 1 : -1;  // up points right
    tri << QPointF(c.x() - d * size / 2.0, c.y() - size) << QPointF(c.x() - d * size / 2.0, c.y() + size)
        << QPointF(c.x() + d * size / 2.0, c.y());
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(tri);
  p.restore();
}

// Black or white, whichever reads better on the colour.
QColor ContrastTo(const QColor &c) {
  int luma = (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000;
  return luma >= 140 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

QColor DefaultGraphColor(int index) {
  // Distinct palette entries, dark enough on white.
  static const int kOrder[] = {9, 12, 10, 14, 13, 11, 1, 4, 2, 5, 6, 3};
  constexpr int n = sizeof kOrder / sizeof kOrder[0];
  return ToQColor(GraphPaletteColor(kOrder[((index % n) + n) % n]));
}

// ---------------------------------------------------------------- spin button

SpinButtonWidget::SpinButtonWidget(const CControl &control, QWidget *parent)
    : QWidget(parent), control_(control) {
  timer_.setSingleShot(false);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // A message box or other window in front takes the mouse: the press is over.
    QWidget *modal = QApplication::activeModalWidget();
    if (!isEnabled() || !isVisible() || (modal && modal != window())) {
      Stop();
      return;
    }
    timer_.setInterval(SpinButtonModel::From(control_).delay);
    // Held outside the half that was pressed, the button waits until the pointer comes back.
    if (HalfAt(pointer_) == pressed_) Fire();
  });
}

SpinButtonWidget::Half SpinButtonWidget::HalfAt(QPoint p) const {
  if (!rect().contains(p)) return Half::kNone;
  if (height() >= width()) return p.y() < height() / 2 ? Half::kUp : Half::kDown;
  return p.x() >= width() / 2 ? Half::kUp : Half::kDown;
}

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
    if (m.borderThickness > 0) {
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      r.adjust(1, 1, -1, -1);
    }
    DrawBevel(p, r, std::max(1, m.bevelThickness), pressed_ != h);
    DrawArrow(p, r, h == Half::kUp, vertical, arrow);
  }
}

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
  timer_.start(m.InitialDelay());
  QPointer<SpinButtonWidget> self(this);
  Fire();
  if (self && QApplication::activeModalWidget() && QApplication::activeModalWidget() != window()) Stop();
}

void SpinButtonWidget::mouseMoveEvent(QMouseEvent *e) {
  pointer_ = e->position().toPoint();
}

void SpinButtonWidget::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) Stop();
}

void SpinButtonWidget::hideEvent(QHideEvent *) {
  Stop();
}

void SpinButtonWidget::changeEvent(QEvent *e) {
  if (e->type() == QEvent::EnabledChange && !isEnabled()) Stop();
  if (e->type() == QEvent::ActivationChange && !isActiveWindow()) Stop();
  QWidget::changeEvent(e);
}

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
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int CalendarWidget::HeaderHeight() const {
  return fontMetrics().height() + 4;
}

QRect CalendarWidget::CellRect(int cell) const {
  const int top = HeaderHeight();
  const int row = cell / 7, column = cell % 7;
  const int x0 = column * width() / 7, x1 = (column + 1) * width() / 7;
  const int y0 = top + row * (height() - top) / CalendarModel::kWeeks;
  const int y1 = top + (row + 1) * (height() - top) / CalendarModel::kWeeks;
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

int CalendarWidget::CellAt(QPoint p) const {
  const int top = HeaderHeight();
  if (p.y() < top || p.y() >= height() || p.x() < 0 || p.x() >= width()) return -1;
  const int column = p.x() * 7 / std::max(1, width());
  const int row = (p.y() - top) * CalendarModel::kWeeks / std::max(1, height() - top);
  return std::clamp(row, 0, CalendarModel::kWeeks - 1) * 7 + std::clamp(column, 0, 6);
}

void CalendarWidget::paintEvent(QPaintEvent *) {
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
    QRect cell(column * width() / 7, 0, (column + 1) * width() / 7 - column * width() / 7, header.height());
    p.drawText(cell, Qt::AlignCenter, locale.dayName(weekday == 0 ? 7 : weekday, QLocale::ShortFormat));
  }

  const QFont normal = font();
  QFont bold = normal;
  bold.setBold(true);
  QColor tint = pal.color(group, QPalette::Highlight);
  tint.setAlpha(48);
  const auto cells = m.Cells();
  for (int i = 0; i < CalendarModel::kCells; ++i) {
    const CalendarModel::Cell &c = cells[static_cast<std::size_t>(i)];
    QRect r = CellRect(i).adjusted(1, 1, -1, -1);
    QColor text = pal.color(group, c.inMonth ? QPalette::Text : QPalette::PlaceholderText);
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
    if (c.chosen && hasFocus()) {
      p.setPen(QPen(text, 1, Qt::DotLine));
      p.drawRect(r.adjusted(3, 3, -4, -4));
    }
    p.setFont(c.marked ? bold : normal);
    p.setPen(text);
    p.drawText(r, Qt::AlignCenter, QString::number(c.date.day));
  }
  p.setFont(normal);
}

void CalendarWidget::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  setFocus(Qt::MouseFocusReason);
  const int cell = CellAt(e->position().toPoint());
  if (cell < 0) return;
  const CalendarDate d = CalendarModel::From(control_).Cells()[static_cast<std::size_t>(cell)].date;
  if (d.IsValid()) emit chosen(QString::fromStdString(d.Iso()));
}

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
      return QWidget::keyPressEvent(e);
  }
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QWidget::keyPressEvent(e);
  emit chosen(QString::fromStdString(CalendarModel::From(control_).Moved(move).Iso()));
}

void PanelWidget::paintEvent(QPaintEvent *) {
  PanelModel m = PanelModel::From(control_);
  QPainter p(this);
  QColor face = palette().color(QPalette::Button);
  QRect r = rect();
  p.fillRect(r, face);
  if (m.outline) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  DrawBevel(p, r, m.bevelWidth, true);
  r.adjust(m.bevelWidth + m.borderWidth, m.bevelWidth + m.borderWidth, -m.bevelWidth - m.borderWidth,
           -m.bevelWidth - m.borderWidth);
  DrawBevel(p, r, m.bevelWidth, false);
  r.adjust(m.bevelWidth, m.bevelWidth, -m.bevelWidth, -m.bevelWidth);
  if (r.isEmpty()) return;

  QRect flood = ToQRect(m.FloodRect(FromQRect(r)));
  QPainterPath floodPath;
  if (!flood.isEmpty()) {
    if (m.floodType == FloodType::kCircle)
      floodPath.addEllipse(QRectF(flood));
    else
      floodPath.addRect(QRectF(flood));
    p.save();
    p.setClipRect(r);
    p.setRenderHint(QPainter::Antialiasing, m.floodType == FloodType::kCircle);
    p.fillPath(floodPath, ToQColor(m.floodColor));
    p.restore();
  }

  QString text = m.floodType == FloodType::kNone ? Q(m.caption) : Q(m.PercentText());
  if (text.isEmpty()) return;
  p.setFont(font());
  p.setPen(isEnabled() ? ToQColor(m.foreColor) : kShadow);
  p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, text);
  if (!floodPath.isEmpty()) {
    // Over the bar the text turns black or white, whichever reads on the flood colour.
    p.save();
    p.setClipPath(floodPath);
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(ContrastTo(ToQColor(m.floodColor)));
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
  }
}

// ---------------------------------------------------------------- 3-D command button

Command3DButton::Command3DButton(const CControl &control, QWidget *parent)
    : QAbstractButton(parent), control_(control) {
  Refresh();
}

void Command3DButton::Refresh() {
  Command3DModel m = Command3DModel::From(control_);
  QString caption = Q(m.caption);
  if (text() != caption) setText(caption);
  QString name = Q(m.picture);
  if (name != pictureName_) {
    pictureName_ = name;
    picture_ = name.isEmpty() ? QPixmap() : QPixmap(name.contains('/') ? ":/" + name : ":/images/" + name);
  }
  update();
}

QSize Command3DButton::sizeHint() const {
  QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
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
  if (isDown()) r.translate(1, 1);

  QRect textRect = r;
  if (!picture_.isNull()) {
    QSize ps = picture_.size().scaled(r.size(), Qt::KeepAspectRatio).boundedTo(picture_.size());
    int textHeight = text().isEmpty() ? 0 : fontMetrics().height();
    int top = r.top() + std::max(0, (r.height() - ps.height() - textHeight) / 2);
    QRect pr(r.left() + (r.width() - ps.width()) / 2, top, ps.width(), ps.height());
    p.drawPixmap(pr, picture_);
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

QPixmap EnlargedIconWidget::ProgramIcon() {
  return QPixmap(":/images/app-32.png");
}

QSize EnlargedIconWidget::sizeHint() const {
  QSize icon = icon_.isNull() ? QSize(32, 32) : icon_.size();
  return {2 * icon.width() + 8, 2 * icon.height() + 8};
}

void EnlargedIconWidget::Paint(QPainter &p, QSize size, const QPixmap &icon, const QColor &face) {
  if (icon.isNull()) return;
  int w = size.width(), h = size.height();
  if (w < 9 || h < 9) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  // The frame: a black rectangle from (0, 0) to (w - 4, h - 4), filled with the face colour.
  p.fillRect(QRect(0, 0, w - 4, h - 4), face);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(0, 0, w - 5, h - 5));
  // The shadow along the right edge from y = 4 and along the bottom from x = 4.
  const QColor darkGrey(128, 128, 128);
  p.fillRect(QRect(w - 4, 4, 4, h - 4), darkGrey);
  p.fillRect(QRect(4, h - 4, w - 4, 4), darkGrey);
  // The icon stretched to twice its size, pixels doubled as the small icon has them.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawPixmap(QRect(2, 2, w - 8, h - 8), icon);
  p.restore();
}

void EnlargedIconWidget::paintEvent(QPaintEvent *) {
  QPainter p(this);
  Paint(p, size(), icon_, palette().color(QPalette::Window));
}

// ---------------------------------------------------------------- graph

// The chart view of a graph and the chart built from its model.
class GraphChart {
 public:
  explicit GraphChart(QWidget *parent) : view_(new QChartView(parent)) {
    view_->setRenderHint(QPainter::Antialiasing, true);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setGeometry(parent->rect());
    view_->show();
  }

  QChartView *View() const { return view_; }
  QChart *Chart() const { return view_->chart(); }

  void Build(const GraphModel &m, const QFont &base) {
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(QPen(kShadow, 1));
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setVisible(false);

    titleFont_ = Scaled(base, m.FontPercent(GraphFontUse::kTitle));
    titleFont_.setBold(true);
    labelFont_ = Scaled(base, m.FontPercent(GraphFontUse::kLabels));
    legendFont_ = Scaled(base, m.FontPercent(GraphFontUse::kLegend));
    chart->setTitleFont(titleFont_);
    chart->setTitle(Q(m.Title()));
    chart->legend()->setFont(legendFont_);
    chart->legend()->setAlignment(Qt::AlignBottom);

    ChartShape shape = m.Shape();
    switch (shape.kind) {
      case GraphKind::kPie:
        BuildPie(chart, m, shape);
        break;
      case GraphKind::kBar:
        BuildBars(chart, m, shape);
        break;
      case GraphKind::kLine:
      case GraphKind::kScatter:
        BuildLines(chart, m, shape);
        break;
      case GraphKind::kArea:
        BuildAreas(chart, m, shape);
        break;
    }
    QChart *old = view_->chart();
    view_->setChart(chart);
    delete old;
  }

 private:
  static QFont Scaled(const QFont &base, int percent) {
    QFont f = base;
    if (base.pixelSize() > 0)
      f.setPixelSize(std::max(1, base.pixelSize() * percent / 100));
    else
      f.setPointSizeF(std::max(1.0, base.pointSizeF() * percent / 100.0));
    return f;
  }

  static QString PointLabel(const GraphModel &m, int point) {
    std::string label = m.Label(point);
    return label.empty() ? QString::number(point + 1) : Q(label);
  }

  static QColor SetColor(const GraphModel &m, int set) {
    int index = m.SetColorIndex(set);
    return index >= 0 ? ToQColor(GraphPaletteColor(index)) : DefaultGraphColor(set);
  }

  static QColor PointColor(const GraphModel &m, int point) {
    int index = m.PointColorIndex(point);
    return index >= 0 ? ToQColor(GraphPaletteColor(index)) : DefaultGraphColor(point);
  }

  static bool HasLegends(const GraphModel &m) {
    return std::any_of(m.Legends().begin(), m.Legends().end(),
                       [](const std::string &s) { return !s.empty(); });
  }

  // Per point, the value each series stands for: as given, stacked on the series before, or as a
  // share of the point's total.
  static std::vector<std::vector<double>> Stacked(const GraphModel &m, GraphStacking stacking) {
    std::vector<std::vector<double>> out(static_cast<std::size_t>(m.SetCount()),
                                         std::vector<double>(static_cast<std::size_t>(m.PointCount())));
    for (int p = 0; p < m.PointCount(); ++p) {
      double total = 0, sum = 0;
      for (int s = 0; s < m.SetCount(); ++s) total += std::max(0.0f, m.Value(s, p));
      for (int s = 0; s < m.SetCount(); ++s) {
        double v = m.Value(s, p);
        if (stacking == GraphStacking::kNone) {
          out[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)] = v;
          continue;
        }
        sum += std::max(0.0, v);
        out[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)] =
            stacking == GraphStacking::kPercent ? (total > 0 ? sum * 100.0 / total : 0.0) : sum;
      }
    }
    return out;
  }

  QValueAxis *ValueAxis(const GraphModel &m, double lo, double hi, bool percent) {
    auto *axis = new QValueAxis;
    if (percent) {
      lo = 0;
      hi = 100;
    } else {
      if (m.YAxisStyle() != 1) {
        lo = std::min(0.0, lo);
        hi = std::max(0.0, hi);
      } else {
        double pad = (hi - lo) * 0.1;
        lo -= pad;
        hi += pad;
      }
      if (!(hi > lo)) hi = lo + 1;
    }
    axis->setRange(lo, hi);
    if (!percent) axis->applyNiceNumbers();
    axis->setLabelFormat("%g");
    axis->setLabelsFont(labelFont_);
    axis->setLabelsVisible(m.YAxisLabels());
    axis->setGridLineVisible(m.HorizontalGrid());
    return axis;
  }

  static void Range(const std::vector<std::vector<double>> &values, double &lo, double &hi) {
    lo = std::numeric_limits<double>::max();
    hi = std::numeric_limits<double>::lowest();
    for (const auto &set : values)
      for (double v : set) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    if (lo > hi) lo = hi = 0;
  }

  void BuildPie(QChart *chart, const GraphModel &m, const ChartShape &shape) {
    auto *series = new QPieSeries;
    double total = 0;
    for (int p = 0; p < m.PointCount(); ++p) total += std::max(0.0f, m.Value(0, p));
    std::vector<QString> names;
    for (int p = 0; p < m.PointCount(); ++p) {
      std::string name = m.Legend(p).empty() ? m.Label(p) : m.Legend(p);
      names.push_back(Q(name));
      double v = std::max(0.0f, m.Value(0, p));
      QString label = Q(name);
      if (shape.percentLabels && total > 0) label = QString::number(std::lround(v * 100.0 / total)) + "%";
      series->append(new QPieSlice(label, total > 0 ? v : 0.0));
    }
    series->setPieSize(0.75);
    chart->addSeries(series);
    // After the chart's theme has dressed the slices.
    auto slices = series->slices();
    for (int p = 0; p < slices.size(); ++p) {
      QPieSlice *slice = slices[p];
      QColor color = PointColor(m, p);
      slice->setColor(color);
      slice->setBorderColor(Qt::black);
      slice->setLabelFont(labelFont_);
      // Slices too thin to hold their text go without it; the legend still names them.
      slice->setLabelVisible(total > 0 && slice->value() * 20 >= total && !slice->label().isEmpty());
      if (shape.percentLabels) {
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelColor(ContrastTo(color));
      }
    }
    bool anyName = std::any_of(names.begin(), names.end(), [](const QString &s) { return !s.isEmpty(); });
    chart->legend()->setVisible(anyName);
    chart->legend()->setAlignment(Qt::AlignRight);
    auto markers = chart->legend()->markers(series);
    for (int i = 0; i < markers.size() && i < static_cast<int>(names.size()); ++i)
      markers[i]->setLabel(names[static_cast<std::size_t>(i)]);
  }

  void BuildBars(QChart *chart, const GraphModel &m, const ChartShape &shape) {
    bool pointColors = false;
    for (int p = 0; p < m.PointCount(); ++p) pointColors |= m.PointColorIndex(p) >= 0;
    // A single series shows each bar in a colour of its own (given, or the next of the chart's), made
    // as one stacked set per bar that is empty elsewhere.
    bool perPoint = m.SetCount() == 1 && (pointColors || m.SetColorIndex(0) < 0) &&
                    shape.stacking == GraphStacking::kNone;
    GraphStacking stacking = perPoint ? GraphStacking::kStacked : shape.stacking;

    QAbstractBarSeries *series = nullptr;
    switch (stacking) {
      case GraphStacking::kNone:
        series =
            shape.horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries) : new QBarSeries;
        break;
      case GraphStacking::kStacked:
        series = shape.horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                                  : new QStackedBarSeries;
        break;
      case GraphStacking::kPercent:
        series = shape.horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalPercentBarSeries)
                                  : new QPercentBarSeries;
        break;
    }
    QStringList categories;
    for (int p = 0; p < m.PointCount(); ++p) categories << PointLabel(m, p);

    if (perPoint) {
      for (int p = 0; p < m.PointCount(); ++p) {
        auto *set = new QBarSet(m.Legend(p).empty() ? categories[p] : Q(m.Legend(p)));
        for (int q = 0; q < m.PointCount(); ++q) *set << (q == p ? m.Value(0, p) : 0.0);
        set->setColor(PointColor(m, p));
        set->setBorderColor(Qt::black);
        series->append(set);
      }
    } else {
      for (int s = 0; s < m.SetCount(); ++s) {
        auto *set = new QBarSet(Q(m.Legend(s)));
        for (int p = 0; p < m.PointCount(); ++p) *set << m.Value(s, p);
        set->setColor(SetColor(m, s));
        set->setBorderColor(Qt::black);
        series->append(set);
      }
    }
    series->setBarWidth(perPoint ? 0.6 : 0.8);
    chart->addSeries(series);

    auto *categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    categoryAxis->setLabelsFont(labelFont_);
    categoryAxis->setTruncateLabels(false);
    categoryAxis->setLabelsVisible(m.XAxisLabels());
    categoryAxis->setGridLineVisible(m.VerticalGrid());
    double lo = 0, hi = 0;
    Range(Stacked(m, stacking == GraphStacking::kPercent ? GraphStacking::kNone : stacking), lo, hi);
    QValueAxis *valueAxis = ValueAxis(m, lo, hi, stacking == GraphStacking::kPercent);
    if (shape.horizontal) {
      valueAxis->setGridLineVisible(m.VerticalGrid());
      categoryAxis->setGridLineVisible(m.HorizontalGrid());
    }
    chart->addAxis(categoryAxis, shape.horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, shape.horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categoryAxis);
    series->attachAxis(valueAxis);
    chart->legend()->setVisible(HasLegends(m));
  }

  QAbstractAxis *PointAxis(const GraphModel &m) {
    int n = m.PointCount();
    QAbstractAxis *axis = nullptr;
    if (!m.Labels().empty()) {
      auto *cat = new QCategoryAxis;
      cat->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
      for (int p = 0; p < n; ++p) cat->append(PointLabel(m, p), p + 1);
      cat->setRange(1, std::max(2, n));
      axis = cat;
    } else {
      auto *val = new QValueAxis;
      val->setRange(1, std::max(2, n));
      val->setLabelFormat("%d");
      val->setTickType(QValueAxis::TicksDynamic);
      val->setTickAnchor(1);
      val->setTickInterval(std::max(1, (n + 9) / 10));
      axis = val;
    }
    axis->setLabelsFont(labelFont_);
    axis->setTruncateLabels(false);
    axis->setLabelsVisible(m.XAxisLabels());
    axis->setGridLineVisible(m.VerticalGrid());
    return axis;
  }

  void BuildLines(QChart *chart, const GraphModel &m, const ChartShape &shape) {
    QAbstractAxis *x = PointAxis(m);
    double lo = 0, hi = 0;
    Range(Stacked(m, GraphStacking::kNone), lo, hi);
    QValueAxis *y = ValueAxis(m, lo, hi, false);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (int s = 0; s < m.SetCount(); ++s) {
      QXYSeries *series = nullptr;
      if (shape.kind == GraphKind::kScatter) {
        auto *scatter = new QScatterSeries;
        scatter->setMarkerSize(7);
        series = scatter;
      } else {
        auto *line = new QLineSeries;
        line->setPen(QPen(SetColor(m, s), 2));
        line->setPointsVisible(m.PointCount() <= 40);
        series = line;
      }
      series->setName(Q(m.Legend(s)));
      series->setColor(SetColor(m, s));
      for (int p = 0; p < m.PointCount(); ++p) series->append(p + 1, m.Value(s, p));
      chart->addSeries(series);
      series->attachAxis(x);
      series->attachAxis(y);
    }
    chart->legend()->setVisible(HasLegends(m));
  }

  void BuildAreas(QChart *chart, const GraphModel &m, const ChartShape &shape) {
    QAbstractAxis *x = PointAxis(m);
    auto values = Stacked(m, shape.stacking);
    double lo = 0, hi = 0;
    Range(values, lo, hi);
    QValueAxis *y = ValueAxis(m, lo, hi, shape.stacking == GraphStacking::kPercent);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    int n = m.PointCount();
    for (int s = 0; s < m.SetCount(); ++s) {
      auto *upper = new QLineSeries;
      QLineSeries *lower = nullptr;
      if (shape.stacking != GraphStacking::kNone && s > 0) lower = new QLineSeries;
      // A single point still shows as a band one step wide.
      int count = std::max(n, 2);
      for (int p = 0; p < count; ++p) {
        int q = std::min(p, n - 1);
        upper->append(p + 1, values[static_cast<std::size_t>(s)][static_cast<std::size_t>(q)]);
        if (lower) lower->append(p + 1, values[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(q)]);
      }
      auto *area = new QAreaSeries(upper, lower);
      // The area series does not own its edges: they go with it.
      upper->setParent(area);
      if (lower) lower->setParent(area);
      area->setName(Q(m.Legend(s)));
      QColor color = SetColor(m, s);
      if (shape.stacking == GraphStacking::kNone && m.SetCount() > 1) color.setAlpha(160);
      area->setBrush(color);
      area->setPen(QPen(color.darker(150), 1));
      chart->addSeries(area);
      area->attachAxis(x);
      area->attachAxis(y);
    }
    chart->legend()->setVisible(HasLegends(m));
  }

  QChartView *view_;
  QFont titleFont_, labelFont_, legendFont_;
};

namespace {
GraphWidget::PrintHandler &PrintHandlerSlot() {
  static GraphWidget::PrintHandler handler;
  return handler;
}
}  // namespace

GraphWidget::GraphWidget(GraphModel *model, QWidget *parent) : QWidget(parent), model_(model) {
  if (model_) {
    model_->SetListener([this](GraphRequest r) {
      if (r == GraphRequest::kRedraw)
        Redraw();
      else
        Print();
    });
  }
}

GraphWidget::~GraphWidget() {
  if (model_) model_->SetListener(nullptr);
  delete chart_;
}

bool GraphWidget::HasChartView() const {
  return chart_ != nullptr;
}

QChart *GraphWidget::Chart() const {
  return chart_ ? chart_->Chart() : nullptr;
}

GraphWidget::PrintHandler GraphWidget::SetPrintHandler(PrintHandler handler) {
  return std::exchange(PrintHandlerSlot(), std::move(handler));
}

void GraphWidget::Build() {
  if (!model_) return;
  if (!chart_) {
    chart_ = new GraphChart(this);
    chart_->View()->viewport()->installEventFilter(this);
  }
  chart_->Build(*model_, font());
  builtGeneration_ = model_->Generation();
  ++builds_;
}

void GraphWidget::Sync() {
  if (model_ && (!chart_ || model_->Generation() != builtGeneration_)) Build();
}

void GraphWidget::Redraw() {
  Build();
}

void GraphWidget::Render(QPainter &p, const QRectF &target) {
  Sync();
  if (!chart_) return;
  QChartView *view = chart_->View();
  view->render(&p, target, view->rect(), Qt::KeepAspectRatio);
  if (model_ && (model_->PrintStyle() & 2)) {
    p.save();
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(target);
    p.restore();
  }
}

bool GraphWidget::Print() {
  if (PrintHandlerSlot()) return PrintHandlerSlot()(*this);
  Sync();
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    QString file = QFileDialog::getSaveFileName(window(), tr("Print Graph to PDF"), "graph.pdf",
                                                tr("PDF files (*.pdf)"));
    if (file.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
  } else {
    QPrintDialog dialog(&printer, window());
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  QPainter p;
  if (!p.begin(&printer)) return false;
  // As wide as the page, in the graph's own proportions, at the top.
  QRectF page(0, 0, printer.width(), printer.height());
  double aspect = width() > 0 ? static_cast<double>(height()) / width() : 0.5;
  QRectF target(page.left(), page.top(), page.width(), std::min(page.height(), page.width() * aspect));
  Render(p, target);
  return p.end();
}

void GraphWidget::paintEvent(QPaintEvent *) {
  if (chart_) return;
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(kShadow);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GraphWidget::resizeEvent(QResizeEvent *) {
  if (chart_) chart_->View()->setGeometry(rect());
}

void GraphWidget::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) emit clicked();
}

bool GraphWidget::eventFilter(QObject *watched, QEvent *e) {
  if (chart_ && watched == chart_->View()->viewport() && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
    emit clicked();
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace mw::gui
