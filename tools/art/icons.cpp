// The program icon (a plate with an apple, and a fork beside it) and the day document icon (a page with
// the plate). Both are one set of shapes on a 256-unit square, painted at each size and also written as
// vector text, so the scalable icon and the PNGs cannot drift apart.

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <utility>

#include "art.h"
#include "pixels.h"

namespace mw::art {
namespace {

// The shapes are laid out on a square of this side, and Render scales from it. Svg writes the same
// 256 as literal text in its width, height and viewBox, so both must change together.
constexpr double kUnits = 256.0;

// Which fields count depends on kind: kSolid reads color, the two gradients read a, b and stops,
// and kNone reads nothing. Stop offsets run from 0 to 1, in rising order.
struct Paint {
  enum Kind { kNone, kSolid, kLinear, kRadial } kind = kNone;
  QColor color;
  QPointF a, b;  // linear: from a to b; radial: centre a, b.x() the radius
  std::vector<std::pair<double, QColor>> stops;
};

Paint Solid(QColor c) {
  return {Paint::kSolid, c, {}, {}, {}};
}
Paint Linear(QPointF from, QPointF to, std::vector<std::pair<double, QColor>> stops) {
  return {Paint::kLinear, {}, from, to, std::move(stops)};
}
// The radius travels in b.x() with b.y() left at 0; BrushFor and Svg both unpack it from there.
Paint Radial(QPointF centre, double radius, std::vector<std::pair<double, QColor>> stops) {
  return {Paint::kRadial, {}, centre, QPointF(radius, 0), std::move(stops)};
}

// A scene is painted in vector order, so a later shape covers an earlier one. Stroke widths are in
// scene units, centred on the path.
struct Shape {
  QPainterPath path;
  Paint fill;
  QColor stroke;  // invalid: no outline
  double strokeWidth = 0;
};

using Scene = std::vector<Shape>;

QPainterPath Circle(double cx, double cy, double r) {
  QPainterPath p;
  p.addEllipse(QPointF(cx, cy), r, r);
  return p;
}

QPainterPath EllipsePath(double cx, double cy, double rx, double ry) {
  QPainterPath p;
  p.addEllipse(QPointF(cx, cy), rx, ry);
  return p;
}

const QColor kOutline{48, 52, 60};

// The plate with the apple on it, centred on (cx, cy) for a plate of radius r (100 in the program icon).
Scene PlateWithApple(double cx, double cy, double r) {
  const double k = r / 100.0;
  // Maps a point of the master drawing, whose plate centre is (150, 140) and radius 100, to the
  // requested plate. For the small document icon (132, 150, 84), P(150, 112) gives (132, 126.48).
  // Points go through P, while plain lengths such as radii and stroke widths are multiplied by k.
  auto P = [&](double x, double y) { return QPointF(cx + (x - 150) * k, cy + (y - 140) * k); };
  Scene s;
  s.push_back({Circle(cx, cy, r),
               Radial(P(118, 104), 130 * k, {{0, QColor(255, 255, 255)}, {1, QColor(186, 192, 202)}}),
               kOutline, 4 * k});
  // The well is lit from the lower right and the rim from the upper left, and that reversal makes
  // the middle look hollow.
  s.push_back({Circle(cx, cy, 68 * k),
               Radial(P(170, 172), 80 * k, {{0, QColor(246, 248, 250)}, {1, QColor(208, 213, 222)}}),
               QColor(150, 156, 168), 3 * k});

  // Runs clockwise from the dip at the top and is symmetrical about x = 150 (204 mirrors 96, 182
  // mirrors 118), so a point moved on one side needs its twin moved too.
  QPainterPath apple;
  apple.moveTo(P(150, 112));
  apple.cubicTo(P(170, 96), P(204, 102), P(204, 142));
  apple.cubicTo(P(204, 178), P(182, 198), P(167, 198));
  apple.cubicTo(P(159, 198), P(156, 194), P(150, 194));
  apple.cubicTo(P(144, 194), P(141, 198), P(133, 198));
  apple.cubicTo(P(118, 198), P(96, 178), P(96, 142));
  apple.cubicTo(P(96, 102), P(130, 96), P(150, 112));
  apple.closeSubpath();
  s.push_back({apple,
               Radial(P(128, 130), 92 * k,
                      {{0, QColor(255, 120, 100)}, {0.55, QColor(214, 28, 36)}, {1, QColor(150, 6, 18)}}),
               QColor(96, 0, 10), 4 * k});
  // The highlight is translucent, so Svg has to write a fill-opacity for it. EllipsePath takes
  // bare numbers, hence the mapped point is taken apart.
  s.push_back({EllipsePath(P(124, 134).x(), P(124, 134).y(), 9 * k, 15 * k),
               Solid(QColor(255, 255, 255, 150)),
               {},
               0});

  // Pushed after the apple because its foot at y = 114 reaches below the dip at 112 and must cover
  // the apple's outline there.
  QPainterPath stem;
  stem.moveTo(P(146, 114));
  stem.cubicTo(P(146, 100), P(150, 86), P(158, 76));
  stem.lineTo(P(165, 80));
  stem.cubicTo(P(158, 90), P(155, 102), P(155, 114));
  stem.closeSubpath();
  s.push_back({stem, Solid(QColor(120, 78, 36)), QColor(70, 40, 14), 3 * k});

  // The leaf starts at (158, 96), on the right edge of the stem, which passes about (157, 96)
  // halfway along its curve.
  QPainterPath leaf;
  leaf.moveTo(P(158, 96));
  leaf.cubicTo(P(168, 74), P(192, 66), P(210, 72));
  leaf.cubicTo(P(200, 94), P(178, 104), P(158, 96));
  leaf.closeSubpath();
  s.push_back({leaf, Linear(P(170, 70), P(190, 100), {{0, QColor(130, 210, 80)}, {1, QColor(40, 130, 44)}}),
               QColor(24, 80, 30), 3 * k});
  return s;
}

// Uses absolute scene coordinates, not scaled with the plate. The three tines are 7 units wide
// with gaps of 5 between them, filling x = 18 to 49.
Scene Fork() {
  QPainterPath fork;
  // Tines, head and handle in one outline, from the top of the left tine round clockwise.
  fork.moveTo(18, 22);
  fork.lineTo(25, 22);
  fork.lineTo(25, 74);
  fork.lineTo(30, 74);
  fork.lineTo(30, 22);
  fork.lineTo(37, 22);
  fork.lineTo(37, 74);
  fork.lineTo(42, 74);
  fork.lineTo(42, 22);
  fork.lineTo(49, 22);
  fork.lineTo(49, 84);
  fork.cubicTo(49, 100, 42, 108, 39, 116);
  fork.lineTo(41, 226);
  fork.cubicTo(41, 236, 26, 236, 26, 226);
  fork.lineTo(28, 116);
  fork.cubicTo(25, 108, 18, 100, 18, 84);
  fork.closeSubpath();
  // Both gradient ends have y = 0, so the shading runs straight across the fork, light on the left
  // and dark on the right.
  return {{fork, Linear({18, 0}, {49, 0}, {{0, QColor(250, 251, 253)}, {1, QColor(140, 147, 160)}}), kOutline,
           4}};
}

// Below 32 pixels a fork's tines cannot be told apart, so the small icons are the plate alone, larger.
constexpr int kSmallIcon = 24;

// The large plate spans x = 50 to 250, leaving the left margin to the fork, which is appended last
// so that it lies over the plate's rim where the outlines touch. Alone, the plate grows to radius
// 122 about the centre.
Scene ProgramIcon(bool small) {
  if (small) return PlateWithApple(128, 128, 122);
  Scene s = PlateWithApple(150, 138, 100);
  Scene f = Fork();
  s.insert(s.end(), f.begin(), f.end());
  return s;
}

Scene DocumentIcon(bool small) {
  Scene s;
  QPainterPath page;
  page.moveTo(40, 8);
  page.lineTo(172, 8);
  page.lineTo(224, 60);
  page.lineTo(224, 248);
  page.lineTo(40, 248);
  page.closeSubpath();
  s.push_back({page, Linear({40, 8}, {224, 248}, {{0, QColor(255, 255, 255)}, {1, QColor(226, 231, 238)}}),
               kOutline, 6});
  // This triangle shares the diagonal from (172, 8) to (224, 60) with the page's cut corner, so
  // the page must be drawn first and both must move together.
  QPainterPath fold;
  fold.moveTo(172, 8);
  fold.lineTo(172, 60);
  fold.lineTo(224, 60);
  fold.closeSubpath();
  s.push_back({fold, Solid(QColor(200, 206, 216)), kOutline, 6});
  // Bars start at y = 32, 52 and 72, the last one shorter like the end of a paragraph. At 16
  // pixels a bar would be only half a pixel high, so the small icon has none.
  for (int i = 0; i < (small ? 0 : 3); ++i) {
    QPainterPath line;
    line.addRect(QRectF(64, 32 + 20 * i, i == 2 ? 72 : 96, 8));
    s.push_back({line, Solid(QColor(150, 162, 182)), {}, 0});
  }
  // The large layout puts the plate's top at 168 - 70 = 98, clear of the last bar, which ends at
  // 80. Without bars the plate can be bigger and sit higher.
  Scene plate = small ? PlateWithApple(132, 150, 84) : PlateWithApple(132, 168, 70);
  s.insert(s.end(), plate.begin(), plate.end());
  return s;
}

// Gradient points stay in scene units, and the painter's scale carries them along with the path.
// Past the last stop Qt continues its colour, as SVG does by default, so both outputs shade alike.
QBrush BrushFor(const Paint &paint) {
  switch (paint.kind) {
    case Paint::kNone:
      return Qt::NoBrush;
    case Paint::kSolid:
      return paint.color;
    case Paint::kLinear: {
      QLinearGradient g(paint.a, paint.b);
      for (const auto &[at, c] : paint.stops) g.setColorAt(at, c);
      return g;
    }
    case Paint::kRadial: {
      QRadialGradient g(paint.a, paint.b.x());
      for (const auto &[at, c] : paint.stops) g.setColorAt(at, c);
      return g;
    }
  }
  return Qt::NoBrush;
}

QImage Render(const Scene &scene, int size) {
  QImage image = BlankImage(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  // One output pixel is 1 / scale scene units. At size 32 that is 8, so a 4-unit outline is
  // widened to 8; at 128 it is 2 and the outline keeps its own width.
  const double scale = size / kUnits;
  p.scale(scale, scale);
  for (const Shape &shape : scene) {
    if (shape.stroke.isValid()) {
      // Outlines stay at least one pixel wide, so small icons keep their crisp edge.
      QPen pen(shape.stroke, std::max(shape.strokeWidth, 1.0 / scale));
      // Matches the stroke-linejoin that Svg writes.
      pen.setJoinStyle(Qt::RoundJoin);
      p.setPen(pen);
    } else {
      p.setPen(Qt::NoPen);
    }
    p.setBrush(BrushFor(shape.fill));
    p.drawPath(shape.path);
  }
  return image;
}

// Two decimals are kept and idle zeros dropped: 150 gives "150", 0.5 gives "0.5". The decimal
// point stops the loop, so the zeros of 100 itself survive. A tiny negative such as -0.001 would
// end as "-0", which becomes "0".
QByteArray Num(double v) {
  QByteArray t = QByteArray::number(v, 'f', 2);
  while (t.endsWith('0')) t.chop(1);
  if (t.endsWith('.')) t.chop(1);
  return t == "-0" ? "0" : t;
}

// The mask drops the alpha byte, which callers write separately. Padding restores leading zeros:
// red 0, green 80, blue 30 is 501e in hex and must become #00501e.
QByteArray ColorText(const QColor &c) {
  return "#" + QByteArray::number(c.rgb() & 0xFFFFFF, 16).rightJustified(6, '0');
}

// Opacity as a fraction from 0 to 1; an alpha of 150 becomes 0.59.
QByteArray Alpha(const QColor &c) {
  return Num(c.alphaF());
}

// Qt stores a path as a flat list of elements, and this walks it into SVG commands; the fork
// begins "M18 22 L25 22 L25 74". Every subpath is ended with Z, so an open path would come out
// closed.
QByteArray PathData(const QPainterPath &path) {
  QByteArray d;
  auto pt = [](const QPainterPath::Element &e) { return Num(e.x) + " " + Num(e.y); };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (!d.isEmpty()) d += ' ';
    if (e.type == QPainterPath::MoveToElement) {
      if (i > 0) d += "Z ";
      d += "M" + pt(e);
    } else if (e.type == QPainterPath::LineToElement) {
      d += "L" + pt(e);
    } else if (e.type == QPainterPath::CurveToElement) {
      // A cubic curve takes three consecutive elements: the first control point marked as a curve,
      // then the second control point and the end point. The index skips those two so they are not
      // read as new commands.
      d += "C" + pt(e) + " " + pt(path.elementAt(i + 1)) + " " + pt(path.elementAt(i + 2));
      i += 2;
    }
  }
  return d + " Z";
}

// One pass fills two buffers, because gradients must be named in defs before the body refers to
// them as g1, g2 and so on. Stroke widths go out unchanged, without Render's one-pixel minimum,
// since the final size is unknown here.
QByteArray Svg(const Scene &scene) {
  QByteArray defs, body;
  int gradients = 0;
  for (const Shape &shape : scene) {
    const Paint &paint = shape.fill;
    QByteArray fill = "fill=\"none\"";
    if (paint.kind == Paint::kSolid) {
      fill = "fill=\"" + ColorText(paint.color) + "\"";
      if (paint.color.alpha() != 255) fill += " fill-opacity=\"" + Alpha(paint.color) + "\"";
    } else if (paint.kind != Paint::kNone) {
      const QByteArray id = "g" + QByteArray::number(++gradients);
      QByteArray stops;
      for (const auto &[at, c] : paint.stops) {
        stops += "      <stop offset=\"" + Num(at) + "\" stop-color=\"" + ColorText(c) + "\"";
        if (c.alpha() != 255) stops += " stop-opacity=\"" + Alpha(c) + "\"";
        stops += "/>\n";
      }
      if (paint.kind == Paint::kLinear) {
        // userSpaceOnUse is needed because the points are scene coordinates; by default SVG would
        // take them as fractions of the shape's bounding box.
        defs += "    <linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" +
                Num(paint.a.x()) + "\" y1=\"" + Num(paint.a.y()) + "\" x2=\"" + Num(paint.b.x()) +
                "\" y2=\"" + Num(paint.b.y()) + "\">\n" + stops + "    </linearGradient>\n";
      } else {
        defs += "    <radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
                Num(paint.a.x()) + "\" cy=\"" + Num(paint.a.y()) + "\" r=\"" + Num(paint.b.x()) + "\">\n" +
                stops + "    </radialGradient>\n";
      }
      fill = "fill=\"url(#" + id + ")\"";
    }
    body += "  <path d=\"" + PathData(shape.path) + "\" " + fill;
    if (shape.stroke.isValid()) {
      body += " stroke=\"" + ColorText(shape.stroke) + "\" stroke-width=\"" + Num(shape.strokeWidth) +
              "\" stroke-linejoin=\"round\"";
    }
    body += "/>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
         "  <defs>\n" +
         defs + "  </defs>\n" + body + "</svg>\n";
}

}  // namespace

// Each size is painted afresh from the shapes rather than shrunk from a larger image. Sizes 16, 22
// and 24 take the small layouts. Paths are relative to the resources directory that main supplies.
std::vector<Output> IconImages() {
  std::vector<Output> out;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    out.push_back(
        {QStringLiteral("images/app-%1.png").arg(size), Render(ProgramIcon(size <= kSmallIcon), size)});
  for (int size : {16, 32, 48, 64, 128}) {
    out.push_back(
        {QStringLiteral("images/document-%1.png").arg(size), Render(DocumentIcon(size <= kSmallIcon), size)});
  }
  return out;
}

// Always the full layout with the fork, however small the SVG is later shown.
QByteArray ProgramIconSvg() {
  return Svg(ProgramIcon(false));
}

}  // namespace mw::art
