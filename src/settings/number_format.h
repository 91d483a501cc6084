#pragma once

#include <cstdint>
#include <string>

namespace mw {

// Number texts as the program shows them. A negative number shows as "NA " (with its blank).
std::string FormatInt(std::int16_t value);
std::string FormatUnsigned(std::uint16_t value);
std::string FormatLong(std::int32_t value);

// Four significant digits (fixed below 10000, else "1.235e+004"), values below 0.05 as "0" and below
// 0.1 as "0.1"; then at most `decimals` decimals, and none at all when the whole part has
// `wholeDigitLimit` digits or more (0 = no limit). A decimals of 0 leaves the four digits as they are.
std::string FormatSignificant(float x, int decimals, int wholeDigitLimit);

// One decimal below 10 (".0" below 0.05, "0.3", "5.3"), the whole part from 10 up ("12"). A value whose
// rounding reaches 10 shows its whole part ("9" for 9.95). A negative value shows as "NA ". The
// rounding works on the digits of the argument's own type, so 9.95f and 9.95 both give "9".
std::string FormatOneDecimal(double x);
std::string FormatOneDecimal(float x);

// 68 inches: 5'8".
std::string FormatFeetInches(std::uint16_t inches);

// x rounded half up to a whole number when x >= 10^(wholeDigitLimit - 1), else to `decimals` decimals.
float RoundTo(float x, int decimals, int wholeDigitLimit);

}  // namespace mw
