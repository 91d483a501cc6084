/*
 * Builds the input the benchmarks run on: temporary directories, a personal food file, days of
 * entries and a settings file. Foods, amounts and nutrient values come from index arithmetic
 * rather than random numbers, so repeated runs measure the same data. Personal entries of a day
 * point below personalCount, so the food file used with it needs at least that many foods.
 */
#include "bench_fixtures.h"

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "data/personal_foods.h"
#include "settings/settings_store.h"

namespace mw::bench {

std::string MakeTempDir(const char *prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp replaces the X's inside tmpl itself, so tmpl holds the real path afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary directory");
  return tmpl;
}

void RemoveDir(const std::string &dir) {
  // With ec, file system errors are dropped instead of thrown, which lets destructors call this.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void WritePersonalFoodFile(const std::string &path, int count) {
  static constexpr const char *kWords[] = {"Oatmeal", "Chicken", "Rice", "Lentil", "Bean",  "Tofu",
                                           "Pasta",   "Salad",   "Soup", "Bread",  "Curry", "Stew"};
  static constexpr const char *kUnits[] = {"1 bowl", "1 serving", "1 plate", "1 cup", "1 slice"};
  std::string text;
  for (int k = 0; k < count; ++k) {
    std::string name = std::string(kWords[k % 12]) + " recipe " + std::to_string(k);
    if (k % 10 == 3) name += " with milk";
    std::array<std::int32_t, kNutrientCount> v{};
    v[0] = 100 + k % 300;
    for (int i = 1; i < kNutrientCount; ++i) v[static_cast<std::size_t>(i)] = (k * 7 + i * 13) % 500;
    text += BuildPersonalFoodLine(name, kUnits[k % 5], v, k % 7);
    text += "\r\n";
  }
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

CAthDoc MakeDay(int entries, int personalEvery, int personalCount) {
  CAthDoc doc;
  doc.OnNewDocument();
  for (int n = 0; n < entries; ++n) {
    FoodId id = static_cast<FoodId>((n * 37 + 11) % kBuiltInFoodCount);
    // With personalEvery 10, entries 9, 19, 29 and so on turn personal; testing both counts first
    // avoids a modulo by zero.
    if (personalEvery > 0 && personalCount > 0 && n % personalEvery == personalEvery - 1)
      id = static_cast<FoodId>(kFirstPersonalFoodId + (n * 131) % personalCount);
    // Every fifth entry gets 0, the others 20 to 399: entry 1 gets 49.
    const auto grams = static_cast<std::uint16_t>(n % 5 == 0 ? 0 : 20 + (n * 29) % 380);
    doc.Meal(n % kMealCount).Add(CFood(id, grams));
  }
  return doc;
}

void WriteCompleteProfile(const std::string &iniPath) {
  CSettingsStore store(iniPath);
  WriteSettingString(store, "NIP", "F1", "1");
  WriteSettingInt(store, "Caloric Need", "Age", 30);
  WriteSettingInt(store, "Caloric Need", "Ideal Weight", 150);
  WriteSettingInt(store, "CalExp", "Current Weight", 150);
}

}  // namespace mw::bench
