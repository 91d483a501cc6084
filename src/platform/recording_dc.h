#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas_dc.h"

namespace mw {

// The fixed metrics of a recording device. Every character of the default font (height 0) is
// charWidth wide and charHeight high; a font of height h (either sign) is |h| high and its
// characters |h| × charWidth / charHeight wide (at least 1).
struct RecordingMetrics {
  int charWidth = 8;
  int charHeight = 16;
  int externalLeading = 0;
  DeviceCaps caps{96, 96, 1024, 768, false};
};

// One drawing call, with the state it was drawn in.
struct DrawCall {
  enum class Kind { kFillRect, kFrameRect, kRectangle, kLine, kFocusRect, kTextOut, kDrawText };
  Kind kind = Kind::kFillRect;
  Rect rect;         // the rectangle of a fill, frame, rectangle, focus or DrawText; a TextOut's bounds
  Point from, to;    // a line
  Color color;       // the colour of a fill or frame, the pen of a line, the text colour of text
  Pen pen;           // rectangle and line
  Brush brush;       // rectangle
  std::string text;  // as given, prefix marks and all
  unsigned format = 0;
  FontSpec font;
  BkMode bkMode = BkMode::kOpaque;
  Color bkColor;
  std::vector<TextLine> lines;  // where the text went
};

// A device context for tests: records every drawing call as plain data.
class RecordingDC : public CanvasDC {
 public:
  explicit RecordingDC(RecordingMetrics metrics = {}) : metrics_(metrics) {}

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
  DeviceCaps GetDeviceCaps() override { return metrics_.caps; }

  const std::vector<DrawCall> &Calls() const { return calls_; }
  std::vector<const DrawCall *> CallsOf(DrawCall::Kind kind) const;
  // The texts of TextOut and DrawText, in drawing order.
  std::vector<std::string> Texts() const;
  // The first text call that drew exactly this text, or null.
  const DrawCall *FindText(std::string_view text) const;
  void Clear() { calls_.clear(); }

  const FontSpec &CurrentFont() const { return font_; }
  const Pen &CurrentPen() const { return pen_; }
  const Brush &CurrentBrush() const { return brush_; }
  Point CurrentPosition() const { return position_; }

 protected:
  void DrawTextLines(std::string_view text, const Rect &rect, unsigned format,
                     const std::vector<TextLine> &lines) override;

 private:
  int FontHeight() const;
  int CharWidth() const;
  DrawCall Call(DrawCall::Kind kind) const;

  RecordingMetrics metrics_;
  Pen pen_;
  Brush brush_;
  FontSpec font_;
  Color textColor_;
  Color bkColor_ = RGB(255, 255, 255);
  BkMode bkMode_ = BkMode::kOpaque;
  Point position_;
  std::vector<DrawCall> calls_;
};

}  // namespace mw
