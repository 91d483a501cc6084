#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/archive.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/ui_services.h"

namespace mw {

class CControlHost;

inline constexpr const char *kWeightTrackerFileName = "wt.dat";
inline constexpr const char *kDietTrackerFileName = "dt.dat";

// A word array's count is one 16-bit word, and so is a tracker's user count.
inline constexpr std::size_t kMaxTrackerWords = 0xFFFF;
inline constexpr std::size_t kMaxTrackerUsers = 0xFFFF;
// The largest tracker file read or written. The program's own files stay far below it (a user of a
// reading a week for a lifetime takes about 5 KB); the bound keeps a foreign file from being read
// whole into memory.
inline constexpr std::size_t kMaxTrackerFileBytes = 64u << 20;

// ------------------------------------------------------------------ user records

// A name and a series of 16-bit readings: the stream form the weight, diet and plain user histories
// share. Store writes the name and then the word array (count, words); load replaces both.
class CUserRecord : public CObject {
 public:
  CUserRecord() = default;
  explicit CUserRecord(std::string userName) : name(std::move(userName)) {}
  void Serialize(CArchive &ar) override;
  // What the record holds in memory of what the file gave: the name's bytes and two per word.
  std::size_t HeldBytes() const { return name.size() + 2 * words.size(); }

  std::string name;
  std::vector<std::uint16_t> words;
};

// One user of the weight tracker: a weight per entry, oldest first.
class CUserWeightHistory final : public CUserRecord {
 public:
  static const CRuntimeClass kClass;  // "CUserWeightHistory", schema 0
  using CUserRecord::CUserRecord;
  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CUserWeightHistory>(*this); }
};

// Words of one recorded day of a diet history.
enum DietWord : int { kDietProtein, kDietCarbohydrate, kDietFat, kDietEnergy, kDietWordsPerDay };

// One user of the diet tracker: four words per recorded day (protein, carbohydrate and fat kcal, and
// the day's energy). Load refuses a word count that is not a whole number of days.
class CUserDietHistory final : public CUserRecord {
 public:
  static const CRuntimeClass kClass;  // "CUserDietHistory", schema 0
  using CUserRecord::CUserRecord;
  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  void Serialize(CArchive &ar) override;
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CUserDietHistory>(*this); }

  std::size_t Days() const { return words.size() / kDietWordsPerDay; }
  std::uint16_t DayWord(std::size_t day, int word) const {
    return words[day * kDietWordsPerDay + static_cast<std::size_t>(word)];
  }
};

// A user of the general tracker: registered with the file machinery, made by no command.
class CUserHistory final : public CUserRecord {
 public:
  static const CRuntimeClass kClass;  // "CUserHistory", schema 0
  using CUserRecord::CUserRecord;
  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CUserHistory>(*this); }
};

// A user of a dated weight plan: registered with the file machinery, made by no command. A new one
// starts now and runs for 90 days with 90 zero words.
class CUserSuperWeightHistory final : public CObject {
 public:
  static const CRuntimeClass kClass;  // "CUserSuperWeightHistory", schema 0
  static constexpr std::uint16_t kDefaultPeriod = 90;
  static constexpr std::uint32_t kSecondsPerDay = 86400;

  CUserSuperWeightHistory() : CUserSuperWeightHistory(std::time(nullptr)) {}
  explicit CUserSuperWeightHistory(std::time_t now);

  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  // Name, start, end, period, the two settings, then the word array.
  void Serialize(CArchive &ar) override;
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CUserSuperWeightHistory>(*this); }
  std::size_t HeldBytes() const { return name.size() + 2 * words.size(); }

  std::string name;
  std::uint32_t start = 0;  // calendar time, seconds
  std::uint32_t end = 0;
  std::uint16_t period = kDefaultPeriod;  // days
  std::uint16_t setting1 = 4;
  std::uint16_t setting2 = 170;
  std::vector<std::uint16_t> words;
};

// ------------------------------------------------------------------ trackers

// The ordered users of one tracker, as a tracker file holds them: the user count, then each user as
// an object reference. The tracker is never itself an object of the stream.
class CUserTracker : public CObject {
 public:
  virtual std::size_t size() const = 0;
  bool empty() const { return size() == 0; }
  virtual void RemoveAll() = 0;
  // Replaces the users with those of theirs (the file as another program left it) and the changes
  // this tracker made since base (the file as this one read it): users added here are added, users
  // removed here are removed, readings added here follow those added there, and where both changed
  // a user's readings otherwise this tracker's stand. Users are matched by name, the k-th of a name
  // to the k-th. All three are trackers of the same kind.
  virtual void RebaseOnto(const CUserTracker &base, const CUserTracker &theirs) = 0;
};

template <class User>
class CUserArray : public CUserTracker {
 public:
  CUserArray() = default;
  CUserArray(const CUserArray &other) { *this = other; }
  CUserArray &operator=(const CUserArray &other) {
    if (this != &other) {
      std::vector<std::unique_ptr<User>> copy;
      copy.reserve(other.users_.size());
      for (const auto &u : other.users_) copy.push_back(std::make_unique<User>(*u));
      users_ = std::move(copy);
    }
    return *this;
  }
  CUserArray(CUserArray &&) noexcept = default;
  CUserArray &operator=(CUserArray &&) noexcept = default;

  std::size_t size() const override { return users_.size(); }
  void RemoveAll() override { users_.clear(); }
  User &operator[](std::size_t i) { return *users_[i]; }
  const User &operator[](std::size_t i) const { return *users_[i]; }

  // A new user with that name and no words, at the end; returns its index.
  std::size_t AddUser(std::string name) {
    auto user = std::make_unique<User>();
    user->name = std::move(name);
    users_.push_back(std::move(user));
    return users_.size() - 1;
  }
  // Destroys the user at index and closes the gap; an index past the end removes nothing.
  void RemoveUser(std::size_t index) {
    if (index < users_.size()) users_.erase(users_.begin() + static_cast<std::ptrdiff_t>(index));
  }

  void RebaseOnto(const CUserTracker &base, const CUserTracker &theirs) override {
    const auto &b = dynamic_cast<const CUserArray &>(base);
    const auto &t = dynamic_cast<const CUserArray &>(theirs);
    const std::vector<Key> baseKeys = Keys(b), ourKeys = Keys(*this), theirKeys = Keys(t);
    auto find = [](const std::vector<Key> &keys, const Key &k) -> std::ptrdiff_t {
      const auto it = std::find(keys.begin(), keys.end(), k);
      return it == keys.end() ? -1 : it - keys.begin();
    };
    std::vector<std::unique_ptr<User>> merged;
    for (std::size_t i = 0; i < theirKeys.size(); ++i) {
      const std::ptrdiff_t inBase = find(baseKeys, theirKeys[i]), inOurs = find(ourKeys, theirKeys[i]);
      if (inBase >= 0 && inOurs < 0) continue;  // removed here
      auto user = std::make_unique<User>(t[i]);
      if (inOurs >= 0) {
        const std::vector<std::uint16_t> none;
        const User &ours = (*this)[static_cast<std::size_t>(inOurs)];
        const auto &was = inBase >= 0 ? b[static_cast<std::size_t>(inBase)].words : none;
        if (ours.words != was) {
          const bool bothAppended = user->words.size() >= was.size() && ours.words.size() >= was.size() &&
                                    std::equal(was.begin(), was.end(), user->words.begin()) &&
                                    std::equal(was.begin(), was.end(), ours.words.begin());
          if (bothAppended && user->words != was) {
            user->words.insert(user->words.end(),
                               ours.words.begin() + static_cast<std::ptrdiff_t>(was.size()),
                               ours.words.end());
          } else {
            *user = ours;
          }
        }
      }
      merged.push_back(std::move(user));
    }
    for (std::size_t i = 0; i < ourKeys.size(); ++i) {
      if (find(theirKeys, ourKeys[i]) >= 0) continue;
      const std::ptrdiff_t inBase = find(baseKeys, ourKeys[i]);
      // Added here, or removed there after it was changed here.
      if (inBase < 0 || b[static_cast<std::size_t>(inBase)].words != users_[i]->words)
        merged.push_back(std::make_unique<User>(*users_[i]));
    }
    users_ = std::move(merged);
  }

  // Load replaces the users. A null reference adds no user. The users may not hold more than the
  // stream gave them: a back-reference is read as a copy, and a file of many references to one large
  // user would otherwise grow without bound.
  void Serialize(CArchive &ar) override {
    if (ar.IsStoring()) {
      if (users_.size() > kMaxTrackerUsers) throw ArchiveException(ErrorKind::kBadFormat);
      ar.WriteWord(static_cast<std::uint16_t>(users_.size()));
      for (const auto &u : users_) ar.WriteObject(u.get());
      return;
    }
    const std::size_t budget = ar.Remaining();
    const std::uint16_t n = ar.ReadCount(2);  // the shortest reference is a null or a back-reference
    std::vector<std::unique_ptr<User>> users;
    users.reserve(n);
    std::size_t held = 0;
    for (std::uint16_t i = 0; i < n; ++i) {
      std::unique_ptr<User> user = ar.ReadObjectOf<User>();
      if (!user) continue;
      held += user->HeldBytes();
      if (held > budget) throw ArchiveException(ErrorKind::kBadFormat);
      users.push_back(std::move(user));
    }
    users_ = std::move(users);
  }

 private:
  // A user's name and how many users of that name come before it.
  using Key = std::pair<std::string, std::size_t>;
  static std::vector<Key> Keys(const CUserArray &tracker) {
    std::vector<Key> keys;
    for (const auto &u : tracker.users_)
      keys.emplace_back(
          u->name, static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(),
                                                          [&](const Key &k) { return k.first == u->name; })));
    return keys;
  }

  std::vector<std::unique_ptr<User>> users_;
};

// The users of the weight tracker, stored in "wt.dat".
class CWeightTracker final : public CUserArray<CUserWeightHistory> {
 public:
  static const CRuntimeClass kClass;  // "CWeightTracker", schema 0
  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CWeightTracker>(*this); }
};

// The users of the diet tracker, stored in "dt.dat".
class CDietTracker final : public CUserArray<CUserDietHistory> {
 public:
  static const CRuntimeClass kClass;  // "CDietTracker", schema 0
  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CDietTracker>(*this); }
};

class CTracker final : public CUserArray<CUserHistory> {
 public:
  static const CRuntimeClass kClass;  // "CTracker", schema 0
  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CTracker>(*this); }
};

class CSuperWeightTracker final : public CUserArray<CUserSuperWeightHistory> {
 public:
  static const CRuntimeClass kClass;  // "CSuperWeightTracker", schema 0
  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CSuperWeightTracker>(*this); }
};

// Every class of the tracker files: the four user records and the four trackers.
const ClassRegistry &TrackerFileClasses();

// ------------------------------------------------------------------ files

// The bytes of a tracker file; refused (kGeneric) when the tracker does not fit the format: more
// than 65535 users or words, more objects than one stream can index, or a file above the bound.
Result<std::string> TrackerFileBytes(const CUserTracker &tracker);
// Replaces the users with those of the bytes; on failure the tracker is left empty. The error
// names path.
Status ReadTrackerBytes(std::string_view bytes, CUserTracker &tracker, const std::string &path);

// Reads a tracker file. On any failure the tracker is left empty; a missing file is kFileNotFound,
// which the dialogs take as a tracker with no users yet.
Status LoadTracker(const std::string &path, CUserTracker &tracker, FileSystem &fs = RealFileSystem());
// Writes the tracker safely: a failure leaves the old file as it was.
Status SaveTracker(const std::string &path, const CUserTracker &tracker, FileSystem &fs = RealFileSystem());

// ------------------------------------------------------------------ the working directory

// Names of the regular files of a directory ("" is the working directory), in no set order.
using DirectoryLister = std::function<std::vector<std::string>(const std::string &directory)>;
std::vector<std::string> ListRegularFiles(const std::string &directory);

// A file name against a filter of the file dialogs ("*.ffa", "*.*"): '*' any run of characters, '?'
// one, letters without regard to case; "*.*" takes every name, with or without a dot.
bool MatchesFileFilter(std::string_view name, std::string_view filter);

// Where a tracker keeps its file and finds day documents: the working directory and the real file
// system unless a test gives others.
struct TrackerPlace {
  std::string directory;             // "" is the working directory
  FileSystem *fs = nullptr;          // null: the real one
  DirectoryLister lister = nullptr;  // null: ListRegularFiles

  FileSystem &Files() const { return fs ? *fs : RealFileSystem(); }
  std::string PathOf(std::string_view fileName) const;
  // The day documents of the directory: the names that match the day-document filter (string 6,
  // "*.*" when it is missing), in name order.
  std::vector<std::string> DayDocumentNames() const;
};

// The day documents of a place as a list shows them: each diary day with its date beside its name.
// The list's texts map back to the file names.
class DayFileList {
 public:
  DayFileList() = default;
  DayFileList(const TrackerPlace &place, const UiServices &ui);
  const std::vector<std::string> &Texts() const { return texts_; }
  // The file a list text stands for; the text itself when it is not one of the list's.
  std::string NameOf(const std::string &text) const;

 private:
  std::vector<std::string> texts_;
  std::map<std::string, std::string, std::less<>> names_;
};

// The file side of a tracker dialog. A file that exists but cannot be read is reported when the
// dialog opens, which then starts with no users; that file is not replaced until the user saves and
// confirms that saving replaces it. A file another program changed after the dialog read it is not
// replaced without asking either: the user may take up its changes and add theirs, replace it, or
// save nothing.
class TrackerFileKeeper {
 public:
  TrackerFileKeeper(std::string fileName, const TrackerPlace &place);

  // Loads the tracker; true when the file was read. A missing file says nothing.
  bool Open(CUserTracker &tracker, CControlHost &host);
  // Saves the tracker; says why when it could not, or when the user declined to replace a file that
  // could not be read or that changed. True when the file was written. When the user chose to take
  // up the other program's changes, the tracker holds them as well; TookUpChanges() then says so.
  bool Save(CUserTracker &tracker, CControlHost &host);

  const std::string &Path() const { return path_; }
  // The file could not be read when the dialog opened and has not been replaced since.
  bool KeepsUnreadableFile() const { return unreadable_; }
  // The last save read the file again and added the users' changes to another program's.
  bool TookUpChanges() const { return tookUp_; }

 private:
  // Asks what to do with a file that changed; false when the user chose to save nothing.
  bool TakeUpOrReplace(CUserTracker &tracker, CControlHost &host);

  std::string fileName_;
  std::string path_;
  FileSystem *fs_;
  bool unreadable_ = false;
  bool tookUp_ = false;
  FileStamp stamp_;
  std::unique_ptr<CObject> read_;  // the users as the file held them when read or last saved
};

}  // namespace mw
