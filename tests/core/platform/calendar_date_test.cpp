/*
 * Checks calendar dates as plain values: reading and writing ISO text, day numbers counted from 1
 * January 1970, weekdays, month steps and the default English wording. The day number is the
 * backbone, so a walk over four hundred years compares it with a next day worked out from month
 * lengths alone. Invalid text must give no date rather than a corrected one.
 */
#include "platform/calendar_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui_services.h"

namespace mw {
namespace {

TEST(CalendarDate, IsoTextsAreReadOnlyAsRealDays) {
  struct Case {
    const char *text;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"2026-12-25", CalendarDate{2026, 12, 25}},
      {"2024-02-29", CalendarDate{2024, 2, 29}},  // leap year
      {"2000-02-29", CalendarDate{2000, 2, 29}},  // a century divisible by 400
      {"0001-01-01", CalendarDate{1, 1, 1}},
      {"9999-12-31", CalendarDate{9999, 12, 31}},
      {"2026-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},  // a century that is not
      {"2026-02-30", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"2026-1-05", std::nullopt},
      {"2026-01-5x", std::nullopt},
      {" 2026-01-05", std::nullopt},
      {"2026/01/05", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(CalendarDate::FromIso(c.text), c.date) << c.text;
    // Valid dates must also print back to the same text, which includes padding: year 1 becomes
    // 0001.
    if (c.date) {
      EXPECT_EQ(c.date->Iso(), c.text);
    }
  }
}

TEST(CalendarDate, DayNumbersCountEveryDayOnce) {
  EXPECT_EQ((CalendarDate{1970, 1, 1}.DayNumber()), 0);
  EXPECT_EQ((CalendarDate{1969, 12, 31}.DayNumber()), -1);
  // Thirty years of 365 days plus 7 leap days make 10957, and January and February of 2000 add 31
  // + 29.
  EXPECT_EQ((CalendarDate{2000, 3, 1}.DayNumber()), 11017);
  // Each day of four centuries follows the one before it, and its number leads back to it.
  CalendarDate d{1850, 1, 1};
  long n = d.DayNumber();
  // 146097 is 400 * 365 + 97, one full cycle of leap years. Starting in 1850 takes it through
  // 1900, 2000 and the change of sign at 1970.
  for (int i = 0; i < 146097; ++i) {
    ASSERT_TRUE(d.IsValid()) << d.Iso();
    ASSERT_EQ(CalendarDate::FromDayNumber(n), d);
    // Worked out without day numbers, so an error in them cannot hide in the expected value.
    CalendarDate next = d.day < DaysInMonth(d.year, d.month) ? CalendarDate{d.year, d.month, d.day + 1}
                        : d.month < 12                       ? CalendarDate{d.year, d.month + 1, 1}
                                                             : CalendarDate{d.year + 1, 1, 1};
    ASSERT_EQ(d.AddDays(1), next);
    d = next;
    ++n;
  }
  EXPECT_EQ(d, (CalendarDate{2250, 1, 1}));
}

TEST(CalendarDate, WeekdaysAndMonths) {
  EXPECT_EQ((CalendarDate{2026, 12, 25}.Weekday()), 5);  // a Friday
  EXPECT_EQ((CalendarDate{1970, 1, 1}.Weekday()), 4);
  // Sunday is 0. This day has the negative number -4, where a plain remainder could come out below
  // zero.
  EXPECT_EQ((CalendarDate{1969, 12, 28}.Weekday()), 0);
  EXPECT_EQ((CalendarDate{1, 1, 1}.Weekday()), 1);
  // A day the new month lacks becomes that month's last day, as 31 January does here.
  EXPECT_EQ((CalendarDate{2024, 1, 31}.AddMonths(1)), (CalendarDate{2024, 2, 29}));
  EXPECT_EQ((CalendarDate{2026, 3, 31}.AddMonths(-1)), (CalendarDate{2026, 2, 28}));
  EXPECT_EQ((CalendarDate{2026, 12, 15}.AddMonths(1)), (CalendarDate{2027, 1, 15}));
  // Thirteen months back crosses two year ends.
  EXPECT_EQ((CalendarDate{2027, 1, 15}.AddMonths(-13)), (CalendarDate{2025, 12, 15}));
}

TEST(CalendarDate, TheDefaultWordsAreEnglish) {
  // Fills in just enough to create an object; DateText and FirstDayOfWeek are not overridden, so
  // the defaults of the base class are what is tested.
  struct Ui : UiServices {
    MessageAnswer MessageBox(std::string_view, std::string_view, MessageIcon, MessageButtons) override {
      return MessageAnswer::kOk;
    }
    int RunModal(CDialog &) override { return -1; }
    unsigned TrackPopupMenu(const PopupMenu &) override { return 0; }
    void ShowHelp(unsigned) override {}
    std::string AppTitle() const override { return {}; }
  } ui;
  const CalendarDate d{2026, 12, 25};
  EXPECT_EQ(ui.DateText(d, DateForm::kLong), "Friday, 25 December 2026");
  EXPECT_EQ(ui.DateText(d, DateForm::kShort), "Fri 25 Dec");
  EXPECT_EQ(ui.DateText(d, DateForm::kMonth), "December 2026");
  EXPECT_EQ(ui.FirstDayOfWeek(), 1);
}

}  // namespace
}  // namespace mw
