/*
 * Sets date properties on a control, takes a CalendarModel from it, and checks the 42-cell month
 * grid, the weekday columns and the day each key move leads to. From reads the control's
 * properties, so a test sets them first and calls From again after a change. Dates go in as
 * year-month-day text and come out as CalendarDate values.
 */
#include "controls/calendar_model.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

CControl Calendar(const char *date, int firstDayOfWeek = 1) {
  CControl c(ControlKind::kCalendar, 314);
  c.SetProperty("Date", date);
  c.SetProperty("FirstDayOfWeek", firstDayOfWeek);
  return c;
}

TEST(CalendarModel, TheMonthFillsSixWeeksFromTheLocalesFirstDay) {
  CControl c = Calendar("2026-12-24");
  c.SetProperty("Today", "2026-12-25");
  // Bit n marks day n + 1, so bits 0, 23 and 30 mark the 1st, 24th and 31st. With 30 November in
  // cell 0, December day d sits in cell d, and cell 32 is 1 January, which bit 0 must not mark.
  c.SetProperty("Marked", static_cast<int>(1u | 1u << 23 | 1u << 30));
  CalendarModel m = CalendarModel::From(c);
  auto cells = m.Cells();
  // 1 December 2026 is a Tuesday: Monday 30 November opens the first week.
  EXPECT_EQ(cells[0].date, (CalendarDate{2026, 11, 30}));
  EXPECT_FALSE(cells[0].inMonth);
  EXPECT_EQ(cells[1].date, (CalendarDate{2026, 12, 1}));
  EXPECT_TRUE(cells[1].marked);
  EXPECT_TRUE(cells[24].chosen);
  EXPECT_TRUE(cells[24].marked);
  EXPECT_TRUE(cells[25].today);
  EXPECT_TRUE(cells[31].marked);  // the 31st
  EXPECT_EQ(cells[41].date, (CalendarDate{2027, 1, 10}));
  // Bits stand for days of the shown month only.
  EXPECT_FALSE(cells[32].marked);
  EXPECT_EQ(m.ChosenCell(), 24);
  EXPECT_EQ(m.ColumnWeekday(0), 1);
  // Weekdays count from Sunday as 0, so the last column of a Monday-first week is (1 + 6) % 7 = 0.
  EXPECT_EQ(m.ColumnWeekday(6), 0);

  CalendarModel sunday = CalendarModel::From(Calendar("2026-12-24", 0));
  EXPECT_EQ(sunday.Cells()[0].date, (CalendarDate{2026, 11, 29}));
  // Starting on Sunday puts one more November day in front, which moves the 24th from cell 24 to
  // 25.
  EXPECT_EQ(sunday.ChosenCell(), 25);
  // A month that starts on the first column starts the grid with its first day.
  EXPECT_EQ(CalendarModel::From(Calendar("2027-02-10")).Cells()[0].date, (CalendarDate{2027, 2, 1}));
}

TEST(CalendarModel, KeysMoveTheChosenDay) {
  using Move = CalendarModel::Move;
  // A month move cuts the day to the target month's length, as 31 January gives 28 February. Moves
  // that would leave years 1 to 9999 return the date unchanged.
  struct Case {
    const char *from;
    Move move;
    CalendarDate to;
  } cases[] = {
      {"2026-12-31", Move::kNextDay, {2027, 1, 1}},    {"2027-01-01", Move::kPreviousDay, {2026, 12, 31}},
      {"2028-02-26", Move::kNextWeek, {2028, 3, 4}},   {"2028-03-04", Move::kPreviousWeek, {2028, 2, 26}},
      {"2026-01-31", Move::kNextMonth, {2026, 2, 28}}, {"2026-01-15", Move::kPreviousMonth, {2025, 12, 15}},
      {"2028-02-10", Move::kMonthEnd, {2028, 2, 29}},  {"2028-02-10", Move::kMonthStart, {2028, 2, 1}},
      {"9999-12-31", Move::kNextDay, {9999, 12, 31}},  {"0001-01-05", Move::kPreviousMonth, {1, 1, 5}},
  };
  for (const Case &c : cases) EXPECT_EQ(CalendarModel::From(Calendar(c.from)).Moved(c.move), c.to) << c.from;
}

TEST(CalendarModel, ACalendarWithoutPropertiesShowsSomething) {
  CControl c(ControlKind::kCalendar, 1);
  CalendarModel m = CalendarModel::From(c);
  EXPECT_TRUE(m.date.IsValid());
  // A missing Today stays invalid, so no cell needs to pass for the current day, while a missing
  // Date still yields a month to show.
  EXPECT_FALSE(m.today.IsValid());
  SetCalendarDate(c, {2026, 5, 4});
  EXPECT_EQ(CalendarModel::From(c).date, (CalendarDate{2026, 5, 4}));
}

}  // namespace
}  // namespace mw
