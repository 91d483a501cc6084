/*
 * Exercises the text file of personal foods: parsing and building its lines, counting them,
 * appending to it, and looking foods up through CFoodDatabase. A food has no stored id; its id is
 * 643 plus its position in the file, so the way the file is cut into lines decides which food an
 * id means. Many tests therefore guard that count: against long or odd lines, a missing last line
 * end, failed writes and changes made by another program. Each test that needs a file works in its
 * own TempDir.
 */
#include "data/personal_foods.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>

#include "data/food_database.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

using Values = std::array<std::int32_t, kNutrientCount>;

using test::Slurp;
using test::Spit;
using test::TempDir;

// Whole amounts for one 250 g serving in CNutrients order, not scaled like the built-in table. The
// line below must repeat these values, with pyramid code 6 as its last number.
constexpr Values kOatmealValues = {250, 180, 6, 32, 3, 10, 150, 0, 1, 90, 210, 2, 60, 190, 1};
constexpr std::string_view kOatmealLine =
    "\"Oatmeal with raisins [1 bowl]\", 250, 180, 6, 32, 3, 10, 150, 0, 1, 90, 210, 2, 60, 190, 1, 6";

// The parser never refuses a line. It drops the first character, takes the name up to the next
// quote or the end, then reads numbers by position: "30kcal" gives 30, and "x" gives 0 but still
// uses up its slot. Negative amounts become 0, a weight not above 0 becomes 100, a number too
// large stops at the 32-bit maximum, and a code outside 1 to 6 becomes 0.
TEST(ParsePersonalFoodTest, LinesAsWrittenAndAsHandEditsLeaveThem) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char *what;
    std::string_view line;
    std::string_view name;
    Values values;
    int code;
  } cases[] = {
      {"as written", kOatmealLine, "Oatmeal with raisins [1 bowl]", kOatmealValues, 6},
      {"line end kept",
       "\"Egg [1]\", 50, 70, 6, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3\r\n",
       "Egg [1]",
       {50, 70, 6, 1, 5},
       3},
      {"negative value",
       "\"Egg [1]\", 50, 70, -5, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3",
       "Egg [1]",
       {50, 70, 0, 1, 5},
       3},
      {"values missing", "\"Egg [1]\", 50, 70", "Egg [1]", {50, 70}, 0},
      {"weight 0",
       "\"Egg [1]\", 0, 70, 6, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2",
       "Egg [1]",
       {100, 70, 6, 1, 5},
       2},
      {"weight negative", "\"Egg [1]\", -50, 70", "Egg [1]", {100, 70}, 0},
      {"no values", "\"Egg [1]\"", "Egg [1]", {100}, 0},
      {"no closing quote", "\"Egg [1], 50, 70, 6", "Egg [1], 50, 70, 6", {100}, 0},
      {"code 0", "\"A\", 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0", "A", {10, 1}, 0},
      {"code 7", "\"A\", 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7", "A", {10, 1}, 0},
      {"code -1", "\"A\", 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1", "A", {10, 1}, 0},
      {"code 1", "\"A\", 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1", "A", {10, 1}, 1},
      {"blanks, tabs, signs, trailing junk", "\"A\",\t+20,   30kcal, x, 4", "A", {20, 30, 0, 4}, 0},
      {"past 32 bits", "\"A\", 10, 99999999999", "A", {10, kMax}, 0},
      {"junk", "xyz", "yz", {100}, 0},
      {"empty", "", "", {100}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    PersonalFood food = ParsePersonalFood(c.line);
    EXPECT_EQ(food.name, c.name);
    EXPECT_EQ(food.values, c.values);
    EXPECT_EQ(food.pyramidCode, c.code);
  }
}

// A quote would end the name early, brackets enclose the unit, and a line end would split the food
// in two, so each such character becomes one space. Runs of spaces are not merged: CR, LF and the
// bracket before them leave three.
TEST(BuildPersonalFoodLineTest, FormatAndReplacedCharacters) {
  EXPECT_EQ(BuildPersonalFoodLine("Oatmeal with raisins", "1 bowl", kOatmealValues, 6), kOatmealLine);
  const Values zeros{};
  EXPECT_EQ(BuildPersonalFoodLine("My \"best\" [home] pie", "1 [big]\r\nslice", zeros, 0),
            "\"My  best   home  pie [1  big   slice]\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
  // The round trip is exact because the weight is above 0 and the code lies in 1 to 6; the parser
  // would alter other values.
  PersonalFood back = ParsePersonalFood(BuildPersonalFoodLine("Stew", "1 pot", kOatmealValues, 3));
  EXPECT_EQ(back.name, "Stew [1 pot]");
  EXPECT_EQ(back.values, kOatmealValues);
  EXPECT_EQ(back.pyramidCode, 3);
}

// A read ends at a LF or after 298 characters. A line end right after a full read belongs to it
// and adds no empty read. A CR is dropped just before a LF or at the end of the file, and is
// otherwise kept as text. Empty lines count too, since skipping one would move the ids of all
// later foods.
TEST(PersonalFoodDatabase, ReadsAreCountedTheWayIdsAre) {
  const std::string x298(298, 'x');
  struct Case {
    const char *what;
    std::string content;
    std::vector<std::string> reads;
  } cases[] = {
      {"empty", "", {}},
      {"one line", "a\n", {"a"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"no final line end", "a\nb", {"a", "b"}},
      {"empty lines count", "\n\r\na\n\n", {"", "", "a", ""}},
      {"lone CR is a character", "a\rb\n", {"a\rb"}},
      {"CR at the end of the file", "a\r", {"a"}},
      {"298 characters", x298 + "\r\n" + "b\n", {x298, "b"}},
      {"299 characters", x298 + "yz\n", {x298, "yz"}},
      {"two full reads", x298 + x298 + "\r\n", {x298, x298}},
      {"CR after a full read", x298 + "\rb\n", {x298, "\rb"}},
      {"full read at the end of the file", x298, {x298}},
  };
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Spit(path, c.content);
    CPersonalFoodDatabase db;
    ASSERT_TRUE(Succeeded(db.Open(path)));
    ASSERT_EQ(db.PersonalFoodCount(), c.reads.size());
    for (std::uint32_t k = 0; k < c.reads.size(); ++k) EXPECT_EQ(db.PersonalFoodLine(k), c.reads[k]) << k;
    EXPECT_EQ(db.PersonalFoodLine(static_cast<std::uint32_t>(c.reads.size())), std::nullopt);
  }
}

TEST(PersonalFoodDatabase, FirstFoodInANewFileIsId643) {
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  {
    CPersonalFoodDatabase db;
    ASSERT_TRUE(Succeeded(db.Open(path)));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(db.PersonalFoodCount(), 0u);
    ASSERT_TRUE(Succeeded(db.AppendPersonalFood(kOatmealLine)));
    EXPECT_EQ(db.PersonalFoodCount(), 1u);
    // Compared while db is still open, so the line cannot have been waiting for the destructor to
    // write it.
    EXPECT_EQ(Slurp(path), std::string(kOatmealLine) + "\r\n");  // on disk at once

    CFoodDatabase foods(&db);
    EXPECT_EQ(foods.FoodName(643), "643;Oatmeal with raisins [1 bowl]");
    EXPECT_EQ(foods.FoodName(644), "9999;Food has been deleted from personal database!");
  }
  CPersonalFoodDatabase reopened;
  ASSERT_TRUE(Succeeded(reopened.Open(path)));
  EXPECT_EQ(reopened.PersonalFoodCount(), 1u);
}

// The old last line has to be ended first, or the new food would run on from it and the two would
// be read as one. Its text must not change either, even when the file already ends in half a CR LF
// pair.
TEST(PersonalFoodDatabase, AppendAfterALastLineWithoutLineEnd) {
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  const std::string x298(298, 'x');
  struct Case {
    const char *what;
    std::string content;
    std::uint32_t before;
  } cases[] = {
      {"short line", "\"Egg [1]\", 50, 70", 1},
      {"full read", x298, 1},
      {"line end cut after CR", "\"Egg [1]\", 50, 70\r", 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Spit(path, c.content);
    CPersonalFoodDatabase db;
    ASSERT_TRUE(Succeeded(db.Open(path)));
    ASSERT_EQ(db.PersonalFoodCount(), c.before);
    const std::optional<std::string> old = db.PersonalFoodLine(0);
    ASSERT_TRUE(Succeeded(db.AppendPersonalFood(kOatmealLine)));
    ASSERT_EQ(db.PersonalFoodCount(), c.before + 1);
    EXPECT_EQ(db.PersonalFoodLine(0), old);
    EXPECT_EQ(db.PersonalFoodLine(c.before), kOatmealLine);
    // Counting again from disk must agree with the count the first object kept up to date during
    // the append.
    CPersonalFoodDatabase reopened;
    ASSERT_TRUE(Succeeded(reopened.Open(path)));
    EXPECT_EQ(reopened.PersonalFoodCount(), c.before + 1);
  }
}

// 299 characters would take two reads and an inner LF would make two lines, so either would push
// later foods to higher ids. 298 is the longest line accepted, and the refused ones leave no bytes
// behind.
TEST(PersonalFoodDatabase, RefusesLinesThatWouldShiftLaterIds) {
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  Spit(path, "\"A\", 10\r\n");
  CPersonalFoodDatabase db;
  ASSERT_TRUE(Succeeded(db.Open(path)));
  for (const std::string &line : {std::string(299, 'x'), std::string("\"A\nB\", 10"), std::string("\"A\r")}) {
    Status s = db.AppendPersonalFood(line);
    EXPECT_EQ(s.kind, ErrorKind::kBadFormat);
  }
  EXPECT_TRUE(Succeeded(db.AppendPersonalFood(std::string(298, 'x'))));
  EXPECT_EQ(db.PersonalFoodCount(), 2u);
  EXPECT_EQ(Slurp(path), "\"A\", 10\r\n" + std::string(298, 'x') + "\r\n");
}

// Whether the line is cut off midway or fully written and then fails to sync, the file must return
// to its exact old bytes. Food B has no line end here, so one added ahead of the new line has to
// be undone as well.
TEST(PersonalFoodDatabase, AFailedAppendLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  const std::string before = "\"A [1]\", 10\r\n\"B [1]\", 20";
  for (bool fsyncFails : {false, true}) {
    SCOPED_TRACE(fsyncFails ? "fsync" : "write");
    Spit(path, before);
    test::FaultyFileSystem failing;
    CPersonalFoodDatabase db(failing);
    ASSERT_TRUE(Succeeded(db.Open(path)));
    if (fsyncFails)
      failing.Fail(test::FaultyFileSystem::Op::kFsync, EIO);
    else
      failing.FailWriteMidway(ENOSPC);  // part of the line reaches the file
    Status s = db.AppendPersonalFood(kOatmealLine);
    EXPECT_EQ(s.kind, fsyncFails ? ErrorKind::kFileError : ErrorKind::kDiskFull);
    // Both failures are reported as a write, even when it was fsync that failed.
    EXPECT_EQ(s.op, FileOp::kWrite);
    EXPECT_EQ(db.PersonalFoodCount(), 2u);
    EXPECT_EQ(Slurp(path), before);

    // The same object must work again once the fault is gone, so its count and its idea of where
    // the file ends cannot have moved.
    failing.Heal();
    ASSERT_TRUE(Succeeded(db.AppendPersonalFood(kOatmealLine)));
    EXPECT_EQ(db.PersonalFoodLine(1), "\"B [1]\", 20");
    EXPECT_EQ(db.PersonalFoodLine(2), kOatmealLine);
  }
}

// Open still succeeds when only writing is denied, so the stored foods can be looked up; the
// refusal comes with the first append and leaves the count alone.
TEST(PersonalFoodDatabase, AFileThatCannotBeWrittenStaysReadable) {
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  Spit(path, std::string(kOatmealLine) + "\r\n");
  test::FaultyFileSystem failing(test::FaultyFileSystem::Op::kOpenForWriting, EACCES);
  CPersonalFoodDatabase db(failing);
  ASSERT_TRUE(Succeeded(db.Open(path)));
  EXPECT_FALSE(db.IsWritable());
  EXPECT_EQ(db.PersonalFoodCount(), 1u);
  EXPECT_EQ(db.PersonalFoodLine(0), kOatmealLine);
  EXPECT_EQ(db.AppendPersonalFood(kOatmealLine).kind, ErrorKind::kAccessDenied);
  EXPECT_EQ(db.PersonalFoodCount(), 1u);
}

// After a failed Open the object can still be used: it acts as an empty list, and an append
// reports a failed write.
TEST(PersonalFoodDatabase, NeitherOpenedNorCreatedIsEmpty) {
  TempDir dir;
  for (const std::string &path : {dir.File("no-such-dir/userfood.txt"), dir.File("")}) {
    SCOPED_TRACE(path);
    CPersonalFoodDatabase db;
    Status s = db.Open(path);
    EXPECT_FALSE(Succeeded(s));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.PersonalFoodCount(), 0u);
    EXPECT_EQ(db.PersonalFoodLine(0), std::nullopt);
    Status append = db.AppendPersonalFood(kOatmealLine);
    EXPECT_FALSE(Succeeded(append));
    EXPECT_EQ(append.op, FileOp::kWrite);
    CFoodDatabase foods(&db);
    EXPECT_EQ(foods.FoodName(643), "9999;Food has been deleted from personal database!");
  }
  CPersonalFoodDatabase never;
  EXPECT_FALSE(Succeeded(never.AppendPersonalFood(kOatmealLine)));
}

// With 298 characters to a read, 1,048,576 characters make 3518 full reads and one of 212, so tail
// is 3519. Adding 297 before the division rounds it up.
TEST(PersonalFoodDatabase, LargeFilesAreCountedInBlocks) {
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  std::string content;
  for (int i = 0; i < 100000; ++i)
    content += "\"Food " + std::to_string(i) + " [1]\", 100, " + std::to_string(i) + "\r\n";
  content += std::string(1 << 20, 'z');  // a megabyte without a line end
  Spit(path, content);
  CPersonalFoodDatabase db;
  ASSERT_TRUE(Succeeded(db.Open(path)));
  const std::uint32_t tail = ((1u << 20) + 297) / 298;
  EXPECT_EQ(db.PersonalFoodCount(), 100000u + tail);
  EXPECT_EQ(db.PersonalFoodLine(99999), "\"Food 99999 [1]\", 100, 99999");
  EXPECT_EQ(db.PersonalFoodLine(100000 + tail - 1), std::string((1u << 20) - (tail - 1) * 298, 'z'));
}

// The database stays open while the file changes beneath it, so text or positions remembered from
// Open would give wrong answers here.
TEST(PersonalFoodDatabase, EveryLookupSeesTheFileAsItIsNow) {
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  Spit(path, "\"Apple [1]\", 100, 52\r\n\"Pear [1]\", 100, 57\r\n");
  CPersonalFoodDatabase db;
  ASSERT_TRUE(Succeeded(db.Open(path)));
  CFoodDatabase foods(&db);
  EXPECT_EQ(foods.FoodName(644), "644;Pear [1]");
  // Rewritten in place by another program: same size, same open file.
  int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  // Pear and Plum have equal lengths, as do 57 and 46, so a check of the file size alone would
  // miss the change.
  const std::string_view now = "\"Apple [1]\", 100, 52\r\n\"Plum [1]\", 100, 46\r\n";
  ASSERT_EQ(::write(fd, now.data(), now.size()), static_cast<long>(now.size()));
  ::close(fd);
  EXPECT_EQ(foods.FoodName(644), "644;Plum [1]");
  EXPECT_EQ(foods.FoodEntryValues(644, 0)[kEnergy], 46);
  // Cut short: the food that is gone reads as deleted.
  fs::resize_file(path, 22);
  // The first 22 bytes are exactly the Apple line with its CR LF, so food 643 remains and 644 is
  // gone.
  EXPECT_EQ(foods.FoodName(644), "9999;Food has been deleted from personal database!");
  EXPECT_EQ(foods.FoodEntryValues(644, 100)[kWeight], 1);
}

// Amounts are value × grams / serving weight, not per 100 g as in the built-in table. For 125 g of
// oatmeal energy is 180 × 125 / 250 = 90, and zinc 0.5 is cut to 0. The largest product here is
// 99999 × 10000 = 999,990,000, which divided by 80 gives 12499875.
TEST(PersonalFoodLookups, ValuesArePerServingAndScaleWithTheAmount) {
  TempDir dir;
  const std::string path = dir.File("userfood.txt");
  Spit(path, std::string(kOatmealLine) +
                 "\n"
                 "\"Soup [1 bowl]\", 0, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n"
                 "\"Jam [1 tbsp]\", 20, 50, 0, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9\n"
                 "\"Cake [1 slice]\", 80, 99999, 99999, 99999, 99999, 99999, 99999, 99999, 99999, 99999, "
                 "99999, 99999, 99999, 99999, 99999, 1\n");
  CPersonalFoodDatabase db;
  ASSERT_TRUE(Succeeded(db.Open(path)));
  CFoodDatabase foods(&db);
  ASSERT_EQ(foods.PersonalFoodCount(), 4u);

  EXPECT_EQ(foods.FoodEntryValues(643, 0).values(), kOatmealValues);  // 0 g means one serving
  CNutrients half = foods.FoodEntryValues(643, 125);
  EXPECT_EQ(half[kWeight], 125);
  EXPECT_EQ(half[kEnergy], 90);
  EXPECT_EQ(half[kTotalFat], 1);  // 1.5 g truncated
  EXPECT_EQ(half[kIron], 1);
  EXPECT_EQ(half[kZinc], 0);
  EXPECT_EQ(foods.FoodEntryValues(645, 10000)[kCarbohydrate], 6500);
  EXPECT_EQ(foods.FoodEntryValues(646, 10000)[kZinc], 12499875);  // 99999 × 10000 stays in range

  EXPECT_EQ(foods.FoodEntryValues(644, 0)[kWeight], 100);  // a weight of 0 counts as 100 g
  EXPECT_EQ(foods.FoodEntryValues(644, 50)[kEnergy], 45);
  EXPECT_DOUBLE_EQ(foods.ServingCount(643, 375), 1.5);
  EXPECT_DOUBLE_EQ(foods.ServingCount(644, 100), 1.0);

  CServings bread = foods.PyramidServings(643, 500);
  CServings expected;
  // Code 6 fills slot 5, one below the code, with 500 / 250 = 2 servings. A personal food counts
  // in one group at most, unlike a built-in one.
  expected[5] = 2.0f;
  EXPECT_EQ(bread, expected);
  EXPECT_EQ(foods.PyramidServings(643, 0), CServings());
  EXPECT_EQ(foods.PyramidServings(644, 100), CServings());  // code 0
  EXPECT_EQ(foods.PyramidServings(645, 100), CServings());  // code 9
  expected = CServings();
  expected[0] = 0.5f;
  EXPECT_EQ(foods.PyramidServings(646, 40), expected);
  EXPECT_EQ(foods.PortionWeight(643, 0), 0);

  // Four foods take ids 643 to 646, so 647 is the first past the end.
  EXPECT_EQ(foods.FoodName(647), "9999;Food has been deleted from personal database!");
  EXPECT_EQ(foods.FoodEntryValues(647, 100)[kWeight], 1);
}

}  // namespace
}  // namespace mw
