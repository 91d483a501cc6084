/*
 * Computes what a month calendar shows, apart from any drawing. From reads a control's properties
 * into a model, Cells lays out the days around the chosen date, and Moved works out where a step
 * leads without changing the model. SetCalendarDate writes a date back to the control.
 */
#include "controls/calendar_model.h"
#include "controls/control_properties.h"

#include <optional>

namespace mw {

CalendarModel CalendarModel::From(const CControl &c) {
  CalendarModel m;
  // A date that does not parse leaves the model's initial value in place.
  if (std::optional<CalendarDate> d = CalendarDate::FromIso(c.TextProperty(prop::kDate))) m.date = *d;
  if (std::optional<CalendarDate> d = CalendarDate::FromIso(c.TextProperty(prop::kToday))) m.today = *d;
  // Brings any integer into 0 to 6, negative ones too: -1 becomes 6 and 9 becomes 2.
  m.firstDayOfWeek = ((c.IntProperty(prop::kFirstDayOfWeek, 1) % 7) + 7) % 7;
  m.marked = static_cast<std::uint32_t>(c.IntProperty(prop::kMarked, 0));
  return m;
}

std::array<CalendarModel::Cell, CalendarModel::kCells> CalendarModel::Cells() const {
  const CalendarDate first{date.year, date.month, 1};
  // The number of cells before the 1st: with weekday 3 and a week starting on 1 it is 2, so the
  // grid starts two days earlier.
  const int lead = (first.Weekday() - firstDayOfWeek + 7) % 7;
  const long start = first.DayNumber() - lead;
  std::array<Cell, kCells> cells;
  for (int i = 0; i < kCells; ++i) {
    Cell &cell = cells[static_cast<std::size_t>(i)];
    cell.date = CalendarDate::FromDayNumber(start + i);
    cell.inMonth = cell.date.month == date.month && cell.date.year == date.year;
    // Bit 0 stands for the 1st. Days of neighbouring months are never marked, as the bits belong
    // to the shown month.
    cell.marked = cell.inMonth && (marked >> (cell.date.day - 1) & 1u) != 0;
    cell.today = cell.date == today;
    cell.chosen = cell.date == date;
  }
  return cells;
}

int CalendarModel::ChosenCell() const {
  const CalendarDate first{date.year, date.month, 1};
  // Must use the same lead as Cells: with a lead of 2, the 14th is in cell 2 + 14 - 1 = 15.
  return (first.Weekday() - firstDayOfWeek + 7) % 7 + date.day - 1;
}

CalendarDate CalendarModel::Moved(Move move) const {
  CalendarDate to = date;
  switch (move) {
    case Move::kPreviousDay:
      to = date.AddDays(-1);
      break;
    case Move::kNextDay:
      to = date.AddDays(1);
      break;
    case Move::kPreviousWeek:
      to = date.AddDays(-7);
      break;
    case Move::kNextWeek:
      to = date.AddDays(7);
      break;
    case Move::kPreviousMonth:
      to = date.AddMonths(-1);
      break;
    case Move::kNextMonth:
      to = date.AddMonths(1);
      break;
    case Move::kMonthStart:
      to.day = 1;
      break;
    case Move::kMonthEnd:
      to.day = DaysInMonth(date.year, date.month);
      break;
  }
  // A step to a date that is not valid leaves the date where it was.
  return to.IsValid() ? to : date;
}

void SetCalendarDate(CControl &calendar, const CalendarDate &date) {
  calendar.SetProperty(prop::kDate, date.Iso());
}

}  // namespace mw
