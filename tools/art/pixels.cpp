/*
 * Draws hard-edged shapes into a QImage by turning pixel numbers into QPainter calls. The
 * constructor opens one painter on the caller's image, which must outlive the object, and all
 * drawing goes through it. Pen and brush are therefore shared state: a method that uses them sets
 * them first. Boxes are built from Fill and Frame, polygon outlines from Line, and fills precede
 * outlines so that the edge stays on top.
 */
#include "pixels.h"

#include <QPen>
#include <QPolygon>

namespace mw::art {

// A new QImage holds uninitialised memory, so the transparent fill is required before anything is
// drawn.
QImage BlankImage(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

Pixels::Pixels(QImage &image) : p_(&image) {
  p_.setRenderHint(QPainter::Antialiasing, false);
  p_.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// With w = 5 at x = 2 the last column is 6, hence the - 1; corners are painted twice.
void Pixels::Frame(int x, int y, int w, int h, const QColor &c) {
  HLine(x, x + w - 1, y, c);
  HLine(x, x + w - 1, y + h - 1, c);
  VLine(x, y, y + h - 1, c);
  VLine(x + w - 1, y, y + h - 1, c);
}

void Pixels::Box(int x, int y, int w, int h, const QColor &fill, const QColor &outline) {
  Fill(x, y, w, h, fill);
  Frame(x, y, w, h, outline);
}

void Pixels::Line(int x1, int y1, int x2, int y2, const QColor &c) {
  // Cosmetic pens draw both end pixels only with a square cap; plot the ends to be sure.
  QPen pen(c, 0);
  pen.setCapStyle(Qt::SquareCap);
  p_.setPen(pen);
  p_.drawLine(x1, y1, x2, y2);
  Dot(x1, y1, c);
  Dot(x2, y2, c);
}

void Pixels::ThickLine(int x1, int y1, int x2, int y2, const QColor &c) {
  Line(x1, y1, x2, y2, c);
  Line(x1 + 1, y1, x2 + 1, y2, c);
}

void Pixels::Polygon(std::initializer_list<QPoint> points, const QColor &fill, const QColor &outline) {
  Polygon(std::vector<QPoint>(points), fill, outline);
}

void Pixels::Polygon(const std::vector<QPoint> &points, const QColor &fill, const QColor &outline) {
  QPolygon poly;
  for (const QPoint &pt : points) poly << pt;
  if (fill.isValid()) {
    // Fill a polygon half a pixel larger so the inside meets the outline with no gap.
    QPolygonF grown;
    // Adding 0.5 moves a vertex from its pixel's corner to its centre: (3, 0) becomes (3.5, 0.5).
    for (const QPoint &pt : points) grown << QPointF(pt.x() + 0.5, pt.y() + 0.5);
    p_.setPen(Qt::NoPen);
    p_.setBrush(fill);
    p_.drawPolygon(grown);
  }
  if (outline.isValid()) {
    for (qsizetype i = 0; i < poly.size(); ++i) {
      // The modulo joins the last vertex back to the first, so callers need not repeat it.
      const QPoint a = poly[i], b = poly[(i + 1) % poly.size()];
      Line(a.x(), a.y(), b.x(), b.y(), outline);
    }
  }
  p_.setBrush(Qt::NoBrush);
}

void Pixels::Ellipse(int x, int y, int w, int h, const QColor &fill, const QColor &outline) {
  if (fill.isValid()) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(fill);
    // The same ellipse the outline traces, through pixel centres, so the fill stays inside it.
    p_.drawEllipse(QRectF(x + 0.5, y + 0.5, w - 1, h - 1));
  }
  if (outline.isValid()) {
    p_.setPen(QPen(outline, 0));
    p_.setBrush(Qt::NoBrush);
    p_.drawEllipse(QRect(x, y, w - 1, h - 1));
  }
  p_.setBrush(Qt::NoBrush);
}

void Pixels::Pie(int x, int y, int w, int h, int startDeg, int spanDeg, const QColor &fill) {
  p_.setPen(Qt::NoPen);
  p_.setBrush(fill);
  // Qt counts pie angles in sixteenths of a degree; a negative span runs clockwise.
  p_.drawPie(QRectF(x + 0.5, y + 0.5, w - 1, h - 1), startDeg * 16, spanDeg * 16);
  p_.setBrush(Qt::NoBrush);
}

void Pixels::Path(const QPainterPath &path, const QColor &fill, const QColor &outline) {
  p_.setPen(outline.isValid() ? QPen(outline, 0) : QPen(Qt::NoPen));
  p_.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
  p_.drawPath(path);
  p_.setBrush(Qt::NoBrush);
}

}  // namespace mw::art
