// The files the program keeps may sit in directories other users can write, behind links, or be
// replaced by something that is not a file at all. Every writer and reader is run against each such
// situation: no byte outside the file meant changes, nothing waits for ever, and the user is told.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/diet_document.h"
#include "data/food_attributes.h"
#include "data/personal_foods.h"
#include "platform/file_io.h"
#include "settings/settings_store.h"
#include "test_support.h"
#include "trackers/tracker_files.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::Slurp;
using test::TempDir;

// Stops the test binary rather than letting a reader that blocks on a pipe hang the run.
class Watchdog {
 public:
  Watchdog() { ::alarm(30); }
  ~Watchdog() { ::alarm(0); }
};

// Plays the other user who guessed the temporary name: just before the write creates its temporary
// file, a link of that very name appears, pointing at a file of the user's. Returns the link's path.
std::shared_ptr<std::string> PlantLinks(test::FaultyFileSystem &fs, std::string victim) {
  auto planted = std::make_shared<std::string>();
  fs.onOpen = [planted, victim](const std::string &path, int flags) {
    if ((flags & O_CREAT) && planted->empty()) {
      *planted = path;
      EXPECT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
    }
  };
  return planted;
}

// One of the files the program rewrites and how it is written: each write differs from the last. It
// returns what the user is told, "" when all went well.
int g_generation = 0;
struct Writer {
  const char *name;
  std::function<std::string(const std::string &path, FileSystem &fs)> write;
};

const Writer kWriters[] = {
    {"monday.ffa",
     [](const std::string &path, FileSystem &fs) {
       CDay day;
       day.Meal(kLunch).Add(CFood(5, static_cast<std::uint16_t>(++g_generation)));
       return SaveDayDocument(path, day, fs).Message();
     }},
    {kFoodAttributeFileName,
     [](const std::string &path, FileSystem &fs) {
       CFoodAttributeDatabase db;
       db.ResetAttributes();
       db.SetAttribute(static_cast<FoodId>(++g_generation % 600), kHiddenAttribute);
       return db.SaveAttributes(path, fs).Message();
     }},
    {kWeightTrackerFileName,
     [](const std::string &path, FileSystem &fs) {
       CWeightTracker t;
       t[t.AddUser("Ann")].words = {150, static_cast<std::uint16_t>(++g_generation)};
       return SaveTracker(path, t, fs).Message();
     }},
    {"ATH.INI",
     [](const std::string &path, FileSystem &fs) {
       CSettingsStore store(path, fs);
       return WriteSettingInt(store, "Caloric Need", "Age", ++g_generation % 90 + 10).Message();
     }},
};

enum class Situation {
  kPlantedTemporaryLink,  // a link to the user's file waits at the temporary name
  kLinkedTarget,          // the path is a link to the real file, as a dotfile manager sets it up
  kPipe,                  // a named pipe at the path
  kDirectory,             // a directory at the path
  kReadOnly,              // a file nobody may write
  kForeignLink,           // a link another user made in a directory that user does not own
};

struct SituationCase {
  Situation situation;
  const char *label;
  bool written;         // the write goes through
  const char *message;  // otherwise what the user is told; % is the path
};

const SituationCase kSituations[] = {
    {Situation::kPlantedTemporaryLink, "planted link at the temporary name", true, ""},
    {Situation::kLinkedTarget, "target behind a link", true, ""},
    {Situation::kPipe, "named pipe", false, "% is not a regular file, so it is neither read nor replaced."},
    {Situation::kDirectory, "directory", false, "% is a directory, not a file."},
    {Situation::kReadOnly, "read-only file", false,
     "Unable to write to %, it is read-only or opened by someone else."},
    {Situation::kForeignLink, "link planted by another user", false,
     "% is not a regular file, so it is neither read nor replaced."},
};

std::string WithPath(std::string text, const std::string &path) {
  if (auto at = text.find('%'); at != std::string::npos) text.replace(at, 1, path);
  return text;
}

std::vector<std::string> Listing(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SharedFiles, EveryWriterFacingAHostileSituation) {
  const bool root = ::geteuid() == 0;
  for (const Writer &writer : kWriters) {
    for (const SituationCase &c : kSituations) {
      SCOPED_TRACE(std::string(writer.name) + ": " + c.label);
      if (c.situation == Situation::kForeignLink && !root) {
        std::printf("skipped for %s: a link of another user needs the superuser to make\n", writer.name);
        continue;
      }
      TempDir dir, elsewhere;
      const std::string path = dir.File(writer.name);
      // A file of the user's that nothing here may change.
      const std::string victim = elsewhere.File("notes.txt");
      std::ofstream(victim) << "my notes\n";
      const std::string real = elsewhere.File("real");

      test::FaultyFileSystem planting;
      const std::shared_ptr<std::string> planted = PlantLinks(planting, victim);
      FileSystem *files = &RealFileSystem();
      switch (c.situation) {
        case Situation::kPlantedTemporaryLink:
          files = &planting;
          break;
        case Situation::kLinkedTarget:
          ASSERT_EQ(writer.write(real, RealFileSystem()), "");
          ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
          ASSERT_EQ(::symlink(real.c_str(), path.c_str()), 0);
          break;
        case Situation::kPipe:
          ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
          break;
        case Situation::kDirectory:
          ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
          break;
        case Situation::kReadOnly:
          ASSERT_EQ(writer.write(path, RealFileSystem()), "");
          ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
          break;
        case Situation::kForeignLink:
          ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
          ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);
          break;
      }
      Watchdog watchdog;
      const std::string realBefore = Slurp(real);
      const std::string pathBefore = fs::is_regular_file(path) ? Slurp(path) : "";
      const std::vector<std::string> listingBefore = Listing(dir.Path());

      const std::string told = writer.write(path, *files);
      EXPECT_EQ(told, c.written ? "" : WithPath(c.message, path));
      EXPECT_EQ(Slurp(victim), "my notes\n") << "no byte outside the target changed";

      struct stat st {};
      switch (c.situation) {
        case Situation::kPlantedTemporaryLink:
          ASSERT_FALSE(planted->empty());
          EXPECT_TRUE(fs::is_symlink(*planted)) << "the other user's link is left alone";
          EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
          break;
        case Situation::kLinkedTarget:
          EXPECT_TRUE(fs::is_symlink(path)) << "the link stays a link";
          EXPECT_NE(Slurp(real), realBefore) << "and the file it points to is the one written";
          ASSERT_EQ(::stat(real.c_str(), &st), 0);
          EXPECT_EQ(st.st_mode & 07777, 0640u);
          EXPECT_EQ(Listing(dir.Path()), listingBefore);
          EXPECT_EQ(Listing(elsewhere.Path()), (std::vector<std::string>{"notes.txt", "real"}));
          break;
        case Situation::kPipe:
          ASSERT_EQ(::lstat(path.c_str(), &st), 0);
          EXPECT_TRUE(S_ISFIFO(st.st_mode));
          break;
        case Situation::kDirectory:
          EXPECT_TRUE(fs::is_directory(path));
          break;
        case Situation::kReadOnly:
          EXPECT_EQ(Slurp(path), pathBefore);
          ASSERT_EQ(::stat(path.c_str(), &st), 0);
          EXPECT_EQ(st.st_mode & 07777, 0444u);
          break;
        case Situation::kForeignLink:
          EXPECT_TRUE(fs::is_symlink(path));
          break;
      }
      if (!c.written) {
        EXPECT_EQ(Listing(dir.Path()), listingBefore) << "no temporary file is left";
      }
    }
  }
}

// Each reader handed a named pipe or a directory: it returns at once with the reason, in the message
// that reader gives for a file it cannot read.
TEST(SharedFiles, EveryReaderRefusesWhatIsNotAFile) {
  struct Reader {
    const char *name;
    std::function<std::string(const std::string &path)> read;
  } readers[] = {
      {"monday.ffa", [](const std::string &path) { return LoadDayDocument(path).error().Message(); }},
      {kWeightTrackerFileName,
       [](const std::string &path) {
         CWeightTracker t;
         return LoadTracker(path, t).Message();
       }},
      {kPersonalFoodFileName,
       [](const std::string &path) {
         CPersonalFoodDatabase db;
         const Status s = db.Open(path);
         EXPECT_FALSE(db.IsOpen());
         return s.Message();
       }},
      {"ATH.INI",
       [](const std::string &path) {
         CSettingsStore store(path);
         EXPECT_EQ(ReadSettingInt(store, "Caloric Need", "Age", 30), 30);
         return store.file().ReadStatus().Message();
       }},
      {kFoodAttributeFileName,
       [](const std::string &path) {
         CFoodAttributeDatabase db;
         EXPECT_FALSE(db.LoadAttributes(path));
         return std::string();
       }},
  };
  for (const Reader &reader : readers) {
    for (bool pipe : {true, false}) {
      SCOPED_TRACE(std::string(reader.name) + (pipe ? " as a pipe" : " as a directory"));
      TempDir dir;
      const std::string path = dir.File(reader.name);
      ASSERT_EQ(pipe ? ::mkfifo(path.c_str(), 0600) : ::mkdir(path.c_str(), 0700), 0);
      Watchdog watchdog;
      const std::string told = reader.read(path);
      if (reader.name == std::string(kFoodAttributeFileName)) continue;
      EXPECT_EQ(told, pipe ? path + " is not a regular file, so it is neither read nor replaced."
                           : path + " is a directory, not a file.");
    }
  }
}

// ---------------------------------------------------------------- the personal food file, shared

// While it writes, checks that no other instance could take the file's lock.
std::shared_ptr<bool> CheckLockDuringWrites(test::FaultyFileSystem &fs, std::string path) {
  auto locked = std::make_shared<bool>(false);
  fs.onWrite = [locked, path] {
    const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    *locked = ::flock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(other);
  };
  return locked;
}

std::string FoodLine(const char *name) {
  return "\"" + std::string(name) + " [1 cup]\", 100, 50, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2";
}

TEST(SharedFiles, PersonalFoodsGoToTheFileNowAtThePathUnderALock) {
  TempDir dir;
  const std::string path = dir.File(kPersonalFoodFileName);
  std::ofstream(path, std::ios::binary) << FoodLine("Soup") << "\r\n";

  test::FaultyFileSystem checking;
  const std::shared_ptr<bool> lockedDuringWrite = CheckLockDuringWrites(checking, path);
  CPersonalFoodDatabase a(checking), b;
  ASSERT_TRUE(Succeeded(a.Open(path)));
  ASSERT_TRUE(Succeeded(b.Open(path)));
  ASSERT_EQ(a.PersonalFoodCount(), 1u);

  // An editor saves the file its way: a new file renamed over the old one, with one food more.
  const std::string edited = FoodLine("Soup") + "\r\n" + FoodLine("Stew") + "\r\n";
  std::ofstream(path + ".new", std::ios::binary) << edited;
  ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
  EXPECT_EQ(a.PersonalFoodCount(), 2u) << "the list is taken up again from the new file";
  EXPECT_EQ(a.PersonalFoodLine(1), FoodLine("Stew"));

  // The other instance adds a food; this one then adds another, which gets the next id after it.
  ASSERT_TRUE(Succeeded(b.AppendPersonalFood(FoodLine("Bread"))));
  ASSERT_TRUE(Succeeded(a.AppendPersonalFood(FoodLine("Jam"))));
  EXPECT_TRUE(*lockedDuringWrite);
  EXPECT_EQ(a.PersonalFoodCount(), 4u);
  EXPECT_EQ(a.PersonalFoodLine(2), FoodLine("Bread"));
  EXPECT_EQ(a.PersonalFoodLine(3), FoodLine("Jam")) << "food 646 is the one this instance added";
  EXPECT_EQ(Slurp(path), edited + FoodLine("Bread") + "\r\n" + FoodLine("Jam") + "\r\n")
      << "every food is in the file at the path, none in the one the editor removed";
  EXPECT_EQ(b.PersonalFoodCount(), 4u);
  EXPECT_EQ(b.PersonalFoodLine(3), FoodLine("Jam"));

  // Removed altogether: the foods stay readable, and the next one starts the file again.
  ASSERT_EQ(::unlink(path.c_str()), 0);
  EXPECT_EQ(a.PersonalFoodLine(3), FoodLine("Jam"));
  ASSERT_TRUE(Succeeded(a.AppendPersonalFood(FoodLine("Tea"))));
  EXPECT_EQ(Slurp(path), FoodLine("Tea") + "\r\n");
  EXPECT_EQ(a.PersonalFoodCount(), 1u);
}

TEST(SharedFiles, AFileSystemWithoutLocksStillTakesNewFoods) {
  struct NoLocks : FileSystem {
    int Lock(int, int) override { return errno = ENOLCK, -1; }
  } noLocks;
  TempDir dir;
  const std::string path = dir.File(kPersonalFoodFileName);
  CPersonalFoodDatabase db(noLocks);
  ASSERT_TRUE(Succeeded(db.Open(path)));
  ASSERT_TRUE(Succeeded(db.AppendPersonalFood(FoodLine("Soup"))));
  EXPECT_EQ(db.PersonalFoodCount(), 1u);
  EXPECT_EQ(Slurp(path), FoodLine("Soup") + "\r\n");
}

// ---------------------------------------------------------------- what killed saves leave

TEST(SharedFiles, OnlyOldTemporaryFilesOfEndedSavesOfTheUserAreRemoved) {
  // The id of a process that has ended.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());

  struct Case {
    std::string name;
    bool old;
    bool removed;
  } cases[] = {
      {"fad.dat.tmp" + dead + ".abcdefgh12", true, true},
      {"wt.dat.tmp" + dead, true, true},  // as older versions named them
      {"monday.ffa.tmp" + dead + ".0123456789", true, true},
      {"fad.dat.tmp" + dead + ".abcdefgh13", false, false},  // a save may still be writing it
      {"fad.dat.tmp" + alive + ".abcdefgh14", true, false},  // of a program that is running
      {"notes.txt.tmp" + dead, true, false},                 // not a file of the program's
      {"fad.dat.tmp" + dead + ".short", true, false},
      {"fad.dat.tmpx" + dead, true, false},
  };
  TempDir dir;
  for (const Case &c : cases) {
    const std::string path = dir.File(c.name.c_str());
    std::ofstream(path) << "part of a save";
    if (c.old) {
      const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 2 * 3600, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
  }
  // Not a file, and another user's: both stay whatever their names.
  ASSERT_EQ(::mkdir(dir.File(("dt.dat.tmp" + dead).c_str()).c_str(), 0700), 0);
  const std::string foreign = dir.File(("dt.dat.tmp" + dead + ".zzzzzzzzzz").c_str());
  std::ofstream(foreign) << "another user's";
  const struct timespec longAgo[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 2 * 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, foreign.c_str(), longAgo, 0), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
  }

  auto ours = [](std::string_view target) {
    return target == "fad.dat" || target == "wt.dat" || target == "dt.dat" || target.ends_with(".ffa");
  };
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir.Path(), ours), root ? 3 : 4);
  for (const Case &c : cases) EXPECT_EQ(fs::exists(dir.File(c.name.c_str())), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(dir.File(("dt.dat.tmp" + dead).c_str())));
  if (root) {
    EXPECT_TRUE(fs::exists(foreign));
  }
}

}  // namespace
}  // namespace mw
