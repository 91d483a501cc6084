#pragma once

#include <cstdint>

namespace mw {

// The C library's pseudo-random generator as the program has always used it, so that a seed gives
// the same menu on every machine: state = state * 214013 + 2531011, result = bits 16 to 30.
class CRandom {
 public:
  static constexpr int kRandMax = 0x7FFF;

  void Seed(std::uint32_t seed) { state_ = seed; }
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t state_ = 1;
};

}  // namespace mw
