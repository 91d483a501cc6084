/*
 * Puts the program's drawing interface on top of a QPainter, with pens, brushes, fonts and colours
 * that stay selected until replaced. The Select and Set methods only store a value and return the
 * one before; the drawing methods turn the stored values into Qt's when they draw. ToQFont does
 * the font matching for this class and for the print code. Text is measured and drawn with the
 * same font on the same device, so layouts made from the measurements fit. The painter must be
 * active before a QPainterDC is made and stay so until it is destroyed.
 */
#include "gui/qpainter_dc.h"
#include "gui/qt_text.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace mw::gui {
namespace {

enum class Family { kAny, kSerif, kSans, kMono, kScript, kDecorative };

// The order of the tests decides mixed names. "DejaVu Sans Mono" is caught as mono before "sans"
// is looked for, and "MS Sans Serif" passes the serif tests, since "serif" must be the whole name
// there, and ends as sans. An unknown face gives kAny, which sends ToQFont to the family bits.
Family FamilyOfFace(const std::string &face) {
  QString f = QString::fromStdString(face).toLower();
  if (f.contains("courier") || f.contains("mono") || f.contains("fixedsys") || f.contains("terminal"))
    return Family::kMono;
  if (f.contains("times") || f.contains("tms rmn") || f.contains("ms serif") || f == "serif" ||
      f.contains("roman"))
    return Family::kSerif;
  if (f.contains("sans") || f.contains("helv") || f.contains("arial") || f.contains("system"))
    return Family::kSans;
  return Family::kAny;
}

Family FamilyOfBits(int pitchAndFamily) {
  // The high four bits name the family. Only when they name none of these do the low two bits
  // count, where 1 means fixed pitch: 0x01 gives mono, 0x00 gives kAny.
  switch (pitchAndFamily & 0xF0) {
    case 0x10:
      return Family::kSerif;
    case 0x20:
      return Family::kSans;
    case 0x30:
      return Family::kMono;
    case 0x40:
      return Family::kScript;
    case 0x50:
      return Family::kDecorative;
    default:
      return (pitchAndFamily & 0x03) == 1 ? Family::kMono : Family::kAny;
  }
}

// The installed faces closest to the ones the program names, best first.
QStringList FallbacksFor(Family family) {
  switch (family) {
    case Family::kSerif:
      return {"Liberation Serif", "Times New Roman", "Nimbus Roman", "DejaVu Serif"};
    case Family::kMono:
      return {"Liberation Mono", "Courier New", "Nimbus Mono PS", "DejaVu Sans Mono"};
    case Family::kScript:
    case Family::kDecorative:
    case Family::kSans:
    case Family::kAny:
      break;
  }
  return {"Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans"};
}

QFont::StyleHint HintFor(Family family) {
  switch (family) {
    case Family::kSerif:
      return QFont::Serif;
    case Family::kMono:
      return QFont::Monospace;
    case Family::kScript:
      return QFont::Cursive;
    case Family::kDecorative:
      return QFont::Decorative;
    case Family::kSans:
    case Family::kAny:
      break;
  }
  return QFont::SansSerif;
}

// Ten points in device pixels: 13 at 96 dots per inch, 83 at 600. Without a device, 96 is assumed.
int DefaultPixelSize(QPaintDevice *device) {
  int dpi = device ? device->logicalDpiY() : 96;
  return std::max(1, static_cast<int>(std::lround(10.0 * dpi / 72.0)));
}

}  // namespace

QColor ToQColor(Color c) {
  return QColor(c.Red(), c.Green(), c.Blue());
}

// Built from width and height because QRect's own right() and bottom() lie inside the rectangle. A
// Rect from 10 to 20 has width 10 and covers pixels 10 to 19 in both forms.
QRect ToQRect(const Rect &r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

Rect FromQRect(const QRect &r) {
  return Rect::FromSize(r.x(), r.y(), r.width(), r.height());
}

// The face asked for heads the list and the closest substitutes follow, so a missing face still
// gives a font of the right kind. A face that tells nothing about its family leaves the choice to
// the pitch and family bits.
QFont ToQFont(const FontSpec &fontSpec, QPaintDevice *device) {
  Family family = fontSpec.face.empty() ? FamilyOfBits(fontSpec.pitchAndFamily) : FamilyOfFace(fontSpec.face);
  if (family == Family::kAny) family = FamilyOfBits(fontSpec.pitchAndFamily);
  QStringList families;
  if (!fontSpec.face.empty()) families << QString::fromStdString(fontSpec.face);
  families << FallbacksFor(family);

  QFont f;
  f.setFamilies(families);
  f.setStyleHint(HintFor(family), QFont::PreferMatch);
  if ((fontSpec.pitchAndFamily & 0x03) == 1) f.setFixedPitch(true);
  // A weight of 0 or less stands for no wish and becomes 400, the normal weight; the rest is held
  // between 100 and 900.
  f.setWeight(static_cast<QFont::Weight>(std::clamp(fontSpec.weight <= 0 ? 400 : fontSpec.weight, 100, 900)));
  f.setItalic(fontSpec.italic);
  f.setUnderline(fontSpec.underline);

  if (fontSpec.height < 0) {
    f.setPixelSize(std::max(1, -fontSpec.height));
  } else if (fontSpec.height > 0) {
    // A cell height: shrink the character size until ascent and descent fit.
    int px = fontSpec.height;
    // Each round scales the size by wanted over measured height: for a cell of 20 that measures
    // 23, 20 pixels become 17. Rounding can leave the cell still too high, hence up to four
    // rounds. The last one sets its result itself, because no further round would do so.
    for (int tries = 0; tries < 4; ++tries) {
      f.setPixelSize(px);
      int cell = QFontMetrics(f, device).height();
      if (cell <= fontSpec.height || px == 1) break;
      px = std::max(1, static_cast<int>(std::lround(static_cast<double>(px) * fontSpec.height / cell)));
      if (tries == 3) f.setPixelSize(px);
    }
  } else {
    f.setPixelSize(DefaultPixelSize(device));
  }

  if (fontSpec.width > 0) {
    int natural = QFontMetrics(f, device).averageCharWidth();
    // Stretch is a percentage of the natural width: an average width of 6 where the font has 8
    // gives 75. It is measured after the size is set, as the natural width depends on it.
    if (natural > 0) f.setStretch(std::clamp(fontSpec.width * 100 / natural, 1, 4000));
  }
  return f;
}

// A printer and a PDF writer are both paged devices in Qt, so the cast tells them from a widget or
// an image.
QPainterDC::QPainterDC(QPainter &painter)
    : QPainterDC(painter, dynamic_cast<QPagedPaintDevice *>(painter.device()) != nullptr) {}

// The save here pairs with the restore in the destructor, so the caller's painter comes back as it
// was. The destructor must therefore run before the painter's end(). Shapes are drawn without
// smoothing to keep their edges on whole pixels.
QPainterDC::QPainterDC(QPainter &painter, bool printing) : painter_(painter), printing_(printing) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  font_ = ToQFont(fontSpec_, painter_.device());
}

QPainterDC::~QPainterDC() {
  painter_.restore();
}

Pen QPainterDC::SelectPen(const Pen &pen) {
  return std::exchange(pen_, pen);
}

Brush QPainterDC::SelectBrush(const Brush &brush) {
  return std::exchange(brush_, brush);
}

FontSpec QPainterDC::SelectFont(const FontSpec &font) {
  // The Qt font is made once, at selection, and then serves every measurement and text until the
  // next one. It and fontSpec_ must change together.
  font_ = ToQFont(font, painter_.device());
  return std::exchange(fontSpec_, font);
}

Color QPainterDC::SetTextColor(Color c) {
  return std::exchange(textColor_, c);
}

Color QPainterDC::SetBkColor(Color c) {
  return std::exchange(bkColor_, c);
}

BkMode QPainterDC::SetBkMode(BkMode mode) {
  return std::exchange(bkMode_, mode);
}

void QPainterDC::FillRect(const Rect &r, Color c) {
  if (r.IsEmpty()) return;
  painter_.fillRect(ToQRect(r), ToQColor(c));
}

void QPainterDC::FrameRect(const Rect &r, Color c) {
  if (r.IsEmpty()) return;
  QColor q = ToQColor(c);
  painter_.fillRect(QRect(r.left, r.top, r.Width(), 1), q);
  painter_.fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), q);
  painter_.fillRect(QRect(r.left, r.top, 1, r.Height()), q);
  painter_.fillRect(QRect(r.right - 1, r.top, 1, r.Height()), q);
}

void QPainterDC::Rectangle(const Rect &r) {
  if (r.IsEmpty()) return;
  bool outlined = pen_.style != PenStyle::kNull;
  if (!brush_.hollow) {
    // Without an outline the filled area stops a pixel short on the right and at the bottom.
    Rect fill = outlined ? r : Rect{r.left, r.top, r.right - 1, r.bottom - 1};
    if (!fill.IsEmpty()) painter_.fillRect(ToQRect(fill), ToQColor(brush_.color));
  }
  if (!outlined) return;
  int w = std::max(1, pen_.width);
  if (pen_.style == PenStyle::kSolid) {
    QColor q = ToQColor(pen_.color);
    // The solid outline is drawn inside the rectangle and is never thicker than its shorter side:
    // a pen of 5 on a rectangle 20 by 3 uses 3, so nothing spills over.
    int t = std::min({w, r.Width(), r.Height()});
    painter_.fillRect(QRect(r.left, r.top, r.Width(), t), q);
    painter_.fillRect(QRect(r.left, r.bottom - t, r.Width(), t), q);
    painter_.fillRect(QRect(r.left, r.top, t, r.Height()), q);
    painter_.fillRect(QRect(r.right - t, r.top, t, r.Height()), q);
    return;
  }
  painter_.save();
  painter_.setPen(QPen(ToQColor(pen_.color), 1, pen_.style == PenStyle::kDash ? Qt::DashLine : Qt::DotLine));
  painter_.setBrush(Qt::NoBrush);
  // drawRect with a one-pixel pen covers one pixel more than the given width and height, hence the
  // subtraction.
  painter_.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
  painter_.restore();
}

void QPainterDC::DrawLine(Point from, Point to) {
  if (pen_.style == PenStyle::kNull || from == to) return;
  Qt::PenStyle style = pen_.style == PenStyle::kDash  ? Qt::DashLine
                       : pen_.style == PenStyle::kDot ? Qt::DotLine
                                                      : Qt::SolidLine;
  int w = std::max(1, pen_.width);
  painter_.save();
  if (w == 1) {
    // The end point is not drawn: stop one step short of it along the line.
    int dx = to.x - from.x, dy = to.y - from.y;
    // Cannot be zero, since equal points returned above. A line from (0,0) to (10,0) has 10 steps
    // and ends at (9,0), so lines drawn one after another do not paint their joints twice.
    double steps = std::max(std::abs(dx), std::abs(dy));
    QPoint end(from.x + static_cast<int>(std::lround(dx * (steps - 1) / steps)),
               from.y + static_cast<int>(std::lround(dy * (steps - 1) / steps)));
    QPen pen(ToQColor(pen_.color), 0, style);
    pen.setCosmetic(true);
    painter_.setPen(pen);
    painter_.drawLine(QPoint(from.x, from.y), end);
  } else {
    // Wide lines use a flat cap, which ends the stroke at the end point instead of half a pen
    // width beyond it. The half pixel moves the line to the pixel centres.
    QPen pen(ToQColor(pen_.color), w, style, Qt::FlatCap);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
  }
  painter_.restore();
}

void QPainterDC::LineTo(Point p) {
  DrawLine(position_, p);
  position_ = p;
}

void QPainterDC::DrawFocusRect(const Rect &r) {
  if (r.IsEmpty()) return;
  painter_.save();
  QPen pen(QColor(0, 0, 0), 0, Qt::DotLine);
  pen.setCosmetic(true);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
  painter_.restore();
}

void QPainterDC::TextOut(Point topLeft, std::string_view text) {
  QString s = Q(text);
  QFontMetrics fm(font_, painter_.device());
  painter_.save();
  if (bkMode_ == BkMode::kOpaque)
    painter_.fillRect(QRect(topLeft.x, topLeft.y, fm.horizontalAdvance(s), fm.height()), ToQColor(bkColor_));
  painter_.setFont(font_);
  painter_.setPen(ToQColor(textColor_));
  // Callers give the top left corner, while drawText wants the baseline, so the ascent is added.
  painter_.drawText(QPoint(topLeft.x, topLeft.y + fm.ascent()), s);
  painter_.restore();
}

void QPainterDC::DrawTextLines(std::string_view, const Rect &rect, unsigned format,
                               const std::vector<TextLine> &lines) {
  QFontMetrics fm(font_, painter_.device());
  painter_.save();
  // The clip is intersected with the one already set, so text cannot leave an outer clip. The
  // restore at the end removes it again.
  if (!(format & dt::kNoClip)) painter_.setClipRect(ToQRect(rect), Qt::IntersectClip);
  painter_.setFont(font_);
  for (const auto &line : lines) {
    if (bkMode_ == BkMode::kOpaque)
      painter_.fillRect(QRect(line.origin.x, line.origin.y, line.width, fm.height()), ToQColor(bkColor_));
    painter_.setPen(ToQColor(textColor_));
    painter_.drawText(QPoint(line.origin.x, line.origin.y + fm.ascent()), Q(line.text));
  }
  painter_.restore();
}

Size QPainterDC::GetTextExtent(std::string_view text) {
  QFontMetrics fm(font_, painter_.device());
  return {fm.horizontalAdvance(Q(text)), fm.height()};
}

TextMetrics QPainterDC::GetTextMetrics() {
  QFontMetrics fm(font_, painter_.device());
  TextMetrics tm;
  tm.ascent = fm.ascent();
  tm.descent = fm.descent();
  tm.height = tm.ascent + tm.descent;
  tm.aveCharWidth = fm.averageCharWidth();
  // Some fonts report a negative leading; it is raised to 0 so that lines spaced by these metrics
  // do not overlap.
  tm.externalLeading = std::max(0, fm.leading());
  return tm;
}

DeviceCaps QPainterDC::GetDeviceCaps() {
  DeviceCaps caps;
  if (QPaintDevice *d = painter_.device()) {
    caps.pixelsPerInchX = d->logicalDpiX();
    caps.pixelsPerInchY = d->logicalDpiY();
    caps.pageWidth = d->width();
    caps.pageHeight = d->height();
  }
  caps.printing = printing_;
  return caps;
}

}  // namespace mw::gui
