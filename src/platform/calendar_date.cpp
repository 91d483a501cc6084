/*
 * Converts calendar dates to and from a count of days, and does day arithmetic and weekdays on
 * that count. DayNumber and FromDayNumber must stay inverses, since AddDays goes through both.
 * Month arithmetic works on year and month directly and clamps the day.
 */
#include "platform/calendar_date.h"

#include <cstdio>
#include <ctime>

namespace mw {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool CalendarDate::IsValid() const {
  return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

std::optional<CalendarDate> CalendarDate::FromIso(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  auto digits = [&](std::size_t from, std::size_t count) {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (t[i] < '0' || t[i] > '9') return -1;
      v = v * 10 + (t[i] - '0');
    }
    return v;
  };
  CalendarDate d{digits(0, 4), digits(5, 2), digits(8, 2)};
  if (!d.IsValid()) return std::nullopt;
  return d;
}

std::string CalendarDate::Iso() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

// Days from civil and back, counted in 400-year eras that start on 1 March.
long CalendarDate::DayNumber() const {
  const long y = month <= 2 ? year - 1 : year;
  // Division truncates toward zero, so 399 is taken off first to round negative years down: -1
  // gives era -1 and yoe 399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // With March as month 0 the leap day falls last: 1 March is 0 and 29 February is 337 + 28 = 365.
  const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate CalendarDate::FromDayNumber(long n) {
  n += 719468;
  const long era = (n >= 0 ? n : n - 146096) / 146097;
  const long doe = n - era * 146097;
  // Taking out the leap days first leaves 365 per year; the era's last day, 146096, becomes 145999
  // and gives year 399.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return {y, m, d};
}

CalendarDate CalendarDate::AddDays(long n) const {
  return FromDayNumber(DayNumber() + n);
}

CalendarDate CalendarDate::AddMonths(int n) const {
  // Months are counted with January as 0: 31 January 2024 plus 1 gives 24289, so February 2024,
  // and the day is cut to 29.
  int index = year * 12 + (month - 1) + n;
  CalendarDate d{index / 12, index % 12 + 1, day};
  const int last = DaysInMonth(d.year, d.month);
  if (d.day > last) d.day = last;
  return d;
}

int CalendarDate::Weekday() const {
  const long n = DayNumber();  // 1970-01-01 was a Thursday
  // The remainder is negative for early dates, so 7 is added: n = -5 gives -1, then 6, a Saturday.
  return static_cast<int>(((n + 4) % 7 + 7) % 7);
}

CalendarDate LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace mw
