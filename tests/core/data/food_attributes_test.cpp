/*
 * Exercises the per-food flag words: setting and clearing bits, counting and emptying personal
 * groups, and storing the words in a file. The database holds either no words or, after a reset or
 * a load, one for each id from 0 to 4642. A file is a 16-bit count followed by the words, and
 * loading takes it whole or leaves every flag clear. Ids without a word read as zero and refuse
 * changes.
 */
#include "data/food_attributes.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::Slurp;
using test::TempDir;

// A count word and then n words, each its own index's low byte.
std::string AttributeFile(std::uint16_t count, std::size_t words) {
  std::string s{static_cast<char>(count & 0xFF), static_cast<char>(count >> 8)};
  // The high byte is always 0, so word 4642 (0x1222) holds just 0x22, or 34. A load that shifted
  // the words by one would therefore show.
  for (std::size_t i = 0; i < words; ++i) s += {static_cast<char>(i & 0xFF), 0};
  return s;
}

std::size_t NonZeroWords(const CFoodAttributeDatabase &db) {
  std::size_t n = 0;
  for (std::size_t id = 0; id < kAttributeWordCount; ++id) n += db.Word(static_cast<FoodId>(id)) != 0;
  return n;
}

TEST(FoodAttributes, SaveWritesEveryWordAndLoadReadsItBack) {
  CFoodAttributeDatabase db;
  db.ResetAttributes();
  ASSERT_TRUE(db.SetAttribute(0, kHiddenAttribute));
  ASSERT_TRUE(db.SetAttribute(642, PersonalGroupMask(7)));
  ASSERT_TRUE(db.SetAttribute(4642, 0xFF00));  // bits this program never sets still travel
  ASSERT_TRUE(db.SetAttribute(643, PersonalGroupMask(1) | PersonalGroupMask(2)));
  // Clears one bit of two, so the word read back must keep group 2 alone.
  ASSERT_TRUE(db.ClearAttribute(643, PersonalGroupMask(1)));

  TempDir dir;
  const std::string path = dir.File("fad.dat");
  ASSERT_TRUE(Succeeded(db.SaveAttributes(path)));
  const std::string bytes = Slurp(path);
  // The count takes 2 bytes and the 4643 words take 9286.
  ASSERT_EQ(bytes.size(), 9288u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x23\x12\x01\x00", 4));  // 4643, then food 0 hidden
  // The last word in the file; 0xFF00 is stored low byte first, as 00 FF.
  EXPECT_EQ(bytes.substr(2 + 2 * 4642), std::string("\x00\xFF", 2));

  CFoodAttributeDatabase read;
  EXPECT_TRUE(read.LoadAttributes(path));
  ASSERT_EQ(read.size(), kAttributeWordCount);
  for (std::size_t id = 0; id < kAttributeWordCount; ++id)
    ASSERT_EQ(read.Word(static_cast<FoodId>(id)), db.Word(static_cast<FoodId>(id))) << id;
  EXPECT_EQ(read.TestAttribute(643, PersonalGroupMask(1) | PersonalGroupMask(2)), PersonalGroupMask(2));
}

TEST(FoodAttributes, UnusableFileLeavesEveryFlagClear) {
  struct Case {
    const char *what;
    // An absent file and an empty one are separate cases, which an empty string alone could not
    // tell apart.
    std::optional<std::string> bytes;  // none: no file
    bool taken;
  } cases[] = {
      {"no file", std::nullopt, false},
      {"empty file", std::string(), false},
      {"count only", AttributeFile(4643, 0), false},
      {"ends one word early", AttributeFile(4643, 4642), false},
      {"one word fewer, and says so", AttributeFile(4642, 4642), false},
      {"one word more, and says so", AttributeFile(4644, 4644), false},
      {"bytes after the words are left alone", AttributeFile(4643, 4650), true},
  };
  TempDir dir;
  const std::string path = dir.File("fad.dat");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Clears away the previous case's file, without which "no file" would depend on its place in
    // the list. Removing a file that does not exist is not an error.
    fs::remove(path);
    if (c.bytes) std::ofstream(path, std::ios::binary) << *c.bytes;
    CFoodAttributeDatabase db;
    db.ResetAttributes();
    db.SetAttribute(1, 0xFFFF);  // whatever was in memory is replaced either way
    EXPECT_EQ(db.LoadAttributes(path), c.taken);
    ASSERT_EQ(db.size(), kAttributeWordCount);
    if (c.taken) {
      // Exactly 1, not 0xFFFF: loading replaces the old word and does not merge bits into it.
      EXPECT_EQ(db.Word(1), 1);
      EXPECT_EQ(db.Word(4642), 4642 & 0xFF);
    } else {
      // For the file that ends one word early, this shows that the words which could be read are
      // not kept either.
      EXPECT_EQ(NonZeroWords(db), 0u);
    }
  }
}

TEST(FoodAttributes, FoodsWithoutAWordReadAsZeroAndAreRefused) {
  CFoodAttributeDatabase db;  // not loaded yet: no words at all
  EXPECT_EQ(db.TestAttribute(0, 0xFFFF), 0);
  EXPECT_FALSE(db.SetAttribute(0, kHiddenAttribute));

  db.ResetAttributes();
  // 4643 is the first id past the end. A refused id must not make the table grow, as the file's
  // size depends on the word count.
  for (FoodId id : {FoodId{4643}, FoodId{9999}, FoodId{0xFFFF}}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(db.SetAttribute(id, kHiddenAttribute));
    EXPECT_FALSE(db.ClearAttribute(id, kHiddenAttribute));
    EXPECT_EQ(db.TestAttribute(id, 0xFFFF), 0);
  }
  EXPECT_EQ(db.size(), kAttributeWordCount);
}

TEST(FoodAttributes, FirstRunWritesAClearFile) {
  TempDir dir;
  const std::string path = dir.File("fad.dat");
  CFoodAttributeDatabase db;
  // A failed load still leaves a full table of zero words, so the save that follows can write a
  // complete file.
  EXPECT_FALSE(db.LoadAttributes(path));
  ASSERT_TRUE(Succeeded(db.SaveAttributes(path)));
  EXPECT_EQ(Slurp(path), AttributeFile(4643, 0) + std::string(2 * 4643, '\0'));

  CFoodAttributeDatabase never;  // saved without ever being loaded: the same file
  ASSERT_TRUE(Succeeded(never.SaveAttributes(path)));
  EXPECT_EQ(Slurp(path).size(), kAttributeFileBytes);
}

TEST(FoodAttributes, EmptyGroupTakesOutBuiltInFoodsOnly) {
  CFoodAttributeDatabase db;
  db.ResetAttributes();
  const std::uint16_t three = PersonalGroupMask(3);
  for (FoodId id : {0, 100, 642, 643, 4642}) db.SetAttribute(id, three);
  // Setting adds to the bits already there: food 100 stays in group 3, and the count below is 3
  // from foods 0, 100 and 642. Ids from 643 up are personal foods.
  db.SetAttribute(100, kHiddenAttribute | PersonalGroupMask(2));
  EXPECT_EQ(db.CountInGroup(3), 3);  // personal foods are not counted
  EXPECT_EQ(db.CountInGroup(2), 1);

  db.EmptyGroup(3);
  EXPECT_EQ(db.CountInGroup(3), 0);
  EXPECT_EQ(db.TestAttribute(643, three), three);
  EXPECT_EQ(db.TestAttribute(4642, three), three);
  // Only the emptied group's bit goes; the hidden flag and the other group stay.
  EXPECT_EQ(db.Word(100), kHiddenAttribute | PersonalGroupMask(2));

  // Numbers just outside the groups 1 to 7: emptying them changes nothing and counting them gives
  // 0.
  for (int g : {0, 8}) {
    db.EmptyGroup(g);
    EXPECT_EQ(db.CountInGroup(g), 0);
  }
  EXPECT_EQ(db.Word(100), kHiddenAttribute | PersonalGroupMask(2));
}

TEST(FoodAttributes, FailedSaveLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("fad.dat");
  CFoodAttributeDatabase db;
  db.ResetAttributes();
  db.SetAttribute(5, kHiddenAttribute);
  ASSERT_TRUE(Succeeded(db.SaveAttributes(path)));
  const std::string before = Slurp(path);

  db.SetAttribute(6, kHiddenAttribute);
  // Fails the rename, the step that gives the new file its final name, so the old file is still in
  // place under that name.
  test::FaultyFileSystem failing(test::FaultyFileSystem::Op::kRename, EACCES);
  Status s = db.SaveAttributes(path, failing);
  EXPECT_EQ(s.kind, ErrorKind::kAccessDenied);
  EXPECT_EQ(s.Message(), "Unable to write to " + path + ", it is read-only or opened by someone else.");
  EXPECT_EQ(Slurp(path), before);
}

}  // namespace
}  // namespace mw
