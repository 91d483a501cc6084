/*
 * Maps calendar dates to day files in the diary folder and back, and opens, steps through and
 * prepares those days. The folder is worked out from the settings and the working directory at
 * each use, so a changed setting takes effect at the next command. CDiary turns a date into a
 * path, then lets the document manager open an existing file or shows an empty day itself.
 * CRecordedDays holds a folder's dates as sorted day numbers, which its lookups rely on.
 */
#include "app/diary.h"

#include <algorithm>
#include <filesystem>

#include "app/go_to_date_dialog.h"
#include "app/program_state.h"
#include "platform/string_table.h"
#include "string_ids.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// The folder of a path for comparing: absolute, normal, with links resolved as far as it exists.
fs::path Comparable(const fs::path &p) {
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts do not exist, so a diary folder not made yet
  // still compares equal to itself.
  fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
  // When links cannot be resolved, the comparison falls back to the spelling of the path alone.
  if (ec) c = fs::absolute(p, ec).lexically_normal();
  return c;
}

}  // namespace

std::string DiaryFolder(const CSettingsStore &settings, const std::string &workingDirectory) {
  const fs::path base(workingDirectory);
  const std::string setting = ReadSettingText(settings, settings::kDiaryFolder);
  // Joining with an absolute path yields that path: from /home/u, "diary" gives /home/u/diary, but
  // "/data/diary" stays /data/diary.
  fs::path folder = setting.empty() ? base : base / fs::path(setting);
  return folder.lexically_normal().string();
}

std::string CurrentDiaryFolder(const CSettingsStore &settings) {
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  return DiaryFolder(settings, ec ? std::string(".") : here.string());
}

std::string DiaryPath(const std::string &folder, const CalendarDate &date) {
  return (fs::path(folder) / DiaryFileName(date)).string();
}

std::optional<CalendarDate> DiaryDateOfPath(const std::string &path, const std::string &folder) {
  const fs::path p(path);
  std::optional<CalendarDate> date = DiaryDateOfName(p.filename().string());
  // The name is tested first, so the disk is consulted for the folders only when the name is a
  // diary name. A bare file name has an empty parent, which stands for the working directory.
  if (!date || path.empty() ||
      Comparable(p.parent_path().empty() ? "." : p.parent_path()) != Comparable(folder))
    return std::nullopt;
  return date;
}

CalendarDate SteppedDiaryDay(const std::optional<CalendarDate> &active, const CalendarDate &today, int step) {
  const CalendarDate from = active ? *active : today;
  const CalendarDate to = from.AddDays(step);
  return to.IsValid() ? to : from;  // the calendar ends at years 1 and 9999
}

std::string DiaryDayTitle(const UiServices &ui, const CalendarDate &date) {
  return FormatString(kIdsDiaryTitle, {ui.DateText(date, DateForm::kLong), DiaryFileName(date)});
}

CRecordedDays::CRecordedDays(const std::vector<CalendarDate> &days) {
  for (const CalendarDate &d : days)
    if (d.IsValid()) days_.push_back(d.DayNumber());
  // unique removes only neighbouring duplicates, so the sort must come first. Has, Add and
  // MonthMask search by halving and need this order too.
  std::sort(days_.begin(), days_.end());
  days_.erase(std::unique(days_.begin(), days_.end()), days_.end());
}

CRecordedDays CRecordedDays::Scan(const std::string &folder, const DirectoryLister &lister) {
  std::vector<CalendarDate> days;
  // An empty lister tests false, and the real folder is then listed. Names that are not diary
  // names are skipped.
  for (const std::string &name : lister ? lister(folder) : ListRegularFiles(folder))
    if (std::optional<CalendarDate> d = DiaryDateOfName(name)) days.push_back(*d);
  return CRecordedDays(days);
}

bool CRecordedDays::Has(const CalendarDate &date) const {
  return std::binary_search(days_.begin(), days_.end(), date.DayNumber());
}

void CRecordedDays::Add(const CalendarDate &date) {
  const long n = date.DayNumber();
  // lower_bound gives the place that keeps the numbers sorted; a day already there is not added
  // again.
  auto it = std::lower_bound(days_.begin(), days_.end(), n);
  if (it == days_.end() || *it != n) days_.insert(it, n);
}

std::uint32_t CRecordedDays::MonthMask(int year, int month) const {
  const int last = DaysInMonth(year, month);
  // A month without days, as for an invalid month number, gives an empty mask before any date is
  // built from it.
  if (last == 0) return 0;
  const long first = CalendarDate{year, month, 1}.DayNumber();
  std::uint32_t mask = 0;
  // Starts at the first recorded day not before the 1st and stops at the next month. Files for the
  // 3rd and 5th set bits 2 and 4, a mask of 20. The highest shift is 30, so 32 bits are enough.
  for (auto it = std::lower_bound(days_.begin(), days_.end(), first); it != days_.end() && *it < first + last;
       ++it)
    mask |= 1u << (*it - first);
  return mask;
}

CDiary::CDiary(CProgramState &state, CDocumentManager &docs, DocumentSite &site, UiServices &ui)
    : state_(state), docs_(docs), site_(site), ui_(ui) {}

std::string CDiary::Folder() const {
  return CurrentDiaryFolder(state_.settings);
}

std::optional<CalendarDate> CDiary::DateOf(const CAthDoc *doc) const {
  if (!doc || doc->PathName().empty()) return std::nullopt;
  return DiaryDateOfPath(CDocumentManager::AbsolutePath(doc->PathName()), Folder());
}

CAthDoc *CDiary::OpenDay(const CalendarDate &date) {
  if (!date.IsValid()) return nullptr;
  const std::string path = CDocumentManager::AbsolutePath(DiaryPath(Folder(), date));
  std::error_code ec;
  // symlink_status does not follow links, so a link to a missing file counts as present. It goes
  // to OpenDocumentFile, which reports the failure, instead of being shown as an empty day.
  if (fs::exists(fs::symlink_status(path, ec))) return docs_.OpenDocumentFile(path);
  // A day shown earlier but not yet saved has no file and is found only by its path. Without this
  // search, going to the same date twice would open two documents for one file.
  for (CAthDoc *doc : site_.OpenDocuments())
    if (!doc->PathName().empty() && CDocumentManager::AbsolutePath(doc->PathName()) == path) {
      site_.ActivateDocument(*doc);
      return doc;
    }
  CAthDoc day;
  day.OnNewDocument();
  day.SetPathName(path);
  // Starts the day as unmodified, so SaveModified lets it close without a question.
  day.SetModifiedFlag(false);
  return &site_.ShowDocument(std::move(day));
}

CDiary::Stepped CDiary::Step(CAthDoc *active, int step) {
  const std::optional<CalendarDate> from = DateOf(active);
  Stepped r;
  r.shown = OpenDay(SteppedDiaryDay(from, state_.today(), step));
  // At either end of the calendar the step stays on the same day; shown is then active itself and
  // must not be offered for closing. A day with unsaved changes also stays open.
  if (r.shown && from && active != r.shown && !active->IsModified()) r.left = active;
  return r;
}

CAthDoc *CDiary::GoToDate(const CAthDoc *active) {
  const CalendarDate today = state_.today();
  const std::optional<CalendarDate> from = DateOf(active);
  const std::string folder = Folder();
  // The folder is scanned each time the dialog opens, so files added since then are marked. The
  // calendar starts at the active diary day, or at today.
  CGoToDateDlg dlg(ui_, folder, CRecordedDays::Scan(folder), today, from ? *from : today);
  if (ui_.RunModal(dlg) != IDOK) return nullptr;
  return OpenDay(dlg.Chosen());
}

void CDiary::PrepareSave(const CAthDoc &doc) const {
  if (!DateOf(&doc)) return;
  std::error_code ec;
  // An existing folder is no error here. A failure is ignored, as the write into the missing
  // folder then fails.
  fs::create_directories(fs::path(CDocumentManager::AbsolutePath(doc.PathName())).parent_path(), ec);
}

}  // namespace mw
