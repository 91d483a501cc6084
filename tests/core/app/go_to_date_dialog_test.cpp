/*
 * Drives the go-to-date dialog without a real window. Run builds the dialog over a fixed set of
 * recorded days, gives the scripted UI a function that plays the person, and runs it modally.
 * Checks made inside that function see the live controls, while checks after Run have just the
 * result code and chosen_.
 */
#include "app/go_to_date_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "controls/calendar_model.h"
#include "platform/scripted_ui.h"

namespace mw {
namespace {

using D = CGoToDateDlg;

class GoToDateDlgTest : public ::testing::Test {
 protected:
  // The person's function must be in ui_.onModal before DoModal runs. The chosen day is copied out
  // because the dialog ends with this method.
  int Run(std::function<void(CDialog &)> person, CalendarDate start = {2026, 12, 25}) {
    std::vector<CalendarDate> recorded = {{2026, 12, 24}, {2026, 12, 1}, {2027, 1, 3}};
    D dlg(ui_, "/home/u/diary", CRecordedDays(recorded), {2026, 12, 25}, start);
    EXPECT_TRUE(dlg.IsValid()) << dlg.TemplateError().path;
    ui_.onModal = std::move(person);
    const int result = dlg.DoModal();
    chosen_ = dlg.Chosen();
    return result;
  }
  static CalendarModel Calendar(CDialog &d) { return CalendarModel::From(d.Control(D::kCalendar)); }
  // What the calendar's widget does on a click: it sets the day and says the choice changed.
  static void ClickDay(CDialog &d, const char *iso) {
    // The date is set before the event is sent, since the event carries its kind but no day.
    d.Control(D::kCalendar).SetProperty("Date", iso);
    d.HandleEvent(D::kCalendar, ControlEvent(EventKind::kSelChange));
  }

  ScriptedUi ui_;
  CalendarDate chosen_;
};

TEST_F(GoToDateDlgTest, OpensOnTheStartingDayWithTheMonthsRecordedDaysMarked) {
  Run([](CDialog &d) {
    CalendarModel m = Calendar(d);
    EXPECT_EQ(m.date, (CalendarDate{2026, 12, 25}));
    EXPECT_EQ(m.today, (CalendarDate{2026, 12, 25}));
    // Bit n - 1 stands for day n: bit 0 is the 1st and bit 23 the 24th. The recorded 3 January
    // belongs to another month and sets no bit here.
    EXPECT_EQ(m.marked, 1u | 1u << 23);
    EXPECT_EQ(m.firstDayOfWeek, 1);
    EXPECT_EQ(d.GetText(D::kMonthTitle), "December 2026");
    EXPECT_EQ(d.GetText(D::kDayInfo), "Friday, 25 December 2026: nothing recorded yet");
    EXPECT_EQ(d.GetText(D::kFolder), "Diary folder: /home/u/diary");
    EXPECT_EQ(d.FocusId(), D::kCalendar);
  });
}

TEST_F(GoToDateDlgTest, ChoosingADayAndChangingTheMonth) {
  Run([](CDialog &d) {
    ClickDay(d, "2026-12-24");
    EXPECT_EQ(d.GetText(D::kDayInfo), "Thursday, 24 December 2026: recorded");
    d.Click(D::kNextMonth);
    // The day of the month is kept, so 24 December goes to 24 January and the year moves on.
    EXPECT_EQ(Calendar(d).date, (CalendarDate{2027, 1, 24}));
    EXPECT_EQ(Calendar(d).marked, 1u << 2);
    EXPECT_EQ(d.GetText(D::kMonthTitle), "January 2027");
    d.Click(D::kPreviousMonth);
    d.Click(D::kPreviousMonth);
    EXPECT_EQ(Calendar(d).date, (CalendarDate{2026, 11, 24}));
    EXPECT_EQ(Calendar(d).marked, 0u);
    d.Click(D::kToday);
    EXPECT_EQ(Calendar(d).date, (CalendarDate{2026, 12, 25}));
    ClickDay(d, "not a day");  // ignored
    EXPECT_EQ(Calendar(d).date, (CalendarDate{2026, 12, 25}));
  });
}

TEST_F(GoToDateDlgTest, EnterOrADoubleClickOpensTheChosenDay) {
  EXPECT_EQ(Run([](CDialog &d) {
              ClickDay(d, "2026-12-01");
              d.PressEnter();
            }),
            IDOK);
  EXPECT_EQ(chosen_, (CalendarDate{2026, 12, 1}));
  EXPECT_EQ(Run([](CDialog &d) {
              // No selection change is sent first, so the double click must itself pick up the new
              // date.
              d.Control(D::kCalendar).SetProperty("Date", "2027-01-03");
              d.HandleEvent(D::kCalendar, ControlEvent(EventKind::kDoubleClick));
            }),
            IDOK);
  EXPECT_EQ(chosen_, (CalendarDate{2027, 1, 3}));
  EXPECT_EQ(Run([](CDialog &d) { d.PressEscape(); }), IDCANCEL);
}

}  // namespace
}  // namespace mw
