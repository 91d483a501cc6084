#pragma once

#include <string>

#include "app/diary.h"
#include "platform/calendar_date.h"
#include "platform/dialog.h"

namespace mw {

// "Go to Date": a month of the diary in which the days that have a file stand out and today is
// marked; Enter, a double click or Open chooses the day.
class CGoToDateDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 310;
  enum : int {
    kPreviousMonth = 311,
    kMonthTitle = 312,
    kNextMonth = 313,
    kCalendar = 314,
    kDayInfo = 315,
    kToday = 316,
    kFolder = 317,
  };

  // Starts on `start`, in the folder whose recorded days are given.
  CGoToDateDlg(UiServices &ui, std::string folder, CRecordedDays days, CalendarDate today,
               CalendarDate start);

  // The day shown as chosen; after IDOK, the day to open.
  CalendarDate Chosen() const { return chosen_; }

 protected:
  void OnInitDialog() override;

 private:
  void Choose(const CalendarDate &date);

  std::string folder_;
  CRecordedDays days_;
  CalendarDate today_;
  CalendarDate chosen_;
  int shownYear_ = 0, shownMonth_ = 0;
};

}  // namespace mw
