/*
 * Pins down the byte layout of the tracker files and how they are read, written and merged.
 * Trackers are built in memory, turned into bytes and compared with bytes spelled out by hand,
 * then read back through ReadTrackerBytes or a file. Loading replaces what the tracker held, and a
 * failed load leaves it empty, which is why several tests start with a user named stale. Later
 * tests cover the size limits, the list of day documents and RebaseOnto, which combines two sets
 * of changes made to one base.
 */
#include "trackers/tracker_files.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::Bytes;
using test::TempDir;

// Gives a 16-bit value with its low byte first: 300 is 0x012C and becomes 2C 01. The value must
// fit 16 bits, so larger ones are split by the caller.
std::string Word(unsigned w) {
  return Bytes({static_cast<int>(w & 0xFF), static_cast<int>(w >> 8)});
}

// A class met for the first time is written as the tag FF FF, schema 0, the length of its name and
// the name. The lengths 18 and 16 have to match the names that follow.
const std::string kWeightClass = Bytes({0xFF, 0xFF, 0, 0, 18, 0}) + "CUserWeightHistory";
const std::string kDietClass = Bytes({0xFF, 0xFF, 0, 0, 16, 0}) + "CUserDietHistory";

// On failure the empty string lets the test carry on to its comparison without reading a result
// that holds no value.
std::string StoredBytes(const CUserTracker &t) {
  Result<std::string> bytes = TrackerFileBytes(t);
  EXPECT_TRUE(bytes.ok());
  return bytes.ok() ? *bytes : std::string();
}

TEST(TrackerFiles, AnnWithTwoWeights) {
  CWeightTracker t;
  t[t.AddUser("Ann")].words = {150, 148};
  // The user count comes first, then class, name length, name, word count and words: 150 is 0x96
  // and 148 is 0x94.
  EXPECT_EQ(StoredBytes(t),
            Bytes({1, 0}) + kWeightClass + Bytes({3}) + "Ann" + Bytes({2, 0, 0x96, 0, 0x94, 0}));
}

TEST(TrackerFiles, LayoutOfUsersAndNames) {
  CWeightTracker none;
  EXPECT_EQ(StoredBytes(none), Bytes({0, 0}));

  // Every later user is introduced by the class tag of index 1; a user without words has count 0.
  CWeightTracker three;
  three.AddUser("A");
  three[three.AddUser("B")].words = {200};
  three.AddUser("");
  // The bytes 01 80 are the word 0x8001, the class bit 0x8000 with index 1. Both later users refer
  // to the class by it, so its name is stored once.
  EXPECT_EQ(StoredBytes(three), Bytes({3, 0}) + kWeightClass + Bytes({1}) + "A" + Bytes({0, 0}) +
                                    Bytes({0x01, 0x80, 1}) + "B" + Bytes({1, 0, 200, 0}) +
                                    Bytes({0x01, 0x80, 0, 0, 0}));

  CDietTracker diet;
  diet[diet.AddUser("Bo")].words = {300, 1100, 600, 2000};
  EXPECT_EQ(StoredBytes(diet), Bytes({1, 0}) + kDietClass + Bytes({2}) + "Bo" + Bytes({4, 0}) + Word(300) +
                                   Word(1100) + Word(600) + Word(2000));
}

TEST(TrackerFiles, NamesOfAnyLengthTravel) {
  // A length below 255 takes one byte. From 255 on, FF announces a 16-bit length, so 300 becomes
  // FF 2C 01. A 16-bit FFFF in turn announces 32 bits, which is why 65535 no longer fits the
  // middle form while 65534 does.
  struct Case {
    std::size_t length;
    std::string prefix;
  } cases[] = {
      {0, Bytes({0})},
      {254, Bytes({254})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {300, Bytes({0xFF, 0x2C, 0x01})},
      {65534, Bytes({0xFF, 0xFE, 0xFF})},
      {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.length);
    CWeightTracker t;
    const std::string name(c.length, 'n');
    t[t.AddUser(name)].words = {160};
    const std::string bytes = StoredBytes(t);
    EXPECT_EQ(bytes, Bytes({1, 0}) + kWeightClass + c.prefix + name + Bytes({1, 0, 160, 0}));

    CWeightTracker back;
    ASSERT_TRUE(Succeeded(ReadTrackerBytes(bytes, back, "wt.dat")));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, name);
    EXPECT_EQ(back[0].words, std::vector<std::uint16_t>{160});
  }
}

TEST(TrackerFiles, SaveAndLoadKeepUsersInOrder) {
  TempDir dir;
  CDietTracker t;
  t.AddUser("first");
  t[t.AddUser("second")].words = {1, 2, 3, 4, 5, 6, 7, 8};
  t.AddUser("first");  // the same name twice is two users
  ASSERT_TRUE(Succeeded(SaveTracker(dir.File("dt.dat"), t)));
  EXPECT_EQ(dir.Read("dt.dat"), StoredBytes(t));

  CDietTracker back;
  back.AddUser("stale");
  ASSERT_TRUE(Succeeded(LoadTracker(dir.File("dt.dat"), back)));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].name, "first");
  EXPECT_EQ(back[1].Days(), 2u);
  // Day 1 starts at word 4 and energy is the fourth word of a day, so this is the eighth word
  // stored.
  EXPECT_EQ(back[1].DayWord(1, kDietEnergy), 8);
  EXPECT_EQ(back[2].name, "first");
}

TEST(TrackerFiles, MissingFileIsNoUsers) {
  TempDir dir;
  CWeightTracker t;
  t.AddUser("stale");
  // A missing file has an error kind of its own, which lets a caller tell it from a damaged one.
  // The tracker is emptied all the same.
  EXPECT_EQ(LoadTracker(dir.File("wt.dat"), t).kind, ErrorKind::kFileNotFound);
  EXPECT_TRUE(t.empty());
}

TEST(TrackerFiles, MalformedFilesAreRefusedAndLeaveNoUsers) {
  const std::string ann = Bytes({1, 0}) + kWeightClass + Bytes({3}) + "Ann" + Bytes({2, 0, 0x96, 0, 0x94, 0});
  // Counts and lengths in the bytes are claims that the data may not bear out. The overlong name,
  // for instance, states 0x01000000 bytes and has none after it, and has to end as kEndOfFile.
  struct Case {
    const char *what;
    std::string bytes;
    ErrorKind kind;
  } cases[] = {
      {"empty", "", ErrorKind::kEndOfFile},
      {"more users than bytes", Bytes({0xFF, 0xFF, 0, 0}), ErrorKind::kEndOfFile},
      {"more words than bytes", Bytes({1, 0}) + kWeightClass + Bytes({0, 0xFF, 0xFF, 1, 0}),
       ErrorKind::kEndOfFile},
      {"name longer than the file", Bytes({1, 0}) + kWeightClass + Bytes({0xFF, 0xFF, 0xFF, 0, 0, 0, 1}),
       ErrorKind::kEndOfFile},
      {"diet record in the weight file", Bytes({1, 0}) + kDietClass + Bytes({0, 0, 0}), ErrorKind::kBadClass},
      {"unknown class", Bytes({1, 0, 0xFF, 0xFF, 0, 0, 5, 0}) + "CFood" + Bytes({0, 0, 0}),
       ErrorKind::kBadClass},
      {"another schema", Bytes({1, 0, 0xFF, 0xFF, 1, 0, 18, 0}) + "CUserWeightHistory" + Bytes({0, 0, 0}),
       ErrorKind::kBadSchema},
      {"class tag before any class", Bytes({1, 0, 0x01, 0x80, 0, 0, 0}), ErrorKind::kBadIndex},
      {"back-reference to nothing", Bytes({1, 0, 0x05, 0x00}), ErrorKind::kBadIndex},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CWeightTracker t;
    t.AddUser("stale");
    // A weight tracker takes only its own record class: a diet record is refused as kBadClass
    // although that class is known to the program.
    EXPECT_EQ(ReadTrackerBytes(c.bytes, t, "wt.dat").kind, c.kind);
    EXPECT_TRUE(t.empty());
  }
  // Every shorter piece of a good file is refused.
  for (std::size_t n = 0; n < ann.size(); ++n) {
    // Stops one short of the full size, since the whole string is a valid file. The piece of
    // length 0 is the empty file.
    CWeightTracker t;
    EXPECT_FALSE(Succeeded(ReadTrackerBytes(ann.substr(0, n), t, "wt.dat"))) << n;
    EXPECT_TRUE(t.empty());
  }
}

TEST(TrackerFiles, DietRecordsHoldWholeDays) {
  CDietTracker t;
  // The count says three words and three are present, so the file is complete; it is refused
  // because a diet day has four. Writing keeps the same rule below.
  const std::string partDay = Bytes({1, 0}) + kDietClass + Bytes({0, 3, 0, 1, 0, 2, 0, 3, 0});
  EXPECT_EQ(ReadTrackerBytes(partDay, t, "dt.dat").kind, ErrorKind::kBadFormat);

  CDietTracker odd;
  odd[odd.AddUser("x")].words = {1, 2, 3};
  EXPECT_FALSE(TrackerFileBytes(odd).ok());
}

TEST(TrackerFiles, NullReferencesAddNoUser) {
  CWeightTracker t;
  // The count of 2 covers a null reference, the word 0, and one real user. The null uses up its
  // place in the count without adding a user.
  const std::string bytes = Bytes({2, 0, 0, 0}) + kWeightClass + Bytes({1}) + "Z" + Bytes({0, 0});
  ASSERT_TRUE(Succeeded(ReadTrackerBytes(bytes, t, "wt.dat")));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].name, "Z");
}

TEST(TrackerFiles, BackReferencesCannotMultiplyAUser) {
  // One user of 1000 words and then references to it: each would be a copy of 2000 bytes from two.
  std::string user = kWeightClass + Bytes({0}) + Word(1000);
  for (int i = 0; i < 1000; ++i) user += Word(70);
  auto file = [&](unsigned refs) {
    // The count covers the real user and the references to it. The class holds index 1, so the
    // first user holds index 2.
    std::string s = Word(1 + refs) + user;
    for (unsigned i = 0; i < refs; ++i) s += Word(2);  // object index 2: the first user
    return s;
  };
  CWeightTracker t;
  // The user alone is accepted first, so the refusal below is due to the references: 5000 of them
  // would turn 10,000 bytes into about ten million.
  ASSERT_TRUE(Succeeded(ReadTrackerBytes(file(0), t, "wt.dat")));
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(ReadTrackerBytes(file(5000), t, "wt.dat").kind, ErrorKind::kBadFormat);
  EXPECT_TRUE(t.empty());
}

TEST(TrackerFiles, LargeFilesLoadWithinTheirBounds) {
  // Ten thousand users of a few weights each.
  CWeightTracker many;
  for (int i = 0; i < 10000; ++i) many[many.AddUser("user " + std::to_string(i))].words = {150, 151, 152};
  const std::string manyBytes = StoredBytes(many);
  CWeightTracker back;
  ASSERT_TRUE(Succeeded(ReadTrackerBytes(manyBytes, back, "wt.dat")));
  ASSERT_EQ(back.size(), 10000u);
  EXPECT_EQ(back[9999].name, "user 9999");

  // One user with as many words as a count can say.
  CWeightTracker full;
  // Fills the 16-bit word count to its limit. The read reuses back, which still holds ten thousand
  // users, so finding this user at index 0 also shows that reading replaces them.
  full[full.AddUser("full")].words.assign(kMaxTrackerWords, 180);
  ASSERT_TRUE(Succeeded(ReadTrackerBytes(StoredBytes(full), back, "wt.dat")));
  EXPECT_EQ(back[0].words.size(), kMaxTrackerWords);

  // One word more does not fit the count, and is not written at all.
  full[0].words.push_back(181);
  EXPECT_FALSE(TrackerFileBytes(full).ok());

  // More users than one stream can index.
  CWeightTracker tooMany;
  // Index 0 is the null reference and 1 the class, so the last of 0x7FFE users would need index
  // 0x7FFF, which is refused.
  for (int i = 0; i < 0x7FFE; ++i) tooMany.AddUser("");
  EXPECT_FALSE(TrackerFileBytes(tooMany).ok());
}

TEST(TrackerFiles, SaveThatDoesNotFitLeavesTheOldFile) {
  TempDir dir;
  dir.Write("wt.dat", "old");
  CWeightTracker t;
  // One word more than a count can say makes the save fail, and that has to happen before the
  // existing file is touched.
  t[t.AddUser("x")].words.assign(kMaxTrackerWords + 1, 100);
  Status s = SaveTracker(dir.File("wt.dat"), t);
  EXPECT_FALSE(Succeeded(s));
  EXPECT_EQ(s.op, FileOp::kWrite);
  EXPECT_EQ(s.path, dir.File("wt.dat"));
  EXPECT_EQ(dir.Read("wt.dat"), "old");
}

TEST(TrackerFiles, FileAboveTheBoundIsNotRead) {
  TempDir dir;
  dir.Write("wt.dat", "");
  // Growing the file gives it a size over the limit without building that many bytes in the test.
  fs::resize_file(dir.File("wt.dat"), kMaxTrackerFileBytes + 1);
  CWeightTracker t;
  EXPECT_EQ(LoadTracker(dir.File("wt.dat"), t).kind, ErrorKind::kBadFormat);
}

TEST(TrackerFiles, RegisteredClassesAndTheDatedPlanRecord) {
  for (const char *name : {"CUserWeightHistory", "CWeightTracker", "CUserDietHistory", "CDietTracker",
                           "CUserHistory", "CTracker", "CUserSuperWeightHistory", "CSuperWeightTracker"}) {
    const CRuntimeClass *c = TrackerFileClasses().Find(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->schema, 0);
    // Comparing the name of the created object catches a class registered with another one's
    // factory.
    EXPECT_EQ(c->create()->GetRuntimeClass().name, name);
  }

  CUserSuperWeightHistory fresh(1000);
  EXPECT_EQ(fresh.start, 1000u);
  // The plan spans 90 days of 86400 seconds, so a start of 1000 gives an end of 7777000.
  EXPECT_EQ(fresh.end, 1000u + 90 * 86400);
  EXPECT_EQ(fresh.period, 90);
  EXPECT_EQ(fresh.setting1, 4);
  EXPECT_EQ(fresh.setting2, 170);
  EXPECT_EQ(fresh.words, std::vector<std::uint16_t>(90, 0));

  CSuperWeightTracker t;
  t[t.AddUser("P")] = fresh;
  // Assigning fresh replaces the whole record, including the name that AddUser gave it, so the
  // name is set again.
  t[0].name = "P";
  t[0].words = {7};
  const std::string bytes = StoredBytes(t);
  // The dated record puts its own fields between name and words: start and end as 32-bit values
  // with the low half first, then period and the two settings. The end, 7777000, splits into 43752
  // and 118.
  EXPECT_EQ(bytes, Bytes({1, 0, 0xFF, 0xFF, 0, 0, 23, 0}) + "CUserSuperWeightHistory" + Bytes({1}) + "P" +
                       Word(1000) + Word(0) + Word((1000 + 90 * 86400) & 0xFFFF) +
                       Word((1000 + 90 * 86400) >> 16) + Word(90) + Word(4) + Word(170) + Word(1) + Word(7));
  CSuperWeightTracker back;
  ASSERT_TRUE(Succeeded(ReadTrackerBytes(bytes, back, "x.dat")));
  EXPECT_EQ(back[0].end, fresh.end);
  EXPECT_EQ(back[0].words, std::vector<std::uint16_t>{7});
}

TEST(TrackerFiles, FileFilters) {
  // A star may stand for nothing, so .ffa matches while ffa, without the dot, does not. A question
  // mark takes one character, which rules out day10. The pattern *.* also takes names without a
  // dot.
  struct Case {
    const char *name, *filter;
    bool match;
  } cases[] = {
      {"monday.ffa", "*.ffa", true},
      {"MONDAY.FFA", "*.ffa", true},
      {"monday.ffa.bak", "*.ffa", false},
      {"ffa", "*.ffa", false},
      {".ffa", "*.ffa", true},
      {"a.ffb", "*.ffa", false},
      {"noext", "*.*", true},
      {"day1.ffa", "day?.ffa", true},
      {"day10.ffa", "day?.ffa", false},
      {"a.b.ffa", "*.ffa", true},
      {"x", "*", true},
      {"", "*.ffa", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MatchesFileFilter(c.name, c.filter), c.match) << c.name << " " << c.filter;
}

TEST(TrackerFiles, DayDocumentsOfTheDirectory) {
  TempDir dir;
  dir.Write("tuesday.ffa", "");
  dir.Write("Monday.FFA", "");
  dir.Write("wt.dat", "");
  // The folder's name fits the filter, but it is no file and must stay out of the list.
  fs::create_directory(dir.File("folder.ffa"));
  TrackerPlace place{dir.Path()};
  EXPECT_EQ(place.DayDocumentNames(), (std::vector<std::string>{"Monday.FFA", "tuesday.ffa"}));
  EXPECT_EQ(place.PathOf("wt.dat"), dir.File("wt.dat"));

  TrackerPlace listed;
  // A lister takes the place of reading a directory; its names are still filtered and sorted.
  // Without a directory PathOf returns the bare name.
  listed.lister = [](const std::string &) { return std::vector<std::string>{"b.ffa", "x.txt", "a.ffa"}; };
  EXPECT_EQ(listed.DayDocumentNames(), (std::vector<std::string>{"a.ffa", "b.ffa"}));
  EXPECT_EQ(listed.PathOf("dt.dat"), "dt.dat");
}

// What this program changed since it read the file, added to what another program saved since.
TEST(TrackerFiles, RebasingAddsTheChangesMadeHereToThoseMadeThere) {
  using Users = std::vector<std::pair<std::string, std::vector<std::uint16_t>>>;
  auto make = [](const Users &users) {
    CWeightTracker t;
    for (const auto &[name, words] : users) t[t.AddUser(name)].words = words;
    return t;
  };
  auto list = [](const CWeightTracker &t) {
    Users users;
    for (std::size_t i = 0; i < t.size(); ++i) users.emplace_back(t[i].name, t[i].words);
    return users;
  };
  // Words that were only appended here go after theirs: from 150, ours adds 149 and theirs 151,
  // giving 150, 151, 149. If words were deleted here, our list replaces theirs whole. Users keep
  // the order of theirs, and those added here follow. A user removed here stays removed even if
  // readings were added there. Equal names are paired by occurrence, so a second Ann does not
  // merge with the first.
  struct Case {
    const char *what;
    Users base, ours, theirs, merged;
  } cases[] = {
      {"readings added on both sides: theirs, then ours",
       {{"Ann", {150}}},
       {{"Ann", {150, 149}}},
       {{"Ann", {150, 151}}},
       {{"Ann", {150, 151, 149}}}},
      {"changed only there", {{"Ann", {150}}}, {{"Ann", {150}}}, {{"Ann", {}}}, {{"Ann", {}}}},
      {"readings deleted here, added there: ours stand",
       {{"Ann", {150, 149}}},
       {{"Ann", {150}}},
       {{"Ann", {150, 149, 148}}},
       {{"Ann", {150}}}},
      {"users added on both sides",
       {{"Ann", {}}},
       {{"Ann", {}}, {"Bob", {1}}},
       {{"Ann", {}}, {"Cy", {2}}},
       {{"Ann", {}}, {"Cy", {2}}, {"Bob", {1}}}},
      {"removed here", {{"Ann", {}}, {"Bob", {}}}, {{"Bob", {}}}, {{"Ann", {7}}, {"Bob", {}}}, {{"Bob", {}}}},
      {"removed there, unchanged here",
       {{"Ann", {1}}, {"Bob", {}}},
       {{"Ann", {1}}, {"Bob", {}}},
       {{"Bob", {}}},
       {{"Bob", {}}}},
      {"removed there, changed here: kept", {{"Ann", {1}}}, {{"Ann", {1, 2}}}, {}, {{"Ann", {1, 2}}}},
      {"a second user of one name is another user",
       {{"Ann", {1}}},
       {{"Ann", {1}}, {"Ann", {5}}},
       {{"Ann", {1, 2}}},
       {{"Ann", {1, 2}}, {"Ann", {5}}}},
      {"the same user added on both sides", {}, {{"Ann", {1}}}, {{"Ann", {2}}}, {{"Ann", {2, 1}}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CWeightTracker ours = make(c.ours);
    // The base comes first and the other program's state second, and the result replaces ours in
    // place. The base is what lets a user deleted on one side be told from one added on the other.
    ours.RebaseOnto(make(c.base), make(c.theirs));
    EXPECT_EQ(list(ours), c.merged);
  }
}

}  // namespace
}  // namespace mw
