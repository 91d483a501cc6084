/*
 * Checks the random menu generator from its small rules up to whole generated days. The rule tests
 * pin the target, portion level, meal budgets, cutting of portions and choice of food group with
 * fixed numbers. The generator tests seed the random source, run a day into a document and compare
 * the returned list of additions with what the document holds. A sweep over many seeds then bounds
 * the day's energy, and a last test covers the document target on its own.
 */
#include "menugen/menu_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/pyramid_analysis.h"
#include "data/diet_document.h"
#include "data/food_database.h"
#include "platform/c_random.h"

namespace mw {
namespace {

// A document target that also records what the generator asked of it.
class RecordingTarget : public CDocumentMenuTarget {
 public:
  RecordingTarget(CAthDoc &doc, const CFoodDatabase &foods) : CDocumentMenuTarget(doc, foods) {}
  // The entries are counted at the moment of the call, so the text shows whether the old day was
  // still there when the run was announced.
  void GenerationStarted(int option) override {
    events.push_back("start " + std::to_string(option) + " with " + std::to_string(Entries()) + " entries");
  }
  void GenerationEnded() override { events.push_back("end in meal " + std::to_string(CurrentMeal())); }
  // The event is recorded after the base class has done the clearing, so recording changes nothing
  // for the generator.
  void ClearAllMeals() override {
    CDocumentMenuTarget::ClearAllMeals();
    events.push_back("clear");
  }
  std::size_t Entries() const {
    std::size_t n = 0;
    for (const CMeal &m : Day().Meals()) n += m.size();
    return n;
  }
  std::vector<std::string> events;
};

struct Generated {
  CAthDoc doc;
  MenuGeneration run;
  CNutrients total;
  CServings servings;
};

// Runs one day into a fresh document with a freshly seeded random source, so the result depends
// only on the option, the seed and the food data. The total is the one the target kept while foods
// were added; the servings are worked out afterwards from the finished document.
Generated Generate(int option, unsigned seed, const CFoodDatabase &foods) {
  Generated g;
  CRandom random;
  random.Seed(seed);
  CDocumentMenuTarget target(g.doc, foods);
  g.run = CMenuGenerator(foods, random).Generate(target, option);
  g.total = target.DayTotal();
  g.servings = DayServings(g.doc, foods);
  return g;
}

// The budgets are shares of 20, 3, 30, 3, 40 and 4 percent, each rounded down. For 1441 kcal the
// first is 288.2, kept as 288, and the last 57.64, kept as 57. The six then add up to 1439, so
// budgets may fall a little short of the target.
TEST(MenuRules, TargetLevelAndBudgets) {
  // The C library's first number after srand(1) is 41, so a random day of seed 1 aims at 1441 kcal.
  struct Case {
    int option;
    std::int32_t target;
    int level;
    std::array<std::int32_t, kMealCount> budgets;
  } cases[] = {
      {0, 1441, 1, {288, 43, 432, 43, 576, 57}},
      {800, 800, 0, {160, 24, 240, 24, 320, 32}},
      {2000, 2000, 2, {400, 60, 600, 60, 800, 80}},
      {3000, 3000, 3, {600, 90, 900, 90, 1200, 120}},
  };
  const CFoodDatabase foods;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.option);
    CRandom random;
    // Seeded anew for each case, so the random option draws the same first number wherever it
    // stands in the table.
    random.Seed(1);
    const std::int32_t t = MenuTarget(c.option, random);
    EXPECT_EQ(t, c.target);
    EXPECT_EQ(PortionLevel(t), c.level);
    for (int m = 0; m < kMealCount; ++m) EXPECT_EQ(MealBudget(m, t), c.budgets[static_cast<std::size_t>(m)]);

    const Generated g = Generate(c.option, 1, foods);
    EXPECT_EQ(g.run.target, c.target);
    EXPECT_EQ(g.run.level, c.level);
  }
  // Takes the last target below each boundary and the first one on it: the level rises at 1400,
  // 2000 and 2400.
  for (auto [t, level] : std::map<int, int>{{1399, 0}, {1400, 1}, {1999, 1}, {2000, 2}, {2399, 2}, {2400, 3}})
    EXPECT_EQ(PortionLevel(t), level) << t;
}

TEST(MenuRules, MenuItemNamesTheLevel) {
  EXPECT_EQ(GenerateMenuItemText(0), "&Generate a random menu!");
  EXPECT_EQ(GenerateMenuItemText(2000), "&Generate a 2000-Calorie menu!");
}

TEST(MenuRules, RandomTargetsStayInTheirRange) {
  CRandom random;
  random.Seed(7);
  // A random target is one of 200 values, so 2000 draws give both ends of the range a fair chance
  // to show an error.
  for (int i = 0; i < 2000; ++i) {
    const std::int32_t t = MenuTarget(0, random);
    ASSERT_GE(t, 1400);
    ASSERT_LE(t, 1599);
  }
  // A negative option (a hand-edited settings file) is random too.
  EXPECT_GE(MenuTarget(-5, random), 1400);
}

// A food is cut in proportion to the energy left, rounded down: 200 g of 400 kcal with 100 left
// gives 50 g, and 90 g of 21 kcal with 5 left gives 21 g. With 100 g of 500 kcal and 4 left the
// share is 0.8 g, which is raised to 1. Foods of 20 kcal or less are never cut, so a budget can be
// overrun slightly.
TEST(MenuRules, LastFoodIsCutToWhatIsLeft) {
  struct Case {
    std::uint16_t grams;
    // The energy is that of the whole portion; the remainder is what may still be added.
    std::int32_t energy, remaining;
    std::uint16_t expected;
  } cases[] = {
      {200, 400, 100, 50},   // cut to the share that fits
      {200, 100, 100, 200},  // exactly what is left
      {90, 20, 5, 90},       // a small food goes in whole
      {90, 21, 5, 21},       // one kcal more and it is cut
      {100, 500, 4, 1},      // never to nothing
      {244, 149, 1400, 244},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FittedGrams(c.grams, c.energy, c.remaining), c.expected)
        << c.grams << " g, " << c.energy << " kcal, " << c.remaining << " left";
}

TEST(MenuRules, NeededGroup) {
  struct Case {
    std::array<float, 6> s;  // fats, milk, meat, vegetable, fruit, bread
    std::int32_t fat;
    // Groups are numbered from 1 in the order of the array, so the expected number is the array
    // index plus one: bread at index 5 is group 6.
    int expected;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, 0, 6},                 // nothing yet: bread first
      {{0, 1, 1, 1, 1, 2}, 0, 6},                 // bread not twice every other group
      {{0, 1, 1, 1, 1, 4}, 0, 4},                 // vegetables not ahead of milk
      {{0, 1, 1, 1.5f, 1, 4}, 0, 5},              // fruit not ahead of meat
      {{0, 1, 1.2f, 1.5f, 1.5f, 4}, 80, 2},       // 80 g of fat is two servings: milk at half of it
      {{0, 1, 1.2f, 1.5f, 1.5f, 4}, 79, 6},       // 79 g counts as one serving only
      {{2.4f, 1.3f, 1.2f, 1.5f, 1.5f, 4}, 0, 3},  // meat at half the fats
      {{0, 1.3f, 1.4f, 1.5f, 1.5f, 6}, 0, 5},     // bread twice the fruit
      {{0, 0.5f, 0.6f, 1.2f, 0.8f, 3}, 0, 2},     // vegetables twice the milk
      {{0, 1, 1, 1.4f, 2, 6}, 0, 4},              // bread twice the vegetables
      {{0, 1, 1, 1.4f, 2, 5}, 0, 6},              // nothing far behind
  };
  for (const Case &c : cases) {
    CServings s;
    for (int i = 0; i < 6; ++i) s[i] = c.s[static_cast<std::size_t>(i)];
    EXPECT_EQ(NeededGroup(s, c.fat), c.expected)
        << c.s[0] << " " << c.s[1] << " " << c.s[2] << " " << c.s[3] << " " << c.s[4] << " " << c.s[5];
  }
}

// Guards the food lists against slips in their numbers. A wrong id still names some food, so the
// lists of one kind are also held against the id range of their display group.
TEST(MenuLists, NameBuiltInFoodsOfTheirKind) {
  int used = 0;
  for (int k = 0; k < kMenuListCount; ++k) {
    for (FoodId id : MenuFoodList(k)) EXPECT_LT(id, kBuiltInFoodCount) << "list " << k;
    // Empty lists are allowed, but their number is pinned: a list that is emptied or filled
    // changes this count.
    if (!MenuFoodList(k).empty()) ++used;
  }
  EXPECT_EQ(used, kMenuListsUsed);
  // A negative index yields an empty list rather than an error, and so does 127.
  EXPECT_TRUE(MenuFoodList(-1).empty());
  EXPECT_TRUE(MenuFoodList(127).empty());

  // Lists whose foods all lie in one display group.
  struct Kind {
    std::vector<int> lists;
    int group;
  } kinds[] = {
      {{35, 60, 98, 99}, 9},
      {{19, 32, 111}, 6},
      {{84, 48, 0}, 4},
      {{25}, 20},
      {{86}, 24},
      {{24, 109, 101, 123}, 28},
      {{55, 7, 23, 41, 44}, 21},
      {{33}, 2},
      {{8, 1, 9, 30, 71, 47}, 15},
      {{4, 6}, 3},
      {{15, 72, 77, 90}, 19},
      {{66, 67, 126, 22}, 0},
  };
  const CFoodDatabase foods;
  for (const Kind &kind : kinds) {
    // A display group is a run of consecutive food ids, from first up to but not including first +
    // count.
    const DisplayGroup &g = DisplayGroupAt(kind.group);
    for (int k : kind.lists)
      for (FoodId id : MenuFoodList(k)) {
        if (k == 67 && id == 26) continue;  // the cheese of "milk, yogurt, cheese"
        EXPECT_TRUE(id >= g.first && id < g.first + g.count)
            << "list " << k << ": " << foods.FoodName(id) << " is not in group " << kind.group;
      }
  }
  // Compared as vectors, so the order of the foods is pinned as well as their choice. These two
  // lists serve the milk top-up, 126 for snacks and 67 for the other meals.
  EXPECT_EQ(std::vector<FoodId>(MenuFoodList(126).begin(), MenuFoodList(126).end()),
            (std::vector<FoodId>{5, 6}));
  EXPECT_EQ(std::vector<FoodId>(MenuFoodList(67).begin(), MenuFoodList(67).end()),
            (std::vector<FoodId>{0, 7, 26}));
}

TEST(MenuGenerator, RunsInOrderAndLeavesAMainMealCurrent) {
  const CFoodDatabase foods;
  CAthDoc doc;
  doc.Meal(kLunch).Add(CFood(0, 244));  // an old day is replaced
  CRandom random;
  random.Seed(99);
  RecordingTarget target(doc, foods);
  const MenuGeneration run = CMenuGenerator(foods, random).Generate(target, 2000);

  ASSERT_EQ(target.events.size(), 3u);
  // The one entry is the old lunch, so the start is announced before anything is cleared.
  EXPECT_EQ(target.events[0], "start 2000 with 1 entries");
  EXPECT_EQ(target.events[1], "clear");
  EXPECT_EQ(target.events[2], "end in meal " + std::to_string(run.finalMeal));
  EXPECT_TRUE(run.finalMeal == kBreakfast || run.finalMeal == kLunch || run.finalMeal == kDinner);
  EXPECT_TRUE(doc.IsModified());
  // The target keeps running totals; comparing them with sums made afresh from the document shows
  // that no addition was missed or counted twice.
  EXPECT_EQ(target.DayTotal(), DayTotals(doc, foods));
  for (int m = 0; m < kMealCount; ++m) EXPECT_EQ(target.MealTotal(m), MealTotals(doc.Meal(m), foods));

  // The main meals first, then the snacks, then the top-up.
  ASSERT_FALSE(run.additions.empty());
  EXPECT_EQ(run.additions.front().meal, kBreakfast);
  std::vector<int> templateMeals;
  // Reduces the template additions to the sequence of meals they went to, with neighbours of the
  // same meal merged.
  for (const MenuAddition &a : run.additions)
    if (a.step == MenuStep::kTemplate && (templateMeals.empty() || templateMeals.back() != a.meal))
      templateMeals.push_back(a.meal);
  const std::vector<int> order = {kBreakfast, kLunch, kDinner, kAfternoonSnack, kEveningSnack, kMorningSnack};
  ASSERT_LE(templateMeals.size(), order.size());
  // Only a prefix has to match, because a day that fills up early leaves out the last meals. A
  // meal out of turn or skipped in the middle still fails.
  EXPECT_TRUE(std::equal(templateMeals.begin(), templateMeals.end(), order.begin()));
  auto firstTopUp = std::find_if(run.additions.begin(), run.additions.end(),
                                 [](const MenuAddition &a) { return a.step == MenuStep::kTopUp; });
  // If the run had no top-up the range is empty and the check holds; otherwise nothing but top-ups
  // may follow the first one.
  EXPECT_TRUE(std::all_of(firstTopUp, run.additions.end(),
                          [](const MenuAddition &a) { return a.step == MenuStep::kTopUp; }));
}

// Rebuilds the day from the list of additions and compares it with the document. The four options
// fall into levels 0, 1, 2 and 3, so each level is covered once.
TEST(MenuGenerator, EveryFoodComesFromItsListWithItsPortion) {
  const CFoodDatabase foods;
  for (int option : {800, 1500, 2200, 3000}) {
    const Generated g = Generate(option, 12345, foods);
    SCOPED_TRACE(option);
    std::array<std::vector<CFood>, kMealCount> expected;
    for (const MenuAddition &a : g.run.additions) {
      const auto list = MenuFoodList(a.list);
      EXPECT_NE(std::find(list.begin(), list.end(), a.id), list.end()) << a.id << " in list " << a.list;
      // Level 3 eats the level-2 portions; only a food cut to fit is smaller.
      const std::uint16_t portion = foods.PortionWeight(a.id, std::min(g.run.level, 2));
      EXPECT_LE(a.grams, portion);
      // A food of 20 kcal or less is never cut, so a smaller amount is allowed only if the full
      // portion has more energy than that.
      if (a.grams != portion) {
        EXPECT_GT(foods.FoodEntryValues(a.id, portion)[kEnergy], 20);
      }
      expected[static_cast<std::size_t>(a.meal)].push_back(CFood(a.id, a.grams));
    }
    // Sizes and entries must agree in order, so the document holds just what the run reported:
    // nothing extra, dropped or merged.
    for (int m = 0; m < kMealCount; ++m) {
      const CMeal &meal = g.doc.Meal(m);
      ASSERT_EQ(meal.size(), expected[static_cast<std::size_t>(m)].size()) << "meal " << m;
      for (std::size_t i = 0; i < meal.size(); ++i)
        EXPECT_EQ(meal[i], expected[static_cast<std::size_t>(m)][i]);
    }
  }
}

TEST(MenuGenerator, LowestLevelBreakfastAlwaysTakesTheTangelo) {
  const CFoodDatabase foods;
  // The other choices are random, so one seed would prove little; list 45 has to turn up at
  // breakfast for each of the fifty.
  for (unsigned seed = 1; seed <= 50; ++seed) {
    const Generated g = Generate(800, seed, foods);
    bool tangelo = false;
    for (const MenuAddition &a : g.run.additions)
      if (a.meal == kBreakfast && a.list == 45) tangelo = true;
    // Nothing at all is added once the day is full, which a breakfast of 160 kcal never reaches.
    EXPECT_TRUE(tangelo) << "seed " << seed;
  }
}

// Compares the saved bytes of whole days. The neighbouring seed must give a different day, as
// otherwise a generator that ignored its seed would pass. Option 0 brings the random target into
// the comparison too.
TEST(MenuGenerator, SameSeedSameDay) {
  const CFoodDatabase foods;
  for (int option : {0, 2000}) {
    const Generated a = Generate(option, 4242, foods), b = Generate(option, 4242, foods);
    EXPECT_EQ(DayDocumentBytes(a.doc), DayDocumentBytes(b.doc));
    EXPECT_NE(DayDocumentBytes(a.doc), DayDocumentBytes(Generate(option, 4243, foods).doc));
  }
}

TEST(MenuGenerator, TopUpRotatesThroughItsMeals) {
  const CFoodDatabase foods;
  // Keyed by the group that was needed; the values are the meals its top-ups visit in turn. For
  // group 6 the first three go to meals 5, 3 and 1, and the fourth, at 3 % 3 = 0, to meal 5 again.
  const std::map<int, std::vector<int>> rotations = {
      {6, {5, 3, 1}}, {4, {2, 4}}, {5, {1, 3, 5, 4, 2}}, {2, {2, 1, 4, 3}}, {3, {4, 2}}};
  // Group 2 is left out because its list depends on the meal.
  const std::map<int, int> lists = {{6, 47}, {4, 117}, {5, 44}, {3, 35}};
  std::set<int> milkMeals;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    // Odd seeds run at level 3 and even ones at level 1, so the rotation is seen with large and
    // small portions.
    const Generated g = Generate(seed % 2 ? 2400 : 1800, seed, foods);
    // Made anew for each seed, since each run starts its rotations from the beginning; a group not
    // yet seen counts from 0.
    std::map<int, std::size_t> count;
    for (const MenuAddition &a : g.run.additions) {
      if (a.step != MenuStep::kTopUp) continue;
      // A group without a rotation makes at() throw, which fails the test.
      const std::vector<int> &meals = rotations.at(a.neededGroup);
      EXPECT_EQ(a.meal, meals[count[a.neededGroup]++ % meals.size()]) << "seed " << seed;
      if (a.neededGroup == 2) {
        // Milk goes into a snack as frozen yogurt.
        const bool snack = a.meal == kMorningSnack || a.meal == kAfternoonSnack;
        EXPECT_EQ(a.list, snack ? 126 : 67) << "seed " << seed << ", meal " << a.meal;
        milkMeals.insert(a.meal);
      } else {
        EXPECT_EQ(a.list, lists.at(a.neededGroup));
      }
    }
  }
  // Meal 3 comes last in the milk rotation, so this needs at least one seed with four milk
  // top-ups, and it shows that both lists were really used.
  EXPECT_EQ(milkMeals, (std::set<int>{1, 2, 3, 4}));
}

// Over many seeds every day ends within its target, and the spread of each level is printed for
// whoever tunes the lists.
TEST(MenuGenerator, SweepOfSeedsEndsOnTarget) {
  const CFoodDatabase foods;
  constexpr unsigned kSeeds = 1000;
  for (int option : {1200, 1600, 2000, 2400, 3000}) {
    // Sums and sums of squares for the energy and the six food groups are enough for mean and
    // spread, without keeping a thousand days.
    double sum[7] = {}, sq[7] = {};
    std::int32_t lo = 1 << 30, hi = 0;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
      const Generated g = Generate(option, seed, foods);
      const std::int32_t e = g.total[kEnergy];
      // For 2000 kcal a day may end between 1990 and 2020. The room above is needed because a food
      // of up to 20 kcal goes in whole even when less is left.
      ASSERT_GE(e, option - 10) << "seed " << seed;
      ASSERT_LE(e, option + 20) << "seed " << seed;
      lo = std::min(lo, e);
      hi = std::max(hi, e);
      // The fats figure also takes in the day's total fat in grams, so it is not the plain serving
      // count of the other groups.
      double v[7] = {static_cast<double>(e), FatAdjustedServings(g.servings[0], g.total[kTotalFat]),
                     g.servings[1],          g.servings[2],
                     g.servings[3],          g.servings[4],
                     g.servings[5]};
      for (int i = 0; i < 7; ++i) {
        sum[i] += v[i];
        sq[i] += v[i] * v[i];
      }
      for (const MenuAddition &a : g.run.additions) {
        const auto list = MenuFoodList(a.list);
        ASSERT_NE(std::find(list.begin(), list.end(), a.id), list.end());
      }
    }
    std::string line =
        std::to_string(option) + " kcal: energy " + std::to_string(lo) + ".." + std::to_string(hi);
    const char *names[7] = {"energy", "fats", "milk", "meat", "veg", "fruit", "bread"};
    for (int i = 0; i < 7; ++i) {
      // The spread is the root of the mean square less the squared mean. Rounding can push that
      // just below zero when the values hardly vary, and the maximum keeps the root from giving
      // NaN.
      const double mean = sum[i] / kSeeds, sd = std::sqrt(std::max(0.0, sq[i] / kSeeds - mean * mean));
      char buf[64];
      std::snprintf(buf, sizeof buf, ", %s %.2f sd %.2f", names[i], mean, sd);
      line += buf;
    }
    std::printf("%s\n", line.c_str());
  }
}

TEST(DocumentMenuTarget, KeepsTheTotalsOfTheDocument) {
  const CFoodDatabase foods;
  CAthDoc doc;
  doc.Meal(kDinner).Add(CFood(8, 30));
  CDocumentMenuTarget target(doc, foods);
  // Dinner was filled before the target existed, so the constructor has to count what the document
  // already holds.
  EXPECT_EQ(target.DayTotal(), DayTotals(doc, foods));

  // A food goes into the selected meal, so the selection must come before the addition.
  target.SelectMeal(kLunch);
  target.AddFood(0, 0);  // a serving
  EXPECT_EQ(doc.Meal(kLunch)[0], CFood(0, 244));
  EXPECT_EQ(target.MealTotal(kLunch), foods.FoodEntryValues(0, 244));
  EXPECT_EQ(target.DayTotal(), DayTotals(doc, foods));
  EXPECT_TRUE(doc.IsModified());

  target.ClearAllMeals();
  for (const CMeal &m : doc.Meals()) EXPECT_TRUE(m.empty());
  // The totals must fall back to zero along with the meals, or the next day would start with the
  // old energy counted in.
  EXPECT_EQ(target.DayTotal(), CNutrients());
}

}  // namespace
}  // namespace mw
