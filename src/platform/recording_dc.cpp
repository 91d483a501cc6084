/*
 * Turns drawing calls into a list of plain records instead of pixels. The selected pen, brush,
 * font, colours and background mode are kept as state; each drawing method takes a snapshot
 * through Call, fills in its own fields and appends the record. Text sizes come from fixed metrics
 * and the selected font height. The lookups at the end walk the list in drawing order.
 */
#include "platform/recording_dc.h"

#include <algorithm>
#include <cstdlib>

#include "platform/control.h"

namespace mw {

// Returns the pen selected before, so that a caller can restore it by selecting it again.
Pen RecordingDC::SelectPen(const Pen &pen) {
  return std::exchange(pen_, pen);
}

Brush RecordingDC::SelectBrush(const Brush &brush) {
  return std::exchange(brush_, brush);
}

FontSpec RecordingDC::SelectFont(const FontSpec &font) {
  return std::exchange(font_, font);
}

Color RecordingDC::SetTextColor(Color c) {
  return std::exchange(textColor_, c);
}

Color RecordingDC::SetBkColor(Color c) {
  return std::exchange(bkColor_, c);
}

BkMode RecordingDC::SetBkMode(BkMode mode) {
  return std::exchange(bkMode_, mode);
}

int RecordingDC::FontHeight() const {
  return font_.height == 0 ? metrics_.charHeight : std::abs(font_.height);
}

int RecordingDC::CharWidth() const {
  if (font_.height == 0) return metrics_.charWidth;
  // Multiplying before dividing keeps the precision: with the default 8 by 16 cell, height -20
  // gives 20 * 8 / 16 = 10. Height 1 would give 0, which the outer max raises to 1; the inner max
  // prevents a division by zero.
  return std::max(1, std::abs(font_.height) * metrics_.charWidth / std::max(1, metrics_.charHeight));
}

// Copies the state by value, so later selections leave earlier records as they were. The text
// colour is not copied here; the text methods put it in color themselves.
DrawCall RecordingDC::Call(DrawCall::Kind kind) const {
  DrawCall c;
  c.kind = kind;
  c.pen = pen_;
  c.brush = brush_;
  c.font = font_;
  c.bkMode = bkMode_;
  c.bkColor = bkColor_;
  return c;
}

void RecordingDC::FillRect(const Rect &r, Color color) {
  DrawCall c = Call(DrawCall::Kind::kFillRect);
  c.rect = r;
  c.color = color;
  calls_.push_back(std::move(c));
}

void RecordingDC::FrameRect(const Rect &r, Color color) {
  DrawCall c = Call(DrawCall::Kind::kFrameRect);
  c.rect = r;
  c.color = color;
  calls_.push_back(std::move(c));
}

void RecordingDC::Rectangle(const Rect &r) {
  DrawCall c = Call(DrawCall::Kind::kRectangle);
  c.rect = r;
  c.color = pen_.color;
  calls_.push_back(std::move(c));
}

void RecordingDC::LineTo(Point p) {
  DrawCall c = Call(DrawCall::Kind::kLine);
  c.from = position_;
  c.to = p;
  c.color = pen_.color;
  calls_.push_back(std::move(c));
  // Moves only after the record has taken the old position as its start, so successive calls join
  // up.
  position_ = p;
}

void RecordingDC::DrawFocusRect(const Rect &r) {
  DrawCall c = Call(DrawCall::Kind::kFocusRect);
  c.rect = r;
  calls_.push_back(std::move(c));
}

void RecordingDC::TextOut(Point topLeft, std::string_view text) {
  DrawCall c = Call(DrawCall::Kind::kTextOut);
  Size extent = GetTextExtent(text);
  c.rect = Rect::FromSize(topLeft.x, topLeft.y, extent.cx, extent.cy);
  c.color = textColor_;
  c.text = std::string(text);
  c.lines.push_back({topLeft, c.text, extent.cx});
  calls_.push_back(std::move(c));
}

void RecordingDC::DrawTextLines(std::string_view text, const Rect &rect, unsigned format,
                                const std::vector<TextLine> &lines) {
  DrawCall c = Call(DrawCall::Kind::kDrawText);
  c.rect = rect;
  c.color = textColor_;
  c.text = std::string(text);
  c.format = format;
  c.lines = lines;
  calls_.push_back(std::move(c));
}

Size RecordingDC::GetTextExtent(std::string_view text) {
  return {static_cast<int>(CharCount(text)) * CharWidth(), FontHeight()};
}

TextMetrics RecordingDC::GetTextMetrics() {
  TextMetrics tm;
  tm.height = FontHeight();
  // The descent rounds down and the ascent takes the rest, so both add up to the height: 18 gives
  // 4 and 14.
  tm.descent = tm.height / 4;
  tm.ascent = tm.height - tm.descent;
  tm.aveCharWidth = CharWidth();
  tm.externalLeading = metrics_.externalLeading;
  return tm;
}

// The pointers lead into calls_, so a further drawing call or Clear can invalidate them.
std::vector<const DrawCall *> RecordingDC::CallsOf(DrawCall::Kind kind) const {
  std::vector<const DrawCall *> out;
  for (const auto &c : calls_)
    if (c.kind == kind) out.push_back(&c);
  return out;
}

std::vector<std::string> RecordingDC::Texts() const {
  std::vector<std::string> out;
  for (const auto &c : calls_)
    if (c.kind == DrawCall::Kind::kTextOut || c.kind == DrawCall::Kind::kDrawText) out.push_back(c.text);
  return out;
}

const DrawCall *RecordingDC::FindText(std::string_view text) const {
  for (const auto &c : calls_)
    if ((c.kind == DrawCall::Kind::kTextOut || c.kind == DrawCall::Kind::kDrawText) && c.text == text)
      return &c;
  return nullptr;
}

}  // namespace mw
