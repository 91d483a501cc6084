// The main view's bitmap buttons. Each image is the whole button face, bevel included; the pressed
// image shows the same content one pixel lower-right in a sunken bevel. The order and search buttons
// keep their upper part plain for the caption that the widget writes on them.

#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <numbers>

#include "art.h"
#include "pixels.h"

namespace mw::art {
namespace {

using namespace pal;

QImage FaceImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kGrey);
  return image;
}

// The raised or pressed bevel around a w x h face.
void Bevel(Pixels &px, int w, int h, bool down) {
  px.Frame(0, 0, w, h, kBlack);
  if (down) {
    px.HLine(1, w - 2, 1, kDarkGrey);
    px.VLine(1, 1, h - 2, kDarkGrey);
    return;
  }
  px.HLine(1, w - 3, 1, kWhite);
  px.VLine(1, 1, h - 3, kWhite);
  px.HLine(1, w - 2, h - 2, kDarkGrey);
  px.VLine(w - 2, 1, h - 2, kDarkGrey);
  px.HLine(2, w - 3, h - 3, kDarkGrey);
  px.VLine(w - 3, 2, h - 3, kDarkGrey);
}

// Draws a face's content; w x h is the face's size.
using Content = void (*)(Pixels &, int w, int h, int variant);

QImage Button(int w, int h, bool down, Content content, int variant) {
  QImage image = FaceImage(w, h);
  Pixels px(image);
  Bevel(px, w, h, down);
  if (down) px.Offset(1, 1);
  content(px, w, h, variant);
  return image;
}

QPainterPath Drop(double cx, double tipY, double bottomY) {
  const double r = (bottomY - tipY) / 3.0;
  QPainterPath round;
  round.addEllipse(QPointF(cx, bottomY - r), r, r);
  QPainterPath tip;
  tip.addPolygon(
      QPolygonF({{cx, tipY}, {cx + r * 0.92, bottomY - r * 1.4}, {cx - r * 0.92, bottomY - r * 1.4}}));
  tip.closeSubpath();
  return round.united(tip).simplified();
}

// The fat indicator: a drop of fat, green with a tick while the food is below the warning level, red
// with "!" at or above it.
enum FatVariant { kFatNormal, kFatWarning };

void Tick(Pixels &px, const QColor &c) {
  for (int i = 0; i < 3; ++i) {
    px.Line(10, 16 + i, 13, 19 + i, c);
    px.Line(13, 19 + i, 19, 13 + i, c);
  }
}

void Bang(Pixels &px, const QColor &c) {
  px.Fill(13, 10, 3, 8, c);
  px.Fill(13, 20, 3, 3, c);
}

void FatIndicator(Pixels &px, int, int, int variant) {
  const bool warning = variant == kFatWarning;
  px.Path(Drop(14.5, 3, 26), warning ? kRed : kDarkGreen, kBlack);
  px.Fill(10, 16, 2, 3, warning ? QColor(255, 160, 160) : kGreen);
  if (warning)
    Bang(px, kWhite);
  else
    Tick(px, kWhite);
}

// The same for a one-bit screen: black on white.
QImage MonoFatIndicator(bool warning) {
  const int w = 30, h = 30;
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kWhite);
  Pixels px(image);
  px.Frame(0, 0, w, h, kBlack);
  px.HLine(1, w - 2, h - 2, kBlack);
  px.VLine(w - 2, 1, h - 2, kBlack);
  px.Path(Drop(14.5, 3, 26), warning ? kBlack : kWhite, kBlack);
  if (warning)
    Bang(px, kWhite);
  else
    Tick(px, kBlack);
  return image;
}

QPoint OnCircle(double cx, double cy, double r, double deg) {
  const double a = deg * std::numbers::pi / 180.0;
  return QPoint(int(std::lround(cx + r * std::cos(a))), int(std::lround(cy - r * std::sin(a))));
}

// Calorie source: the shares of protein, carbohydrate and fat as a small pie.
void CalorieSource(Pixels &px, int, int, int) {
  const int x = 4, y = 4, d = 21;
  px.Pie(x, y, d, d, 90, -108, kRed);
  px.Pie(x, y, d, d, -18, -198, kYellow);
  px.Pie(x, y, d, d, -216, -54, kBlue);
  px.Ellipse(x, y, d, d, QColor(), kBlack);
  for (int deg : {90, -18, -216}) {
    const QPoint end = OnCircle(x + d / 2, y + d / 2, d / 2, deg);
    px.Line(x + d / 2, y + d / 2, end.x(), end.y(), kBlack);
  }
}

// Sort buttons: bars rising (ascending) or falling (descending); filled in colour while the list is
// sorted that way. The large-screen picture adds an arrow.
enum SortVariant { kAscending = 1, kActive = 2, kLargeScreen = 4 };

void SortBars(Pixels &px, int, int, int variant) {
  const bool ascending = variant & kAscending, active = variant & kActive, large = variant & kLargeScreen;
  const QColor bar = active ? kBlue : kWhite;
  const int bottom = 24;
  if (large) {
    const std::array<int, 4> heights{5, 9, 13, 17};
    for (int i = 0; i < 4; ++i) {
      const int hgt = heights[size_t(ascending ? i : 3 - i)];
      px.Box(3 + 4 * i, bottom - hgt + 1, 5, hgt, bar, kBlack);
    }
    const QColor arrow = active ? kRed : kDarkGrey, edge = active ? kDarkRed : kBlack;
    if (ascending) {
      px.Polygon({{22, 5}, {23, 5}, {25, 8}, {20, 8}}, arrow, edge);
      px.Box(21, 9, 4, 9, arrow, edge);
    } else {
      px.Box(21, 8, 4, 9, arrow, edge);
      px.Polygon({{20, 17}, {25, 17}, {23, 20}, {22, 20}}, arrow, edge);
    }
  } else {
    const std::array<int, 3> heights{7, 12, 18};
    for (int i = 0; i < 3; ++i) {
      const int hgt = heights[size_t(ascending ? i : 2 - i)];
      px.Box(6 + 6 * i, bottom - hgt + 1, 7, hgt, bar, kBlack);
    }
  }
}

// The order and search buttons: the caption goes on the plain upper part; the band along the bottom
// shows the state (a lamp lit while that order is in force) or what the search covers.
enum BandVariant { kOrderNormal = 0, kOrderReverse = 1, kLit = 2, kSearchGlobal = 4, kSearchLocal = 8 };
void Band(Pixels &px, int w, int h, int variant) {
  const int y = h - 7;  // band rows y .. y + 2
  if (variant & (kSearchGlobal | kSearchLocal)) {
    if (variant & kSearchGlobal) {
      px.Box(4, y, w - 9, 3, kCyan, kTeal);
    } else {
      px.VLine(4, y, y + 2, kBlack);
      px.VLine(w - 6, y, y + 2, kBlack);
      px.Box(10, y, w - 19, 3, kCyan, kTeal);
    }
    return;
  }
  // A small arrow: down for the groups in their first-to-last order, up for the reverse.
  if (variant & kOrderReverse) {
    px.HLine(6, 6, y, kBlack);
    px.HLine(5, 7, y + 1, kBlack);
    px.HLine(4, 8, y + 2, kBlack);
  } else {
    px.HLine(4, 8, y, kBlack);
    px.HLine(5, 7, y + 1, kBlack);
    px.HLine(6, 6, y + 2, kBlack);
  }
  if (variant & kLit) {
    px.Box(11, y, w - 16, 3, kGreen, kDarkGreen);
  } else {
    px.HLine(11, w - 6, y, kDarkGrey);
    px.HLine(11, w - 6, y + 2, kWhite);
    px.HLine(12, w - 7, y + 1, kOlive);
  }
}

// The planner's graph button picture: a small line chart, on a transparent ground.
QImage GraphPicture() {
  QImage image = BlankImage(32, 32);
  Pixels px(image);
  px.HLine(3, 30, 27, kDarkGrey);
  px.VLine(30, 4, 27, kDarkGrey);
  px.Box(2, 3, 28, 24, kWhite, kBlack);
  for (int x = 9; x <= 23; x += 7) px.VLine(x, 4, 25, kGrey);
  for (int y = 9; y <= 21; y += 6) px.HLine(3, 28, y, kGrey);
  const std::array<QPoint, 6> pts{{{4, 22}, {9, 16}, {14, 19}, {19, 10}, {24, 13}, {27, 6}}};
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    px.Line(pts[i].x(), pts[i].y(), pts[i + 1].x(), pts[i + 1].y(), kRed);
    px.Line(pts[i].x(), pts[i].y() + 1, pts[i + 1].x(), pts[i + 1].y() + 1, kRed);
  }
  for (const QPoint &p : pts) px.Box(p.x() - 1, p.y() - 1, 3, 3, kNavy, kNavy);
  return image;
}

Output Bitmap(int id, QImage image, bool mono = false) {
  return {QStringLiteral("images/bitmaps/%1.png").arg(id), std::move(image), mono};
}

// Up and down images under two consecutive ids.
void Pair(std::vector<Output> &out, int id, int w, int h, Content content, int variant) {
  out.push_back(Bitmap(id, Button(w, h, false, content, variant)));
  out.push_back(Bitmap(id + 1, Button(w, h, true, content, variant)));
}

}  // namespace

std::vector<Output> ButtonImages() {
  std::vector<Output> out;
  out.push_back(Bitmap(600, MonoFatIndicator(false), true));
  out.push_back(Bitmap(602, MonoFatIndicator(true), true));

  // Sort buttons: normal and active, ascending and descending, for screens under 600 pixels and above.
  Pair(out, 604, 30, 30, SortBars, kAscending);
  Pair(out, 606, 30, 30, SortBars, 0);
  Pair(out, 608, 30, 30, SortBars, kLargeScreen | kAscending);
  Pair(out, 610, 30, 30, SortBars, kLargeScreen);
  Pair(out, 612, 30, 30, SortBars, kActive);
  Pair(out, 614, 30, 30, SortBars, kActive | kAscending);
  Pair(out, 616, 30, 30, SortBars, kLargeScreen | kActive | kAscending);
  Pair(out, 618, 30, 30, SortBars, kLargeScreen | kActive);

  // Order buttons; the lamp is lit on the button of the order in force.
  Pair(out, 628, 29, 23, Band, kOrderReverse);
  Pair(out, 630, 29, 23, Band, kOrderReverse | kLit);
  Pair(out, 632, 29, 23, Band, kOrderNormal);
  Pair(out, 634, 29, 23, Band, kOrderNormal | kLit);
  Pair(out, 636, 29, 21, Band, kOrderReverse);
  Pair(out, 638, 29, 21, Band, kOrderReverse | kLit);
  Pair(out, 640, 29, 21, Band, kOrderNormal | kLit);
  Pair(out, 642, 29, 21, Band, kOrderNormal);

  Pair(out, 644, 30, 30, CalorieSource, 0);
  Pair(out, 646, 30, 30, FatIndicator, kFatNormal);
  Pair(out, 648, 30, 30, FatIndicator, kFatWarning);

  Pair(out, 650, 29, 23, Band, kSearchGlobal);
  Pair(out, 652, 29, 23, Band, kSearchLocal);

  out.push_back({QStringLiteral("images/cmdgraph.png"), GraphPicture(), false});
  return out;
}

}  // namespace mw::art
