/*
 * Parses a small hand-made table with ParseFoodTable, checks which rows it takes, then queries a
 * CFoodDatabase built on it for names, nutrient amounts, servings and portions. That database has
 * no personal foods, so ids from 643 up take the path for deleted foods. Free-standing tests cover
 * reading an id out of a name, the display groups and the string table. A second fixture checks
 * the embedded table and skips when that resource is empty.
 */
#include "data/food_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/string_table.h"

namespace mw {
namespace {

constexpr std::string_view kNameMissing = "9999;Name missing from database!";
constexpr std::string_view kDeleted = "9999;Food has been deleted from personal database!";

// Values go in index order, weight first and zinc last; slots not given stay as in a new
// CNutrients, so Vector({1}) is a weight of 1 and nothing else. The loop has no bound of its own:
// pass at most fifteen values.
CNutrients Vector(std::initializer_list<std::int32_t> values) {
  CNutrients v;
  int i = 0;
  for (std::int32_t x : values) v[i++] = x;
  return v;
}

// Rows as the food-table generator writes them, with the faults a broken table could have mixed in.
constexpr std::string_view kFixture =
    "id\tgroup\tname\tunit\tserving_g\tenergy\tprotein\tcarbohydrate\tfat\tvitamin_a\tvitamin_b6\t"
    "vitamin_b12\tvitamin_c\triboflavin\tthiamin\tiron\tmagnesium\tphosphorus\tzinc\tpyr1\tpyr2\tpyr3\tpyr4\t"
    "pyr5\tpyr6\tportion0\tportion1\tportion2\tsource\n"
    "0\t0\tMilk\t1 cup\t244\t614\t329\t466\t334\t31\t42\t36\t0\t162\t38\t50\t134\t934\t38\t"
    "0\t244\t0\t0\t0\t0\t195\t195\t244\tgiven\r\n"
    // a later row for an id already read
    "0\t0\tNot milk\t1 cup\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t0\t0\t0\t0\t0\t0\t1\t1\t1\tgiven\n"
    "\n"
    "5\t0\tLiver, iron-rich\t1 slice\t1235\t1000\t0\t0\t0\t0\t0\t0\t0\t0\t0\t63500\t0\t0\t0\t"
    "0\t0\t0\t0\t0\t0\t100\t200\t300\t12345\n"
    // a word that is not a number
    "6\t0\tBad\t1 cup\t244\t614\tx\t466\t334\t31\t42\t36\t0\t162\t38\t50\t134\t934\t38\t"
    "0\t244\t0\t0\t0\t0\t195\t195\t244\tgiven\n"
    // a column short
    "7\t0\tShort\t1 cup\t244\t614\t329\t466\t334\t31\t42\t36\t0\t162\t38\t50\t134\t934\t38\t"
    "0\t244\t0\t0\t0\t0\t195\t195\n"
    // a word beyond 16 bits, a negative word
    "9\t0\tHuge\t1 cup\t70000\t614\t329\t466\t334\t31\t42\t36\t0\t162\t38\t50\t134\t934\t38\t"
    "0\t244\t0\t0\t0\t0\t195\t195\t244\tgiven\n"
    "10\t0\tNegative\t1 cup\t-1\t614\t329\t466\t334\t31\t42\t36\t0\t162\t38\t50\t134\t934\t38\t"
    "0\t244\t0\t0\t0\t0\t195\t195\t244\tgiven\n"
    // an id past the built-in range, a group past the thirty
    "643\t0\tPast\t1 cup\t244\t614\t329\t466\t334\t31\t42\t36\t0\t162\t38\t50\t134\t934\t38\t"
    "0\t244\t0\t0\t0\t0\t195\t195\t244\tgiven\n"
    "11\t30\tNo group\t1 cup\t244\t614\t329\t466\t334\t31\t42\t36\t0\t162\t38\t50\t134\t934\t38\t"
    "0\t244\t0\t0\t0\t0\t195\t195\t244\tgiven\n"
    "garbage line\n"
    // the last row has no line end
    "173\t10\tCheeseburger\t1 sandwich\t261\t2500\t1400\t2200\t1100\t50\t100\t90\t10\t200\t150\t1800\t"
    "210\t1500\t200\t0\t261\t130\t0\t0\t184\t66\t184\t184\tgiven";

class FixtureTable : public testing::Test {
 protected:
  // Must stay above db_: members are built in declaration order and destroyed in reverse, so the
  // table exists before db_ takes the raw pointer and outlives it.
  std::unique_ptr<const BuiltInFoodTable> table_ = ParseFoodTable(kFixture);
  CFoodDatabase db_{nullptr, table_.get()};
};

// Rows 0, 5 and 173 count. The header, the blank line, the second row for id 0 and the malformed
// rows are passed over without ending the parse. Neither the CR LF after Milk nor the missing line
// end after Cheeseburger matters.
TEST_F(FixtureTable, TakesWellFormedRowsOnly) {
  EXPECT_EQ(table_->rowsRead, 3);
  EXPECT_EQ(db_.FoodName(0), "0;Milk [1 cup]");
  EXPECT_EQ(db_.FoodName(5), "5;Liver, iron-rich [1 slice]");
  EXPECT_EQ(db_.FoodName(173), "173;Cheeseburger [1 sandwich]");
  EXPECT_EQ(table_->rows[0].words[0], 244);  // the first row for an id wins
  EXPECT_EQ(table_->rows[173].group, 10);
  // Ids 1 and 642 have no row in the fixture, the others a rejected one. Row 6 has two good words
  // before the bad one, so the zero words expected below also show that a rejected row leaves
  // nothing half stored.
  for (FoodId id : {1, 6, 7, 9, 10, 11, 642}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(db_.FoodName(id), kNameMissing);
    EXPECT_EQ(table_->rows[id].words, (std::array<std::uint16_t, 15>{}));
    EXPECT_EQ(db_.PortionWeight(id, 0), 0);
  }
}

// A header is optional, and an id without a row still carries the missing-name text.
TEST(ParseFoodTableTest, EmptyOrHeaderlessText) {
  auto empty = ParseFoodTable("");
  EXPECT_EQ(empty->rowsRead, 0);
  EXPECT_EQ(empty->rows[0].nameText, kNameMissing);
  auto headerless = ParseFoodTable(
      "3\t0\tMilk, evaporated, skim, undiluted\t1 cup\t256\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t"
      "0\t0\t0\t0\t0\t0\t0\t0\t0\tgiven\n");
  EXPECT_EQ(headerless->rowsRead, 1);
  EXPECT_EQ(headerless->rows[3].nameText, "3;Milk, evaporated, skim, undiluted [1 cup]");
}

// Apart from the serving weight, table words are amounts per 100 g times NutrientScale. Energy for
// 244 g is 614 × 244 / (100 × 10) = 149.8, cut to 149; phosphorus for 100 g is 934 / 10 = 93.4,
// cut to 93.
TEST_F(FixtureTable, EntryValuesTruncateEachNutrient) {
  // B-12 (0.878 mcg), iron (0.122 mg) and zinc (0.927 mg) all become 0.
  const CNutrients cup = Vector({244, 149, 8, 11, 8, 75, 102, 0, 0, 395, 92, 0, 32, 227, 0});
  EXPECT_EQ(db_.FoodEntryValues(0, 244), cup);
  EXPECT_EQ(db_.FoodEntryValues(0, 0), cup);  // 0 g means one serving
  EXPECT_EQ(db_.FoodEntryValues(0, 100)[kPhosphorus], 93);
}

// At 65535 g the product is 4,161,472,500, beyond the signed 32-bit limit of 2,147,483,647;
// divided by 100 × 1000 it is 41614.7, cut to 41614. The product for 10000 g, 635,000,000, would
// still fit.
TEST_F(FixtureTable, EntryValuesOfLargeAmountsDoNotOverflow) {
  EXPECT_EQ(db_.FoodEntryValues(5, 10000)[kIron], 6350);
  EXPECT_EQ(db_.FoodEntryValues(5, 65535)[kIron], 41614);  // 63500 × 65535 is past 32 bits
  EXPECT_EQ(db_.FoodEntryValues(5, 0)[kWeight], 1235);
}

// The count is amount over serving weight, 366 / 244 = 1.5. Here 0 g stays 0, while
// FoodEntryValues reads it as one serving. With no weight to divide by, the answer is 1.
TEST_F(FixtureTable, ServingCounts) {
  EXPECT_DOUBLE_EQ(db_.ServingCount(0, 366), 1.5);
  EXPECT_DOUBLE_EQ(db_.ServingCount(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(db_.ServingCount(1, 100), 1.0);  // a row missing from the table has no serving weight
}

// A pyramid word is the grams that make one serving in its group, and 0 means the food does not
// count there. Food 173 has 261, 130 and 184, so 261 g is 1, about 2.01 and about 1.42 servings in
// three groups at once.
TEST_F(FixtureTable, PyramidServingsCountInEveryGroupOfTheFood) {
  CServings s = db_.PyramidServings(173, 261);
  EXPECT_FLOAT_EQ(s[0], 0.0f);
  EXPECT_FLOAT_EQ(s[1], 1.0f);
  EXPECT_FLOAT_EQ(s[2], 261.0f / 130.0f);
  EXPECT_FLOAT_EQ(s[3], 0.0f);
  EXPECT_FLOAT_EQ(s[4], 0.0f);
  EXPECT_FLOAT_EQ(s[5], 261.0f / 184.0f);
  EXPECT_EQ(db_.PyramidServings(173, 0), CServings());  // unlike entry values, 0 g is no serving
}

// Levels 0 to 2 pick the three stored portions and level 3 repeats level 2. Food 173 stores 184
// twice, so it takes food 5, with 100, 200 and 300, to show which portion level 3 uses.
TEST_F(FixtureTable, PortionWeights) {
  const std::uint16_t expected[] = {66, 184, 184, 184, 0};
  for (int level = 0; level <= 4; ++level) EXPECT_EQ(db_.PortionWeight(173, level), expected[level]) << level;
  EXPECT_EQ(db_.PortionWeight(5, 2), 300);
  EXPECT_EQ(db_.PortionWeight(5, 3), 300);
  EXPECT_EQ(db_.PortionWeight(5, -1), 0);
  EXPECT_EQ(db_.PortionWeight(643, 0), 0);
}

// A deleted food keeps a weight of 1 and no nutrients whatever the amount, and counts as one
// serving. 9999, the id of an unreadable name, ends here as well.
TEST_F(FixtureTable, IdsPastTheBuiltInFoodsAreDeletedWithoutAPersonalDatabase) {
  EXPECT_EQ(db_.PersonalFoodCount(), 0u);
  for (FoodId id : {643, 700, 9999, 65535}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(db_.FoodName(id), kDeleted);
    EXPECT_EQ(db_.FoodEntryValues(id, 100), Vector({1}));
    EXPECT_EQ(db_.FoodEntryValues(id, 0), Vector({1}));
    EXPECT_DOUBLE_EQ(db_.ServingCount(id, 250), 1.0);
    EXPECT_EQ(db_.PyramidServings(id, 100), CServings());
    EXPECT_EQ(db_.PortionWeight(id, 1), 0);
  }
}

// The number must come first; the semicolon after it is optional. 70000 has to be refused rather
// than narrowed: cut to 16 bits it would become 4464.
TEST(FoodIdFromTextTest, LeadingNumberOrMissing) {
  struct Case {
    std::string_view text;
    FoodId id;
  } cases[] = {
      {"0;Milk [1 cup]", 0},
      {"642;Wine, table, dry [1 wine glass]", 642},
      {"643;Oatmeal [1 bowl]", 643},
      {kNameMissing, 9999},
      {kDeleted, 9999},
      {"12", 12},
      {"Milk", 9999},
      {"", 9999},
      {";Milk", 9999},
      {"-3;Milk", 9999},
      {"70000;Milk", 9999},
  };
  for (const auto &c : cases) EXPECT_EQ(FoodIdFromText(c.text), c.id) << c.text;
}

// Each group must start where the one before ended, and the last must end at the food count, so
// each built-in id lies in exactly one group. Index 30 is past the last group and yields an empty
// one.
TEST(DisplayGroups, ContiguousRunsCoveringEveryBuiltInFood) {
  FoodId next = 0;
  for (int g = 0; g < kDisplayGroupCount; ++g) {
    const DisplayGroup &group = DisplayGroupAt(g);
    EXPECT_EQ(group.first, next) << g;
    EXPECT_GT(group.count, 0) << g;
    EXPECT_EQ(group.nameId, 706u + static_cast<unsigned>(g));
    EXPECT_FALSE(LoadString(group.nameId).empty()) << g;
    next = static_cast<FoodId>(group.first + group.count);
  }
  EXPECT_EQ(next, kBuiltInFoodCount);
  EXPECT_EQ(LoadString(DisplayGroupAt(0).nameId), "Milk, Yogurt, Cream, Milk Drink");
  EXPECT_EQ(LoadString(DisplayGroupAt(29).nameId), "Beverages, alcoholic");
  EXPECT_EQ(DisplayGroupAt(10).first, 173);
  EXPECT_EQ(DisplayGroupAt(30).count, 0);
}

TEST(FoodStrings, MealsPyramidAndSpecialNames) {
  EXPECT_EQ(LoadString(700), "BREAKFAST");
  EXPECT_EQ(LoadString(705), "SNACK - Evening");
  EXPECT_EQ(LoadString(900), "1 - Fats and Sweets");
  EXPECT_EQ(LoadString(905), "6 - Bread, Cereal and Pasta");
  EXPECT_EQ(LoadString(906), "Eat sparingly.");
  EXPECT_EQ(LoadString(911), "6 - 11 servings");
  EXPECT_EQ(LoadString(20045), kNameMissing);
  EXPECT_EQ(LoadString(20046), kDeleted);
}

// The compiled-in table, checked against the rows whose values are fixed.
class CompiledInTable : public testing::Test {
 protected:
  // GTEST_SKIP in SetUp also keeps the test body from running, so the row checks never meet an
  // empty table.
  void SetUp() override {
    if (EmbeddedResource("foods.tsv").empty()) GTEST_SKIP() << "the built-in food table is not generated yet";
  }
  CFoodDatabase db_;
};

TEST_F(CompiledInTable, EveryRowIsWellFormedAndInItsDisplayGroup) {
  // Repeated and malformed rows are not counted, so a full count means one good row for each id.
  EXPECT_EQ(ParseFoodTable(EmbeddedResource("foods.tsv"))->rowsRead, kBuiltInFoodCount);
  for (int g = 0; g < kDisplayGroupCount; ++g) {
    const DisplayGroup &group = DisplayGroupAt(g);
    for (FoodId id = group.first; id < group.first + group.count; ++id) {
      EXPECT_EQ(BuiltInFoodRow(id).group, g) << id;
      EXPECT_EQ(FoodIdFromText(BuiltInFoodRow(id).nameText), id);
      EXPECT_NE(BuiltInFoodRow(id).words[0], 0) << id;
    }
  }
}

TEST_F(CompiledInTable, NamesOfFixedRows) {
  EXPECT_EQ(db_.FoodName(0), "0;Milk [1 cup]");
  EXPECT_EQ(db_.FoodName(3), "3;Milk, evaporated, skim, undiluted [1 cup]");
  EXPECT_EQ(db_.FoodName(8), "8;Cream [1 fl oz]");
  EXPECT_EQ(db_.FoodName(427), "427;All-Bran cereal [1 cup]");
  EXPECT_EQ(db_.FoodName(642), "642;Wine, table, dry [1 wine glass]");
}

// These are raw words, before scaling: energy 614 for Milk stands for 61.4 kcal per 100 g.
TEST_F(CompiledInTable, WordsOfFixedRows) {
  using Words = std::array<std::uint16_t, 15>;
  EXPECT_EQ(BuiltInFoodRow(0).words,
            (Words{244, 614, 329, 466, 334, 31, 42, 36, 0, 162, 38, 50, 134, 934, 38}));
  EXPECT_EQ(BuiltInFoodRow(8).words,
            (Words{30, 1304, 296, 430, 1150, 107, 39, 33, 0, 149, 35, 70, 102, 952, 51}));
  EXPECT_EQ(BuiltInFoodRow(642).words, (Words{100, 700, 20, 140, 0, 0, 24, 1, 0, 16, 4, 410, 100, 140, 7}));
  using Pyramid = std::array<std::uint16_t, 6>;
  using Portions = std::array<std::uint16_t, 3>;
  EXPECT_EQ(BuiltInFoodRow(0).pyramid, (Pyramid{0, 244, 0, 0, 0, 0}));
  EXPECT_EQ(BuiltInFoodRow(0).portions, (Portions{195, 195, 244}));
  EXPECT_EQ(BuiltInFoodRow(173).pyramid, (Pyramid{0, 261, 130, 0, 0, 184}));
  EXPECT_EQ(BuiltInFoodRow(173).portions, (Portions{66, 184, 184}));
  EXPECT_EQ(BuiltInFoodRow(593).pyramid, (Pyramid{52, 0, 0, 0, 0, 0}));
  EXPECT_EQ(BuiltInFoodRow(593).portions, (Portions{12, 12, 24}));
}

TEST_F(CompiledInTable, EntryValuesOfMilk) {
  const CNutrients cup = Vector({244, 149, 8, 11, 8, 75, 102, 0, 0, 395, 92, 0, 32, 227, 0});
  EXPECT_EQ(db_.FoodEntryValues(0, 244), cup);
  EXPECT_EQ(db_.FoodEntryValues(0, 0), cup);
  EXPECT_DOUBLE_EQ(db_.ServingCount(0, 366), 1.5);
}

}  // namespace
}  // namespace mw
