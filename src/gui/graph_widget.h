#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "controls/graph_model.h"

class QChart;
class QPainter;

namespace mw::gui {

class GraphChart;

// The chart: it draws its model with QtCharts, rebuilding when the model asks for a redraw ("DrawMode"
// 2 or 3) or has changed by the next refresh, and prints itself on "DrawMode" 5. The chart view is made
// when the graph is first drawn.
class GraphWidget : public QWidget {
  Q_OBJECT
 public:
  GraphWidget(GraphModel *model, QWidget *parent);
  ~GraphWidget() override;

  // Rebuilds the chart when the model changed since it was last drawn.
  void Sync();
  void Redraw();
  // Prints through the print dialog, or into a PDF file when no printer is installed; returns whether
  // anything was printed.
  bool Print();
  // Draws the chart into a rectangle of any device: a printer page, a PDF or an image.
  void Render(QPainter &p, const QRectF &target);

  int BuildCount() const { return builds_; }
  bool HasChartView() const;
  QChart *Chart() const;  // the chart last built, null before the first draw
  const GraphModel *Model() const { return model_; }

  // Takes over this graph's printing (tests): the handler gets the widget instead of the print dialog.
  using PrintHandler = std::function<bool(GraphWidget &)>;
  void SetPrintHandler(PrintHandler handler) { printHandler_ = std::move(handler); }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *e) override;

 private:
  void Build();

  GraphModel *model_;
  GraphChart *chart_ = nullptr;  // made on the first draw
  std::uint64_t builtGeneration_ = 0;
  int builds_ = 0;
  PrintHandler printHandler_;
};

// The colour a graph uses for a series or point without one of its own.
QColor DefaultGraphColor(int index);

}  // namespace mw::gui
