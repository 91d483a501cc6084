#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/calendar_date.h"
#include "platform/ui_services.h"

namespace mw {

// A diary day is a day file named by its date, "2026-12-25.ffa", so that names sort by date. The
// file is an ordinary day file; the name only says which day it records.
std::string DiaryFileName(const CalendarDate &date);
// The date a diary name stands for; none for any other name, "2026-02-30.ffa" included.
std::optional<CalendarDate> DiaryDateOfName(std::string_view fileName);

// A day-file list's text for a file name: a diary name with its date beside it ("2026-12-25.ffa
// Fri 25 Dec"), any other name as it is.
std::string DayFileListText(const UiServices &ui, const std::string &fileName);

}  // namespace mw
