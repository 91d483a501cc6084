/*
 * Supplies the default behaviour that implementations of the interface share: a message box
 * captioned with the application's title, and English date texts. Message settles the icon first,
 * then hands over to the virtual MessageBox.
 */
#include "platform/ui_services.h"

namespace mw {

MessageIcon ResolveMessageIcon(MessageIcon icon, MessageButtons buttons) {
  // Only kDefault is replaced; kNone is an explicit choice and passes through.
  if (icon != MessageIcon::kDefault) return icon;
  return buttons == MessageButtons::kOk || buttons == MessageButtons::kOkCancel ? MessageIcon::kExclamation
                                                                                : MessageIcon::kQuestion;
}

MessageAnswer UiServices::Message(std::string_view text, MessageButtons buttons, MessageIcon icon) {
  return MessageBox(text, AppTitle(), ResolveMessageIcon(icon, buttons), buttons);
}

std::string UiServices::DateText(const CalendarDate &d, DateForm form) const {
  static constexpr const char *kMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  static constexpr const char *kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  // Must come before the table look-ups, since an invalid month could index outside kMonths.
  if (!d.IsValid()) return d.Iso();
  // Months count from 1 and weekdays from 0 for Sunday, so month 12 reads entry 11, "December".
  const std::string month = kMonths[d.month - 1], weekday = kDays[d.Weekday()];
  const std::string year = std::to_string(d.year), day = std::to_string(d.day);
  switch (form) {
    case DateForm::kLong:
      return weekday + ", " + day + " " + month + " " + year;
    case DateForm::kShort:
      return weekday.substr(0, 3) + " " + day + " " + month.substr(0, 3);
    case DateForm::kMonth:
      return month + " " + year;
  }
  return d.Iso();
}

}  // namespace mw
