// The toolbar's 16 x 15 images. The index of each is its place in the strip, as the toolbar tables
// give it; indices that no button uses hold spare pictures for menu items.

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
// Columns run 0 to 15 and rows 0 to 14; the painter clips whatever falls outside.
constexpr int kW = 16, kH = 15;

// A plate seen from above at a slant: white, outlined, with the grey ring of its well.
void Plate(Pixels &px, int x, int y, int w, int h) {
  px.Ellipse(x, y, w, h, kWhite, kBlack);
  // The ring is inset by 3 at the sides and 2 above and below, so a 16 x 7 plate gets a 10 x 3
  // ring. Plates must be wider than 6 and higher than 4. The invalid fill lets the white show
  // through.
  px.Ellipse(x + 3, y + 2, w - 6, h - 4, QColor(), kGrey);
}

// A person standing, seen from the front.
void Person(Pixels &px, int x, const QColor &c) {
  // The head takes rows 0 to 3 and the body rows 5 to 14, so a figure fills the image's height and
  // spans columns x to x + 7.
  px.Ellipse(x + 2, 0, 4, 4, c, c);
  px.Polygon({{x + 1, 5}, {x + 6, 5}, {x + 7, 9}, {x + 6, 9}, {x + 5, 14}, {x + 2, 14}, {x + 1, 9}, {x, 9}},
             c, kBlack);
}

// The lens is d pixels across and the handle goes on from its lower right. For x = 5, y = 4, d = 8
// the handle's squares step from (11, 10) to (14, 13), and the last one ends exactly in the
// image's corner.
void Magnifier(Pixels &px, int x, int y, int d, const QColor &glass) {
  px.Ellipse(x, y, d, d, glass, kBlack);
  px.Dot(x + 2, y + 2, kWhite);
  px.Dot(x + 2, y + 3, kWhite);
  px.Dot(x + 3, y + 2, kWhite);
  const int hx = x + d - 2, hy = y + d - 2;  // where the handle leaves the rim
  for (int i = 0; i < 4; ++i) {
    px.Fill(hx + i, hy + i, 2, 2, kBlack);
  }
  // Has to follow the loop, which would paint it black again.
  px.Fill(hx + 1, hy + 1, 1, 1, kDarkGrey);
}

void DrawNew(Pixels &px) {
  px.Polygon({{3, 0}, {9, 0}, {12, 3}, {12, 14}, {3, 14}}, kWhite, kBlack);
  // The flap lies on the cut corner, sharing the page's diagonal from (9, 0) to (12, 3).
  px.Polygon({{9, 0}, {12, 3}, {9, 3}}, kGrey, kBlack);
}

void DrawOpen(Pixels &px) {
  px.Polygon({{0, 3}, {1, 2}, {4, 2}, {5, 3}, {11, 3}, {11, 13}, {0, 13}}, kOlive, kBlack);
  px.HLine(1, 4, 3, kYellow);
  // The front goes on last and hides the lower part of the back; its top edge is shifted 3 pixels
  // right of its bottom edge to make the folder look open.
  px.Polygon({{0, 13}, {3, 7}, {15, 7}, {12, 13}}, kYellow, kBlack);
}

void DrawSave(Pixels &px) {
  px.Polygon({{1, 1}, {13, 1}, {14, 2}, {14, 14}, {1, 14}}, kNavy, kBlack);
  px.Box(3, 1, 9, 6, kWhite, kBlack);
  px.HLine(4, 10, 3, kGrey);
  px.HLine(4, 10, 5, kGrey);
  // The shutter ends on row 14 and so shares the case's bottom edge, just as the label above
  // shares its top edge on row 1.
  px.Box(4, 9, 7, 6, kGrey, kBlack);
  px.Fill(5, 10, 2, 4, kNavy);
}

void DrawPrint(Pixels &px) {
  px.Box(4, 0, 8, 6, kWhite, kBlack);
  px.HLine(5, 10, 2, kDarkGrey);
  px.HLine(5, 9, 4, kDarkGrey);
  // Order gives the depth: the body covers the foot of the upper sheet, and the printed sheet
  // drawn later covers the body's lower edge.
  px.Box(0, 5, 16, 6, kGrey, kBlack);
  px.HLine(1, 14, 6, kWhite);
  px.HLine(1, 14, 9, kDarkGrey);
  px.Dot(13, 7, kGreen);
  px.Polygon({{3, 10}, {12, 10}, {13, 14}, {2, 14}}, kWhite, kBlack);
  px.HLine(4, 10, 12, kDarkGrey);
}

void DrawAbout(Pixels &px) {
  px.Ellipse(0, 0, 15, 15, kBlue, kNavy);
  px.Fill(6, 2, 3, 2, kWhite);
  px.Fill(5, 5, 4, 1, kWhite);
  // Letter i from rectangles: a dot, a serif to the left, a stem in columns 6 to 8 and a wider
  // foot.
  px.Fill(6, 5, 3, 6, kWhite);
  px.Fill(5, 11, 5, 1, kWhite);
}

// Draws the arrow in columns 10 to 15, pointing up for highest and down otherwise. Either way it
// ends at row 9, just above the handle of the lens, which starts on row 10.
void DrawFind(Pixels &px, bool highest) {
  Magnifier(px, 0, 3, 9, kCyan);
  if (highest) {
    px.Polygon({{12, 0}, {13, 0}, {15, 3}, {10, 3}}, kRed, kDarkRed);
    px.Box(11, 4, 4, 6, kRed, kDarkRed);
  } else {
    px.Box(11, 0, 4, 6, kRed, kDarkRed);
    px.Polygon({{10, 6}, {15, 6}, {13, 9}, {12, 9}}, kRed, kDarkRed);
  }
}

void DrawCut(Pixels &px) {
  // The plate goes first because the scissors' grips overlap its rim.
  Plate(px, 0, 8, 16, 7);
  // Each blade is a black line with a grey one on its inner side. The two blades lean towards each
  // other and cross near row 5, above the grips.
  px.Line(5, 0, 9, 7, kBlack);
  px.Line(6, 0, 10, 7, kDarkGrey);
  px.Line(11, 0, 7, 7, kBlack);
  px.Line(10, 0, 6, 7, kDarkGrey);
  for (int x : {2, 9}) {
    px.Ellipse(x, 7, 5, 5, kRed, kBlack);
    // The centre of a 5-pixel grip is 2 in from its left and top, here (x + 2, 7 + 2).
    px.Dot(x + 2, 9, kWhite);
  }
}

void DrawCopy(Pixels &px) {
  Plate(px, 0, 1, 12, 7);
  // Drawn second so that it lies in front where the two plates overlap.
  Plate(px, 4, 7, 12, 7);
}

void DrawPaste(Pixels &px) {
  px.Box(1, 2, 11, 13, kOlive, kBlack);
  px.Fill(3, 4, 7, 9, kWhite);
  // The clip goes over the board's top edge and the plate over its lower right, so both must
  // follow the board and paper.
  px.Box(4, 0, 5, 4, kGrey, kBlack);
  Plate(px, 6, 8, 10, 6);
}

void DrawClear(Pixels &px) {
  Plate(px, 0, 5, 16, 9);
  // ThickLine adds a pixel on the right, so the cross spans columns 10 to 14. It stays in rows 0
  // to 3, above the plate's top at row 5.
  px.ThickLine(10, 0, 13, 3, kRed);
  px.ThickLine(13, 0, 10, 3, kRed);
}

void DrawFlame(Pixels &px) {
  // The notch at (5, 7), between the points (4, 4) and (6, 3), splits off a small second tongue on
  // the left.
  px.Polygon({{8, 0}, {11, 4}, {13, 7}, {13, 11}, {10, 14}, {5, 14}, {2, 11}, {2, 7}, {4, 4}, {5, 7}, {6, 3}},
             kRed, kDarkRed);
  px.Polygon({{8, 6}, {10, 9}, {10, 12}, {9, 13}, {6, 13}, {5, 12}, {5, 10}}, kYellow, kYellow);
}

void DrawRunner(Pixels &px) {
  px.Ellipse(9, 0, 4, 4, kNavy, kNavy);
  // Strokes share their joints: the front arm ends at (12, 7), where its forearm starts, so moving
  // one joint means editing both lines.
  px.ThickLine(9, 4, 7, 8, kNavy);  // body
  px.Line(9, 5, 12, 7, kNavy);      // front arm
  px.Line(12, 7, 14, 6, kNavy);
  px.Line(8, 5, 5, 6, kNavy);  // back arm
  px.Line(5, 6, 4, 8, kNavy);
  px.ThickLine(7, 8, 10, 10, kNavy);  // front leg
  px.ThickLine(10, 10, 10, 13, kNavy);
  px.Line(11, 14, 12, 14, kNavy);
  px.ThickLine(7, 9, 5, 11, kNavy);  // back leg
  px.ThickLine(5, 11, 2, 12, kNavy);
  px.HLine(0, 2, 4, kDarkGrey);  // speed
  px.HLine(1, 3, 7, kDarkGrey);
}

void DrawHeart(Pixels &px) {
  QPainterPath heart;
  heart.addEllipse(QRectF(0.5, 1.5, 8, 8));
  QPainterPath right;
  right.addEllipse(QRectF(6.5, 1.5, 8, 8));
  QPainterPath point;
  point.addPolygon(QPolygonF({{1.2, 7.5}, {13.8, 7.5}, {7.5, 14}}));
  point.closeSubpath();
  // Uniting two round lobes and a triangle removes the edges inside, so the outline follows only
  // the rim of the heart. Drawn one by one, the parts would show lines across the middle.
  heart = heart.united(right).united(point).simplified();
  px.Path(heart, kRed, kDarkRed);
  px.HLine(2, 4, 7, kWhite);
  // The pulse is one continuous trace: each stroke starts at the point where the previous one
  // stopped.
  px.Line(5, 7, 6, 4, kWhite);
  px.Line(6, 4, 8, 10, kWhite);
  px.Line(8, 10, 9, 7, kWhite);
  px.HLine(9, 12, 7, kWhite);
}

void DrawRange(Pixels &px) {
  for (int x = 1; x <= 14; x += 3) px.VLine(x, 11, 12, kDarkGrey);
  px.Box(0, 6, 16, 4, kWhite, kBlack);
  // The green band covers columns 5 to 10, and the two markers below stand at exactly those
  // columns, so all three belong together.
  px.Fill(5, 7, 6, 2, kGreen);
  px.Polygon({{3, 1}, {7, 1}, {5, 3}}, kNavy, kNavy);
  px.Polygon({{8, 1}, {12, 1}, {10, 3}}, kNavy, kNavy);
  px.VLine(5, 4, 5, kNavy);
  px.VLine(10, 4, 5, kNavy);
}

void DrawPlanner(Pixels &px) {
  px.Box(0, 1, 12, 12, kWhite, kBlack);
  px.Fill(1, 2, 10, 3, kRed);
  px.VLine(3, 0, 2, kBlack);
  px.VLine(8, 0, 2, kBlack);
  for (int y = 6; y <= 10; y += 2)
    for (int x = 2; x <= 9; x += 2) px.Dot(x, y, kDarkGrey);
  // The small scale covers the calendar's lower right corner, including some of the day dots drawn
  // above.
  px.Box(7, 8, 9, 7, kGrey, kBlack);
  px.Box(9, 9, 5, 3, kWhite, kBlack);
  px.Dot(11, 10, kRed);
  px.HLine(8, 14, 13, kDarkGrey);
}

void DrawScale(Pixels &px) {
  px.Polygon({{2, 1}, {13, 1}, {14, 2}, {14, 13}, {13, 14}, {2, 14}, {1, 13}, {1, 2}}, kGrey, kBlack);
  // White along the top and left edges makes the grey body look raised.
  px.HLine(2, 13, 2, kWhite);
  px.VLine(2, 2, 12, kWhite);
  px.Box(4, 3, 8, 5, kWhite, kBlack);
  px.Dot(5, 4, kBlack);
  px.Dot(7, 4, kBlack);
  px.Dot(9, 4, kBlack);
  // The needle ends at (9, 4) and turns the third dot red, so it must come after the dots.
  px.Line(7, 6, 9, 4, kRed);
  px.Fill(4, 10, 8, 1, kDarkGrey);
  px.Fill(4, 12, 8, 1, kDarkGrey);
}

void DrawLineChart(Pixels &px) {
  px.Box(0, 0, 16, 15, kWhite, kBlack);
  for (int x = 3; x <= 12; x += 3) px.VLine(x, 1, 13, kGrey);
  px.HLine(1, 14, 7, kGrey);
  const std::array<QPoint, 5> pts{{{2, 11}, {5, 7}, {8, 9}, {11, 4}, {13, 5}}};
  // Five points make four segments. Writing i + 1 < size avoids the unsigned subtraction size - 1.
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    px.Line(pts[i].x(), pts[i].y(), pts[i + 1].x(), pts[i + 1].y(), kRed);
  // Markers follow the lines so that they stay on top; each has the data point as its upper left
  // pixel.
  for (const QPoint &p : pts) px.Fill(p.x(), p.y(), 2, 2, kNavy);
}

void DrawPalette(Pixels &px) {
  px.Ellipse(0, 1, 16, 13, kWhite, kBlack);
  // The thumb hole goes right through.
  px.painter().setCompositionMode(QPainter::CompositionMode_Clear);
  // Painting a transparent colour in the normal mode would change nothing; only in Clear mode does
  // the fill erase the white. The mode must be set back afterwards, or the paint spots would erase
  // too.
  px.Fill(3, 8, 3, 3, Qt::transparent);
  px.painter().setCompositionMode(QPainter::CompositionMode_SourceOver);
  px.Frame(2, 7, 5, 5, kBlack);
  px.Dot(2, 7, QColor());
  px.Box(4, 3, 3, 3, kRed, kDarkRed);
  px.Box(8, 2, 3, 3, kYellow, kOlive);
  px.Box(11, 5, 3, 3, kGreen, kDarkGreen);
  px.Box(10, 9, 3, 3, kBlue, kNavy);
  px.Box(7, 10, 3, 3, kMagenta, kPurple);
}

void DrawSearchText(Pixels &px) {
  // The text lines get shorter further down to leave room for the lens, which starts at column 5
  // on row 4.
  px.HLine(0, 9, 1, kBlack);
  px.HLine(0, 6, 3, kBlack);
  px.HLine(0, 4, 5, kBlack);
  px.HLine(0, 3, 7, kBlack);
  px.HLine(0, 3, 9, kBlack);
  Magnifier(px, 5, 4, 8, kWhite);
  px.Fill(7, 7, 4, 2, kBlack);
}

void DrawList(Pixels &px) {
  const std::array<QColor, 3> bullets{kRed, kGreen, kYellow};
  for (int i = 0; i < 3; ++i) {
    // Rows start at 1, 6 and 11, so the last 4-pixel bullet ends on row 14, the bottom of the
    // image.
    const int y = 1 + 5 * i;
    px.Box(1, y, 4, 4, bullets[size_t(i)], kBlack);
    px.HLine(7, 14, y + 1, kBlack);
    px.HLine(7, 11, y + 2, kDarkGrey);
  }
}

void DrawCardBox(Pixels &px) {
  px.Box(2, 1, 10, 7, kWhite, kBlack);
  px.Box(3, 0, 4, 2, kWhite, kBlack);
  px.Box(4, 3, 10, 5, kWhite, kBlack);
  px.Box(10, 2, 3, 2, kWhite, kBlack);
  // Drawn over the cards, so their lower edges vanish and they seem to stand inside the box.
  px.Box(0, 7, 16, 8, kTeal, kBlack);
  px.HLine(1, 14, 8, kCyan);
  px.Box(5, 9, 6, 4, kWhite, kBlack);
}

QPoint OnCircle(double cx, double cy, double r, double deg) {
  const double a = deg * std::numbers::pi / 180.0;
  // Angles run counter-clockwise while y grows downwards, hence the minus. With centre (7, 7) and
  // radius 7, 90 degrees gives (7, 0) and -20 degrees gives (14, 9).
  return QPoint(int(std::lround(cx + r * std::cos(a))), int(std::lround(cy - r * std::sin(a))));
}

void DrawPie(Pixels &px) {
  // Negative spans go clockwise, and each slice starts where the last ended: 90, -20, -200. The
  // spans 110 + 180 + 70 make a full 360, and the spokes below use the same three angles, so a
  // changed share must be changed in both places.
  px.Pie(0, 0, 15, 15, 90, -110, kRed);
  px.Pie(0, 0, 15, 15, -20, -180, kYellow);
  px.Pie(0, 0, 15, 15, -200, -70, kBlue);
  px.Ellipse(0, 0, 15, 15, QColor(), kBlack);
  for (int deg : {90, -20, -200}) {
    const QPoint end = OnCircle(7, 7, 7, deg);
    px.Line(7, 7, end.x(), end.y(), kBlack);
  }
}

void DrawBars(Pixels &px) {
  px.VLine(0, 0, 14, kBlack);
  px.HLine(0, 15, 14, kBlack);
  // All three bars end on row 13, directly above the axis; for this one 8 + 6 - 1 = 13.
  px.Box(2, 8, 4, 6, kBlue, kBlack);
  px.Box(7, 2, 4, 12, kRed, kBlack);
  px.Box(12, 5, 4, 9, kGreen, kBlack);
}

QPainterPath Drop(double cx, double tipY, double bottomY) {
  // A drop is three radii tall. From 0 to 15 the radius is 5 and the circle's centre is at y = 10.
  // The triangle's base then lies at y = 8 with corners 4.6 from the middle, practically on the
  // circle (half-width 4.58 there), so the sides run into the round without a step.
  const double r = (bottomY - tipY) / 3.0;
  QPainterPath drop;
  drop.addEllipse(QPointF(cx, bottomY - r), r, r);
  QPainterPath tip;
  tip.addPolygon(
      QPolygonF({{cx, tipY}, {cx + r * 0.92, bottomY - r * 1.4}, {cx - r * 0.92, bottomY - r * 1.4}}));
  tip.closeSubpath();
  return drop.united(tip).simplified();
}

void DrawFatDrop(Pixels &px) {
  px.Path(Drop(8, 0, 15), kYellow, kBlack);
  px.Fill(7, 5, 2, 5, kRed);
  px.Fill(7, 11, 2, 2, kRed);
}

void DrawMouse(Pixels &px) {
  QPainterPath body;
  body.addRoundedRect(QRectF(3, 3, 10, 11), 3, 3);
  px.Path(body, kWhite, kBlack);
  px.HLine(4, 12, 8, kBlack);
  px.VLine(8, 4, 8, kBlack);
  // Greys the left button only, inside the body outline and the two dividing lines.
  px.Fill(4, 5, 4, 3, kGrey);
  px.VLine(8, 1, 2, kBlack);
  px.HLine(9, 10, 0, kBlack);
}

void DrawContextHelp(Pixels &px) {
  px.Polygon({{0, 0}, {0, 11}, {3, 8}, {5, 12}, {7, 11}, {5, 7}, {9, 7}}, kWhite, kBlack);
  px.HLine(11, 14, 1, kNavy);
  px.Fill(10, 2, 2, 1, kNavy);
  px.Fill(14, 2, 2, 2, kNavy);
  px.Fill(13, 4, 2, 1, kNavy);
  px.Fill(12, 5, 2, 2, kNavy);
  // Row 7 is left empty to separate the dot from the question mark's stem.
  px.Fill(12, 8, 2, 2, kNavy);
}

// Spare pictures: not on the toolbar, there for menus that want one.
void DrawDesirableWeight(Pixels &px) {  // a person and a tick
  Person(px, 1, kNavy);
  // The figure ends at column 8, leaving the rest to the tick, whose two strokes meet at (11, 11).
  px.ThickLine(9, 9, 11, 11, kDarkGreen);
  px.ThickLine(11, 11, 14, 4, kDarkGreen);
}

void DrawBodyMass(Pixels &px) {  // a person beside a measuring rod
  Person(px, 1, kNavy);
  px.Box(11, 0, 4, 15, kYellow, kBlack);
  // Marks at rows 4, 8 and 12 are two pixels long, those at 2, 6 and 10 one pixel.
  for (int y = 2; y <= 12; y += 2) px.HLine(12, y % 4 == 0 ? 13 : 12, y, kBlack);
}

void DrawChecklist(Pixels &px) {  // a choice of items shown
  for (int i = 0; i < 3; ++i) {
    const int y = 1 + 5 * i;
    px.Box(0, y, 4, 4, kWhite, kBlack);
    // The middle box stays empty. A tick is drawn twice, one row apart, to make it thicker.
    if (i != 1) {
      px.Line(1, y + 1, 2, y + 2, kDarkGreen);
      px.Line(2, y + 2, 5, y - 1, kDarkGreen);
      px.Line(1, y, 2, y + 1, kDarkGreen);
      px.Line(2, y + 1, 5, y - 2, kDarkGreen);
    }
    px.HLine(7, 15, y + 1, kBlack);
    px.HLine(7, 12, y + 2, kDarkGrey);
  }
}

void DrawAddCard(Pixels &px) {  // a food added to the personal database
  px.Box(0, 3, 12, 11, kWhite, kBlack);
  px.Box(1, 1, 5, 3, kWhite, kBlack);
  px.HLine(2, 8, 6, kDarkGrey);
  px.HLine(2, 7, 8, kDarkGrey);
  px.HLine(2, 6, 10, kDarkGrey);
  // A three-pixel dark cross goes down first, then a one-pixel bright core along the middle of
  // both arms.
  px.Fill(11, 5, 3, 9, kDarkGreen);
  px.Fill(8, 8, 9, 3, kDarkGreen);
  px.Fill(12, 6, 1, 7, kGreen);
  px.Fill(9, 9, 7, 1, kGreen);
}

void DrawHide(Pixels &px) {  // a list with one food struck out
  for (int i = 0; i < 4; ++i) px.HLine(1, 13, 2 + 3 * i, i == 1 ? kDarkGrey : kBlack);
  px.ThickLine(2, 12, 13, 1, kRed);
}

void DrawPyramid(Pixels &px) {
  QPainterPath tri;
  tri.addPolygon(QPolygonF({{7, 0}, {9, 0}, {16, 15}, {0, 15}}));
  tri.closeSubpath();
  QPainter &p = px.painter();
  p.save();
  // The clip trims plain rectangles to sloping sides. It uses corner coordinates, so (16, 15) is
  // the outer corner of pixel (15, 14), the vertex named in the outline below. The restore must
  // come before that outline, or the clip would still apply to it.
  p.setClipPath(tri);
  px.Fill(0, 0, 16, 4, kYellow);
  px.Fill(0, 4, 8, 4, kBlue);
  px.Fill(8, 4, 8, 4, kMagenta);
  px.Fill(0, 8, 8, 3, kGreen);
  px.Fill(8, 8, 8, 3, kRed);
  px.Fill(0, 11, 16, 4, kOlive);
  // Each divider takes the last row of its band: the bands end at rows 3, 7 and 10.
  for (int y : {3, 7, 10}) px.HLine(0, 15, y, kBlack);
  px.VLine(7, 4, 10, kBlack);
  p.restore();
  px.Polygon({{7, 0}, {8, 0}, {15, 14}, {0, 14}}, QColor(), kBlack);
}

void DrawStarPlate(Pixels &px) {
  Plate(px, 0, 7, 13, 8);
  std::vector<QPoint> star;
  for (int i = 0; i < 10; ++i) {
    // Ten vertices 36 degrees apart alternate between tips and notches. The first, at 90 degrees,
    // is the top tip: 5.6 - 5.4 rounds to row 0, giving (10, 0).
    const double r = i % 2 == 0 ? 5.4 : 2.2;
    star.push_back(OnCircle(10, 5.6, r, 90 + 36 * i));
  }
  px.Polygon(star, kYellow, kBlack);
}

using Draw = void (*)(Pixels &);
// Position decides both the file number and the slot in the strip, so inserting in the middle
// renumbers everything after it. With too few entries the rest would be null pointers, which
// ToolbarImages would call. The lambdas capture nothing and so convert to plain function pointers.
const std::array<Draw, kToolbarImageCount> kImages{{
    DrawNew,                                  // 0 new day
    DrawOpen,                                 // 1 open
    DrawSave,                                 // 2 save
    DrawPrint,                                // 3 print
    DrawAbout,                                // 4 about
    [](Pixels &px) { DrawFind(px, false); },  // 5 find lowest
    [](Pixels &px) { DrawFind(px, true); },   // 6 find highest
    DrawCut,                                  // 7 cut meal
    DrawCopy,                                 // 8 copy meal
    DrawPaste,                                // 9 paste meal
    DrawClear,                                // 10 clear meal
    DrawFlame,                                // 11 caloric need
    DrawRunner,                               // 12 caloric expenditure
    DrawHeart,                                // 13 target heart rate
    DrawRange,                                // 14 intake preference
    DrawPlanner,                              // 15 weight control planner
    DrawScale,                                // 16 weight tracker
    DrawLineChart,                            // 17 diet tracker
    DrawPalette,                              // 18 screen colour
    DrawSearchText,                           // 19 search by name
    DrawList,                                 // 20 food groups
    DrawCardBox,                              // 21 personal food database
    DrawPie,                                  // 22 caloric analysis graph
    DrawBars,                                 // 23 nutrient analysis graph
    DrawFatDrop,                              // 24 fat warning level
    DrawMouse,                                // 25 mouse buttons
    DrawContextHelp,                          // 26 context help
    DrawDesirableWeight,                      // 27 spare: desirable weight
    DrawBodyMass,                             // 28 spare: body mass index
    DrawChecklist,                            // 29 spare: nutrients to display
    DrawPyramid,                              // 30 pyramid analysis
    DrawAddCard,                              // 31 spare: add to personal database
    DrawHide,                                 // 32 spare: hide food
    DrawStarPlate,                            // 33 generate a menu
}};

}  // namespace

// Draws each picture once and uses it twice, as a file of its own and as a cell of the strip.
std::vector<Output> ToolbarImages() {
  std::vector<Output> out;
  QImage strip = BlankImage(kW * kToolbarImageCount, kH);
  for (int i = 0; i < kToolbarImageCount; ++i) {
    QImage one = BlankImage(kW, kH);
    {
      // The braces end this painter before the image is read and copied below; an image should not
      // be copied while it is being painted on.
      Pixels px(one);
      kImages[size_t(i)](px);
    }
    QPainter p(&strip);
    // Cell i starts at column 16 * i, so picture 3 begins at 48.
    p.drawImage(kW * i, 0, one);
    out.push_back({QStringLiteral("images/toolbar/%1.png").arg(i), one});
  }
  // The strip is complete only after the loop, so it is put at the front here.
  out.insert(out.begin(), {QStringLiteral("images/toolbar.png"), strip});
  return out;
}

}  // namespace mw::art
