/*
 * Builds a day's menu by drawing foods at random from fixed lists until the energy target is
 * nearly met. Generate sets the target and portion level, clears the day, fills breakfast, lunch
 * and dinner from templates, adds snacks while energy is left and then tops up the group
 * NeededGroup names. AddFrom is where the generator adds food: it fits the portion to what the day
 * has left and logs the addition. The templates look back at the running totals, so the order of
 * calls shapes the menu.
 */
#include "menugen/menu_generator.h"

#include <array>

namespace mw {

// ---------------------------------------------------------------- the lists

namespace {

struct FoodList {
  int number;
  std::span<const FoodId> foods;
};

// Built-in food ids by list number; each list is one kind of food a template asks for.
constexpr FoodId k0[] = {76};
constexpr FoodId k1[] = {320, 321};
constexpr FoodId k4[] = {57, 59, 60, 61, 62};
constexpr FoodId k5[] = {220, 221, 209, 190, 191, 192, 193, 194, 195, 196, 197, 198, 305};
constexpr FoodId k6[] = {55, 56, 57, 59, 60, 61, 62};
constexpr FoodId k7[] = {454};
constexpr FoodId k8[] = {323, 324, 325, 326, 327, 328, 331, 332, 334, 335, 336, 337};
constexpr FoodId k9[] = {351, 348, 352, 339};
constexpr FoodId k10[] = {277, 278};
constexpr FoodId k11[] = {278};
constexpr FoodId k13[] = {353, 354, 356, 357, 358, 359, 360, 361, 365, 367, 369, 370};
constexpr FoodId k15[] = {418, 419, 420};
constexpr FoodId k17[] = {26, 28};
constexpr FoodId k19[] = {88, 89, 91, 92, 94, 95, 96, 98, 99, 101, 102, 103, 105};
constexpr FoodId k20[] = {200, 201, 202, 203, 204, 205, 206, 207, 208};
constexpr FoodId k22[] = {16};
constexpr FoodId k23[] = {459, 469};
constexpr FoodId k24[] = {615, 617, 613, 614, 616};
constexpr FoodId k25[] = {427, 429, 431, 432, 433, 435, 438, 439, 440, 441, 442};
constexpr FoodId k27[] = {31};
constexpr FoodId k28[] = {402, 403, 404, 405, 406};
constexpr FoodId k30[] = {347, 350, 351, 348};
constexpr FoodId k31[] = {371, 374, 375};
constexpr FoodId k32[] = {112, 113};
constexpr FoodId k33[] = {46, 47, 49, 50, 51};
constexpr FoodId k35[] = {133, 135, 137, 138, 140, 142, 143, 144, 146, 147, 148, 150,
                          151, 152, 153, 154, 157, 158, 159, 160, 161, 162, 163};
constexpr FoodId k36[] = {228, 226, 210, 211, 212};
constexpr FoodId k38[] = {121, 178};
constexpr FoodId k39[] = {121};
constexpr FoodId k41[] = {454, 469};
constexpr FoodId k42[] = {469};
constexpr FoodId k44[] = {459, 469};
constexpr FoodId k45[] = {469};
constexpr FoodId k47[] = {343, 320};
constexpr FoodId k48[] = {74, 75};
constexpr FoodId k49[] = {173, 174, 176, 177};
constexpr FoodId k50[] = {173};
constexpr FoodId k51[] = {174, 175, 176};
constexpr FoodId k52[] = {22, 19};
constexpr FoodId k53[] = {19, 21, 22};
constexpr FoodId k55[] = {470, 471, 472, 473, 475, 476, 478};
constexpr FoodId k56[] = {77, 78, 79};
constexpr FoodId k57[] = {217};
constexpr FoodId k58[] = {287, 288};
constexpr FoodId k59[] = {218, 115, 116, 117};
constexpr FoodId k60[] = {169, 170, 171};
constexpr FoodId k61[] = {216, 219};
// Id 0 is an ordinary entry here, not an end mark; the span carries the length.
constexpr FoodId k66[] = {0};
constexpr FoodId k67[] = {0, 7, 26};
constexpr FoodId k70[] = {454, 469};
constexpr FoodId k71[] = {341, 342, 343, 344, 345, 346};
constexpr FoodId k72[] = {417};
constexpr FoodId k73[] = {503};
constexpr FoodId k76[] = {407, 411};
constexpr FoodId k77[] = {415};
constexpr FoodId k81[] = {377, 379, 382, 386, 388};
constexpr FoodId k82[] = {179, 181};
constexpr FoodId k83[] = {408, 409, 410};
constexpr FoodId k84[] = {64, 65, 66, 67, 68, 69, 70, 71, 72};
constexpr FoodId k85[] = {223, 224, 199, 214};
constexpr FoodId k86[] = {563, 564, 565, 566, 567, 568, 569};
constexpr FoodId k88[] = {42};
constexpr FoodId k89[] = {49, 50};
constexpr FoodId k90[] = {421, 422, 423};
constexpr FoodId k91[] = {285, 298, 300};
constexpr FoodId k92[] = {216, 485, 484};
constexpr FoodId k94[] = {37, 281, 502, 182, 183, 184, 185, 186, 188, 189};
constexpr FoodId k95[] = {37, 281, 502, 182, 183, 184, 185, 186, 189};
constexpr FoodId k98[] = {168};
constexpr FoodId k99[] = {172};
constexpr FoodId k100[] = {229, 230, 231, 235, 236, 237, 238};
constexpr FoodId k101[] = {623, 626, 627, 629, 631, 632};
constexpr FoodId k102[] = {48, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 317, 318};
constexpr FoodId k104[] = {424, 299};
constexpr FoodId k105[] = {289, 290, 299};
constexpr FoodId k106[] = {390, 391};
constexpr FoodId k109[] = {618, 619, 620, 621};
constexpr FoodId k110[] = {269, 270};
constexpr FoodId k111[] = {108, 109, 110, 107};
constexpr FoodId k112[] = {556};
constexpr FoodId k113[] = {80, 81, 82};
constexpr FoodId k114[] = {239, 240};
constexpr FoodId k115[] = {273, 276, 274, 275, 506, 507, 508, 510, 511, 512, 513, 514, 515, 516,
                           520, 521, 522, 523, 524, 525, 527, 528, 529, 530, 531, 534, 535, 536,
                           537, 538, 539, 540, 541, 542, 545, 548, 550, 551, 553, 556};
constexpr FoodId k117[] = {256};
constexpr FoodId k118[] = {557};
constexpr FoodId k119[] = {514};
constexpr FoodId k120[] = {519};
constexpr FoodId k122[] = {86};
constexpr FoodId k123[] = {622};
constexpr FoodId k125[] = {7};
constexpr FoodId k126[] = {5, 6};

constexpr FoodList kLists[] = {
    {0, k0},     {1, k1},     {4, k4},     {5, k5},     {6, k6},     {7, k7},     {8, k8},     {9, k9},
    {10, k10},   {11, k11},   {13, k13},   {15, k15},   {17, k17},   {19, k19},   {20, k20},   {22, k22},
    {23, k23},   {24, k24},   {25, k25},   {27, k27},   {28, k28},   {30, k30},   {31, k31},   {32, k32},
    {33, k33},   {35, k35},   {36, k36},   {38, k38},   {39, k39},   {41, k41},   {42, k42},   {44, k44},
    {45, k45},   {47, k47},   {48, k48},   {49, k49},   {50, k50},   {51, k51},   {52, k52},   {53, k53},
    {55, k55},   {56, k56},   {57, k57},   {58, k58},   {59, k59},   {60, k60},   {61, k61},   {66, k66},
    {67, k67},   {70, k70},   {71, k71},   {72, k72},   {73, k73},   {76, k76},   {77, k77},   {81, k81},
    {82, k82},   {83, k83},   {84, k84},   {85, k85},   {86, k86},   {88, k88},   {89, k89},   {90, k90},
    {91, k91},   {92, k92},   {94, k94},   {95, k95},   {98, k98},   {99, k99},   {100, k100}, {101, k101},
    {102, k102}, {104, k104}, {105, k105}, {106, k106}, {109, k109}, {110, k110}, {111, k111}, {112, k112},
    {113, k113}, {114, k114}, {115, k115}, {117, k117}, {118, k118}, {119, k119}, {120, k120}, {122, k122},
    {123, k123}, {125, k125}, {126, k126},
};
static_assert(std::size(kLists) == kMenuListsUsed);

// Spreads the lists over an array indexed by number, leaving an empty span for a number without a
// list. It runs at compile time, so a number past the end stops the build, while a number given
// twice would quietly keep the later list.
constexpr std::array<std::span<const FoodId>, kMenuListCount> MakeListTable() {
  std::array<std::span<const FoodId>, kMenuListCount> table{};
  for (const FoodList &l : kLists) table[static_cast<std::size_t>(l.number)] = l.foods;
  return table;
}
constexpr auto kListTable = MakeListTable();

// Percent of the day for each meal, in order of meal number; the six add up to 100.
constexpr int kMealShares[kMealCount] = {20, 3, 30, 3, 40, 4};

// The snacks are built in this order while energy is left.
constexpr int kSnackOrder[] = {kAfternoonSnack, kEveningSnack, kMorningSnack};

// What is left of the day below which no more food is added.
constexpr std::int32_t kCloseEnough = 10;
// A food this small goes in whole even past the target.
constexpr std::int32_t kSmallFood = 20;

}  // namespace

// Empty for a number out of range as well as for one without a list.
std::span<const FoodId> MenuFoodList(int k) {
  if (k < 0 || k >= kMenuListCount) return {};
  return kListTable[static_cast<std::size_t>(k)];
}

int MealSharePercent(int meal) {
  return kMealShares[meal];
}

// ---------------------------------------------------------------- the rules

std::int32_t MenuTarget(int calorieOption, CRandom &random) {
  if (calorieOption > 0) return calorieOption;
  // A remainder of 0 to 199 gives 1400 to 1599, so such a day falls in portion level 1.
  return 1400 + random.Next() % 200;
}

int PortionLevel(std::int32_t target) {
  if (target < 1400) return 0;
  if (target < 2000) return 1;
  if (target < 2400) return 2;
  return 3;
}

std::int32_t MealBudget(int meal, std::int32_t target) {
  // Multiplied first, so the whole-number division loses less than 1 kcal: 3 % of 1500 is 45.
  return MealSharePercent(meal) * target / 100;
}

std::uint16_t FittedGrams(std::uint16_t grams, std::int32_t energy, std::int32_t remaining) {
  if (energy <= remaining || energy <= kSmallFood) return grams;
  // Scales the weight by the energy left: 200 g with 150 kcal and 90 kcal left become 200 × 90 /
  // 150 = 120 g. The test above leaves energy over 20 here, so the divisor is not 0.
  const std::int32_t cut = static_cast<std::int32_t>(grams) * remaining / energy;
  // Not 0, because AddFood takes 0 g as a request for the weight in the food's own entry.
  return static_cast<std::uint16_t>(cut == 0 ? 1 : cut);
}

// Returns 2 to 6, the first group whose test succeeds, so the order of the tests is the priority.
// Slot n - 1 of day holds group n, and group 6 counts at half. An empty day gives 6. With 2, 3, 3,
// 2 and 8 servings of groups 2 to 6, h is 4 and passes the first line, 3 <= 2 fails, and 2 <= 3
// picks group 5.
int NeededGroup(const CServings &day, std::int32_t fatGrams) {
  const float s2 = day[1], s3 = day[2], s4 = day[3], s5 = day[4], s6 = day[5];
  // Every 40 g of fat counts as a serving of fats and sweets.
  const float f = day[0] + static_cast<float>(fatGrams / 40);
  const float h = s6 / 2;
  if (h <= s5 || h <= s4 || h <= s2 || h <= s3) return 6;
  if (s4 <= s2) return 4;
  if (s5 <= s3) return 5;
  if (s2 <= f / 2) return 2;
  if (s3 <= f / 2) return 3;
  // No group lags by now; these look for one that has no more than half of another.
  if (h >= 2 * s5) return 5;
  if (s4 >= 2 * s2) return 2;
  if (h >= 2 * s4) return 4;
  return 6;
}

std::string GenerateMenuItemText(int calorieOption) {
  return "&Generate a " +
         (calorieOption == 0 ? std::string("random") : std::to_string(calorieOption) + "-Calorie") + " menu!";
}

// ---------------------------------------------------------------- the document target

CDocumentMenuTarget::CDocumentMenuTarget(CAthDoc &doc, const CFoodDatabase &foods)
    : doc_(&doc), foods_(&foods), analysis_(foods) {
  // From here on each change this class makes to the meals is paired with a call to analysis_; a
  // change without one would leave the analysis unaware of it.
  analysis_.OnFirstShown(doc);
}

void CDocumentMenuTarget::ClearAllMeals() {
  for (CMeal &meal : doc_->Meals()) meal.RemoveAll();
  analysis_.AllMealsCleared();
  doc_->SetModifiedFlag();
}

void CDocumentMenuTarget::AddFood(FoodId id, std::uint16_t grams) {
  CFood entry(id, grams);
  // The 0 is resolved before the entry goes to the meal and the analysis, so both get the same
  // weight.
  if (grams == 0) entry.amount = static_cast<std::uint16_t>(foods_->FoodEntryValues(id, 0)[kWeight]);
  doc_->Meal(current_).Add(entry);
  analysis_.EntryAdded(current_, entry);
  doc_->SetModifiedFlag();
}

// ---------------------------------------------------------------- a generation

std::int32_t CMenuGenerator::Remaining() const {
  return run_->target - target_->DayTotal()[kEnergy];
}

bool CMenuGenerator::MealBelow(int percent) const {
  // With a budget of 600 kcal, 70 percent means below 420; reaching the mark exactly is not below.
  return target_->MealTotal(target_->CurrentMeal())[kEnergy] < budget_ * percent / 100;
}

CServings CMenuGenerator::DayServings() const {
  CServings day;
  // Counted afresh from all meals on each call, so foods just added are included.
  for (const CMeal &meal : target_->Day().Meals()) MealServings(meal, *foods_).AddTo(day);
  return day;
}

int CMenuGenerator::Needed() const {
  return NeededGroup(DayServings(), target_->DayTotal()[kTotalFat]);
}

bool CMenuGenerator::FruitNotAhead() const {
  const CServings day = DayServings();
  // Compares groups 5 and 3; a tie, as on an empty day, counts as not ahead.
  return !(day[4] > day[2]);
}

int CMenuGenerator::Pick(std::initializer_list<int> lists) {
  // A list named twice in the argument is twice as likely to come up.
  const int r = Draw();
  return lists.begin()[static_cast<std::size_t>(r) % lists.size()];
}

void CMenuGenerator::AddFrom(int list) {
  const std::int32_t remaining = Remaining();
  // A full day turns the call into nothing, without a draw, so the templates need not check before
  // each call.
  if (remaining <= 0) return;
  const std::span<const FoodId> foods = MenuFoodList(list);
  // The list must hold at least one food, since the remainder is taken by its size.
  const FoodId id = foods[static_cast<std::size_t>(Draw()) % foods.size()];
  const std::uint16_t portion = foods_->PortionWeight(id, run_->level);
  const std::int32_t energy = foods_->FoodEntryValues(id, portion)[kEnergy];
  const std::uint16_t grams = FittedGrams(portion, energy, remaining);
  target_->AddFood(id, grams);
  run_->additions.push_back({target_->CurrentMeal(), list, id, grams, step_, stepGroup_});
}

MenuGeneration CMenuGenerator::Generate(CMenuTarget &target, int calorieOption) {
  MenuGeneration run;
  // The helpers reach the target and the run through these pointers, which hold only for this call
  // because run is a local.
  target_ = &target;
  run_ = &run;
  step_ = MenuStep::kTemplate;
  stepGroup_ = 0;

  run.target = MenuTarget(calorieOption, *random_);
  target.GenerationStarted(calorieOption);
  run.level = PortionLevel(run.target);
  // The day must be empty before the first food, since Remaining and the servings count whatever
  // the meals hold.
  target.ClearAllMeals();

  BuildMeal(kBreakfast);
  BuildMeal(kLunch);
  BuildMeal(kDinner);
  for (int meal : kSnackOrder) {
    if (Remaining() <= kCloseEnough) break;
    BuildMeal(meal);
  }

  step_ = MenuStep::kTopUp;
  // Restarts each group's round of meals, so the top-ups do not carry on from the previous run.
  for (auto &c : rotation_) c = 0;
  while (Remaining() > kCloseEnough) TopUp();

  run.finalMeal = 2 * (Draw() % 3);
  target.SelectMeal(run.finalMeal);
  target.GenerationEnded();
  target_ = nullptr;
  run_ = nullptr;
  return run;
}

void CMenuGenerator::BuildMeal(int meal) {
  // Set before the template runs. The budget steers only the MealBelow tests, so a meal may go
  // over it; the limit in AddFrom is the day's.
  budget_ = MealBudget(meal, run_->target);
  target_->SelectMeal(meal);
  switch (meal) {
    case kBreakfast:
      Breakfast();
      break;
    case kLunch:
      Lunch();
      break;
    case kDinner:
      Dinner();
      break;
    default:
      Snack();
      break;
  }
}

void CMenuGenerator::Breakfast() {
  const int main = Pick({33, 25, 71, 1, 76, 31, 15});
  AddFrom(main);
  // Cereal comes with milk; everything else with yogurt, cheese or cottage cheese.
  if (main == 25)
    AddFrom(66);
  else
    AddFrom(Pick({125, 17, 27}));
  if (main == 33 || main == 25) AddFrom(8);
  if (main == 33 && MealBelow(50)) AddFrom(0);
  // A low target draws from list 45 whatever the meal holds; otherwise list 7, named twice, comes
  // up two times in five.
  if (run_->target < 1400)
    AddFrom(45);
  else if (MealBelow(70))
    AddFrom(Pick({23, 55, 7, 42, 7}));
  if (MealBelow(50)) AddFrom(Pick({9, 106}));
  AddFrom(Pick({109, 24}));
}

void CMenuGenerator::Lunch() {
  const int L = run_->level;
  // Ten choices at every level, with some lists swapped by level. Below level 2, list 95 fills two
  // of the ten places.
  const int main = Pick({L >= 2 ? 94 : 95,
                         L == 3   ? 50
                         : L == 2 ? 49
                                  : 51,
                         L >= 2 ? 5 : 20, L >= 2 ? 38 : 39, L == 0 ? 11 : 10, L == 0 ? 61 : 58, 82, 48,
                         L == 3 ? 89 : 95, 105});
  AddFrom(main);
  if (MealBelow(30)) AddFrom(102);
  // Sandwiches and burgers bring their own bread.
  const bool hasBread = main == 94 || main == 95 || main == 49 || main == 51;
  if (MealBelow(70) && !hasBread) AddFrom(Pick({8, 30}));
  if (MealBelow(80)) AddFrom(Pick({92, 119}));
  if (MealBelow(80))
    AddFrom(Pick({41, 88, L >= 2 ? 81 : 7, L >= 2 ? 70 : 41, L >= 2 ? 13 : 41, L >= 2 ? 53 : 52}));
  // Asked after the rest of lunch is in, so the servings just added count.
  if (Needed() == 2 && MealBelow(90))
    AddFrom(66);
  else
    AddFrom(Pick({109, 24, L == 3 ? 101 : 123}));
}

void CMenuGenerator::Dinner() {
  const int L = run_->level;
  // Fixed before dinner adds anything, so it depends on the energy left after breakfast and lunch.
  const int drink = L >= 2 && Remaining() > kCloseEnough ? 101 : 123;
  AddFrom(Pick({5, 36, 57, 60, 20, L >= 2 ? 6 : 4, 122, 56, 85, 100, 113, 84, 19, 32, 99, 98, 114, 111, 59}));
  AddFrom(Pick({90, 77, 104, 91}));
  if (MealBelow(40)) AddFrom(102);
  if (MealBelow(50) && Remaining() > kCloseEnough) AddFrom(30);
  AddFrom(Pick({115, 110}));
  if (MealBelow(60) && Remaining() > kCloseEnough) {
    const int g = Needed();
    if (g == 6)
      AddFrom(72);
    else if (g == 4)
      AddFrom(Pick({86, 112}));
  }
  if (MealBelow(80) && Remaining() > kCloseEnough) {
    if (FruitNotAhead())
      AddFrom(41);
    else
      AddFrom(Pick({7, 88, L == 3 ? 81 : 41, L >= 2 ? 70 : 41, L >= 1 ? 13 : 41, L >= 1 ? 52 : 45}));
  }
  AddFrom(Pick({109, 24, drink}));
}

void CMenuGenerator::Snack() {
  // The second branch also takes a day where FruitNotAhead holds, so groups 2 and 3 get their turn
  // only once group 5 leads group 3. The last branch is left for group 4.
  const int g = Needed();
  if (g == 6)
    AddFrom(Pick({83, 28}));
  else if (g == 5 || FruitNotAhead())
    AddFrom(Pick({55, 41}));
  else if (g == 2)
    AddFrom(Pick({17, 66, 22}));
  else if (g == 3)
    AddFrom(73);
  else
    AddFrom(Pick({120, 118}));
}

// Adds one food for the group NeededGroup names. The rules cover 2 to 6, every value it returns,
// so each pass reaches AddFrom; a group without a rule would keep the loop in Generate running
// without adding anything.
void CMenuGenerator::TopUp() {
  struct Rule {
    int group;
    std::span<const int> meals;
    int list;
  };
  static constexpr int kBreadMeals[] = {5, 3, 1};
  static constexpr int kVegetableMeals[] = {2, 4};
  static constexpr int kFruitMeals[] = {1, 3, 5, 4, 2};
  static constexpr int kMilkMeals[] = {2, 1, 4, 3};
  static constexpr int kMeatMeals[] = {4, 2};
  // In the order of the rotation counters.
  static constexpr Rule kRules[] = {
      {6, kBreadMeals, 47}, {4, kVegetableMeals, 117}, {5, kFruitMeals, 44},
      {2, kMilkMeals, 67},  {3, kMeatMeals, 35},
  };
  const int g = Needed();
  for (std::size_t i = 0; i < std::size(kRules); ++i) {
    const Rule &rule = kRules[i];
    if (rule.group != g) continue;
    // The counter walks the rule's meals round and round: group 6 goes to meals 5, 3, 1 and then 5
    // again.
    const int meal = rule.meals[rotation_[i] % rule.meals.size()];
    ++rotation_[i];
    // Milk goes into a snack as frozen yogurt.
    const int list = g == 2 && (meal == kMorningSnack || meal == kAfternoonSnack) ? 126 : rule.list;
    // Group and meal must be set before AddFrom, which logs both with the food.
    stepGroup_ = g;
    target_->SelectMeal(meal);
    AddFrom(list);
    return;
  }
}

}  // namespace mw
