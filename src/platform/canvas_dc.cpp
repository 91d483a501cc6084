#include "platform/canvas_dc.h"

#include <algorithm>

namespace mw {
namespace {

// "&x" marks x as the mnemonic and shows x alone; "&&" shows one "&".
std::string StripPrefixMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (++i == text.size()) break;
    }
    out.push_back(text[i]);
  }
  return out;
}

bool IsBreakBlank(char c) {
  return c == ' ' || c == '\t';
}

std::vector<std::string_view> Paragraphs(std::string_view text, bool singleLine) {
  std::vector<std::string_view> out;
  if (text.empty()) return out;
  if (singleLine) return {text};
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    out.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) out.push_back(text.substr(start));  // a final line break adds no line
  return out;
}

// One line of a paragraph with its measured width.
struct Piece {
  std::string_view text;
  int width = -1;  // -1: not measured yet
};

// Greedy wrapping at blanks: each line takes as many whole words as fit; the blanks where a line
// breaks belong to no line. Most texts fit their rectangle whole, so the rest of the paragraph is
// measured first; only when it does not fit is it measured word by word. Each line keeps the width
// last measured for it, so no line is measured twice.
void Wrap(std::string_view para, int maxWidth, const std::function<int(std::string_view)> &width,
          std::vector<Piece> &lines) {
  std::size_t pos = 0, n = para.size();
  if (n == 0) {
    lines.push_back({para});
    return;
  }
  while (pos < n) {
    std::size_t end = n;
    while (end > pos && IsBreakBlank(para[end - 1])) --end;
    if (end == pos) break;  // only blanks are left
    if (const int whole = width(para.substr(pos, end - pos)); whole <= maxWidth) {
      lines.push_back({para.substr(pos, end - pos), whole});
      break;
    }
    std::size_t fit = std::string_view::npos;  // end of the last word that fits
    int fitWidth = -1;
    std::size_t i = pos;
    while (i < n) {
      while (i < n && IsBreakBlank(para[i])) ++i;
      if (i == n) break;
      while (i < n && !IsBreakBlank(para[i])) ++i;
      const int w = width(para.substr(pos, i - pos));
      if (w > maxWidth) {
        if (fit == std::string_view::npos) {  // a word wider than the line stands alone
          fit = i;
          fitWidth = w;
        }
        break;
      }
      fit = i;
      fitWidth = w;
    }
    if (fit == std::string_view::npos) break;  // only blanks are left
    lines.push_back({para.substr(pos, fit - pos), fitWidth});
    pos = fit;
    while (pos < n && IsBreakBlank(para[pos])) ++pos;
  }
}

}  // namespace

std::vector<TextLine> LayoutText(std::string_view text, const Rect &rect, unsigned format, int lineHeight,
                                 const std::function<int(std::string_view)> &width) {
  std::string shown = format & dt::kNoPrefix ? std::string(text) : StripPrefixMarks(text);
  bool singleLine = (format & dt::kSingleLine) != 0;
  std::vector<Piece> pieces;
  for (std::string_view para : Paragraphs(shown, singleLine)) {
    if (!singleLine && (format & dt::kWordBreak))
      Wrap(para, rect.Width(), width, pieces);
    else
      pieces.push_back({para});
  }

  int y = rect.top;
  if (singleLine && (format & dt::kVCenter))
    y = rect.top + (rect.Height() - lineHeight) / 2;
  else if (singleLine && (format & dt::kBottom))
    y = rect.bottom - lineHeight;

  std::vector<TextLine> lines;
  lines.reserve(pieces.size());
  for (const Piece &piece : pieces) {
    TextLine line;
    line.text = std::string(piece.text);
    line.width = piece.width >= 0 ? piece.width : width(piece.text);
    int x = rect.left;
    if (format & dt::kRight)
      x = rect.right - line.width;
    else if (format & dt::kCenter)
      x = rect.left + (rect.Width() - line.width) / 2;
    line.origin = {x, y};
    y += lineHeight;
    lines.push_back(std::move(line));
  }
  return lines;
}

int CanvasDC::DrawText(std::string_view text, Rect &rect, unsigned format) {
  TextMetrics tm = GetTextMetrics();
  int lineHeight = tm.height + (format & dt::kExternalLeading ? tm.externalLeading : 0);
  auto lines =
      LayoutText(text, rect, format, lineHeight, [this](std::string_view s) { return GetTextExtent(s).cx; });
  int height = static_cast<int>(lines.size()) * lineHeight;
  if (format & dt::kCalcRect) {
    int widest = 0;
    for (const auto &line : lines) widest = std::max(widest, line.width);
    rect.right = rect.left + widest;
    rect.bottom = rect.top + height;
    return height;
  }
  DrawTextLines(text, rect, format, lines);
  return height;
}

int CanvasDC::DrawText(std::string_view text, const Rect &rect, unsigned format) {
  Rect r = rect;
  return DrawText(text, r, format);
}

}  // namespace mw
