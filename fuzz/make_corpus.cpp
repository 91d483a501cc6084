// Writes the fuzz targets' seed files with the program's own writers:
//   make_corpus DIR    (fuzz/corpus is made this way; DIR/<target>/<seed>)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/diet_document.h"
#include "data/food_attributes.h"
#include "data/personal_foods.h"
#include "settings/settings_store.h"
#include "trackers/tracker_files.h"

namespace {

namespace fs = std::filesystem;
using namespace mw;

// main sets this from its argument before the first writer runs; Seed builds every path under it.
fs::path g_root;
// Counts the saves that reported an error. main turns a count above 0 into exit status 1.
int g_failures = 0;

// Makes the target's directory when it isn't there yet and returns the seed's path. It leaves the
// file itself alone, so a caller that needs a fresh file removes the old one first.
fs::path Seed(const char *target, const char *name) {
  fs::create_directories(g_root / target);
  return g_root / target / name;
}

// A failed save is printed and counted, and the run goes on, so one bad seed doesn't keep the
// others from being written.
void Check(const Status &s, const fs::path &what) {
  if (Succeeded(s)) return;
  std::fprintf(stderr, "%s: %s\n", what.c_str(), s.Message().c_str());
  ++g_failures;
}

// Binary mode keeps the bytes as given, which matters for the seed ending in "\r\n" and for those
// with bytes above 0x7F.
void WriteText(const fs::path &path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The days grow from no entries at all to entries in every meal. Each is a separate CDay, so
// nothing carries over from one file to the next.
void Days() {
  Check(SaveDayDocument(Seed("day_document", "empty.ffa"), CDay()), "empty.ffa");

  CDay one;
  one.Meal(kBreakfast).Add(CFood(0, 244));
  Check(SaveDayDocument(Seed("day_document", "one_entry.ffa"), one), "one_entry.ffa");

  CDay evening;
  // The same food and amount go in twice, which gives the file two identical entries in one meal.
  evening.Meal(kEveningSnack).Add(CFood(173, 261));
  evening.Meal(kEveningSnack).Add(CFood(173, 261));
  Check(SaveDayDocument(Seed("day_document", "evening_twice.ffa"), evening), "evening_twice.ffa");

  // Every meal, built-in and personal foods, a serving (0 g), a deleted personal food and 9999.
  CDay full;
  const FoodId ids[] = {0, 8, 584, 642, 643, 644, 700, 4642, 9999, 65535};
  // Meal m gets m + 1 entries, so the meals differ in length. Meal 5, for instance, takes indexes
  // 5 to 9 and then 0 of ids, with amounts 0, 125, 250, 375, 500 and 625. Over the whole loop each
  // of the ten ids is used at least once.
  for (int m = 0; m < kMealCount; ++m)
    for (int i = 0; i <= m; ++i)
      full.Meal(m).Add(CFood(ids[(m * 3 + i) % 10], static_cast<std::uint16_t>(i == 0 ? 0 : 25 * i * m)));
  // One more entry with a five-digit amount; the largest the loop makes is 625.
  full.Meal(kDinner).Add(CFood(3, 10000));
  Check(SaveDayDocument(Seed("day_document", "full_day.ffa"), full), "full_day.ffa");
}

// One database serves both files: it is saved right after the reset, then changed and saved again.
// Moving a SetAttribute call above the first save would put that change into first_run.dat too.
void Attributes() {
  CFoodAttributeDatabase db;
  db.ResetAttributes();
  Check(db.SaveAttributes(Seed("food_attributes", "first_run.dat")), "first_run.dat");
  db.SetAttribute(0, kHiddenAttribute);
  // Masks are joined with |, so one food can be in two groups at once, or be hidden and grouped as
  // food 642 is below.
  db.SetAttribute(3, PersonalGroupMask(1) | PersonalGroupMask(7));
  db.SetAttribute(642, kHiddenAttribute | PersonalGroupMask(3));
  db.SetAttribute(643, PersonalGroupMask(2));
  db.SetAttribute(4642, kHiddenAttribute);
  Check(db.SaveAttributes(Seed("food_attributes", "hidden_and_grouped.dat")), "hidden_and_grouped.dat");
}

// Values not given stay 0: Values({100}) is 100 followed by zeros. The copy has no bound of its
// own, so a list must not hold more than kNutrientCount numbers.
std::array<std::int32_t, kNutrientCount> Values(std::initializer_list<std::int32_t> v) {
  std::array<std::int32_t, kNutrientCount> out{};
  std::copy(v.begin(), v.end(), out.begin());
  return out;
}

// Builds four lines and uses each twice: alone as the text of a line seed, and appended to a
// database file. Both targets thus start from the same foods.
void PersonalFoods() {
  const std::string oatmeal =
      BuildPersonalFoodLine("Oatmeal with raisins", "1 bowl",
                            Values({250, 180, 6, 32, 3, 10, 150, 0, 1, 90, 210, 2, 60, 190, 1}), 6);
  // Quotes and square brackets inside the name and the unit test how the line keeps its fields
  // apart.
  const std::string quoted = BuildPersonalFoodLine("Grandma's \"special\" [stew]", "1 [big] plate",
                                                   Values({400, 520, 30, 40, 25}), 3);
  // Long texts, 80 characters of name and 20 of unit, together with five-digit values for every
  // nutrient but the first.
  const std::string longest =
      BuildPersonalFoodLine(std::string(80, 'N'), std::string(20, 'u'),
                            Values({9999, 99999, 99999, 99999, 99999, 99999, 99999, 99999, 99999, 99999,
                                    99999, 99999, 99999, 99999, 99999}),
                            1);
  const std::string empty =
      BuildPersonalFoodLine("Please enter food or recipe name here.", "1 serving", Values({100}), 0);
  WriteText(Seed("personal_food_line", "oatmeal.txt"), oatmeal);
  // Only this line seed carries a line end; the other three stop at their last character.
  WriteText(Seed("personal_food_line", "quoted.txt"), quoted + "\r\n");
  WriteText(Seed("personal_food_line", "longest.txt"), longest);
  WriteText(Seed("personal_food_line", "empty_meal.txt"), empty);

  const fs::path file = Seed("personal_food_file", "userfood.txt");
  // The foods are appended, so the file is removed first to keep those of an earlier run out of
  // the seed.
  fs::remove(file);
  CPersonalFoodDatabase db;
  Check(db.Open(file), file);
  for (const std::string *line : {&oatmeal, &quoted, &longest, &empty})
    Check(db.AppendPersonalFood(*line), file);
  // The same object opens the second file below, so the first is closed before that.
  db.Close();

  const fs::path one = Seed("personal_food_file", "one_food.txt");
  fs::remove(one);
  Check(db.Open(one), one);
  Check(db.AppendPersonalFood(oatmeal), one);
  db.Close();
}

// Writes two files: one with every known key at its default value, and a small one with chosen
// values.
void Settings() {
  const fs::path every = Seed("settings_file", "every_key.ini");
  fs::remove(every);
  CSettingsStore store(every);
  for (const SettingKey &row : AllSettingKeys()) {
    // A key that isn't numbered gets the range 0 to 0, so the loop below still writes it once. A
    // numbered key is written for each number from first to last, both included.
    const int first = row.form == KeyForm::kNumbered ? row.first : 0;
    const int last = row.form == KeyForm::kNumbered ? row.last : 0;
    for (int n = first; n <= last; ++n) {
      if (row.type == SettingType::kInt)
        Check(WriteSetting(store, row, row.intDefault, n, "600x16"), every);
      else
        Check(WriteSettingText(store, row, row.stringDefault, n, "600x16"), every);
    }
  }

  // These keys are spelled out as section, key and value instead of coming from the key table, and
  // their values are chosen here, not defaults.
  const fs::path profile = Seed("settings_file", "profile.ini");
  fs::remove(profile);
  CSettingsStore p(profile);
  Check(WriteSettingInt(p, "Caloric Need", "Age", 34), profile);
  Check(WriteSettingInt(p, "Caloric Need", "Weight", 150), profile);
  Check(WriteSettingString(p, "NIP", "F1", "10"), profile);
  Check(WriteSettingString(p, "NIP", "T1", "2500"), profile);
  Check(WriteSettingString(p, "Options", "Print nutrients", "101010101010101"), profile);
  Check(WriteSettingString(p, "Options", "600x16", "1111100000111110000011111"), profile);
  Check(WriteViewColor(p, 0x00C0C0C0), profile);
  Check(WriteSettingString(p, "FoodGroups", "3", "Snacks for the road"), profile);
  Check(WriteSettingString(p, "Recent File List", "File1", "/home/user/monday.ffa"), profile);
}

// Each tracker is saved, added to and saved again, so a later file holds the users of the earlier
// ones plus the new ones. The order of saves and AddUser calls therefore decides what each file
// contains.
void Trackers() {
  CWeightTracker weights;
  Check(SaveTracker(Seed("weight_tracker", "no_users.dat"), weights), "no_users.dat");
  // AddUser returns the index of the new user, which selects the record to fill.
  weights[weights.AddUser("Ann")].words = {150, 148};
  Check(SaveTracker(Seed("weight_tracker", "ann.dat"), weights), "ann.dat");
  weights.AddUser("");  // a user without weights
  // A name of 300 characters is longer than a single length byte could count.
  weights[weights.AddUser(std::string(300, 'L'))].words = {200, 199, 198, 197, 20};
  Check(SaveTracker(Seed("weight_tracker", "three_users.dat"), weights), "three_users.dat");

  CDietTracker diets;
  Check(SaveTracker(Seed("diet_tracker", "no_users.dat"), diets), "no_users.dat");
  diets[diets.AddUser("Ann")].words = {240, 1100, 660, 2000};
  diets[diets.AddUser("Bob")].words = {300, 1200, 900, 2400, 200, 800, 400, 1400};
  diets.AddUser("Cy");
  Check(SaveTracker(Seed("diet_tracker", "three_users.dat"), diets), "three_users.dat");
}

// These are bare field texts without a line end: digits with a unit letter, five digits, a leading
// blank and a minus sign.
void Amounts() {
  const std::pair<const char *, std::string_view> typed[] = {
      {"serving.txt", "244g"}, {"long.txt", "12345"}, {"blank.txt", " 50g"}, {"negative.txt", "-5"}};
  for (const auto &[name, text] : typed) WriteText(Seed("amount_field", name), text);
}

// A global search on the first line, a local one on the rest.
void Searches() {
  // The accented seed holds É and é as UTF-8 bytes. Its literal is split before CLAIR because C is
  // a hex digit, and \x89C would be read as one escape.
  const std::pair<const char *, std::string_view> typed[] = {{"milk.txt", "milk"},
                                                             {"not_milk.txt", "!milk\ncup"},
                                                             {"narrowed.txt", "cheese\n[1 oz]"},
                                                             {"accented.txt",
                                                              "\xC3\x89"
                                                              "CLAIR\n!\xC3\xA9"},
                                                             {"bang.txt", "!"}};
  for (const auto &[name, text] : typed) WriteText(Seed("search_text", name), text);
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 when a checked save failed and 0 otherwise.
int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_corpus DIR\n");
    return 2;
  }
  g_root = argv[1];
  Days();
  Attributes();
  PersonalFoods();
  Settings();
  Trackers();
  Amounts();
  Searches();
  return g_failures == 0 ? 0 : 1;
}
