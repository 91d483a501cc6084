#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace mw {

enum class PenStyle { kSolid, kDash, kDot, kNull };

struct Pen {
  Color color;
  int width = 1;
  PenStyle style = PenStyle::kSolid;
  friend bool operator==(const Pen &, const Pen &) = default;
};

struct Brush {
  Color color = RGB(255, 255, 255);
  bool hollow = false;  // fills nothing
  friend bool operator==(const Brush &, const Brush &) = default;
};

enum class BkMode { kOpaque, kTransparent };

// A logical font. Height is in logical units (a negative height asks for that character height, a
// positive one for that cell height, 0 for the device's default); width 0 lets the device choose.
struct FontSpec {
  std::string face;  // empty: the device's default font
  int height = 0;
  int width = 0;
  int weight = 400;  // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  int pitchAndFamily = 0;
  friend bool operator==(const FontSpec &, const FontSpec &) = default;
};

struct TextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int aveCharWidth = 0;
  int externalLeading = 0;
};

struct DeviceCaps {
  int pixelsPerInchX = 96;
  int pixelsPerInchY = 96;
  int pageWidth = 0;  // the drawable area in pixels
  int pageHeight = 0;
  bool printing = false;  // a printer or print preview, not the screen
};

// Text drawing formats; they combine with |.
namespace dt {
inline constexpr unsigned kLeft = 0x0000;
inline constexpr unsigned kCenter = 0x0001;
inline constexpr unsigned kRight = 0x0002;
inline constexpr unsigned kTop = 0x0000;
inline constexpr unsigned kVCenter = 0x0004;  // single line only
inline constexpr unsigned kBottom = 0x0008;   // single line only
inline constexpr unsigned kWordBreak = 0x0010;
inline constexpr unsigned kSingleLine = 0x0020;
inline constexpr unsigned kNoClip = 0x0100;
inline constexpr unsigned kExternalLeading = 0x0200;  // lines are tmHeight + tmExternalLeading apart
inline constexpr unsigned kCalcRect = 0x0400;  // measure only: the rectangle grows or shrinks to the text
inline constexpr unsigned kNoPrefix = 0x0800;  // "&" is shown, not taken as a mnemonic mark
}  // namespace dt

// One line of laid-out text: where its left end starts (top of the line) and what it shows.
struct TextLine {
  Point origin;
  std::string text;
  int width = 0;
  friend bool operator==(const TextLine &, const TextLine &) = default;
};

// Lays text out in rect as DrawText does: line breaks, word wrapping at blanks (a word wider than
// the rectangle keeps its own line and is not split), prefix marks, alignment. width measures one
// line; lineHeight is the distance between lines.
std::vector<TextLine> LayoutText(std::string_view text, const Rect &rect, unsigned format, int lineHeight,
                                 const std::function<int(std::string_view)> &width);

// What the analysis panel, the pyramid picture and the printed reports draw on. The state setters
// return what was there before, so a drawing can put it back.
class CanvasDC {
 public:
  virtual ~CanvasDC() = default;

  virtual Pen SelectPen(const Pen &pen) = 0;
  virtual Brush SelectBrush(const Brush &brush) = 0;
  virtual FontSpec SelectFont(const FontSpec &font) = 0;
  virtual Color SetTextColor(Color c) = 0;
  virtual Color SetBkColor(Color c) = 0;
  virtual BkMode SetBkMode(BkMode mode) = 0;

  virtual void FillRect(const Rect &r, Color c) = 0;   // no outline
  virtual void FrameRect(const Rect &r, Color c) = 0;  // a one-pixel outline just inside r
  virtual void Rectangle(const Rect &r) = 0;           // outlined with the pen, filled with the brush
  virtual void MoveTo(Point p) = 0;
  virtual void LineTo(Point p) = 0;  // with the pen, from the current position; p itself is not drawn
  virtual void DrawFocusRect(const Rect &r) = 0;
  virtual void TextOut(Point topLeft, std::string_view text) = 0;  // one line, "&" shown as it is

  // Draws text in rect by format and returns the height of the text. With dt::kCalcRect it draws
  // nothing and sets rect to the text's bounds: same top and left, the bottom below the last line,
  // the right at the widest line.
  int DrawText(std::string_view text, Rect &rect, unsigned format);
  int DrawText(std::string_view text, const Rect &rect, unsigned format);

  virtual Size GetTextExtent(std::string_view text) = 0;  // one line of the current font, "&" counted
  virtual TextMetrics GetTextMetrics() = 0;
  virtual DeviceCaps GetDeviceCaps() = 0;

 protected:
  // Draws laid-out lines; clipped to rect unless the format has dt::kNoClip.
  virtual void DrawTextLines(std::string_view text, const Rect &rect, unsigned format,
                             const std::vector<TextLine> &lines) = 0;
};

}  // namespace mw
