// Files at and past what the program supports: each is read in bounded memory, and what goes past the
// bounds is refused in the program's words rather than read in part or wrapped round.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/diet_document.h"
#include "data/food_database.h"
#include "data/personal_foods.h"
#include "platform/file_io.h"
#include "platform/profile_file.h"
#include "settings/settings_store.h"
#include "test_support.h"
#include "trackers/tracker_files.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::Slurp;
using test::Spit;
using test::TempDir;

std::string Word(unsigned v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

const std::string kFoodRecord = Word(0xFFFF) + Word(0) + Word(5) + "CFood";

// ---------------------------------------------------------------- day documents

TEST(Limits, DayFilesOfAMealOf65535Entries) {
  std::string claimOnly = Word(65535);
  std::string newObjects = Word(65535) + kFoodRecord + Word(1) + Word(100);
  for (int i = 1; i < 65535; ++i) newObjects += Word(0x8001) + Word(1) + Word(100);
  std::string backReferences = Word(65535) + kFoodRecord + Word(1) + Word(100);
  for (int i = 1; i < 65535; ++i) backReferences += Word(2);  // the entry read first
  const std::string otherMeals(10, '\0');

  struct Case {
    const char *what;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"the count alone", claimOnly + otherMeals, false},
      // Each entry takes an index, and the index counter stops at 32766.
      {"65535 entries of their own", newObjects + otherMeals, false},
      // Copies of one entry take no index: this is a day, if an odd one.
      {"65535 copies of one entry", backReferences + otherMeals, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.File("big.ffa");
    Spit(path, c.bytes);
    test::FaultyFileSystem counting;
    Result<CAthDoc> doc = LoadDayDocument(path, counting);
    EXPECT_EQ(counting.bytesRead, c.bytes.size()) << "read once, and no further";
    ASSERT_EQ(doc.ok(), c.loads);
    if (!c.loads) {
      EXPECT_EQ(doc.error().Message(), "Unexpected file format.");
      continue;
    }
    EXPECT_EQ(doc->Meal(kBreakfast).size(), 65535u);
    // Written out, each copy would need an index of its own: the save is refused and the file kept.
    const Status s = SaveDayDocument(path, *doc);
    EXPECT_EQ(s.Message(), "Failed to save document.");
    EXPECT_EQ(Slurp(path), c.bytes);
  }
}

TEST(Limits, ADayFilePastTheLargestDayIsNotReadWhole) {
  TempDir dir;
  const std::string path = dir.File("huge.ffa");
  Spit(path, std::string(kMaxDayFileBytes + 1000, '\0'));
  test::FaultyFileSystem counting;
  Result<CDay> day = LoadDay(path, counting);
  ASSERT_FALSE(day.ok());
  EXPECT_EQ(day.error().Message(), "Unexpected file format.");
  EXPECT_LE(counting.bytesRead, kMaxDayFileBytes + 65536);
}

// ---------------------------------------------------------------- personal foods

std::string FoodLines(std::uint32_t n) {
  std::string text;
  const std::string line = "\"Bean [1 g]\", 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4\r\n";
  text.reserve(line.size() * n);
  for (std::uint32_t i = 0; i < n; ++i) text += line;
  return text;
}

TEST(Limits, APersonalFoodFileOf100000Lines) {
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  const std::string text = FoodLines(100000);
  Spit(path, text);
  test::FaultyFileSystem counting;
  CPersonalFoodDatabase db(counting);
  ASSERT_TRUE(Succeeded(db.Open(path)));
  EXPECT_EQ(db.PersonalFoodCount(), 100000u);
  EXPECT_LE(counting.largestRead, 64u * 1024) << "counted block by block";

  // Food 65535, the last id there is, is the file's read 64892; those after it cannot be named.
  const CFoodDatabase foods(&db);
  EXPECT_EQ(foods.FoodName(65535), "65535;Bean [1 g]");
  EXPECT_EQ(foods.FoodEntryValues(65535, 0)[kEnergy], 2);

  // A new food would take an id past 65535, which wraps round to the built-in foods: refused.
  const Status s = db.AppendPersonalFood(BuildPersonalFoodLine("Pea", "1 g", {1}, 4));
  EXPECT_EQ(s.kind, ErrorKind::kGeneric);
  EXPECT_EQ(db.PersonalFoodCount(), 100000u);
  db.Close();
  EXPECT_EQ(Slurp(path).size(), text.size());
}

TEST(Limits, ThePersonalFoodThatTakesTheLastIdIsAddedAndNoneAfterIt) {
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  Spit(path, FoodLines(kMaxPersonalFoodCount - 1));
  CPersonalFoodDatabase db;
  ASSERT_TRUE(Succeeded(db.Open(path)));
  ASSERT_TRUE(Succeeded(db.AppendPersonalFood(BuildPersonalFoodLine("Pea", "1 g", {1}, 4))));
  EXPECT_EQ(CFoodDatabase(&db).FoodName(65535), "65535;Pea [1 g]");
  EXPECT_EQ(db.AppendPersonalFood(BuildPersonalFoodLine("Lentil", "1 g", {1}, 4)).kind, ErrorKind::kGeneric);
  EXPECT_EQ(db.PersonalFoodCount(), kMaxPersonalFoodCount);
}

// ---------------------------------------------------------------- the settings file

TEST(Limits, ASettingsFileOf10MegabytesIsNotReadAndNeverReplaced) {
  TempDir dir;
  const std::string path = dir.File("ATH.INI");
  std::string big = "[Caloric Need]\nAge=34\n";
  while (big.size() < 10u << 20) big += "; a note that someone left here, again and again and again\n";
  Spit(path, big);

  test::FaultyFileSystem counting;
  CSettingsStore store(path, counting);
  EXPECT_EQ(ReadSettingInt(store, "Caloric Need", "Age", 40), 40) << "every key reads its default";
  const Status why = store.file().ReadStatus();
  EXPECT_EQ(why.kind, ErrorKind::kBadFormat);
  EXPECT_EQ(why.Message(), "Unexpected file format.");
  EXPECT_EQ(counting.bytesRead, 0u) << "its size alone refuses it";

  const Status s = WriteSettingInt(store, "Caloric Need", "Age", 35);
  EXPECT_EQ(s.kind, ErrorKind::kBadFormat);
  EXPECT_EQ(s.op, FileOp::kWrite);
  EXPECT_EQ(Slurp(path), big);
}

// ---------------------------------------------------------------- trackers

TEST(Limits, AWeightTrackerOf10000Users) {
  TempDir dir;
  const std::string path = dir.File(kWeightTrackerFileName);
  CWeightTracker tracker;
  for (int i = 0; i < 10000; ++i)
    tracker[tracker.AddUser("User " + std::to_string(i))].words = {static_cast<std::uint16_t>(100 + i % 200),
                                                                   150};
  ASSERT_TRUE(Succeeded(SaveTracker(path, tracker)));
  const std::string bytes = Slurp(path);

  test::FaultyFileSystem counting;
  CWeightTracker read;
  ASSERT_TRUE(Succeeded(LoadTracker(path, read, counting)));
  EXPECT_EQ(counting.bytesRead, bytes.size());
  ASSERT_EQ(read.size(), 10000u);
  EXPECT_EQ(read[9999].name, "User 9999");
  EXPECT_EQ(read[9999].words, (std::vector<std::uint16_t>{299, 150}));
}

TEST(Limits, TrackersPastWhatAFileCanIndexAreRefused) {
  TempDir dir;
  const std::string path = dir.File(kDietTrackerFileName);
  CDietTracker small;
  small[small.AddUser("Ann")].words = {240, 1100, 660, 2000};
  ASSERT_TRUE(Succeeded(SaveTracker(path, small)));
  const std::string before = Slurp(path);

  // Every user is an object of the stream, and the index counter stops at 32766.
  CDietTracker many;
  for (int i = 0; i < 40000; ++i) many.AddUser("u");
  const Status s = SaveTracker(path, many);
  EXPECT_EQ(s.Message(), "Failed to save document.");
  EXPECT_EQ(Slurp(path), before);

  // A file that claims 65535 users and holds one.
  Spit(path, Word(65535) + before.substr(2));
  CDietTracker read;
  const Status r = LoadTracker(path, read);
  EXPECT_EQ(r.Message(), "Unexpected file format.");
  EXPECT_TRUE(read.empty());
}

}  // namespace
}  // namespace mw
