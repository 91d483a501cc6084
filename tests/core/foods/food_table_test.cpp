// Checks the built-in food table itself (resources/foods.tsv), independent of the code that loads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Ids run from 0 to 642 without a gap, so this is also one past the last id.
constexpr int kFoods = 643;
// Four leading cells (id, group, name, unit), 15 nutrient words, 6 pyramid words, 3 portion words
// and the source make 29.
constexpr size_t kColumns = 29;

// One row of the table in typed form. Numbers are kept as long although the table allows 16 bits,
// so an unreadable cell (-1) or a value that is too large survives loading and can be reported by
// a test.
struct Food {
  int id = 0;
  int group = 0;
  std::string name, unit, source;
  // Energy is in tenths of a kilocalorie; protein, carbohydrate and fat, at 2 to 4, are in
  // hundredths of a gram. For milk 614 means 61.4 kcal and 329 means 3.29 g protein per 100 g.
  std::array<long, 15> words{};  // serving weight, then energy .. zinc per 100 g, scaled
  // Grams of this food that make one serving in each of the six pyramid groups; 0 means the food
  // doesn't count in that group.
  std::array<long, 6> pyramid{};
  // Small, medium and large portion in grams, in that order.
  std::array<long, 3> portion{};
  // Gives the list text such as "0;Milk [1 cup]". The tests also use it to name the failing food.
  std::string Text() const { return std::to_string(id) + ";" + name + " [" + unit + "]"; }
};

// Parses a whole cell as an unsigned number; -1 when it is not one.
long Number(std::string_view cell) {
  long v = -1;
  // from_chars stops at the first character it can't use and accepts no leading blank or plus
  // sign. "12a" therefore ends before the cell does and counts as unreadable, as does a number too
  // large for long.
  auto [p, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
  return ec == std::errc() && p == cell.data() + cell.size() && !cell.empty() ? v : -1;
}

// Splits at tabs and keeps empty cells, so that the number of cells tells whether a row is
// complete.
std::vector<std::string> Cells(const std::string &line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t')) out.push_back(cell);
  // getline reports no cell after a final tab, so the empty last cell is added by hand. "a"
  // followed by one tab gives one cell from the loop and the second one here.
  if (!line.empty() && line.back() == '\t') out.emplace_back();
  return out;
}

// Everything read from the table. raw holds each line after the header, while foods holds only
// those with the right number of cells, so the two differ in length when a row is malformed.
struct FoodRows {
  std::string header;
  std::vector<std::vector<std::string>> raw;
  std::vector<Food> foods;
  // Set when a row ends in a carriage return, which getline leaves at the end of the line.
  bool crlf = false;
};

const FoodRows &LoadRows() {
  // The static local is filled on the first call and shared by all tests afterwards, so the table
  // is read once and must stay constant.
  static const FoodRows table = [] {
    FoodRows t;
    // Binary mode keeps carriage returns on every platform; text mode on Windows would drop them
    // and hide wrong line ends. If the file can't be opened, the reads fail and foods stays empty,
    // which SetUp reports.
    std::ifstream in(MEALWRIGHT_SOURCE_DIR "/resources/foods.tsv", std::ios::binary);
    std::string line;
    std::getline(in, t.header);
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') t.crlf = true;
      auto cells = Cells(line);
      t.raw.push_back(cells);
      // A row of the wrong length is left out of foods so that the cell indices below stay in
      // range. It remains in raw, where the row test can name it.
      if (cells.size() != kColumns) continue;
      Food f;
      f.id = static_cast<int>(Number(cells[0]));
      f.group = static_cast<int>(Number(cells[1]));
      f.name = cells[2];
      f.unit = cells[3];
      // The numeric cells lie in three adjoining blocks: 4 to 18, 19 to 24 and 25 to 27, with the
      // source in 28. Moving a column means changing these offsets together.
      for (int i = 0; i < 15; ++i) f.words[i] = Number(cells[4 + i]);
      for (int i = 0; i < 6; ++i) f.pyramid[i] = Number(cells[19 + i]);
      for (int i = 0; i < 3; ++i) f.portion[i] = Number(cells[25 + i]);
      f.source = cells[28];
      t.foods.push_back(f);
    }
    return t;
  }();
  return table;
}

// Gives the tests access to the shared rows and stops a test early when the table didn't load.
class FoodTable : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests may rely on 643
  // complete rows when they look foods up.
  void SetUp() override {
    ASSERT_EQ(Rows().foods.size(), static_cast<size_t>(kFoods)) << "foods.tsv missing or malformed";
  }
  static const FoodRows &Rows() { return LoadRows(); }
  // Looks up by position, which equals the id only because the rows are in id order;
  // HasOneWellFormedRowPerFoodId checks that. An id beyond the table throws instead of reading
  // past the end.
  static const Food &At(int id) { return LoadRows().foods.at(id); }
};

std::string Lower(std::string s) {
  // tolower is defined only for unsigned char values and EOF, hence the parameter type; a plain
  // char may be negative for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// True when the name holds one of the alternatives "a|b|c" (case-insensitive).
bool HasAny(const std::string &name, std::string_view alternatives) {
  std::string lower = Lower(name);
  size_t start = 0;
  // Walks from bar to bar. Equality is allowed because start may reach the end after a trailing
  // bar; the empty piece found there is skipped.
  while (start <= alternatives.size()) {
    size_t bar = alternatives.find('|', start);
    std::string_view alt = alternatives.substr(start, bar == std::string_view::npos ? bar : bar - start);
    // This matches any part of the name, not just whole words, so "ham" would also be found in
    // "hamburger". An empty alternative is excluded because it would match every name.
    if (!alt.empty() && lower.find(alt) != std::string::npos) return true;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return false;
}

// First id and number of foods for each display group, indexed by group. Each run starts where the
// previous one ends: 0 + 19 = 19, 19 + 26 = 45, and so on up to 633 + 10 = 643. Changing one count
// shifts all later runs.
constexpr std::array<std::pair<int, int>, 30> kGroupRuns{
    {{0, 19},   {19, 26},  {45, 8},   {53, 11},  {64, 13},  {77, 10},  {87, 28},  {115, 6},
     {121, 9},  {130, 43}, {173, 16}, {189, 52}, {241, 36}, {277, 29}, {306, 13}, {319, 34},
     {353, 12}, {365, 27}, {392, 20}, {412, 15}, {427, 16}, {443, 43}, {486, 20}, {506, 53},
     {559, 11}, {570, 8},  {578, 15}, {593, 20}, {613, 20}, {633, 10}}};

TEST_F(FoodTable, HasOneWellFormedRowPerFoodId) {
  // The five leading column names with their tabs are exactly 28 characters long.
  EXPECT_EQ(Rows().header.substr(0, 28), "id\tgroup\tname\tunit\tserving_g");
  EXPECT_EQ(Cells(Rows().header).size(), kColumns);
  EXPECT_FALSE(Rows().crlf) << "line ends must be LF";
  // Goes through raw, not foods, so that an extra malformed row is caught even when 643 good ones
  // are present.
  for (size_t i = 0; i < Rows().raw.size(); ++i) ASSERT_EQ(Rows().raw[i].size(), kColumns) << "row " << i;
  // Position and id must agree, which also rules out gaps, duplicates and rows out of order.
  for (int id = 0; id < kFoods; ++id) EXPECT_EQ(At(id).id, id);
}

TEST_F(FoodTable, DisplayGroupsAreTheFixedContiguousRuns) {
  for (int g = 0; g < 30; ++g) {
    // The run is half open: group 1, with {19, 26}, covers ids 19 to 44.
    auto [first, count] = kGroupRuns[g];
    for (int id = first; id < first + count; ++id) EXPECT_EQ(At(id).group, g) << At(id).Text();
  }
}

TEST_F(FoodTable, RowsFixedBySystemAreExact) {
  using Words = std::array<long, 15>;
  // Milk: a 244 g cup with 61.4 kcal, 3.29 g protein, 4.66 g carbohydrate and 3.34 g fat per 100
  // g. Comparing whole arrays catches a shifted column as well as a wrong value.
  EXPECT_EQ(At(0).words, (Words{244, 614, 329, 466, 334, 31, 42, 36, 0, 162, 38, 50, 134, 934, 38}));
  EXPECT_EQ(At(8).words, (Words{30, 1304, 296, 430, 1150, 107, 39, 33, 0, 149, 35, 70, 102, 952, 51}));
  EXPECT_EQ(At(642).words, (Words{100, 700, 20, 140, 0, 0, 24, 1, 0, 16, 4, 410, 100, 140, 7}));

  struct Case {
    int id;
    std::array<long, 6> pyramid;
    std::array<long, 3> portion;
  };
  // Food 0 counts only as milk, with 244 g to a serving. Food 173 counts in the milk, meat and
  // grain groups at once. Food 593 counts only as fats, with 52 g to a serving.
  for (const Case &c :
       {Case{0, {0, 244, 0, 0, 0, 0}, {195, 195, 244}}, Case{173, {0, 261, 130, 0, 0, 184}, {66, 184, 184}},
        Case{593, {52, 0, 0, 0, 0, 0}, {12, 12, 24}}}) {
    EXPECT_EQ(At(c.id).pyramid, c.pyramid) << c.id;
    EXPECT_EQ(At(c.id).portion, c.portion) << c.id;
  }

  EXPECT_EQ(At(0).Text(), "0;Milk [1 cup]");
  EXPECT_EQ(At(3).Text(), "3;Milk, evaporated, skim, undiluted [1 cup]");
  EXPECT_EQ(At(8).Text(), "8;Cream [1 fl oz]");
  EXPECT_EQ(At(427).Text(), "427;All-Bran cereal [1 cup]");
  EXPECT_EQ(At(642).Text(), "642;Wine, table, dry [1 wine glass]");
  for (int id : {0, 8, 642}) EXPECT_EQ(At(id).source, "given");
}

// A cell that Number couldn't read is -1 and fails here with the name of its food.
TEST_F(FoodTable, EveryWordIsAnUnsigned16BitNumber) {
  for (const Food &f : Rows().foods) {
    auto check = [&](long v, const char *what) {
      EXPECT_TRUE(v >= 0 && v <= 65535) << f.Text() << ": " << what << " " << v;
    };
    for (long v : f.words) check(v, "nutrient word");
    for (long v : f.pyramid) check(v, "pyramid word");
    for (long v : f.portion) check(v, "portion word");
    // Zero would pass the range check, but it would make every count of servings for the food
    // zero.
    EXPECT_GT(f.words[0], 0) << f.Text() << ": serving weight";
    // A source is either the word "given" or at least five characters of digits and plus signs,
    // the plus allowing several numbers to be joined.
    EXPECT_TRUE(f.source == "given" ||
                (f.source.size() >= 5 && f.source.find_first_not_of("0123456789+") == std::string::npos))
        << f.Text() << ": source " << f.source;
  }
}

TEST_F(FoodTable, NamesCarryAUnitAndFitTheNameText) {
  std::set<std::string> units, texts;
  for (const Food &f : Rows().foods) {
    EXPECT_FALSE(f.name.empty()) << f.id;
    EXPECT_FALSE(f.unit.empty()) << f.Text();
    // The limit covers the whole list text, so a longer id, name or unit each takes room from the
    // others.
    EXPECT_LE(f.Text().size(), 93u) << f.Text();
    // The view turns a list item back into its id by the number before ';' and the unit is the bracketed
    // tail.
    EXPECT_EQ(f.name.find_first_of(";[]"), std::string::npos) << f.Text();
    EXPECT_EQ(f.unit.find_first_of(";[]"), std::string::npos) << f.Text();
    // For an empty unit, [0] yields the terminating null character, so this check fails without
    // reading out of bounds.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(f.unit[0])))
        << f.Text() << ": a unit starts with its count";
    units.insert(f.unit);
    // The id is left out, since with it no two texts could be equal. Lower case makes foods that
    // differ only in capitals count as duplicates.
    EXPECT_TRUE(texts.insert(Lower(f.name + " [" + f.unit + "]")).second) << "duplicate food " << f.Text();
  }
  // Loose bounds on the number of distinct units: too few suggests units were lost, too many that
  // one unit is spelled in several ways.
  EXPECT_GE(units.size(), 60u);
  EXPECT_LE(units.size(), 140u);
}

// Energy agrees with 4 kcal per gram of protein and carbohydrate and 9 per gram of fat. Alcohol adds energy
// the formula lacks, and carbohydrate "by difference" counts fibre (and fruit acids) at 4 kcal, so those are
// exempt.
TEST_F(FoodTable, EnergyAgreesWithProteinCarbohydrateAndFat) {
  const std::set<int> fibre_rich{427, 428, 434, 456, 457};  // bran cereals, oat bran, lemon, lime
  int checked = 0;
  for (const Food &f : Rows().foods) {
    if (f.group == 29 || fibre_rich.count(f.id)) continue;
    // Scales back to kilocalories and grams. Milk has 61.4 kcal, and the formula gives 4 * 3.29 +
    // 4 * 4.66 + 9 * 3.34 = 61.86.
    double kcal = f.words[1] / 10.0;
    double formula = 4 * f.words[2] / 100.0 + 4 * f.words[3] / 100.0 + 9 * f.words[4] / 100.0;
    // The 12 kcal floor keeps foods low in energy from failing on rounding; 15 % takes over once
    // the formula exceeds 80 kcal. Milk gets 12, cream with 132.54 gets about 19.9.
    double margin = std::max(12.0, 0.15 * formula);
    EXPECT_NEAR(kcal, formula, margin) << f.Text();
    ++checked;
  }
  // With 10 foods in group 29 and 5 listed by id, 628 foods are checked. The bound keeps the
  // exemptions from growing until the test proves little.
  EXPECT_GT(checked, 600);
}

// What is expected of one menu list. A food must lie in one of the groups and satisfy every
// keyword entry, while within an entry one alternative is enough. Without keywords only the group
// is checked.
struct MenuList {
  int number;
  std::vector<int> groups;                 // display groups its foods may lie in
  std::vector<std::string_view> keywords;  // each entry "a|b": the name must hold one of them
  // Food ids in the order of the list, which need not be ascending.
  std::vector<int> ids;
};

// Every list of the menu generator, with the groups that hold foods of its kind and words its foods' names
// carry.
const std::vector<MenuList> &MenuLists() {
  // The list numbers have gaps, so an element's position isn't its number; use ListNumber to find
  // one.
  static const std::vector<MenuList> lists{
      {0, {4}, {"bacon"}, {76}},
      {1, {15}, {"bagel"}, {320, 321}},
      {4, {3}, {"beef"}, {57, 59, 60, 61, 62}},
      {5,
       {11, 13},
       {"beef|chili|steak|meatball"},
       {220, 221, 209, 190, 191, 192, 193, 194, 195, 196, 197, 198, 305}},
      {6, {3}, {"beef"}, {55, 56, 57, 59, 60, 61, 62}},
      {7, {21}, {"grape"}, {454}},
      {8, {15}, {"bread"}, {323, 324, 325, 326, 327, 328, 331, 332, 334, 335, 336, 337}},
      {9, {15}, {"roll|muffin|croissant"}, {351, 348, 352, 339}},
      {10, {13}, {"burrito"}, {277, 278}},
      {11, {13}, {"burrito", "pork", "bean"}, {278}},
      {13, {16, 17}, {"cake|pastr|puff|roll"}, {353, 354, 356, 357, 358, 359, 360, 361, 365, 367, 369, 370}},
      {15, {19}, {"oatmeal|grits|farina|wheat"}, {418, 419, 420}},
      {17, {1}, {"cheese"}, {26, 28}},
      {19, {6}, {"chicken"}, {88, 89, 91, 92, 94, 95, 96, 98, 99, 101, 102, 103, 105}},
      {20, {11}, {"chicken|turkey"}, {200, 201, 202, 203, 204, 205, 206, 207, 208}},
      {22, {0}, {"chocolate", "milk"}, {16}},
      {23, {21}, {"mandarin|tangelo"}, {459, 469}},
      {24, {28}, {"coffee"}, {615, 617, 613, 614, 616}},
      {25, {20}, {}, {427, 429, 431, 432, 433, 435, 438, 439, 440, 441, 442}},
      {27, {1}, {"cottage", "low fat|low-fat|lowfat|1%|2%"}, {31}},
      {28, {18}, {"cracker"}, {402, 403, 404, 405, 406}},
      {30, {15}, {"roll"}, {347, 350, 351, 348}},
      {31, {17}, {"doughnut|fritter|crispa"}, {371, 374, 375}},
      {32, {6}, {"duck|hen"}, {112, 113}},
      {33, {2}, {"egg"}, {46, 47, 49, 50, 51}},
      {35, {9}, {}, {133, 135, 137, 138, 140, 142, 143, 144, 146, 147, 148, 150,
                     151, 152, 153, 154, 157, 158, 159, 160, 161, 162, 163}},
      {36, {11}, {"crab|fish|shrimp|tuna|lobster|clam"}, {228, 226, 210, 211, 212}},
      {38, {8, 10}, {"frank|hot dog"}, {121, 178}},
      {39, {8}, {"frank", "chicken"}, {121}},
      {41, {21}, {"grape|tangelo"}, {454, 469}},
      {42, {21}, {"tangelo"}, {469}},
      {44, {21}, {"mandarin|tangelo"}, {459, 469}},
      {45, {21}, {"tangelo"}, {469}},
      {47, {15}, {"english|bagel"}, {343, 320}},
      {48, {4}, {"ham"}, {74, 75}},
      {49, {10}, {"burger"}, {173, 174, 176, 177}},
      {50, {10}, {"cheeseburger", "quarter"}, {173}},
      {51, {10}, {"burger"}, {174, 175, 176}},
      {52, {1}, {"ice cream"}, {22, 19}},
      {53, {1}, {"ice cream"}, {19, 21, 22}},
      {55, {21}, {"juice|nectar"}, {470, 471, 472, 473, 475, 476, 478}},
      {56, {5}, {"lamb"}, {77, 78, 79}},
      {57, {11}, {"lamb", "stew"}, {217}},
      {58, {13}, {"lasagna"}, {287, 288}},
      {59, {7, 11}, {"liver"}, {218, 115, 116, 117}},
      {60, {9}, {"clam|crab|lobster|mussel|oyster|scallop"}, {169, 170, 171}},
      {61, {11}, {"salad"}, {216, 219}},
      {66, {0}, {"milk"}, {0}},
      {67, {0, 1}, {"milk|yogurt|cheese"}, {0, 7, 26}},
      {70, {21}, {"grape|tangelo"}, {454, 469}},
      {71, {15}, {"muffin"}, {341, 342, 343, 344, 345, 346}},
      {72, {19}, {"noodle", "egg"}, {417}},
      {73, {22}, {"peanut", "honey"}, {503}},
      {76, {18}, {"pancake|waffle"}, {407, 411}},
      {77, {19}, {"macaroni"}, {415}},
      {81, {17}, {"pie"}, {377, 379, 382, 386, 388}},
      {82, {10}, {"pizza"}, {179, 181}},
      {83, {18}, {"popcorn|rice cake"}, {408, 409, 410}},
      {84, {4}, {"pork"}, {64, 65, 66, 67, 68, 69, 70, 71, 72}},
      {85, {11}, {"pork"}, {223, 224, 199, 214}},
      {86, {24}, {"potato"}, {563, 564, 565, 566, 567, 568, 569}},
      {88, {1}, {"indian", "pudding"}, {42}},
      {89, {2}, {"omelet"}, {49, 50}},
      {90, {19}, {"rice"}, {421, 422, 423}},
      {91, {13}, {"rice"}, {285, 298, 300}},
      {92, {11, 21}, {"salad"}, {216, 485, 484}},
      {94, {1, 10, 11, 13, 22}, {"sandwich"}, {37, 281, 502, 182, 183, 184, 185, 186, 188, 189}},
      {95, {1, 10, 11, 13, 22}, {"sandwich"}, {37, 281, 502, 182, 183, 184, 185, 186, 189}},
      {98, {9}, {"crayfish"}, {168}},
      {99, {9}, {"shrimp"}, {172}},
      {100, {11}, {}, {229, 230, 231, 235, 236, 237, 238}},
      {101, {28}, {"cola|soda|ginger ale|root beer"}, {623, 626, 627, 629, 631, 632}},
      {102, {2, 14}, {"soup"}, {48, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 317, 318}},
      {104, {13, 19}, {"spaghetti|vermicelli"}, {424, 299}},
      {105, {13}, {"ravioli|spaghetti|macaroni|lasagna|noodle"}, {289, 290, 299}},
      {106, {17}, {"strudel|turnover"}, {390, 391}},
      {109, {28}, {"tea"}, {618, 619, 620, 621}},
      {110, {12}, {"tomato"}, {269, 270}},
      {111, {6}, {"turkey"}, {108, 109, 110, 107}},
      {112, {23}, {"turnip", "green"}, {556}},
      {113, {5}, {"veal"}, {80, 81, 82}},
      {114, {11}, {"stew", "veal|venison"}, {239, 240}},
      {115, {12, 23}, {}, {273, 276, 274, 275, 506, 507, 508, 510, 511, 512, 513, 514, 515, 516,
                           520, 521, 522, 523, 524, 525, 527, 528, 529, 530, 531, 534, 535, 536,
                           537, 538, 539, 540, 541, 542, 545, 548, 550, 551, 553, 556}},
      {117, {12}, {"salad", "green"}, {256}},
      {118, {23}, {"chestnut"}, {557}},
      {119, {23}, {"broccoli"}, {514}},
      {120, {23}, {"carrot"}, {519}},
      {122, {5}, {"venison", "cured|dried"}, {86}},
      {123, {28}, {"carbonated|club soda|seltzer"}, {622}},
      {125, {0}, {"yogurt", "plain"}, {7}},
      {126, {0}, {"yogurt", "frozen"}, {5, 6}},
  };
  return lists;
}

const MenuList &ListNumber(int number) {
  for (const MenuList &list : MenuLists())
    if (list.number == number) return list;
  // An unknown number throws, which fails the calling test instead of letting it check the wrong
  // list.
  throw std::out_of_range("no menu list " + std::to_string(number));
}

TEST_F(FoodTable, MenuListFoodsAreOfTheListsKind) {
  // Guards against an entry being dropped, which the loop below couldn't notice.
  ASSERT_EQ(MenuLists().size(), 91u);
  for (const MenuList &list : MenuLists()) {
    for (int id : list.ids) {
      const Food &f = At(id);
      EXPECT_NE(std::find(list.groups.begin(), list.groups.end(), f.group), list.groups.end())
          << "list " << list.number << ": " << f.Text() << " is in group " << f.group;
      // All entries must match: list 27 needs "cottage" and also one of the low-fat spellings.
      for (auto words : list.keywords)
        EXPECT_TRUE(HasAny(f.name, words)) << "list " << list.number << ": " << f.Text();
    }
  }
  // The sandwich list without the sardine sandwich differs from the full one by exactly that food.
  EXPECT_TRUE(HasAny(At(188).name, "sardine"));
  for (int id : ListNumber(95).ids) EXPECT_FALSE(HasAny(At(id).name, "sardine")) << At(id).Text();
  // The fish list holds fin fish only.
  for (int id : ListNumber(35).ids)
    EXPECT_FALSE(HasAny(At(id).name, "clam|crab|lobster|oyster|scallop|shrimp|crayfish")) << At(id).Text();
}

// Servings of each group in one unit of the food.
double ServingsPerUnit(const Food &f, int word) {
  // Divides the weight of one unit by the grams per serving: a 244 g cup of milk at 244 g per
  // serving gives 1. A zero word means the food doesn't count in the group, and testing it first
  // avoids dividing by zero.
  return f.pyramid[word] ? static_cast<double>(f.words[0]) / f.pyramid[word] : 0.0;
}

TEST_F(FoodTable, PyramidWordsFollowTheServingRules) {
  // The order must match the six pyramid columns, because these names serve as indices into the
  // pyramid words.
  enum { kFats, kMilk, kMeat, kVeg, kFruit, kGrain };
  // Display groups whose every food counts in a pyramid group.
  const std::map<int, int> counts_in{{2, kMeat},   {3, kMeat},   {4, kMeat},   {5, kMeat},   {6, kMeat},
                                     {7, kMeat},   {8, kMeat},   {9, kMeat},   {15, kGrain}, {18, kGrain},
                                     {19, kGrain}, {20, kGrain}, {21, kFruit}, {22, kMeat},  {23, kVeg},
                                     {24, kVeg},   {26, kFats},  {27, kFats}};
  int mixed = 0;
  for (const Food &f : Rows().foods) {
    auto it = counts_in.find(f.group);
    // Display groups absent from the map, such as mixed dishes, have no required pyramid group and
    // skip this check.
    if (it != counts_in.end()) {
      EXPECT_GT(f.pyramid[it->second], 0) << f.Text();
    }
    if (f.group == 29) {
      EXPECT_EQ(f.pyramid, (std::array<long, 6>{})) << f.Text() << ": alcohol counts nowhere";
    }
    int groups = 0;
    for (int w = 0; w < 6; ++w) {
      // Unused groups are skipped, since their 0 servings would fall below the lower bound.
      if (!f.pyramid[w]) continue;
      ++groups;
      double servings = ServingsPerUnit(f, w);
      EXPECT_TRUE(servings >= 0.05 && servings <= 8.5)
          << f.Text() << ": " << servings << " servings in group " << w + 1;
    }
    // Counts foods that belong to more than one group; the bounds after the loop catch a table in
    // which nearly none or far too many do.
    if (groups > 1) ++mixed;
  }
  EXPECT_GE(mixed, 80);
  EXPECT_LE(mixed, 200);

  // One cup of milk or yogurt is a milk serving; 3 oz of cooked meat or fish is a meat serving; an egg is a
  // third.
  for (int id : {0, 1, 2, 7, 13}) EXPECT_NEAR(ServingsPerUnit(At(id), kMilk), 1.0, 0.01) << At(id).Text();
  for (const Food &f : Rows().foods) {
    if (f.group >= 3 && f.group <= 9 && f.unit == "3 oz") {
      // Three ounces are about 85 g, so for these foods the unit and the meat serving are the same
      // weight and the count comes to one.
      EXPECT_EQ(f.pyramid[kMeat], 85) << f.Text();
    }
  }
  for (int id : {45, 46, 47, 51}) EXPECT_NEAR(ServingsPerUnit(At(id), kMeat), 1.0 / 3, 0.02) << At(id).Text();

  // A fats-and-sweets serving holds about a teaspoon of fat (5 g) or a tablespoon of sugar (12.5 g).
  for (const Food &f : Rows().foods) {
    // Food 593 is exempt from the teaspoon rule; its serving is fixed at 52 g in
    // RowsFixedBySystemAreExact.
    if ((f.group != 26 && f.group != 27) || f.id == 593) continue;
    double grams = f.pyramid[kFats];
    // The words are hundredths of a gram per 100 g, hence the division by 10000: 10 g of a food
    // with the word 5000 holds 5 g.
    double fat = grams * f.words[4] / 10000.0, carbohydrate = grams * f.words[3] / 10000.0;
    // Fat and sugar are added as shares of a serving, so 2.5 g of fat with 6.25 g of carbohydrate
    // makes 0.5 + 0.5 = 1.
    double teaspoons = fat / 5 + carbohydrate / 12.5;
    EXPECT_TRUE(teaspoons >= 0.9 && teaspoons <= 1.7)
        << f.Text() << ": " << fat << " g fat, " << carbohydrate << " g carbohydrate per serving";
  }
}

TEST_F(FoodTable, PortionWordsRiseFromSmallToLarge) {
  for (const Food &f : Rows().foods) {
    // Together with the rising order below, this makes all three portions positive.
    EXPECT_GT(f.portion[0], 0) << f.Text();
    EXPECT_LE(f.portion[0], f.portion[1]) << f.Text();
    // Equal neighbours are allowed: milk has 195, 195 and 244 g.
    EXPECT_LE(f.portion[1], f.portion[2]) << f.Text();
    // A portion is a share of a serving or a few servings of a small unit.
    EXPECT_LE(f.portion[2], 3 * f.words[0]) << f.Text();
    // The small portion must be at least a fifth of the unit's weight. Multiplying avoids the
    // rounding of an integer division; for milk it is 975 against 244.
    EXPECT_GE(f.portion[0] * 5, f.words[0]) << f.Text();
  }
}

}  // namespace
