#pragma once

#include <array>
#include <cstdint>

#include "platform/calendar_date.h"
#include "platform/control.h"

namespace mw {

// The calendar control: a month of days in weeks, one of them chosen. Like the spin button it keeps
// nothing beyond its properties, so its model is read from the control whenever it is drawn:
//   "Date"            the chosen day, "YYYY-MM-DD"; its month is the one shown
//   "Today"           the day that is marked as today, "YYYY-MM-DD" (none when missing)
//   "FirstDayOfWeek"  0 Sunday … 6 Saturday, the first column
//   "Marked"          bit d - 1 stands out day d of the shown month
// A click or a key that chooses another day sets "Date" and raises a selection change; a double
// click raises a double click on the day it chose.
struct CalendarModel {
  static constexpr int kWeeks = 6, kCells = 7 * kWeeks;

  CalendarDate date{1970, 1, 1};
  CalendarDate today;  // invalid: no day is today
  int firstDayOfWeek = 1;
  std::uint32_t marked = 0;

  static CalendarModel From(const CControl &c);

  struct Cell {
    CalendarDate date;
    bool inMonth = false;  // the other days fill the first and the last week
    bool marked = false;
    bool today = false;
    bool chosen = false;
  };
  // The six weeks that hold the month, from the week's first day.
  std::array<Cell, kCells> Cells() const;
  // The weekday of each column.
  int ColumnWeekday(int column) const { return (firstDayOfWeek + column) % 7; }
  // Where the chosen day is, 0 to kCells - 1.
  int ChosenCell() const;

  enum class Move {
    kPreviousDay,
    kNextDay,
    kPreviousWeek,
    kNextWeek,
    kPreviousMonth,
    kNextMonth,
    kMonthStart,
    kMonthEnd
  };
  // The day a key moves the choice to; months keep the day where they can.
  CalendarDate Moved(Move move) const;
};

// Sets a calendar's chosen day.
void SetCalendarDate(CControl &calendar, const CalendarDate &date);

}  // namespace mw
