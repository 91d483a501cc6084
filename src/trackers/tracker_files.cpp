/*
 * Turns trackers into archive bytes and back, finds day documents in a directory, and guards a
 * dialog's load, edit and save cycle against files that are unreadable or were changed by others.
 * Loading goes from file bytes through the archive into the tracker's users and their word arrays;
 * saving runs the same Serialize methods the other way and writes the file only once the full byte
 * string exists. The keeper carries a file stamp and a copy of the users from Open to Save, so
 * Open has to come first for a change on disk to be noticed.
 */
#include "trackers/tracker_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/diary_day.h"
#include "platform/dialog.h"
#include "platform/string_table.h"

namespace mw {

namespace {

// Gives each runtime class below a plain function that builds an empty object, so a record can be
// created from its class entry before its fields are loaded.
template <class T>
std::unique_ptr<CObject> Make() {
  return std::make_unique<T>();
}

enum : unsigned {
  kIdsDayDocumentFilter = 6,
  kIdsCannotRead = 21420,
  kIdsReplaceUnreadable = 21421,
  kIdsChangedOnDisk = 22610,
  kIdsCannotTakeUp = 22611,
};

// The size is checked before the cast because the count is a single 16-bit word: 65536 words would
// otherwise be stored as a count of 0, and the words after it would be read as something else.
void WriteWords(CArchive &ar, const std::vector<std::uint16_t> &words) {
  if (words.size() > kMaxTrackerWords) throw ArchiveException(ErrorKind::kBadFormat);
  ar.WriteWord(static_cast<std::uint16_t>(words.size()));
  for (std::uint16_t w : words) ar.WriteWord(w);
}

std::vector<std::uint16_t> ReadWords(CArchive &ar) {
  const std::uint16_t n = ar.ReadCount(2);
  std::vector<std::uint16_t> words(n);
  for (std::uint16_t &w : words) w = ar.ReadWord();
  return words;
}

// Folds only A to Z and leaves other bytes alone, so matching does not depend on the locale.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

const CRuntimeClass CUserWeightHistory::kClass{"CUserWeightHistory", 0, Make<CUserWeightHistory>};
const CRuntimeClass CUserDietHistory::kClass{"CUserDietHistory", 0, Make<CUserDietHistory>};
const CRuntimeClass CUserHistory::kClass{"CUserHistory", 0, Make<CUserHistory>};
const CRuntimeClass CUserSuperWeightHistory::kClass{"CUserSuperWeightHistory", 0,
                                                    Make<CUserSuperWeightHistory>};
const CRuntimeClass CWeightTracker::kClass{"CWeightTracker", 0, Make<CWeightTracker>};
const CRuntimeClass CDietTracker::kClass{"CDietTracker", 0, Make<CDietTracker>};
const CRuntimeClass CTracker::kClass{"CTracker", 0, Make<CTracker>};
const CRuntimeClass CSuperWeightTracker::kClass{"CSuperWeightTracker", 0, Make<CSuperWeightTracker>};

// The list is built on the first call and shared afterwards. A user or tracker class that is to be
// read from a file has to be entered here as well as given its kClass.
const ClassRegistry &TrackerFileClasses() {
  static const ClassRegistry classes{
      &CUserWeightHistory::kClass,
      &CWeightTracker::kClass,
      &CUserDietHistory::kClass,
      &CDietTracker::kClass,
      &CUserHistory::kClass,
      &CTracker::kClass,
      &CUserSuperWeightHistory::kClass,
      &CSuperWeightTracker::kClass,
  };
  return classes;
}

// ------------------------------------------------------------------ records

void CUserRecord::Serialize(CArchive &ar) {
  if (ar.IsStoring()) {
    ar.WriteString(name);
    WriteWords(ar, words);
    return;
  }
  // Both parts are read into locals first, so an archive exception halfway leaves the record with
  // its old name and words.
  std::string n = ar.ReadString();
  std::vector<std::uint16_t> w = ReadWords(ar);
  name = std::move(n);
  words = std::move(w);
}

void CUserDietHistory::Serialize(CArchive &ar) {
  // Checked before anything is written. With four words to a day, 8 words pass as two days and 6
  // are refused.
  if (ar.IsStoring() && words.size() % kDietWordsPerDay != 0) throw ArchiveException(ErrorKind::kBadFormat);
  CUserRecord::Serialize(ar);
  // A part of a day would shift every later day by a word.
  if (ar.IsLoading() && words.size() % kDietWordsPerDay != 0) throw ArchiveException(ErrorKind::kBadFormat);
}

// The period is 90 * 86400 = 7776000 seconds, added in 32-bit arithmetic. The parentheses around
// the word array's arguments matter: they make 90 zero words, where braces would make the two
// words 90 and 0.
CUserSuperWeightHistory::CUserSuperWeightHistory(std::time_t now)
    : start(static_cast<std::uint32_t>(now)),
      end(static_cast<std::uint32_t>(now) + kDefaultPeriod * kSecondsPerDay),
      words(kDefaultPeriod, 0) {}

void CUserSuperWeightHistory::Serialize(CArchive &ar) {
  if (ar.IsStoring()) {
    ar.WriteString(name);
    ar.WriteLong(start);
    ar.WriteLong(end);
    ar.WriteWord(period);
    ar.WriteWord(setting1);
    ar.WriteWord(setting2);
    WriteWords(ar, words);
    return;
  }
  // A scratch record takes the fields in the order they were stored, so a failed read leaves this
  // one whole. The 0 merely spares a clock call, since start and end are overwritten.
  CUserSuperWeightHistory read(0);
  read.name = ar.ReadString();
  read.start = ar.ReadLong();
  read.end = ar.ReadLong();
  read.period = ar.ReadWord();
  read.setting1 = ar.ReadWord();
  read.setting2 = ar.ReadWord();
  read.words = ReadWords(ar);
  *this = std::move(read);
}

// ------------------------------------------------------------------ files

Result<std::string> TrackerFileBytes(const CUserTracker &tracker) {
  // Archive and memory failures become an error result here, so callers need no exception handling
  // for them.
  try {
    CArchive ar = CArchive::ForStoring();
    // Storing only reads the users; the archive shares one entry point for both directions.
    const_cast<CUserTracker &>(tracker).Serialize(ar);
    if (ar.Bytes().size() > kMaxTrackerFileBytes) return Error(ErrorKind::kGeneric, FileOp::kWrite);
    return ar.Bytes();
  } catch (const ArchiveException &) {
    return Error(ErrorKind::kGeneric, FileOp::kWrite);
  } catch (const std::bad_alloc &) {
    return Error(ErrorKind::kGeneric, FileOp::kWrite);
  }
}

Status ReadTrackerBytes(std::string_view bytes, CUserTracker &tracker, const std::string &path) {
  Status s = LoadFromBytes(bytes, TrackerFileClasses(), path, [&](CArchive &ar) { tracker.Serialize(ar); });
  // Clears the users whatever stage the load failed at, so a caller never sees part of a file as a
  // tracker.
  if (!Succeeded(s)) tracker.RemoveAll();
  return s;
}

Status LoadTracker(const std::string &path, CUserTracker &tracker, FileSystem &fs) {
  // Emptied before the read, because a failure to get the bytes returns before ReadTrackerBytes
  // could clear it.
  tracker.RemoveAll();
  Result<std::string> bytes = ReadFileBytes(path, kMaxTrackerFileBytes, fs);
  if (!bytes) return bytes.error();
  return ReadTrackerBytes(*bytes, tracker, path);
}

Status SaveTracker(const std::string &path, const CUserTracker &tracker, FileSystem &fs) {
  Result<std::string> bytes = TrackerFileBytes(tracker);
  // The error from TrackerFileBytes names no file, so it is rebuilt with the path. Returning here
  // leaves the file on disk untouched.
  if (!bytes) return Error(bytes.error().kind, FileOp::kWrite, path);
  return WriteFileAtomically(path, *bytes, fs);
}

// ------------------------------------------------------------------ the working directory

std::vector<std::string> ListRegularFiles(const std::string &directory) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(directory.empty() ? fs::path(".") : fs::path(directory),
                            fs::directory_options::skip_permission_denied, ec);
  // The error-code forms keep a bad directory from throwing: one that cannot be opened gives an
  // empty list, and an error midway ends the list with the names found so far.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // Kept apart from ec so that one entry whose type cannot be read is skipped without ending the
    // loop.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  return names;
}

bool MatchesFileFilter(std::string_view name, std::string_view filter) {
  if (filter == "*.*") return true;
  // Greedy matching with one point to go back to: the last '*' seen.
  std::size_t n = 0, f = 0, starF = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (f < filter.size() && (filter[f] == '?' || Lower(filter[f]) == Lower(name[n]))) {
      ++n;
      ++f;
    } else if (f < filter.size() && filter[f] == '*') {
      // Lets the star match nothing at first and remembers where to resume if that fails.
      starF = f++;
      starN = n;
    } else if (starF != std::string_view::npos) {
      // Gives the last star one more character and retries. For "a.b.ffa" against "*.ffa", the
      // star first takes "a", fails at "b" against "f", then grows to "a.b" and the rest matches.
      f = starF + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (f < filter.size() && filter[f] == '*') ++f;
  return f == filter.size();
}

std::string TrackerPlace::PathOf(std::string_view fileName) const {
  if (directory.empty()) return std::string(fileName);
  return (std::filesystem::path(directory) / std::filesystem::path(fileName)).string();
}

std::vector<std::string> TrackerPlace::DayDocumentNames() const {
  std::string_view filter = LoadString(kIdsDayDocumentFilter);
  if (filter.empty()) filter = "*.*";
  std::vector<std::string> names = lister ? lister(directory) : ListRegularFiles(directory);
  std::erase_if(names, [&](const std::string &n) { return !MatchesFileFilter(n, filter); });
  // The lister promises no order. The sort compares bytes, so "Z.ffa" comes before "a.ffa".
  std::sort(names.begin(), names.end());
  return names;
}

DayFileList::DayFileList(const TrackerPlace &place, const UiServices &ui) {
  for (const std::string &name : place.DayDocumentNames()) {
    std::string text = DayFileListText(ui, name);
    // The map takes its copy of the text before the next line moves it away.
    names_.emplace(text, name);
    texts_.push_back(std::move(text));
  }
}

std::string DayFileList::NameOf(const std::string &text) const {
  auto it = names_.find(text);
  return it == names_.end() ? text : it->second;
}

// ------------------------------------------------------------------ the dialogs' file side

TrackerFileKeeper::TrackerFileKeeper(std::string fileName, const TrackerPlace &place)
    : fileName_(std::move(fileName)), path_(place.PathOf(fileName_)), fs_(&place.Files()) {}

bool TrackerFileKeeper::Open(CUserTracker &tracker, CControlHost &host) {
  unreadable_ = false;
  // The stamp is taken before the read: a change that lands between the two then shows as a
  // difference at save time instead of passing unnoticed.
  stamp_ = StampOf(path_, *fs_);
  Status s = LoadTracker(path_, tracker, *fs_);
  // Copied even when the load failed. For a missing file this is an empty base, against which
  // every user entered later counts as added here.
  read_ = tracker.Clone();
  if (Succeeded(s)) return true;
  if (s.kind == ErrorKind::kFileNotFound) return false;
  unreadable_ = true;
  host.Message(FormatString(kIdsCannotRead, {fileName_, s.Message()}), MessageButtons::kOk,
               MessageIcon::kExclamation);
  return false;
}

bool TrackerFileKeeper::TakeUpOrReplace(CUserTracker &tracker, CControlHost &host) {
  const MessageAnswer answer = host.Message(FormatString(kIdsChangedOnDisk, {fileName_}),
                                            MessageButtons::kYesNoCancel, MessageIcon::kQuestion);
  // No means replace the file with this tracker as it stands; an answer other than Yes or No saves
  // nothing.
  if (answer == MessageAnswer::kNo) return true;
  if (answer != MessageAnswer::kYes) return false;
  // Cloning yields a tracker of the same concrete kind, which RebaseOnto's casts require;
  // LoadTracker empties it before filling it.
  std::unique_ptr<CObject> copy = tracker.Clone();
  auto &theirs = dynamic_cast<CUserTracker &>(*copy);
  Status s = LoadTracker(path_, theirs, *fs_);
  // Removed meanwhile: nothing of theirs to keep.
  if (!Succeeded(s) && s.kind != ErrorKind::kFileNotFound) {
    host.Message(FormatString(kIdsCannotTakeUp, {fileName_, s.Message()}), MessageButtons::kOk,
                 MessageIcon::kExclamation);
    return false;
  }
  // With a base of 80, a file now holding 80, 79 and a tracker holding 80, 78, the user ends up
  // with 80, 79, 78.
  tracker.RebaseOnto(dynamic_cast<const CUserTracker &>(*read_), theirs);
  tookUp_ = true;
  return true;
}

bool TrackerFileKeeper::Save(CUserTracker &tracker, CControlHost &host) {
  tookUp_ = false;
  // An unreadable file gets its own question, and its stamp is not compared, as there were no
  // users read from it to merge with. Without a prior Open, read_ is null and neither question is
  // asked.
  if (unreadable_) {
    if (host.Message(FormatString(kIdsReplaceUnreadable, {fileName_}), MessageButtons::kYesNo,
                     MessageIcon::kExclamation) != MessageAnswer::kYes)
      return false;
  } else if (read_ && StampOf(path_, *fs_) != stamp_ && !TakeUpOrReplace(tracker, host)) {
    return false;
  }
  Status s = SaveTracker(path_, tracker, *fs_);
  if (!Succeeded(s)) {
    host.Message(s.Message(), MessageButtons::kOk, MessageIcon::kExclamation);
    return false;
  }
  // Only a successful write moves the baseline. The new stamp keeps this save from looking like
  // another program's change next time, and the new copy becomes the base for later merges.
  unreadable_ = false;
  stamp_ = StampOf(path_, *fs_);
  read_ = tracker.Clone();
  return true;
}

}  // namespace mw
