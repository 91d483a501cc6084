/*
 * Converts between dates and diary file names, treating a name that holds no valid date as an
 * ordinary file and not as an error.
 */
#include "data/diary_day.h"

#include "platform/string_table.h"
#include "string_ids.h"

namespace mw {
namespace {

constexpr std::string_view kExtension = ".ffa";

}  // namespace

std::string DiaryFileName(const CalendarDate &date) {
  return date.Iso() + std::string(kExtension);
}

std::optional<CalendarDate> DiaryDateOfName(std::string_view name) {
  // Exactly 14 characters pass, 10 of date and 4 of extension, so "x2026-12-25.ffa" is refused.
  if (name.size() != 10 + kExtension.size() || !name.ends_with(kExtension)) return std::nullopt;
  return CalendarDate::FromIso(name.substr(0, 10));
}

std::string DayFileListText(const UiServices &ui, const std::string &fileName) {
  std::optional<CalendarDate> date = DiaryDateOfName(fileName);
  if (!date) return fileName;
  return FormatString(kIdsDayFileListText, {fileName, ui.DateText(*date, DateForm::kShort)});
}

}  // namespace mw
