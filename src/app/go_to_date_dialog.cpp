/*
 * Keeps one chosen day in step with a month calendar, the month title and a line telling whether
 * that day is recorded. Calendar events, the month buttons and Today go through Choose, which also
 * fills the dialog when it opens. After OK the caller reads the day from Chosen.
 */
#include "app/go_to_date_dialog.h"

#include <optional>
#include <utility>

#include "controls/calendar_model.h"
#include "controls/control_properties.h"
#include "platform/string_table.h"
#include "string_ids.h"

namespace mw {

CGoToDateDlg::CGoToDateDlg(UiServices &ui, std::string folder, CRecordedDays days, CalendarDate today,
                           CalendarDate start)
    : CDialog(kTemplateId, ui),
      folder_(std::move(folder)),
      days_(std::move(days)),
      today_(today),
      chosen_(start.IsValid() ? start : today) {
  // The calendar has set the day it chose; one it could not mean puts the chosen day back.
  auto calendarChose = [this] {
    Choose(CalendarDate::FromIso(Control(kCalendar).TextProperty(prop::kDate)).value_or(chosen_));
  };
  On(kCalendar, EventKind::kSelChange, calendarChose);
  On(kCalendar, EventKind::kDoubleClick, [this, calendarChose] {
    // The day is taken over before OnOK, because the caller reads chosen_ once the dialog has
    // closed.
    calendarChose();
    OnOK();
  });
  On(kPreviousMonth, EventKind::kClick, [this] { Choose(chosen_.AddMonths(-1)); });
  On(kNextMonth, EventKind::kClick, [this] { Choose(chosen_.AddMonths(1)); });
  On(kToday, EventKind::kClick, [this] { Choose(today_); });
}

void CGoToDateDlg::OnInitDialog() {
  CControl &calendar = Control(kCalendar);
  calendar.SetProperty(prop::kFirstDayOfWeek, Ui().FirstDayOfWeek());
  if (today_.IsValid()) calendar.SetProperty(prop::kToday, today_.Iso());
  SetText(kFolder, FormatString(kIdsDiaryFolderLine, {folder_}));
  Choose(chosen_);
  SetFocus(kCalendar);
}

void CGoToDateDlg::Choose(const CalendarDate &date) {
  if (!date.IsValid()) return;
  chosen_ = date;
  CControl &calendar = Control(kCalendar);
  SetCalendarDate(calendar, date);
  // The folder's days are marked a month at a time.
  if (date.year != shownYear_ || date.month != shownMonth_) {
    // Both fields start at 0, so the first valid day fills the marks and the title; moving from
    // the 3rd to the 9th of one month skips this.
    shownYear_ = date.year;
    shownMonth_ = date.month;
    calendar.SetProperty(prop::kMarked, static_cast<int>(days_.MonthMask(date.year, date.month)));
    SetText(kMonthTitle, Ui().DateText(date, DateForm::kMonth));
  }
  const std::string day = Ui().DateText(date, DateForm::kLong);
  SetText(kDayInfo, FormatString(days_.Has(date) ? kIdsDayRecorded : kIdsDayNotRecorded, {day}));
}

}  // namespace mw
