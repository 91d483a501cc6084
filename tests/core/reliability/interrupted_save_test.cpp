// A program killed while it saves a day leaves the day file whole: the old day until the new one has
// fully replaced it, the new one after, never a mix of the two.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "data/diet_document.h"
#include "platform/file_io.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::Slurp;
using test::TempDir;

// The largest day a file can index, less a little: about 190 KB.
CDay LargeDay(FoodId salt) {
  CDay day;
  for (int i = 0; i < 32000; ++i)
    day.Meal(i % kMealCount).Add(CFood(static_cast<FoodId>((i + salt) % 700), static_cast<std::uint16_t>(i)));
  return day;
}

// Writes in small pieces. Before each call it tells the parent which call comes and waits for leave
// to go on, so that the parent can kill it at exactly that point; with no parent it sleeps a little
// instead, so that a kill at a random time lands in the middle of the save.
class SteppedFileSystem : public FileSystem {
 public:
  SteppedFileSystem(int toParent, int fromParent) : toParent_(toParent), fromParent_(fromParent) {}

  int Open(const std::string &path, int flags, unsigned mode) override {
    Step('o');
    return FileSystem::Open(path, flags, mode);
  }
  long Write(int fd, const char *buf, std::size_t n) override {
    Step('w');
    return FileSystem::Write(fd, buf, std::min<std::size_t>(n, 8192));
  }
  int Fsync(int fd) override {
    Step('f');
    return FileSystem::Fsync(fd);
  }
  int Close(int fd) override {
    Step('c');
    return FileSystem::Close(fd);
  }
  int Rename(const std::string &from, const std::string &to) override {
    Step('r');
    return FileSystem::Rename(from, to);
  }
  void Step(char what) {
    if (toParent_ < 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      return;
    }
    char go = 0;
    if (::write(toParent_, &what, 1) != 1 || ::read(fromParent_, &go, 1) != 1) ::_exit(3);
  }

 private:
  int toParent_, fromParent_;
};

// Saves the day in a child process; the child exits 0 when the save succeeded.
pid_t SaveInChild(const std::string &path, const CDay &day, int toParent, int fromParent) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    SteppedFileSystem stepped(toParent, fromParent);
    const bool ok = Succeeded(SaveDayDocument(path, day, stepped));
    stepped.Step('d');
    ::_exit(ok ? 0 : 1);
  }
  return pid;
}

void Kill(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

class InterruptedSave : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Succeeded(SaveDayDocument(path_, oldDay_)));
    oldBytes_ = Slurp(path_);
    newBytes_ = DayDocumentBytes(newDay_);
    ASSERT_NE(oldBytes_, newBytes_);
    ASSERT_GT(newBytes_.size(), 100000u);
  }

  // The day file is one of the two versions, whole, and reads as that day.
  void ExpectWholeFile(const char *which) {
    const std::string now = Slurp(path_);
    const bool isOld = now == oldBytes_, isNew = now == newBytes_;
    EXPECT_TRUE(isOld || isNew) << "a file of " << now.size() << " bytes is neither day";
    if (std::string(which) == "old") {
      EXPECT_TRUE(isOld);
    } else if (std::string(which) == "new") {
      EXPECT_TRUE(isNew);
    }
    Result<CDay> day = LoadDay(path_);
    ASSERT_TRUE(day.ok()) << day.error().Message();
    EXPECT_TRUE(day->SameMeals(isNew ? newDay_ : oldDay_));
  }

  TempDir dir_;
  const std::string path_ = dir_.File("monday.ffa");
  const CDay oldDay_ = LargeDay(0);
  const CDay newDay_ = LargeDay(1);
  std::string oldBytes_, newBytes_;
};

TEST_F(InterruptedSave, KilledAtEveryStepLeavesTheOldOrTheNewDay) {
  std::set<char> stepsSeen;
  for (int killAt = 0;; ++killAt) {
    int up[2], down[2];
    ASSERT_EQ(::pipe(up), 0);
    ASSERT_EQ(::pipe(down), 0);
    const pid_t child = SaveInChild(path_, newDay_, up[1], down[0]);
    ASSERT_GT(child, 0);
    ::close(up[1]);
    ::close(down[0]);

    char step = 0;
    bool finished = false;
    for (int k = 0;; ++k) {
      ASSERT_EQ(::read(up[0], &step, 1), 1);
      if (step == 'd') {
        finished = true;
        break;
      }
      stepsSeen.insert(step);
      if (k == killAt) break;
      ASSERT_EQ(::write(down[1], "g", 1), 1);
    }
    if (finished) {
      ASSERT_EQ(::write(down[1], "g", 1), 1);
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      Kill(child);  // just before the call `step` would have run
    }
    ::close(up[0]);
    ::close(down[1]);

    // Until the rename has run the old day is there; the save is over as soon as it has.
    SCOPED_TRACE("killed at step " + std::to_string(killAt) + " '" + step + "'");
    ExpectWholeFile(finished ? "new" : "old");
    if (finished) break;
    ASSERT_LT(killAt, 1000) << "the save never finished";
  }
  EXPECT_EQ(stepsSeen, (std::set<char>{'o', 'w', 'f', 'c', 'r'}));
}

TEST_F(InterruptedSave, KilledAtAnyMomentLeavesAWholeFile) {
  // The child sleeps at each call, so that the whole save takes some 10 ms; the kills land across it.
  for (int delayUs : {0, 500, 1500, 3000, 5000, 8000, 12000, 20000, 40000}) {
    ASSERT_TRUE(Succeeded(SaveDayDocument(path_, oldDay_)));
    const pid_t child = SaveInChild(path_, newDay_, -1, -1);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    Kill(child);
    SCOPED_TRACE("killed after " + std::to_string(delayUs) + " us");
    ExpectWholeFile("either");
  }
  // A save after a killed one works, whatever it left beside the file.
  ASSERT_TRUE(Succeeded(SaveDayDocument(path_, newDay_)));
  ExpectWholeFile("new");
}

}  // namespace
}  // namespace mw
