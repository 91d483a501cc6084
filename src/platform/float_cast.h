#pragma once

#include <limits>

namespace mw {

// A floating value truncated toward zero into Int, held at Int's ends when it lies beyond them (NaN
// gives 0): a plain conversion of a value outside Int's range is undefined.
template <class Int>
constexpr Int TruncateSaturated(double v) {
  using Limits = std::numeric_limits<Int>;
  if (!(v == v)) return 0;
  if (v <= static_cast<double>(Limits::min())) return Limits::min();
  if (v >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Int>(v);
}

}  // namespace mw
