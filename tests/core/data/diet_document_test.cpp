/*
 * Pins the byte format of a saved day, the errors for unreadable or unwritable files, and the
 * nutrient and serving sums taken from a day's meals. A CDay holds six meals of CFood entries;
 * saving writes them in meal order as counted lists and loading rebuilds separate entries. Numbers
 * in the file are 16-bit with the low byte first. Totals look each entry up in a food database
 * built from a small table in memory. File tests work in a temporary directory, with a failing
 * file system passed in where a write must break.
 */
#include "data/diet_document.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::Bytes;
using test::Slurp;
using test::Spit;
using test::TempDir;

constexpr std::string_view kBadFormat = "Unexpected file format.";

// An empty meal is a two-byte zero count, so Zeros(10) stands for five empty meals and Zeros(12)
// for a whole empty day.
std::string Zeros(std::size_t n) {
  return std::string(n, '\0');
}

// Introduces the class before the first entry: the new-class tag 0xFFFF, schema 0, a name length
// of 5, then the name. It takes index 1 in the archive, so later entries refer back to it with the
// tag 0x8001.
const std::string kRecord = Bytes({0xFF, 0xFF, 0, 0, 5, 0}) + "CFood";

// Entries land in their meal in the order listed, which also fixes their order in the file.
CDay DayOf(std::initializer_list<std::pair<int, CFood>> entries) {
  CDay day;
  for (const auto &[meal, food] : entries) day.Meal(meal).Add(food);
  return day;
}

// The file format, both ways: what a day writes is exactly these bytes, and these bytes read back as
// the same day.
TEST(DayDocumentFormat, WritesAndReadsTheseBytes) {
  // An entry's body is its food id and then its amount: 642 and 100 become 82 02 64 00. The class
  // record appears once per file, wherever the first entry falls; every entry after it starts with
  // 01 80.
  struct Case {
    const char *what;
    CDay day;
    std::string bytes;
  } cases[] = {
      {"empty day", CDay(), Zeros(12)},
      {"one entry at breakfast", DayOf({{kBreakfast, CFood(0, 244)}}),
       Bytes({1, 0}) + kRecord + Bytes({0, 0, 0xF4, 0}) + Zeros(10)},
      {"the class record goes with the first entry in file order, not with meal 0",
       DayOf({{kEveningSnack, CFood(642, 100)}, {kEveningSnack, CFood(8, 0)}}),
       Zeros(10) + Bytes({2, 0}) + kRecord + Bytes({0x82, 0x02, 100, 0, 0x01, 0x80, 8, 0, 0, 0})},
      {"the same food twice is two objects", DayOf({{kLunch, CFood(173, 261)}, {kLunch, CFood(173, 261)}}),
       Zeros(4) + Bytes({2, 0}) + kRecord + Bytes({0xAD, 0, 0x05, 0x01, 0x01, 0x80, 0xAD, 0, 0x05, 0x01}) +
           Zeros(6)},
      {"later meals use the class tag", DayOf({{kBreakfast, CFood(1, 2)}, {kDinner, CFood(0xFFFF, 0xFFFF)}}),
       Bytes({1, 0}) + kRecord + Bytes({1, 0, 2, 0}) + Zeros(6) +
           Bytes({1, 0, 0x01, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}) + Zeros(2)},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DayDocumentBytes(c.day), c.bytes);

    const std::string saved = dir.File("saved.ffa");
    ASSERT_TRUE(Succeeded(SaveDayDocument(saved, c.day)));
    EXPECT_EQ(Slurp(saved), c.bytes);

    // Reading starts from the expected bytes in a second file, not from the one just saved, so
    // matching mistakes in the writer and the reader cannot cancel out.
    const std::string given = dir.File("given.ffa");
    Spit(given, c.bytes);
    Result<CDay> read = LoadDay(given);
    ASSERT_TRUE(read.ok()) << read.error().Message();
    EXPECT_TRUE(read->SameMeals(c.day));
  }
  // Two bytes of count, 11 of class record, 4 of entry and 10 for the five empty meals make 27.
  EXPECT_EQ(DayDocumentBytes(cases[1].day).size(), 27u);
}

// What the program never writes but another writer might: a null entry is dropped, a back-reference
// becomes an entry of its own, bytes after the last meal are left alone.
TEST(DayDocumentFormat, ForeignFormsRead) {
  // The count of 3 includes the null, so breakfast ends up with two entries. The tag 2 names the
  // object by its archive index, the class having taken index 1.
  const std::string bytes = Bytes({3, 0}) + kRecord + Bytes({7, 0, 50, 0}) +  // index 1 class, 2 object
                            Bytes({0, 0}) +                                   // null: dropped
                            Bytes({2, 0}) +                                   // back-reference to the entry
                            Bytes({1, 0, 0, 0}) +                             // morning snack: a null only
                            Zeros(8) + Bytes({0xAB, 0xCD});
  TempDir dir;
  const std::string path = dir.File("foreign.ffa");
  Spit(path, bytes);
  Result<CDay> day = LoadDay(path);
  ASSERT_TRUE(day.ok()) << day.error().Message();
  ASSERT_EQ(day->Meal(kBreakfast).size(), 2u);
  EXPECT_EQ(day->Meal(kBreakfast)[0], CFood(7, 50));
  EXPECT_EQ(day->Meal(kBreakfast)[1], CFood(7, 50));
  // Equal values are not enough: two entries sharing one object would both change when one is
  // edited.
  EXPECT_NE(&day->Meal(kBreakfast)[0], &day->Meal(kBreakfast)[1]);
  EXPECT_TRUE(day->Meal(kMorningSnack).empty());
  // Written again it is the program's own form: two objects, no null.
  EXPECT_EQ(DayDocumentBytes(*day),
            Bytes({2, 0}) + kRecord + Bytes({7, 0, 50, 0, 0x01, 0x80, 7, 0, 50, 0}) + Zeros(10));
}

TEST(DayDocumentFormat, MalformedFilesAreUnexpectedFormat) {
  // A whole breakfast list of 17 bytes. Adding Zeros(8) gives four more counts, so the sixth
  // meal's count is missing.
  const std::string oneEntry = Bytes({1, 0}) + kRecord + Bytes({0, 0, 0xF4, 0});
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"shorter than twelve bytes", Zeros(11)},
      {"ends inside an entry", Bytes({1, 0}) + kRecord + Bytes({0, 0})},
      {"ends before the last meal", oneEntry + Zeros(8)},
      {"class tag with index 0", Bytes({1, 0, 0x00, 0x80, 0, 0, 0, 0}) + Zeros(10)},
      {"class name of 64 characters",
       Bytes({1, 0, 0xFF, 0xFF, 0, 0, 64, 0}) + std::string(64, 'C') + Bytes({0, 0, 0, 0}) + Zeros(10)},
      {"class CMeal", Bytes({1, 0, 0xFF, 0xFF, 0, 0, 5, 0}) + "CMeal" + Bytes({0, 0, 0, 0}) + Zeros(10)},
      {"class CFoox", Bytes({1, 0, 0xFF, 0xFF, 0, 0, 5, 0}) + "CFoox" + Bytes({0, 0, 0, 0}) + Zeros(10)},
      {"class cfood", Bytes({1, 0, 0xFF, 0xFF, 0, 0, 5, 0}) + "cfood" + Bytes({0, 0, 0, 0}) + Zeros(10)},
      {"schema 1", Bytes({1, 0, 0xFF, 0xFF, 1, 0, 5, 0}) + "CFood" + Bytes({0, 0, 0, 0}) + Zeros(10)},
      {"count beyond the bytes left", Bytes({0xFF, 0xFF}) + Zeros(64)},
      {"back-reference to an index not seen",
       Bytes({2, 0}) + kRecord + Bytes({0, 0, 0, 0, 3, 0}) + Zeros(10)},
      {"back-reference to the class record", Bytes({2, 0}) + kRecord + Bytes({0, 0, 0, 0, 1, 0}) + Zeros(10)},
      {"0x8002 where no class has index 2",
       Bytes({2, 0}) + kRecord + Bytes({0, 0, 0, 0, 0x02, 0x80, 0, 0, 0, 0}) + Zeros(10)},
      {"larger than any day", Zeros(kMaxDayFileBytes + 1)},
  };
  TempDir dir;
  const std::string path = dir.File("bad.ffa");
  // The cases after the truncated ones are long enough but break a rule of the archive. Index 1 is
  // the class and index 2 the first object, so neither may be used as the other, and index 3 is
  // not yet given out. The oversized file is all zeros and would otherwise read as an empty day
  // with trailing bytes, so its size alone must refuse it.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Spit(path, c.bytes);
    Result<CAthDoc> doc = LoadDayDocument(path);
    ASSERT_FALSE(doc.ok());
    EXPECT_TRUE(doc.error().IsArchiveError());
    EXPECT_EQ(doc.error().Message(), kBadFormat);
    // The totals loader reports no error; an unreadable day simply counts as zero in every
    // nutrient.
    EXPECT_EQ(LoadDayTotals(path, CFoodDatabase()), CNutrients());
  }
}

TEST(DayDocumentFiles, MissingFileNamesTheFile) {
  TempDir dir;
  const std::string path = dir.File("gone.ffa");
  Result<CAthDoc> doc = LoadDayDocument(path);
  ASSERT_FALSE(doc.ok());
  EXPECT_EQ(doc.error().Message(),
            path + "\nCannot find this file.\nPlease verify that the correct path and file name are given.");
  EXPECT_EQ(LoadDayTotals(path, CFoodDatabase()), CNutrients());
}

TEST(DayDocumentFiles, OpenedDocumentHasItsFileAndIsNotModified) {
  TempDir dir;
  const std::string path = dir.File("monday.ffa");
  Spit(path, Bytes({1, 0}) + kRecord + Bytes({0, 0, 0xF4, 0}) + Zeros(10));
  Result<CAthDoc> doc = LoadDayDocument(path);
  ASSERT_TRUE(doc.ok());
  EXPECT_EQ(doc->PathName(), path);
  EXPECT_EQ(doc->Title(), "monday.ffa");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->Meal(kBreakfast)[0], CFood(0, 244));

  // The flag is raised first so that the next check proves a new document clears it, along with
  // the meals and the path.
  doc->SetModifiedFlag();
  EXPECT_TRUE(doc->OnNewDocument());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(doc->SameMeals(CDay()));
  EXPECT_TRUE(doc->PathName().empty());
}

TEST(DayDocumentFiles, FailedSaveLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("day.ffa");
  const CDay old = DayOf({{kLunch, CFood(5, 10)}});
  ASSERT_TRUE(Succeeded(SaveDayDocument(path, old)));
  const std::string before = Slurp(path);

  // Makes writing fail as a full disk would, while the day already on disk remains for comparison.
  test::FaultyFileSystem full(test::FaultyFileSystem::Op::kWrite, ENOSPC);
  Status s = SaveDayDocument(path, DayOf({{kDinner, CFood(6, 20)}, {kDinner, CFood(7, 30)}}), full);
  EXPECT_FALSE(Succeeded(s));
  EXPECT_EQ(s.Message(), "Destination disk drive is full.");
  EXPECT_EQ(Slurp(path), before);
  // Exactly one directory entry means the failed save left no partial file beside the old one.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1);
}

TEST(DayDocumentFiles, DayTooLargeToIndexIsNotWritten) {
  // Each entry takes an index and the counter stops at 32766, the class record holding index 1.
  CDay day;
  // With the class at index 1, these entries would need indexes 2 to 32767, one past the limit.
  // Spreading them over the meals shows that the counter runs across the whole file, not per meal.
  for (int i = 0; i < 32766; ++i) day.Meal(i % kMealCount).Add(CFood(1, 1));
  TempDir dir;
  const std::string path = dir.File("huge.ffa");
  Status s = SaveDayDocument(path, day);
  EXPECT_FALSE(Succeeded(s));
  EXPECT_EQ(s.Message(), "Failed to save document.");
  EXPECT_FALSE(fs::exists(path));

  // The indexes now end at 32766. The file is 27 + 32764 × 6 = 196611 bytes, so the limit on a day
  // file's size has to leave room for it.
  day.Meal(0).RemoveAt(0);  // 32765 entries fit, and read back
  ASSERT_TRUE(Succeeded(SaveDayDocument(path, day)));
  Result<CDay> read = LoadDay(path);
  ASSERT_TRUE(read.ok()) << read.error().Message();
  EXPECT_TRUE(read->SameMeals(day));
}

// ------------------------------------------------------------------ totals

constexpr std::string_view kFoods =
    "id\tgroup\tname\tunit\tserving_g\tenergy\tprotein\tcarbohydrate\tfat\tvitamin_a\tvitamin_b6\t"
    "vitamin_b12\tvitamin_c\triboflavin\tthiamin\tiron\tmagnesium\tphosphorus\tzinc\tpyr1\tpyr2\tpyr3\tpyr4\t"
    "pyr5\tpyr6\tportion0\tportion1\tportion2\tsource\n"
    "0\t0\tMilk\t1 cup\t244\t614\t329\t466\t334\t31\t42\t36\t0\t162\t38\t50\t134\t934\t38\t"
    "0\t244\t0\t0\t0\t0\t195\t195\t244\tgiven\n"
    "173\t10\tCheeseburger\t1 sandwich\t261\t2500\t1400\t2200\t1100\t50\t100\t90\t10\t200\t150\t1800\t"
    "210\t1500\t200\t0\t261\t130\t0\t0\t184\t66\t184\t184\tgiven\n";

CNutrients Vector(std::initializer_list<std::int32_t> values) {
  CNutrients v;
  int i = 0;
  for (std::int32_t x : values) v[i++] = x;
  return v;
}

class Totals : public testing::Test {
 protected:
  // Declared before foods_, which keeps a raw pointer to it; members are destroyed in reverse
  // order, so the table outlives the database.
  std::unique_ptr<const BuiltInFoodTable> table_ = ParseFoodTable(kFoods);
  CFoodDatabase foods_{nullptr, table_.get()};
  // One cup of 244 g with fractions dropped: energy is 614 × 244 / 1000 = 149.816, kept as 149,
  // and phosphorus is 934 × 244 / 1000 = 227.896, kept as 227.
  const CNutrients milkCup_ = Vector({244, 149, 8, 11, 8, 75, 102, 0, 0, 395, 92, 0, 32, 227, 0});
};

TEST_F(Totals, MealsAndDaySumTheirEntries) {
  EXPECT_EQ(MealTotals(CMeal(), foods_), CNutrients());

  CMeal meal;
  meal.Add(CFood(0, 244));
  meal.Add(CFood(0, 0));      // one serving is the same cup
  meal.Add(CFood(9999, 50));  // a food that is gone weighs 1 and holds nothing
  CNutrients expected;
  milkCup_.AddTo(expected);
  // Each entry is cut to whole numbers before it is added, so two cups give 298 for energy, not
  // the 299 that a sum of the exact values would.
  milkCup_.AddTo(expected);
  expected[kWeight] += 1;
  EXPECT_EQ(MealTotals(meal, foods_), expected);

  CDay day;
  day.Meal(kBreakfast) = meal;
  day.Meal(kEveningSnack).Add(CFood(0, 244));
  milkCup_.AddTo(expected);
  EXPECT_EQ(DayTotals(day, foods_), expected);

  TempDir dir;
  const std::string path = dir.File("day.ffa");
  ASSERT_TRUE(Succeeded(SaveDayDocument(path, day)));
  EXPECT_EQ(LoadDayTotals(path, foods_), expected);
}

TEST_F(Totals, ServingsCountEveryPyramidGroupOfAnEntry) {
  CMeal meal;
  meal.Add(CFood(173, 261));
  meal.Add(CFood(0, 122));
  meal.Add(CFood(0, 0));  // an amount of 0 is no servings here
  CServings s = MealServings(meal, foods_);
  EXPECT_FLOAT_EQ(s[0], 0.0f);
  // The burger gives 261 / 261 = 1 and the half cup of milk 122 / 244 = 0.5. The divisor is the
  // food's own pyr column, and a 0 there, as in pyr1, means no servings in that group and must not
  // be divided by.
  EXPECT_FLOAT_EQ(s[1], 1.5f);
  EXPECT_FLOAT_EQ(s[2], 261.0f / 130.0f);
  EXPECT_FLOAT_EQ(s[5], 261.0f / 184.0f);
  EXPECT_EQ(MealServings(CMeal(), foods_), CServings());
}

// ------------------------------------------------------------------ meals

TEST(Meal, CopiesAreDeepAndKeepTheOrder) {
  CMeal meal;
  meal.Add(CFood(1, 10));
  meal.Add(CFood(2, 20));
  meal.Add(std::unique_ptr<CFood>());  // never a null entry
  ASSERT_EQ(meal.size(), 2u);

  CMeal clipboard;
  CopyMealTo(meal, clipboard);
  // Copying appends to what the clipboard holds, so the second call doubles it to four entries.
  CopyMealTo(meal, clipboard);
  // Changed after the copies were made: clipboard[0] must still show 10.
  meal[0].amount = 99;
  ASSERT_EQ(clipboard.size(), 4u);
  EXPECT_EQ(clipboard[0], CFood(1, 10));
  EXPECT_EQ(clipboard[3], CFood(2, 20));

  // The copy has to stop at the original two entries; following the growing end of the same list
  // would never finish.
  CopyMealTo(meal, meal);  // pasting a meal into itself doubles it
  ASSERT_EQ(meal.size(), 4u);
  EXPECT_EQ(meal[2], CFood(1, 99));
  EXPECT_EQ(meal[3], CFood(2, 20));

  meal.RemoveAt(0);
  meal.InsertAt(1, CFood(3, 30));
  // An index past the end is ignored. The steps run from 1, 2, 1, 2 to 2, 1, 2 after the removal
  // and to 2, 3, 1, 2 after the insertion.
  meal.RemoveAt(10);
  std::vector<FoodId> ids;
  for (const CFood &f : meal) ids.push_back(f.id);
  EXPECT_EQ(ids, (std::vector<FoodId>{2, 3, 1, 2}));
}

TEST(Meal, NewEntryAndMealNames) {
  EXPECT_EQ(CFood(), CFood(0, 100));
  const char *names[] = {"BREAKFAST",         "SNACK - Morning", "LUNCH",
                         "SNACK - Afternoon", "DINNER",          "SNACK - Evening"};
  for (int m = 0; m < kMealCount; ++m) EXPECT_EQ(MealName(m), names[m]);
}

}  // namespace
}  // namespace mw
