/*
 * Checks the exact text the number formatters return, down to trailing spaces and exponent digits,
 * and the float that RoundTo returns. The larger tests run tables of cases and print a failing
 * case's inputs. Negative input gives "NA " from the integer formatters and FormatOneDecimal but
 * "0" from FormatSignificant, so one cannot simply stand in for another.
 */
#include "settings/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mw {
namespace {

TEST(NumberFormat, IntegersShowNegativesAsMissing) {
  EXPECT_EQ(FormatInt(-1), "NA ");
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(32767), "32767");
  EXPECT_EQ(FormatInt(-32768), "NA ");
  EXPECT_EQ(FormatUnsigned(65535), "65535");
  EXPECT_EQ(FormatLong(-5), "NA ");
  EXPECT_EQ(FormatLong(2147483647), "2147483647");
}

TEST(NumberFormat, FeetAndInches) {
  EXPECT_EQ(FormatFeetInches(68), "5'8\"");
  EXPECT_EQ(FormatFeetInches(60), "5'0\"");
  EXPECT_EQ(FormatFeetInches(11), "0'11\"");
}

TEST(NumberFormat, Significant) {
  struct Case {
    float x;
    // With wholeDigits 3, a value with three or more whole digits loses its decimals, so 123.456
    // gives "123"; with 0 that limit is off and one decimal gives "123.5".
    int decimals, wholeDigits;
    const char *expected;
  } cases[] = {
      {22.964f, 2, 0, "22.96"},    {0.07f, 1, 0, "0.1"},
      {0.05f, 0, 0, "0.1"},        {0.01f, 1, 0, "0"},
      {-3.0f, 1, 0, "0"},          {1234.5f, 1, 3, "1235"},  // half up, not to even
      {25.0f, 2, 0, "25"},         {12345.0f, 0, 0, "1.235e+004"},
      {10000.0f, 0, 0, "1.e+004"},  // the mantissa's zeros go, its point stays
      {123.456f, 1, 3, "123"},      // three whole digits: no decimals
      {123.456f, 1, 0, "123.5"},   {0.123456f, 2, 0, "0.12"},
      {0.123456f, 0, 0, "0.1235"}, {9.9996f, 3, 0, "10"},  // the rounding carries into a new whole digit
      {1.5f, 3, 0, "1.5"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatSignificant(c.x, c.decimals, c.wholeDigits), c.expected)
        << c.x << ", " << c.decimals << ", " << c.wholeDigits;
}

// Up to 9.94 the value is rounded half up to one decimal, giving "9.9"; from 9.95 it is cut to a
// whole number, so 9.96 gives "9" and 12.7 gives "12".
TEST(NumberFormat, OneDecimal) {
  // Each value as a double and as a float: values such as 9.95 are stored a hair below what is written.
  struct Case {
    double x;
    const char *expected;
  } cases[] = {
      {0.0, ".0"},   {0.04, ".0"},     {0.06, "0.1"}, {0.25, "0.3"},       {0.26, "0.3"},
      {0.44, "0.4"}, {0.95, "1.0"},    {0.96, "1.0"}, {4.35, "4.4"},       {4.44, "4.4"},
      {5.27, "5.3"}, {9.94, "9.9"},    {9.95, "9"},   {9.96, "9"},         {12.7, "12"},
      {23.7, "23"},  {1234.9, "1234"}, {-0.5, "NA "}, {3e9, "2147483647"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(FormatOneDecimal(c.x), c.expected) << c.x;
    EXPECT_EQ(FormatOneDecimal(static_cast<float>(c.x)), c.expected) << c.x << "f";
  }
  // Infinity stops at the same ceiling as 3e9, the largest signed 32-bit value.
  EXPECT_EQ(FormatOneDecimal(std::numeric_limits<double>::infinity()), "2147483647");
  EXPECT_EQ(FormatOneDecimal(std::nan("")), "NA ");
}

// The negative case fits adding a half and cutting toward zero: -2.7 + 0.5 = -2.2, which becomes
// -2.
TEST(NumberFormat, RoundTo) {
  struct Case {
    float x;
    int decimals, wholeDigits;
    float expected;
  } cases[] = {
      {2.345f, 2, 3, 2.35f}, {1234.5f, 1, 3, 1235.0f},
      {99.44f, 1, 3, 99.4f}, {99.45f, 1, 3, 99.4f} /* 99.4499… in single precision */,
      {99.46f, 1, 3, 99.5f}, {12.5f, 1, 2, 13.0f},
      {12.4f, 1, 2, 12.0f},  {0.5f, 0, 0, 1.0f},
      {-2.7f, 0, 0, -2.0f},
  };
  for (const Case &c : cases)
    EXPECT_FLOAT_EQ(RoundTo(c.x, c.decimals, c.wholeDigits), c.expected)
        << c.x << ", " << c.decimals << ", " << c.wholeDigits;
}

}  // namespace
}  // namespace mw
