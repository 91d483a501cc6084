#pragma once

// Crisp drawing at 1x: a painter with antialiasing off and helpers whose integer arguments name pixels,
// so a 16 x 15 image is drawn exactly where it is meant to be.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <initializer_list>
#include <vector>

namespace mw::art {

// The sixteen-colour palette every small image uses, so toolbar and buttons look of one piece.
namespace pal {
inline const QColor kBlack{0, 0, 0};
inline const QColor kDarkGrey{128, 128, 128};
inline const QColor kGrey{192, 192, 192};
inline const QColor kWhite{255, 255, 255};
inline const QColor kDarkRed{128, 0, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kOlive{128, 128, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kDarkGreen{0, 128, 0};
inline const QColor kGreen{0, 255, 0};
inline const QColor kTeal{0, 128, 128};
inline const QColor kCyan{0, 255, 255};
inline const QColor kNavy{0, 0, 128};
inline const QColor kBlue{0, 0, 255};
inline const QColor kPurple{128, 0, 128};
inline const QColor kMagenta{255, 0, 255};
}  // namespace pal

// A transparent ARGB image of the given size.
QImage BlankImage(int w, int h);

class Pixels {
 public:
  explicit Pixels(QImage &image);

  QPainter &painter() { return p_; }

  // Moves the origin, for content drawn again one pixel lower-right on a pressed face.
  void Offset(int dx, int dy) { p_.translate(dx, dy); }

  void Fill(int x, int y, int w, int h, const QColor &c) { p_.fillRect(x, y, w, h, c); }
  void Dot(int x, int y, const QColor &c) { p_.fillRect(x, y, 1, 1, c); }
  void HLine(int x1, int x2, int y, const QColor &c) { Fill(x1, y, x2 - x1 + 1, 1, c); }
  void VLine(int x, int y1, int y2, const QColor &c) { Fill(x, y1, 1, y2 - y1 + 1, c); }
  // A one-pixel outline covering exactly w x h pixels.
  void Frame(int x, int y, int w, int h, const QColor &c);
  // A filled box with a one-pixel outline, w x h pixels in all.
  void Box(int x, int y, int w, int h, const QColor &fill, const QColor &outline);
  // A straight line through both end pixels.
  void Line(int x1, int y1, int x2, int y2, const QColor &c);
  // A line two pixels thick (the second pass one pixel to the right).
  void ThickLine(int x1, int y1, int x2, int y2, const QColor &c);
  // Vertices name pixels; the outline passes through them and the inside is filled.
  void Polygon(std::initializer_list<QPoint> points, const QColor &fill, const QColor &outline);
  void Polygon(const std::vector<QPoint> &points, const QColor &fill, const QColor &outline);
  // An ellipse inside the w x h pixel box; an invalid colour leaves that part out.
  void Ellipse(int x, int y, int w, int h, const QColor &fill, const QColor &outline);
  // A pie slice of the ellipse in the w x h box, angles in degrees counter-clockwise from three o'clock.
  void Pie(int x, int y, int w, int h, int startDeg, int spanDeg, const QColor &fill);
  // Any path in pixel-corner coordinates, filled and (if valid) outlined.
  void Path(const QPainterPath &path, const QColor &fill, const QColor &outline);

 private:
  QPainter p_;
};

}  // namespace mw::art
