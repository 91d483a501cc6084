#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// A day of the proleptic Gregorian calendar, years 1 to 9999.
struct CalendarDate {
  int year = 0, month = 0, day = 0;

  friend auto operator<=>(const CalendarDate &, const CalendarDate &) = default;

  bool IsValid() const;
  // "2026-12-25"; none unless the text is exactly four, two and two digits of a real day.
  static std::optional<CalendarDate> FromIso(std::string_view text);
  std::string Iso() const;
  // Days since 1970-01-01 (negative before it), and back.
  long DayNumber() const;
  static CalendarDate FromDayNumber(long n);
  CalendarDate AddDays(long n) const;
  // The same day of another month, or its last day when that month is shorter.
  CalendarDate AddMonths(int n) const;
  int Weekday() const;  // 0 Sunday … 6 Saturday
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1 to 12

// The day the machine's clock says it is where the user lives.
CalendarDate LocalToday();

}  // namespace mw
