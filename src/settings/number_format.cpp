#include "settings/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/float_cast.h"
#include "settings/settings_values.h"

namespace mw {
namespace {

template <class T>
std::string Decimal(T v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;  // any 64-bit integer fits
  return std::string(buf, end);
}

// A non-negative finite value as the C library's conversions see it: 17 significant digits (or
// `significant`) and the position of the decimal point (value = 0.digits x 10^point).
struct DecimalDigits {
  std::string digits;
  int point = 0;
};

DecimalDigits ToDigits(double x, int significant = 17) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, x);
  DecimalDigits d;
  const char *p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  int exponent = 0;
  if (*p == 'e') std::from_chars(p + 1 + (p[1] == '+'), buf + sizeof buf, exponent);
  d.point = exponent + 1;
  return d;
}

// Keeps `count` leading digits, rounding half up on the digit that follows, as the old run-time
// library's conversions do. A carry out of the first digit ("999" to "1000") adds a digit in front
// and moves the point, so that the digits after the point stay as many.
DecimalDigits RoundToCount(DecimalDigits d, int count) {
  if (count < 0) return {std::string(), d.point};
  const bool up =
      static_cast<std::size_t>(count) < d.digits.size() && d.digits[static_cast<std::size_t>(count)] >= '5';
  d.digits.resize(static_cast<std::size_t>(count), '0');
  if (!up) return d;
  int i = count - 1;
  for (; i >= 0; --i) {
    char &c = d.digits[static_cast<std::size_t>(i)];
    if (c != '9') {
      ++c;
      break;
    }
    c = '0';
  }
  if (i < 0) {
    d.digits.insert(d.digits.begin(), '1');
    ++d.point;
  }
  return d;
}

// Fixed notation with `decimals` digits after the point, rounded half up.
std::string FixedText(double x, int decimals) {
  DecimalDigits d = ToDigits(x);
  const DecimalDigits r = RoundToCount(d, d.point + decimals);
  std::string whole, fraction;
  if (r.point > 0) {
    whole = r.digits.substr(0, static_cast<std::size_t>(r.point));
    fraction = r.digits.substr(static_cast<std::size_t>(r.point));
  } else {
    whole = "0";
    fraction = r.digits;
  }
  if (fraction.size() < static_cast<std::size_t>(decimals))
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  return decimals > 0 ? whole + "." + fraction : whole;
}

// Exponent notation with four significant digits: "1.235e+004".
std::string ExponentText(double x) {
  DecimalDigits r = RoundToCount(ToDigits(x), 4);
  const int exponent = r.point - 1;
  char buf[16];
  std::snprintf(buf, sizeof buf, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return r.digits.substr(0, 1) + "." + r.digits.substr(1, 3) + buf;
}

void StripTrailingZeros(std::string &text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return;
  const std::size_t e = text.find('e', point);
  const std::size_t stop = e == std::string::npos ? text.size() : e;
  std::size_t keep = stop;
  while (keep > point + 1 && text[keep - 1] == '0') --keep;
  text.erase(keep, stop - keep);
}

double RoundHalfUp(double v) {
  const double t = std::trunc(v);
  return v - t >= 0.5 ? t + 1 : t;
}

// Tenths rounded half up on the digits the value's own type holds (6 for float, 15 for double), so that
// 9.95, stored as 9.9499…, rounds as it is written. The length tells where the point stands.
template <class T>
std::string OneDecimal(T x) {
  if (!(x >= 0)) return std::string(kMissingNumberText);
  const double v = x;
  if (v < 10) {
    DecimalDigits d = ToDigits(v, std::numeric_limits<T>::digits10);
    const DecimalDigits r = RoundToCount(d, d.point + 1);
    std::size_t first = 0;
    while (first < r.digits.size() && r.digits[first] == '0') ++first;
    const std::string tenths = r.digits.substr(first);
    if (tenths.empty()) return ".0";
    if (tenths.size() == 1) return "0." + tenths;
    if (tenths.size() == 2) return tenths.substr(0, 1) + "." + tenths.substr(1);
  }
  return FormatLong(TruncateSaturated<std::int32_t>(v));
}

}  // namespace

std::string FormatOneDecimal(double x) {
  return OneDecimal(x);
}

std::string FormatOneDecimal(float x) {
  return OneDecimal(x);
}

std::string FormatInt(std::int16_t value) {
  return value < 0 ? std::string(kMissingNumberText) : Decimal(static_cast<int>(value));
}

std::string FormatUnsigned(std::uint16_t value) {
  return Decimal(static_cast<unsigned>(value));
}

std::string FormatLong(std::int32_t value) {
  return value < 0 ? std::string(kMissingNumberText) : Decimal(value);
}

std::string FormatSignificant(float x, int decimals, int wholeDigitLimit) {
  double v = x;
  if (!(v >= 0.05))
    v = 0;  // also NaN
  else if (v < 0.1)
    v = 0.1f;
  else if (std::isinf(v))
    v = std::numeric_limits<float>::max();

  // Four significant digits: fixed notation below 10000, exponent notation from there.
  const int magnitude = ToDigits(v).point - 1;
  std::string text = magnitude > 3 ? ExponentText(v) : FixedText(v, 3 - magnitude);
  StripTrailingZeros(text);

  if (!text.empty() && text.back() == '.') {
    text.pop_back();
    return text;
  }
  if (decimals == 0) return text;
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  if (wholeDigitLimit != 0 && point >= static_cast<std::size_t>(wholeDigitLimit))
    return text.substr(0, point);
  const std::size_t end = point + 1 + static_cast<std::size_t>(decimals);
  if (text.size() > end) text.resize(end);
  return text;
}

std::string FormatFeetInches(std::uint16_t inches) {
  return Decimal(inches / 12) + "'" + Decimal(inches % 12) + "\"";
}

float RoundTo(float x, int decimals, int wholeDigitLimit) {
  const double v = x;
  if (v >= std::pow(10.0, wholeDigitLimit - 1)) return static_cast<float>(RoundHalfUp(v));
  const double scale = std::pow(10.0, decimals);
  return static_cast<float>(RoundHalfUp(v * scale) / scale);
}

}  // namespace mw
