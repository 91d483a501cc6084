/*
 * Divides a product with rounding and prints the geometry types as short text for test messages.
 */
#include "platform/geometry.h"

#include <cstdlib>
#include <ostream>

namespace mw {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long p = static_cast<long long>(a) * b;
  // Half of |c| is added to the magnitudes and the sign is put back last: 7 × 1 / 2 gives (7 + 1)
  // / 2 = 4, and −7 gives −4.
  long long q =
      (std::llabs(p) + std::llabs(static_cast<long long>(c)) / 2) / std::llabs(static_cast<long long>(c));
  return static_cast<int>((p < 0) != (c < 0) ? -q : q);
}

std::ostream &operator<<(std::ostream &os, const Point &p) {
  return os << '(' << p.x << ", " << p.y << ')';
}

std::ostream &operator<<(std::ostream &os, const Size &s) {
  return os << s.cx << " x " << s.cy;
}

std::ostream &operator<<(std::ostream &os, const Rect &r) {
  return os << '{' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << '}';
}

std::ostream &operator<<(std::ostream &os, const Color &c) {
  return os << "RGB(" << c.Red() << ", " << c.Green() << ", " << c.Blue() << ')';
}

}  // namespace mw
