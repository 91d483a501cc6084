/*
 * Draws a GraphModel with QtCharts, on screen, on a printer page or on any other paint device.
 * GraphWidget listens to its model: a redraw request rebuilds the chart at once and the other kind
 * of request prints it. A rebuild makes a whole new chart in a view that is kept, then records the
 * model's generation number, which Sync compares so that rendering and printing rebuild just a
 * stale chart. Until the first build there is no view, and the widget paints an empty frame and
 * takes clicks itself.
 */
#include "gui/graph_widget.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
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
#include <memory>

#include "gui/control_widgets.h"
#include "gui/qpainter_dc.h"
#include "gui/qt_text.h"

// The chart control drawn with QtCharts.
namespace mw::gui {
namespace {
// Used for the chart's outline and for the placeholder frame, so the border has one colour before
// and after the first build.
const QColor kShadow(128, 128, 128);
}  // namespace

QColor DefaultGraphColor(int index) {
  // Distinct palette entries, dark enough on white.
  static const int kOrder[] = {9, 12, 10, 14, 13, 11, 1, 4, 2, 5, 6, 3};
  constexpr int n = sizeof kOrder / sizeof kOrder[0];
  // The double modulo keeps the position within 0 to 11 for a negative index too: -1 gives -1 + 12
  // = 11, the last entry, and 12 wraps round to the first.
  return ToQColor(GraphPaletteColor(kOrder[((index % n) + n) % n]));
}

// The chart view of a graph and the chart built from its model.
class GraphChart {
 public:
  // The view is a child of the parent widget and is deleted with it; this object just borrows the
  // pointer and has nothing to free.
  explicit GraphChart(QWidget *parent) : view_(new QChartView(parent)) {
    view_->setRenderHint(QPainter::Antialiasing, true);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setGeometry(parent->rect());
    // A child added to a parent that is already on screen stays hidden until it is shown, and the
    // view is made as late as the first draw.
    view_->show();
  }

  QChartView *View() const { return view_; }
  // The pointer holds until the next Build, which deletes this chart together with its series and
  // axes.
  QChart *Chart() const { return view_->chart(); }

  // Starts from an empty chart, so nothing of an earlier kind or model state is carried over. The
  // fonts are set before the kind is chosen, because the builders and axis helpers read
  // labelFont_.
  void Build(const GraphModel &m, const QFont &base) {
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(QPen(kShadow, 1));
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // Hidden until the builder for the kind finds a legend text to show.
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
    // The view gives up its previous chart when it gets a new one, so that chart has to be deleted
    // here. It is fetched first, since afterwards chart() returns the new one. On the first build
    // it is the empty chart the view was born with.
    QChart *old = view_->chart();
    view_->setChart(chart);
    delete old;
  }

 private:
  static QFont Scaled(const QFont &base, int percent) {
    // The sizes are relative to the chart's own small type; no text grows beyond the dialog's font,
    // so that labels stay readable and inside the control.
    percent = std::clamp(percent, 50, 100);
    // A font is sized in pixels or in points, and the unit not in use reads as -1, so the one in
    // use is scaled. A base of 12 pixels at 75 percent gives 12 * 75 / 100 = 9; the floor of 1
    // keeps the size valid for a tiny base.
    QFont f = base;
    if (base.pixelSize() > 0)
      f.setPixelSize(std::max(1, base.pixelSize() * percent / 100));
    else
      f.setPointSizeF(std::max(1.0, base.pointSizeF() * percent / 100.0));
    return f;
  }

  // A point without a label is numbered from 1, so the first one shows "1", matching its position
  // on the point axis.
  static QString PointLabel(const GraphModel &m, int point) {
    std::string label = m.Label(point);
    return label.empty() ? QString::number(point + 1) : Q(label);
  }

  // A negative index means that the model gives no colour, and the set's position then picks a
  // default. PointColor does the same by point.
  static QColor SetColor(const GraphModel &m, int set) {
    int index = m.SetColorIndex(set);
    return index >= 0 ? ToQColor(GraphPaletteColor(index)) : DefaultGraphColor(set);
  }

  static QColor PointColor(const GraphModel &m, int point) {
    int index = m.PointColorIndex(point);
    return index >= 0 ? ToQColor(GraphPaletteColor(index)) : DefaultGraphColor(point);
  }

  // One legend text is enough to show the legend; a list of empty strings counts as none.
  static bool HasLegends(const GraphModel &m) {
    return std::any_of(m.Legends().begin(), m.Legends().end(),
                       [](const std::string &s) { return !s.empty(); });
  }

  // The value axis over what the chart plots; the model decides its span.
  QValueAxis *ValueAxis(const GraphModel &m, const std::vector<std::vector<double>> &plotted, bool percent) {
    auto *axis = new QValueAxis;
    const GraphRange range = m.ValueAxisRange(plotted, percent);
    axis->setRange(range.lo, range.hi);
    // Rounding to nice numbers may widen the range and change the tick count. A percent axis keeps
    // exactly the span the model gave.
    if (!percent) axis->applyNiceNumbers();
    axis->setLabelFormat("%g");
    axis->setLabelsFont(labelFont_);
    axis->setTruncateLabels(false);
    axis->setLabelsVisible(m.YAxisLabels());
    // Right for an upright axis, whose grid lines run across. BuildBars sets it again when the
    // value axis lies along the bottom.
    axis->setGridLineVisible(m.HorizontalGrid());
    return axis;
  }

  // A value axis along the bottom: no more ticks than their labels have room for side by side, with
  // a gap of two characters between them.
  void FitTicksAcross(QValueAxis *axis) const {
    const QFontMetrics fm(labelFont_);
    auto labelWidth = [&](double v) { return fm.horizontalAdvance(QString::asprintf("%g", v)); };
    // The two ends of the range stand for the labels in between, measured in the same "%g" format
    // that the axis prints.
    const int widest = std::max(labelWidth(axis->min()), labelWidth(axis->max())) + 2 * fm.averageCharWidth();
    // The plot takes most of the width: the category labels stand to its left.
    const int room = std::max(1, view_->width() * 3 / 4);
    // An axis needs at least 2 ticks. A view 400 wide has 300 of room, and labels of 45 with their
    // gap allow 300 / 45 = 6 ticks.
    const int fit = std::clamp(room / std::max(1, widest), 2, 11);
    if (axis->tickCount() > fit) {
      axis->setTickCount(fit);
      axis->applyNiceNumbers();
      // The rounding picks its own tick count and may go past the limit again. Setting it once
      // more keeps the rounded range but may put ticks on less round values.
      if (axis->tickCount() > fit) axis->setTickCount(fit);
    }
  }

  void BuildPie(QChart *chart, const GraphModel &m, const ChartShape &shape) {
    auto *series = new QPieSeries;
    const double total = m.PieTotal();
    std::vector<QString> names;
    for (int p = 0; p < m.PointCount(); ++p) {
      // The legend text goes before the label. The names are kept apart from the slice labels
      // because a percentage may replace those, while the legend still needs the names.
      std::string name = m.Legend(p).empty() ? m.Label(p) : m.Legend(p);
      names.push_back(Q(name));
      QString label = Q(name);
      if (shape.percentLabels && total > 0) label = QString::number(m.PiePercent(p)) + "%";
      // Without a positive total each slice gets 0, and the visibility test further down then
      // hides its label.
      series->append(new QPieSlice(label, total > 0 ? m.PieValue(p) : 0.0));
    }
    series->setPieSize(0.75);
    chart->addSeries(series);
    // After the chart's theme has dressed the slices.
    bool outside = false;
    // The slices come back in the order they were appended, so the index is also the point's index
    // in the model.
    auto slices = series->slices();
    for (int p = 0; p < slices.size(); ++p) {
      QPieSlice *slice = slices[p];
      QColor color = PointColor(m, p);
      slice->setColor(color);
      slice->setBorderColor(Qt::black);
      slice->setLabelFont(labelFont_);
      slice->setLabelVisible(total > 0 && slice->value() > 0 && !slice->label().isEmpty());
      // A slice too thin to hold its text has it outside, on an arm.
      if (shape.percentLabels && slice->value() * 8 >= total) {
        // Percentages go inside from an eighth of the pie up: of a total of 200, a slice of 25
        // qualifies (25 * 8 = 200) and one of 24 does not (192). Names go outside at any size.
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelColor(ContrastTo(color));
      } else {
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelArmLengthFactor(0.08);
        slice->setLabelColor(Qt::black);
        // Hidden labels take no room, so an empty slice does not make the pie shrink.
        outside = outside || slice->isLabelVisible();
      }
    }
    // Room around the pie for the outside labels.
    if (outside) series->setPieSize(0.6);
    bool anyName = std::any_of(names.begin(), names.end(), [](const QString &s) { return !s.isEmpty(); });
    chart->legend()->setVisible(anyName);
    chart->legend()->setAlignment(Qt::AlignRight);
    // The markers exist once the series is in the chart, and they start with the slice labels.
    // Where those are percentages, the names have to be put back for the legend to tell the points
    // apart.
    auto markers = chart->legend()->markers(series);
    for (int i = 0; i < markers.size() && i < static_cast<int>(names.size()); ++i)
      markers[i]->setLabel(names[static_cast<std::size_t>(i)]);
  }

  void BuildBars(QChart *chart, const GraphModel &m, const ChartShape &shape) {
    // One point with a colour of its own is enough to colour a single series bar by bar.
    bool pointColors = false;
    for (int p = 0; p < m.PointCount(); ++p) pointColors |= m.PointColorIndex(p) >= 0;
    // A single series shows each bar in a colour of its own (given, or the next of the chart's), made
    // as one stacked set per bar that is empty elsewhere.
    bool perPoint = m.SetCount() == 1 && (pointColors || m.SetColorIndex(0) < 0) &&
                    shape.stacking == GraphStacking::kNone;
    // Side by side, each set would get its own narrow slot in every category and the bars would
    // stand off centre. Stacked, the empty sets add no height and each bar keeps the full width.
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
        // The label fills in for a missing legend, so a legend shown for the sake of another point
        // has no blank entry.
        auto *set = new QBarSet(m.Legend(p).empty() ? categories[p] : Q(m.Legend(p)));
        // Values 5, 8 and 2 become the sets (5, 0, 0), (0, 8, 0) and (0, 0, 2).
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
    const bool percent = stacking == GraphStacking::kPercent;
    // The axis follows the stacking actually drawn, including the one chosen for single bars. A
    // percent series works out its shares itself, so the model gets unstacked values and the flag
    // tells it to span percentages.
    QValueAxis *valueAxis = ValueAxis(m, m.PlottedValues(percent ? GraphStacking::kNone : stacking), percent);
    // With the bars lying down the axes change places: the value axis now draws the vertical lines
    // and the category axis the horizontal ones.
    if (shape.horizontal) {
      valueAxis->setGridLineVisible(m.VerticalGrid());
      categoryAxis->setGridLineVisible(m.HorizontalGrid());
    }
    if (shape.horizontal) FitTicksAcross(valueAxis);
    chart->addAxis(categoryAxis, shape.horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, shape.horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // A series accepts an axis after both have been added to the same chart, so these calls come
    // last.
    series->attachAxis(categoryAxis);
    series->attachAxis(valueAxis);
    chart->legend()->setVisible(HasLegends(m));
  }

  // The points' axis from 1 to n; `margin` of a step more at either end keeps the points' marks inside.
  QAbstractAxis *PointAxis(const GraphModel &m, double margin = 0) {
    int n = m.PointCount();
    QAbstractAxis *axis = nullptr;
    if (!m.Labels().empty()) {
      auto *cat = new QCategoryAxis;
      cat->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
      // Labels stand on their values, and point p lies at p + 1, the same position the line and
      // area builders plot it at.
      for (int p = 0; p < n; ++p) cat->append(PointLabel(m, p), p + 1);
      // The end is at least 2, because a single point would otherwise give an axis from 1 to 1
      // with no width.
      cat->setRange(1 - margin, std::max(2, n) + margin);
      axis = cat;
    } else {
      auto *val = new QValueAxis;
      val->setRange(1 - margin, std::max(2, n) + margin);
      val->setLabelFormat("%d");
      val->setTickType(QValueAxis::TicksDynamic);
      val->setTickAnchor(1);
      // About ten ticks at most, counted from 1 so that they fall on points: 25 points give (25 +
      // 9) / 10 = 3, with ticks at 1, 4, 7 and on to 25. The floor of 1 covers a graph without
      // points, where the division gives 0.
      val->setTickInterval(std::max(1, (n + 9) / 10));
      axis = val;
    }
    axis->setLabelsFont(labelFont_);
    axis->setTruncateLabels(false);
    axis->setLabelsVisible(m.XAxisLabels());
    axis->setGridLineVisible(m.VerticalGrid());
    return axis;
  }

  // Lines and scatter marks share this path and differ in the series class. Both plot plain
  // values, so the stacking of the shape is not looked at.
  void BuildLines(QChart *chart, const GraphModel &m, const ChartShape &shape) {
    QAbstractAxis *x = PointAxis(m, 0.5);
    QValueAxis *y = ValueAxis(m, m.PlottedValues(GraphStacking::kNone), false);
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
        // Above 40 points the marks are left out and the line stands alone.
        line->setPointsVisible(m.PointCount() <= 40);
        series = line;
      }
      series->setName(Q(m.Legend(s)));
      // For a line this changes just the colour of the pen, which keeps its width of 2; for
      // scatter marks it sets the fill.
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
    // The same values give the edges and the axis range, so the bands fit the axis.
    auto values = m.PlottedValues(shape.stacking);
    QValueAxis *y = ValueAxis(m, values, shape.stacking == GraphStacking::kPercent);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    int n = m.PointCount();
    for (int s = 0; s < m.SetCount(); ++s) {
      auto *upper = new QLineSeries;
      QLineSeries *lower = nullptr;
      // In a stack, a band rests on the upper edge of the set before it, read below from values[s
      // - 1]. An area without a lower edge reaches down to the axis.
      if (shape.stacking != GraphStacking::kNone && s > 0) lower = new QLineSeries;
      // A single point still shows as a band one step wide.
      int count = std::max(n, 2);
      for (int p = 0; p < count; ++p) {
        // With one point, both columns read index 0 and the band runs from 1 to 2, the range
        // PointAxis gives for a single point.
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
      // Unstacked areas lie over each other, so they are made translucent to let the earlier ones
      // show through.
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

// The model may be null, and the widget then stays an empty frame. Nothing is built yet: the chart
// waits for the first Sync, Redraw, Render or Print.
GraphWidget::GraphWidget(GraphModel *model, QWidget *parent) : QWidget(parent), model_(model) {
  if (model_) {
    // The listener holds this widget's address, so the destructor has to take it back. The
    // destructor calls the model for that, which means the model must outlive the widget.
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

// Without a model this does nothing, so callers still have to check chart_ afterwards.
void GraphWidget::Build() {
  if (!model_) return;
  if (!chart_) {
    chart_ = new GraphChart(this);
    // Mouse events over a scroll area arrive at its viewport, not at the view or this widget, so
    // the filter goes there.
    chart_->View()->viewport()->installEventFilter(this);
  }
  chart_->Build(*model_, font());
  builtGeneration_ = model_->Generation();
  ++builds_;
}

// Cheap to call often: while the generation is the one last built, it does nothing.
void GraphWidget::Sync() {
  if (model_ && (!chart_ || model_->Generation() != builtGeneration_)) Build();
}

// Rebuilds even when the generation is unchanged, unlike Sync.
void GraphWidget::Redraw() {
  Build();
}

void GraphWidget::Render(QPainter &p, const QRectF &target) {
  Sync();
  if (!chart_) return;
  QChartView *view = chart_->View();
  // The chart is scaled to fit the target in its own proportions, while the frame below follows
  // the target itself. The two match when the target has the view's proportions.
  view->render(&p, target, view->rect(), Qt::KeepAspectRatio);
  if (model_ && (model_->PrintStyle() & 2)) {
    p.save();
    // A pen of width 0 is one device pixel wide at any scale, so it stays a hairline on a
    // high-resolution printer.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(target);
    p.restore();
  }
}

bool GraphWidget::Print() {
  // The handler takes over before the chart is brought up to date; one that calls Render gets that
  // done there.
  if (printHandler_) return printHandler_(*this);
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
  // A widget of 400 by 300 gives 0.75. On a page of 4000 by 2500 the height would be 3000 and is
  // cut to 2500, and Render then fits the chart into that. A widget without width counts as twice
  // as wide as high.
  double aspect = width() > 0 ? static_cast<double>(height()) / width() : 0.5;
  QRectF target(page.left(), page.top(), page.width(), std::min(page.height(), page.width() * aspect));
  Render(p, target);
  return p.end();
}

void GraphWidget::paintEvent(QPaintEvent *) {
  // Once made, the view covers the whole widget and draws the background itself.
  if (chart_) return;
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(kShadow);
  // An outline is drawn one pixel past the right and bottom of its rectangle, so without the
  // adjustment those two sides would fall outside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GraphWidget::resizeEvent(QResizeEvent *) {
  // No layout manages the view, so it has to be resized by hand.
  if (chart_) chart_->View()->setGeometry(rect());
}

// Reached while there is no chart view; after that, presses come through eventFilter.
void GraphWidget::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) emit clicked();
}

bool GraphWidget::eventFilter(QObject *watched, QEvent *e) {
  if (chart_ && watched == chart_->View()->viewport() && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
    emit clicked();
    // Ends the press here, so that the chart view does not act on it and it cannot travel on to
    // mousePressEvent and emit clicked a second time.
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace mw::gui
