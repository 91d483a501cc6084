/*
 * Exercises the food table from tab-separated text through to finished display text. Most table
 * tests parse the same small fixture, run a query whose result is a list of row indices, and
 * compare the food numbers behind those indices. Two tests use the built-in library instead, to
 * pin its size, its ranking and the fit of its descriptions. The remaining tests call free
 * functions that scale an amount, read a typed amount, shorten a name and choose a pyramid code.
 * Quantities travel as whole thousandths throughout, so 244 g is 244'000 and 46.167 is 46'167.
 */
#include "data/usda_foods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/personal_foods.h"

namespace mw {
namespace {

// Four foods with the shapes that matter: a plain food and its preparations, a food that only holds
// the word, unknown values, a food without household measures.
constexpr const char *kFixture =
    "# a comment line\n"
    "01077\t01\tMilk, whole, 3.25% milkfat, with added vitamin D\t1 cup=244|1 "
    "quart=976\t61\t3.15\t4.8\t3.25\t46."
    "167\t36\t0.45\t0\t169\t46\t0.03\t10\t84\t0.37\n"
    "01026\t01\tCheese, mozzarella, whole milk\t1 "
    "oz=28.35\t300\t22.17\t2.19\t22.35\t179\t37\t2.28\t0\t283\t30\t0."
    "44\t20\t354\t2.92\n"
    "01110\t01\tMilk shakes, thick vanilla\t\t112\t3.86\t17.75\t3.03\t\t\t\t0\t\t\t0.1\t\t\t\n"
    "09040\t09\tBananas, raw\t1 medium (7\" to 7-7/8\" long)=118|1 cup, sliced=150\t89\t1.09\t22.84\t0.33\t6."
    "417\t367\t0\t8.7\t73\t31\t0.26\t27\t22\t0.15\n"
    "bad row\n";

// Find yields positions in Foods(), so each one is turned into its food number, which keeps the
// expected lists readable. The limit is tested before the push, so the result never holds more
// than `most` entries and keeps the order of the search.
std::vector<std::string> Ndbs(const CUsdaTable &t, const UsdaQuery &q, std::size_t most = 100) {
  std::vector<std::string> out;
  for (auto i : t.Find(q)) {
    if (out.size() == most) break;
    out.push_back(t.Foods()[i].ndb);
  }
  return out;
}

TEST(UsdaTable, ParsesRowsMeasuresAndUnknownValues) {
  const CUsdaTable t = CUsdaTable::Parse(kFixture);
  ASSERT_EQ(t.Foods().size(), 4u);
  // Only "bad row" counts as rejected; the line starting with # is skipped without being counted.
  EXPECT_EQ(t.RejectedRows(), 1u);
  const UsdaFood &milk = t.Foods()[0];
  EXPECT_EQ(milk.ndb, "01077");
  // The group is text "01" in the row and is held as the number 1.
  EXPECT_EQ(milk.group, 1);
  ASSERT_EQ(milk.measures.size(), 2u);
  EXPECT_EQ(milk.measures[0].name, "1 cup");
  EXPECT_EQ(milk.measures[0].milligrams, 244'000);
  EXPECT_EQ(milk.per100g[kVitaminA], 46'167);
  EXPECT_EQ(milk.UnknownCount(), 0);
  const UsdaFood &shake = t.Foods()[2];
  EXPECT_TRUE(shake.measures.empty());
  // Without household measures a serving falls back to 100 g, which keeps sorting per serving
  // defined for such foods.
  EXPECT_EQ(shake.ServingMilligrams(), 100'000);
  // An empty cell means unknown while a written 0 is a known value. The shake leaves vitamin A
  // empty and gives vitamin C as 0. Of its 14 values 3, 2 and 3 are empty in three runs, which
  // makes the 8 below.
  EXPECT_FALSE(shake.Known(kVitaminA));
  EXPECT_TRUE(shake.Known(kVitaminC));
  EXPECT_EQ(shake.UnknownCount(), 8);
  // Quotes, parentheses and slashes belong to the measure's name; only = and | separate the parts
  // of that column.
  EXPECT_EQ(t.Foods()[3].measures[0].name, "1 medium (7\" to 7-7/8\" long)");
}

// Builds a query with the usual defaults: group 0 means no group filter, and values are compared
// per 100 g unless a test asks for servings.
UsdaQuery Q(const char *words, int group = 0, int sort = kUsdaSortBestMatch,
            UsdaSortBasis basis = UsdaSortBasis::kPer100g) {
  UsdaQuery q;
  q.words = words;
  q.group = group;
  q.sort = sort;
  q.basis = basis;
  return q;
}

TEST(UsdaTable, SearchesWordsPrefixesGroupsAndSorts) {
  const CUsdaTable t = CUsdaTable::Parse(kFixture);
  struct Case {
    const char *what;
    UsdaQuery query;
    std::vector<std::string> expected;
  };
  // Each expected list is the complete result in order. By name, "Milk shakes" comes before "Milk,
  // whole" because a blank sorts before a comma. By energy the values per 100 g run 300, 112, 89,
  // 61. The shake's unknown vitamin A puts it last on either basis, though it would not be last by
  // name.
  const Case cases[] = {
      {"the plain food first", Q("milk"), {"01077", "01110", "01026"}},
      {"any order and case", Q("MILK whole"), {"01077", "01026"}},
      {"prefixes of words", Q("mozz chee"), {"01026"}},
      {"a prefix within a word does not match", Q("ilk"), {}},
      {"every word must occur", Q("milk banana"), {}},
      {"no words: every food by name", Q(""), {"09040", "01026", "01110", "01077"}},
      {"group filter", Q("", 9), {"09040"}},
      {"group filter with words", Q("milk", 9), {}},
      {"by name", Q("milk", 0, kUsdaSortName), {"01026", "01110", "01077"}},
      {"nutrient, highest first", Q("", 0, kEnergy), {"01026", "01110", "09040", "01077"}},
      {"unknown values last", Q("", 0, kVitaminA), {"01026", "01077", "09040", "01110"}},
      // Per serving: a cup of milk holds 112.6 mcg RE, an ounce of mozzarella 50.7, a banana 7.6.
      {"per serving", Q("", 0, kVitaminA, UsdaSortBasis::kPerServing), {"01077", "01026", "09040", "01110"}},
      {"equal values keep the best-match order", Q("milk", 0, kVitaminC), {"01077", "01110", "01026"}},
  };
  for (const Case &c : cases) EXPECT_EQ(Ndbs(t, c.query), c.expected) << c.what;
}

TEST(UsdaTable, TheLibraryRanksThePlainFoodFirst) {
  const CUsdaTable &lib = CUsdaTable::Library();
  ASSERT_EQ(lib.Foods().size(), 7906u);
  // A single unreadable row in the built-in table fails here, rather than silently shortening
  // search results.
  EXPECT_EQ(lib.RejectedRows(), 0u);
  struct Case {
    const char *words;
    std::vector<std::string> first;
  };
  const Case cases[] = {
      {"milk", {"01077", "01211"}},  // whole milk, with and without added vitamins
      {"banana", {"09040"}},        {"whole milk", {"01077"}}, {"egg", {"01123"}}, {"apple", {"09003"}},
  };
  // Only as many results are fetched as the case names, so lower ranks may change without failing
  // the test.
  for (const Case &c : cases) EXPECT_EQ(Ndbs(lib, Q(c.words), c.first.size()), c.first) << c.words;

  // Foods highest in vitamin C, over the whole table: the first is the richest, unknown values last.
  const auto byC = lib.Find(Q("", 0, kVitaminC));
  ASSERT_EQ(byC.size(), 7906u);
  // The maximum is found by a plain scan that doesn't depend on the sort. Values are compared
  // instead of food numbers, so a tie for the richest food can't fail the test.
  std::int64_t best = 0;
  for (const auto &f : lib.Foods()) best = std::max(best, f.per100g[kVitaminC]);
  EXPECT_EQ(lib.Foods()[byC.front()].per100g[kVitaminC], best);
  EXPECT_FALSE(lib.Foods()[byC.back()].Known(kVitaminC));
}

TEST(UsdaTable, ScalesAnAmountAndRoundsHalvesUp) {
  const CUsdaTable t = CUsdaTable::Parse(kFixture);
  const UsdaFood &milk = t.Foods()[0];
  // A cup, 244 g: 148.84 kcal, 7.686 g protein, 112.64748 mcg RE, 0.0732 mg iron, 0.9028 mg zinc.
  const UsdaAmountValues cup = ValuesForAmount(milk, 244'000);
  // Entry 0 is the weight itself in grams; the others are the per 100 g values times 2.44, rounded
  // to whole units. Energy 61 gives 148.84 and so 149, while iron 0.03 gives 0.0732 and so 0.
  const std::int64_t expected[kNutrientCount] = {244, 149, 8, 12, 8, 113, 88, 1, 0, 412, 112, 0, 24, 205, 1};
  for (int i = 0; i < kNutrientCount; ++i) EXPECT_EQ(cup[static_cast<std::size_t>(i)], expected[i]) << i;
  // 50 g of energy 61/100 g is 30.5 kcal: a half rounds up.
  EXPECT_EQ(ValuesForAmount(milk, 50'000)[kEnergy], 31);
  // An unknown value stays empty after scaling, so it can't be mistaken for a true zero.
  EXPECT_FALSE(ValuesForAmount(t.Foods()[2], 100'000)[kVitaminA].has_value());
  // Thousandths are printed without trailing zeros, and without the point when nothing follows it.
  EXPECT_EQ(MilliText(46'167), "46.167");
  EXPECT_EQ(MilliText(3'150), "3.15");
  EXPECT_EQ(MilliText(61'000), "61");
}

TEST(UsdaTable, ReadsAmountsAsAPersonTypesThem) {
  struct Case {
    const char *text;
    std::optional<std::int64_t> milli;
  };
  // Results are in thousandths: 1/3 becomes 333, and 1000 is the largest amount accepted. An empty
  // result means refused. That covers zero, negative amounts, a decimal comma, a zero denominator
  // and 0.0001, which is less than one thousandth.
  const Case cases[] = {{"1", 1000},  {" 2 ", 2000},   {"0.5", 500}, {".25", 250},
                        {"1/2", 500}, {"1 1/2", 1500}, {"1/3", 333}, {"1000", 1'000'000},
                        {"0", {}},    {"-1", {}},      {"", {}},     {"1001", {}},
                        {"1,5", {}},  {"1/0", {}},     {"abc", {}},  {"0.0001", {}}};
  for (const Case &c : cases) EXPECT_EQ(ParseUsdaAmount(c.text), c.milli) << c.text;
}

TEST(UsdaTable, FitsNamesAndUnitsToThePersonalFoodLine) {
  struct Case {
    const char *text;
    std::size_t most;
    const char *fitted;
  };
  // Text that is too long is cut back to a natural end: before a comma, before an opening
  // parenthesis or after a whole word. In "1 pat (1" sq, 1/3" high)" the comma lies inside the
  // parenthesis, so the cut moves back to "1 pat". A single long word is cut at the limit.
  // Brackets become parentheses, a double quote becomes two apostrophes, and tabs, line breaks and
  // repeated blanks become one blank.
  const Case cases[] = {
      {"Bananas, raw", 80, "Bananas, raw"},
      {"1 cup, chopped or diced", 20, "1 cup"},
      {"1 pat (1\" sq, 1/3\" high)", 20, "1 pat"},
      {"1 medium (7\" to 7-7/8\" long)", 20, "1 medium"},
      {"Beef, [lean]  \"choice\"", 80, "Beef, (lean) ''choice''"},
      {"tab\tand\nbreak", 80, "tab and break"},
      {"averyveryverylongwordwithoutanyblank", 10, "averyveryv"},
      {"two words longer", 12, "two words"},
  };
  for (const Case &c : cases) EXPECT_EQ(FitPersonalFoodText(c.text, c.most), c.fitted) << c.text;

  // Every description of the library fits the name field and survives the line as it is.
  for (const auto &f : CUsdaTable::Library().Foods()) {
    const std::string name = FitPersonalFoodText(f.description, 80);
    ASSERT_LE(name.size(), 80u) << f.ndb;
    ASSERT_FALSE(name.empty()) << f.ndb;
    // Quotes and brackets must be replaced even in names short enough to need no cut.
    ASSERT_EQ(name.find_first_of("\"[]"), std::string::npos) << f.ndb;
  }
  UsdaMeasure cup{"1 cup", 244'000};
  EXPECT_EQ(UsdaUnitText(&cup, 1000), "1 cup");
  // The count is in thousandths: 2500 of a measure reads "2.5 x 1 cup". Without a measure the
  // count multiplies 100 g, so 1500 reads "150 g".
  EXPECT_EQ(UsdaUnitText(&cup, 2500), "2.5 x 1 cup");
  EXPECT_EQ(UsdaUnitText(nullptr, 1000), "100 g");
  EXPECT_EQ(UsdaUnitText(nullptr, 1500), "150 g");
}

TEST(UsdaTable, PrefillsThePyramidCodeFromTheGroup) {
  struct Case {
    int group;
    const char *description;
    int code;
  };
  // Group 1 is the one group here whose code depends on the description: butter and cream give 1,
  // eggs give 3 and the rest give 2. Code 0 is the result for groups that suggest no pyramid
  // group, such as 2, 14 and 21.
  const Case cases[] = {
      {1, "Milk, whole", 2},
      {1, "Cheese, blue", 2},
      {1, "Butter, salted", 1},
      {1, "Cream, fluid, light", 1},
      {1, "Sour cream, reduced fat", 1},
      {1, "Egg, whole, raw, fresh", 3},
      {5, "Chicken, broilers", 3},
      {12, "Nuts, almonds", 3},
      {16, "Beans, black", 3},
      {11, "Carrots, raw", 4},
      {9, "Bananas, raw", 5},
      {8, "Cereals, oats", 6},
      {18, "Bread, white", 6},
      {20, "Rice, white", 6},
      {4, "Oil, olive", 1},
      {19, "Candies, fudge", 1},
      {14, "Beverages, coffee", 0},
      {2, "Spices, pepper", 0},
      {21, "Fast foods, taco", 0},
  };
  for (const Case &c : cases) {
    // Only the group and the description are filled in, since the code must follow from these two
    // alone.
    UsdaFood f;
    f.group = c.group;
    f.description = c.description;
    EXPECT_EQ(UsdaPyramidCode(f), c.code) << c.description;
  }
}

}  // namespace
}  // namespace mw
