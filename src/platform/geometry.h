#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>

namespace mw {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point &, const Point &) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size &, const Size &) = default;
};

// A rectangle as the old platform kept it: right and bottom lie just outside it.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect FromSize(int x, int y, int cx, int cy) { return {x, y, x + cx, y + cy}; }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr Rect Inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  // The smallest rectangle holding both; an empty rectangle adds nothing.
  constexpr Rect Union(const Rect &o) const {
    if (o.IsEmpty()) return *this;
    if (IsEmpty()) return o;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
  friend bool operator==(const Rect &, const Rect &) = default;
};

// A 24-bit colour in the old layout 0x00BBGGRR, which is also the integer the custom controls take.
struct Color {
  std::uint32_t ref = 0;

  constexpr int Red() const { return static_cast<int>(ref & 0xFF); }
  constexpr int Green() const { return static_cast<int>((ref >> 8) & 0xFF); }
  constexpr int Blue() const { return static_cast<int>((ref >> 16) & 0xFF); }
  friend bool operator==(const Color &, const Color &) = default;
};

constexpr Color RGB(int r, int g, int b) {
  return Color{static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
               (static_cast<std::uint32_t>(b & 0xFF) << 16)};
}

// a × b / c rounded to the nearest integer, halves away from zero, with a 64-bit product;
// −1 when c is 0. Dialog units become pixels this way.
int MulDiv(int a, int b, int c);

// For test failure messages.
std::ostream &operator<<(std::ostream &os, const Point &p);
std::ostream &operator<<(std::ostream &os, const Size &s);
std::ostream &operator<<(std::ostream &os, const Rect &r);
std::ostream &operator<<(std::ostream &os, const Color &c);

}  // namespace mw
