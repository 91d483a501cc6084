#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include "platform/canvas_dc.h"

class QPainter;
class QPaintDevice;

namespace mw::gui {

QColor ToQColor(Color c);
QRect ToQRect(const Rect &r);  // right and bottom stay just outside, as in Rect
Rect FromQRect(const QRect &r);

// The font a FontSpec asks for on a device: the face or the family its pitch and family bits name,
// a pixel size for its height (negative: the character height, positive: the cell height, 0: the
// device's default text size), a stretch for a given average width, weight, italic and underline.
QFont ToQFont(const FontSpec &fontSpec, QPaintDevice *device);

// The drawing interface over a QPainter on a screen widget, a printer or a PDF file. Logical units are
// the device's pixels.
class QPainterDC : public CanvasDC {
 public:
  // printing: a printer or print preview; by default, whether the device is a printer or PDF writer.
  explicit QPainterDC(QPainter &painter);
  QPainterDC(QPainter &painter, bool printing);
  ~QPainterDC() override;
  QPainterDC(const QPainterDC &) = delete;
  QPainterDC &operator=(const QPainterDC &) = delete;

  Pen SelectPen(const Pen &pen) override;
  Brush SelectBrush(const Brush &brush) override;
  FontSpec SelectFont(const FontSpec &font) override;
  Color SetTextColor(Color c) override;
  Color SetBkColor(Color c) override;
  BkMode SetBkMode(BkMode mode) override;

  void FillRect(const Rect &r, Color c) override;
  void FrameRect(const Rect &r, Color c) override;
  void Rectangle(const Rect &r) override;
  void MoveTo(Point p) override { position_ = p; }
  void LineTo(Point p) override;
  void DrawFocusRect(const Rect &r) override;
  void TextOut(Point topLeft, std::string_view text) override;

  Size GetTextExtent(std::string_view text) override;
  TextMetrics GetTextMetrics() override;
  DeviceCaps GetDeviceCaps() override;

  QPainter &Painter() { return painter_; }

 protected:
  void DrawTextLines(std::string_view text, const Rect &rect, unsigned format,
                     const std::vector<TextLine> &lines) override;

 private:
  void DrawLine(Point from, Point to);

  QPainter &painter_;
  bool printing_;
  Pen pen_;
  Brush brush_;
  FontSpec fontSpec_;
  QFont font_;
  Color textColor_;
  Color bkColor_ = RGB(255, 255, 255);
  BkMode bkMode_ = BkMode::kOpaque;
  Point position_;
};

}  // namespace mw::gui
