// The USDA food library at its full size, 7,906 foods: the dialog's first open (the table read from
// the program and the first list filled), one keystroke's search and refill, and a nutrient sort.
#include <benchmark/benchmark.h>

#include "app/usda_food_dialog.h"
#include "bench_fixtures.h"
#include "data/personal_foods.h"
#include "data/usda_foods.h"
#include "platform/scripted_ui.h"

namespace mw::bench {
namespace {

// The first open pays for reading the table; later opens reuse it.
void UsdaDialog_FirstOpen(benchmark::State &state) {
  CPersonalFoodDatabase foods;
  ScriptedUi ui;
  for (auto _ : state) {
    const CUsdaTable table = CUsdaTable::Parse(UsdaTableResource());
    CUsdaFoodDlg dlg(foods, ui, &table);
    dlg.BeginModal();
    benchmark::DoNotOptimize(dlg.Results().size());
  }
}
BENCHMARK(UsdaDialog_FirstOpen)->Unit(benchmark::kMillisecond);

// Typing one more letter: the search over every food and the list refilled.
void UsdaDialog_Keystroke(benchmark::State &state) {
  CPersonalFoodDatabase foods;
  ScriptedUi ui;
  CUsdaFoodDlg dlg(foods, ui, &CUsdaTable::Library());
  dlg.BeginModal();
  bool longer = false;
  for (auto _ : state) {
    dlg.TypeText(CUsdaFoodDlg::kSearch, longer ? "chicken b" : "chicken");
    longer = !longer;
    benchmark::DoNotOptimize(dlg.Results().size());
  }
}
BENCHMARK(UsdaDialog_Keystroke)->Unit(benchmark::kMillisecond);

// The first letter matches the most foods.
void UsdaDialog_KeystrokeFirstLetter(benchmark::State &state) {
  CPersonalFoodDatabase foods;
  ScriptedUi ui;
  CUsdaFoodDlg dlg(foods, ui, &CUsdaTable::Library());
  dlg.BeginModal();
  bool letter = false;
  for (auto _ : state) {
    dlg.TypeText(CUsdaFoodDlg::kSearch, letter ? "c" : "");
    letter = !letter;
    benchmark::DoNotOptimize(dlg.Results().size());
  }
}
BENCHMARK(UsdaDialog_KeystrokeFirstLetter)->Unit(benchmark::kMillisecond);

// "Foods highest in vitamin C": the whole table sorted, per serving, and the list refilled.
void UsdaDialog_NutrientSort(benchmark::State &state) {
  CPersonalFoodDatabase foods;
  ScriptedUi ui;
  CUsdaFoodDlg dlg(foods, ui, &CUsdaTable::Library());
  dlg.BeginModal();
  dlg.SelectItem(CUsdaFoodDlg::kBasis, 1);
  bool vitaminC = false;
  for (auto _ : state) {
    dlg.SelectItem(CUsdaFoodDlg::kSort, vitaminC ? 1 + kVitaminC : 1 + kIron);
    vitaminC = !vitaminC;
    benchmark::DoNotOptimize(dlg.Results().size());
  }
}
BENCHMARK(UsdaDialog_NutrientSort)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw::bench
