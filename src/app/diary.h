#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/document_manager.h"
#include "data/diary_day.h"
#include "platform/calendar_date.h"
#include "platform/ui_services.h"
#include "settings/settings_store.h"
#include "trackers/tracker_files.h"

namespace mw {

// The diary: one day file a day, named by its date (data/diary_day.h), in the diary folder.

// The diary folder as an absolute path: the "Diary" "Folder" setting, taken from the working
// directory when it is relative, or the working directory itself when it is empty.
std::string DiaryFolder(const CSettingsStore &settings, const std::string &workingDirectory);
// The same from the process's working directory.
std::string CurrentDiaryFolder(const CSettingsStore &settings);
std::string DiaryPath(const std::string &folder, const CalendarDate &date);
// The date of a day file that is a diary day: a diary name in the diary folder.
std::optional<CalendarDate> DiaryDateOfPath(const std::string &path, const std::string &folder);

// Where "Previous Day" (step -1) and "Next Day" (+1) go: the day next to the active diary day, or
// to today when the active day is not a diary day.
CalendarDate SteppedDiaryDay(const std::optional<CalendarDate> &active, const CalendarDate &today, int step);

// What a window calls a diary day: "Friday, 25 December 2026 (2026-12-25.ffa)".
std::string DiaryDayTitle(const UiServices &ui, const CalendarDate &date);

// The days of a diary folder that have a file, for the calendar.
class CRecordedDays {
 public:
  CRecordedDays() = default;
  explicit CRecordedDays(const std::vector<CalendarDate> &days);
  // The regular files of the folder with diary names; the lister is for tests.
  static CRecordedDays Scan(const std::string &folder, const DirectoryLister &lister = nullptr);

  bool Has(const CalendarDate &date) const;
  std::size_t Count() const { return days_.size(); }
  // Bit d - 1 is set when day d of the month has a file.
  std::uint32_t MonthMask(int year, int month) const;
  void Add(const CalendarDate &date);

 private:
  std::vector<long> days_;  // day numbers, sorted, each once
};

class CProgramState;

// The diary's commands on the open days: they open and show days through the document manager and
// the window side, and leave it to the window side to close the day that stepping leaves behind.
class CDiary {
 public:
  CDiary(CProgramState &state, CDocumentManager &docs, DocumentSite &site, UiServices &ui);

  // The diary folder of the settings, from the process's working directory.
  std::string Folder() const;
  // The date of an open day when it is a diary day.
  std::optional<CalendarDate> DateOf(const CAthDoc *doc) const;
  // The diary day: the open one, else its file, else an empty day that knows its path (Save writes it
  // there without asking; closed unmodified it writes nothing). Null when its file cannot be read.
  CAthDoc *OpenDay(const CalendarDate &date);
  // Previous Day (-1) and Next Day (+1) from the active day. `left` is the diary day stepped away from
  // when it has nothing unsaved, for the window side to close, so that stepping pages in one window.
  struct Stepped {
    CAthDoc *shown = nullptr;
    CAthDoc *left = nullptr;
  };
  Stepped Step(CAthDoc *active, int step);
  // Go to Date: the calendar of the folder's recorded days, then the day chosen; null on Cancel.
  CAthDoc *GoToDate(const CAthDoc *active);
  // Before a diary day is saved: a folder named in the settings is made on the first save into it.
  void PrepareSave(const CAthDoc &doc) const;

 private:
  CProgramState &state_;
  CDocumentManager &docs_;
  DocumentSite &site_;
  UiServices &ui_;
};

}  // namespace mw
