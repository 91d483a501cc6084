// The core's hot paths at the sizes a heavy user reaches: a full personal database, a long day, a
// hundred day files. Each row does what one user action does, on the recording device where it draws.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_engine.h"
#include "analysis/analysis_panel.h"
#include "analysis/printed_analysis.h"
#include "app/day_analysis_report.h"
#include "app/day_export.h"
#include "app/diary.h"
#include "app/main_view.h"
#include "app/program_state.h"
#include "app/summary_dialog.h"
#include "bench_fixtures.h"
#include "data/diet_document.h"
#include "data/food_database.h"
#include "data/personal_foods.h"
#include "menugen/menu_generator.h"
#include "platform/c_random.h"
#include "platform/recording_dc.h"
#include "platform/scripted_ui.h"
#include "settings/nutrient_selection.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace mw::bench {
namespace {

// One directory with the personal food file and the day files, made once for the whole run.
class Files {
 public:
  static Files &Get() {
    static Files files;
    return files;
  }
  ~Files() {
    personal.Close();
    RemoveDir(dir);
  }

  std::string Path(const std::string &name) const { return (std::filesystem::path(dir) / name).string(); }

  std::string dir = MakeTempDir("mw-bench");
  CPersonalFoodDatabase personal;
  CFoodDatabase foods{&personal};
  CAthDoc day;
  std::vector<std::string> dayFiles;

 private:
  Files() {
    WritePersonalFoodFile(Path(kPersonalFoodFileName), kPersonalFoods);
    if (!Succeeded(personal.Open(Path(kPersonalFoodFileName))) ||
        personal.PersonalFoodCount() != static_cast<std::uint32_t>(kPersonalFoods))
      throw std::runtime_error("the personal food file did not open");
    day = MakeDay(kDayEntries);
    for (int n = 0; n < kDayFiles; ++n) {
      dayFiles.push_back(Path("day" + std::to_string(n) + ".ffa"));
      SaveDayDocument(dayFiles.back(), MakeDay(kDayEntries - n % 20));
    }
  }
};

// ---------------------------------------------------------------- food values and totals

void FoodEntryValues_BuiltIn(benchmark::State &state) {
  const CFoodDatabase &foods = Files::Get().foods;
  FoodId id = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(foods.FoodEntryValues(id, 244));
    id = static_cast<FoodId>((id + 97) % kBuiltInFoodCount);
  }
}
BENCHMARK(FoodEntryValues_BuiltIn);

// The last line of the file: the lookup reads every line before it.
void FoodEntryValues_PersonalLastOf4000(benchmark::State &state) {
  const CFoodDatabase &foods = Files::Get().foods;
  const auto id = static_cast<FoodId>(kFirstPersonalFoodId + kPersonalFoods - 1);
  for (auto _ : state) benchmark::DoNotOptimize(foods.FoodEntryValues(id, 150));
}
BENCHMARK(FoodEntryValues_PersonalLastOf4000)->Unit(benchmark::kMicrosecond);

void DayTotals_120Entries(benchmark::State &state) {
  Files &f = Files::Get();
  for (auto _ : state) benchmark::DoNotOptimize(DayTotals(f.day, f.foods));
}
BENCHMARK(DayTotals_120Entries)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the panel

// The panel of an 800 × 600 view with all fifteen nutrients, the line 16 pixels high as the recording
// device's default font is.
struct PanelFixture {
  PanelFixture() {
    std::array<bool, kNutrientCount> all;
    all.fill(true);
    panel.emplace(AnalysisPanelLayout::Compute(Rect{0, 0, 800, 600}, 16, all));
    CNutrients rda;
    for (int i = 0; i < kNutrientCount; ++i) rda[i] = 50 + 40 * i;
    reference.SetAllowances(rda);
    Files &f = Files::Get();
    CDayAnalysis analysis(f.foods);
    analysis.OnFirstShown(f.day);
    analysis.EntrySelected(f.day.Meal(kLunch)[3]);
    state.entry = analysis.CurrentEntry();
    state.foodSize = FoodSize::Servings(1.5);
    state.mealTotal = analysis.MealTotal(kLunch);
    state.dayTotal = analysis.DayTotal();
  }
  std::optional<CAnalysisPanel> panel;
  CAnalysisReference reference;
  AnalysisPanelState state;
  RecordingDC dc;
};

void PanelPaint_Full(benchmark::State &state) {
  PanelFixture p;
  for (auto _ : state) {
    p.dc.Clear();
    p.panel->Paint(p.dc, p.state, p.reference);
  }
  state.counters["calls"] = static_cast<double>(p.dc.Calls().size());
}
BENCHMARK(PanelPaint_Full)->Unit(benchmark::kMicrosecond);

// What an amount change repaints: the entry, its size, the meal, the day and the goal column.
void PanelPaint_OneEditColumns(benchmark::State &state) {
  PanelFixture p;
  for (auto _ : state) {
    p.dc.Clear();
    p.panel->DrawFoodColumn(p.dc, *p.state.entry, p.state.fatWarningLevel);
    p.panel->DrawFoodSize(p.dc, p.state.foodSize);
    p.panel->DrawMealColumn(p.dc, p.state.mealTotal, p.state.fatWarningLevel);
    p.panel->DrawDayColumn(p.dc, p.state.dayTotal, p.state.fatWarningLevel);
    p.panel->DrawGoalColumn(p.dc, p.reference, p.state.dayTotal);
  }
  state.counters["calls"] = static_cast<double>(p.dc.Calls().size());
}
BENCHMARK(PanelPaint_OneEditColumns)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the food list

// A view of the 120-entry day over the program's state, with the 4000 personal foods, as the tests
// make one: a settings file of its own with a complete profile, nothing hidden.
class ViewFixture {
 public:
  ViewFixture() : dir_(MakeTempDir("mw-bench-view")) {
    state_.OpenSettings(Path("ATH.INI"));
    WriteCompleteProfile(Path("ATH.INI"));
    WritePersonalFoodFile(Path(kPersonalFoodFileName), kPersonalFoods);
    if (!Succeeded(state_.personalFoods.Open(Path(kPersonalFoodFileName))))
      throw std::runtime_error("the personal food file did not open");
    state_.attributes.ResetAttributes();
    ScreenMetrics screen;
    screen.height = 768;
    state_.nutrients.LoadDisplayedNutrients(state_.settings, screen);
    doc_ = MakeDay(kDayEntries);

    ViewServices s;
    s.ui = &ui_;
    s.metrics = [] {
      ViewMetrics m;
      m.clientWidth = 800;
      m.clientHeight = 600;
      return m;
    };
    s.viewDC = [this] { return std::shared_ptr<CanvasDC>(dc_); };
    s.drawn = [](const Rect &) {};
    s.invalidate = [] {};
    s.sendToFrame = [](unsigned) {};
    view_.emplace(state_, std::move(s));
    view_->OnInitialUpdate(doc_);
    view_->FoodList().EnterSearchMode();
  }
  ~ViewFixture() {
    view_.reset();
    state_.personalFoods.Close();
    RemoveDir(dir_);
  }

  CAthView &View() { return *view_; }
  int FoodListCount() { return view_->Control(CAthView::kFoodList).Count(); }
  void Search(std::string_view text) { view_->SetText(CAthView::kSearchField, text); }
  // The group chooser's position of display group g in the chooser's order.
  void ShowGroup(int group) {
    view_->FoodList().ShowFoodGroups();
    const int at = view_->GroupChooserReversed() ? kDisplayGroupCount - 1 - group : group;
    view_->SelectItem(CAthView::kGroupChooser, at);
  }

 private:
  std::string Path(const std::string &name) const { return (std::filesystem::path(dir_) / name).string(); }

  std::string dir_;
  CProgramState state_;
  ScriptedUi ui_;
  std::shared_ptr<RecordingDC> dc_ = std::make_shared<RecordingDC>();
  CAthDoc doc_;
  std::optional<CAthView> view_;
};

// Every built-in and personal food's name searched for "milk".
void GlobalSearch_643BuiltIn_4000Personal(benchmark::State &state) {
  ViewFixture f;
  f.Search("milk");
  for (auto _ : state) f.View().FoodList().GlobalSearch();
  state.counters["found"] = f.FoodListCount();
}
BENCHMARK(GlobalSearch_643BuiltIn_4000Personal)->Unit(benchmark::kMillisecond);

// The inverted search keeps nearly every food: the list at its longest.
void GlobalSearch_Inverted(benchmark::State &state) {
  ViewFixture f;
  f.Search("!milk");
  for (auto _ : state) f.View().FoodList().GlobalSearch();
  state.counters["found"] = f.FoodListCount();
}
BENCHMARK(GlobalSearch_Inverted)->Unit(benchmark::kMillisecond);

// "cup" within everything but "milk": the global search lists the foods, the local one narrows them.
void LocalSearch_AfterInvertedGlobal(benchmark::State &state) {
  ViewFixture f;
  int kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.Search("!milk");
    f.View().FoodList().GlobalSearch();
    f.Search("cup");
    state.ResumeTiming();
    f.View().FoodList().LocalSearch();
    kept = f.FoodListCount();
  }
  state.counters["kept"] = kept;
}
BENCHMARK(LocalSearch_AfterInvertedGlobal)->Unit(benchmark::kMillisecond);

// Vegetables, the largest display group (53 foods), by each nutrient in turn.
void Sort_LargestGroup(benchmark::State &state) {
  ViewFixture f;
  f.ShowGroup(23);
  int nutrient = 1;
  for (auto _ : state) {
    f.View().FoodList().SortFoodList(nutrient);
    nutrient = nutrient % 14 + 1;
  }
  state.counters["items"] = f.FoodListCount();
}
BENCHMARK(Sort_LargestGroup)->Unit(benchmark::kMicrosecond);

// The longest list a sort meets: the whole personal database.
void Sort_PersonalDatabase(benchmark::State &state) {
  ViewFixture f;
  f.View().FoodList().ShowPersonalFoods();
  int nutrient = 1;
  for (auto _ : state) {
    f.View().FoodList().SortFoodList(nutrient);
    nutrient = nutrient % 14 + 1;
  }
  state.counters["items"] = f.FoodListCount();
}
BENCHMARK(Sort_PersonalDatabase)->Unit(benchmark::kMillisecond);

void ShowPersonalFoods_4000(benchmark::State &state) {
  ViewFixture f;
  for (auto _ : state) f.View().FoodList().ShowPersonalFoods();
  state.counters["items"] = f.FoodListCount();
}
BENCHMARK(ShowPersonalFoods_4000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- day files

void OpenDay_120Entries(benchmark::State &state) {
  Files &f = Files::Get();
  const std::string path = f.Path("open.ffa");
  SaveDayDocument(path, f.day);
  for (auto _ : state) {
    Result<CAthDoc> doc = LoadDayDocument(path);
    if (!doc) state.SkipWithError("the day did not open");
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(OpenDay_120Entries)->Unit(benchmark::kMicrosecond);

// The whole safe save: bytes, temporary file, flush to disk, rename.
void SaveDay_120Entries(benchmark::State &state) {
  Files &f = Files::Get();
  const std::string path = f.Path("save.ffa");
  for (auto _ : state)
    if (!Succeeded(SaveDayDocument(path, f.day))) state.SkipWithError("the day was not saved");
}
BENCHMARK(SaveDay_120Entries)->Unit(benchmark::kMicrosecond);

// The same save with the flush to disk left out: the rest is the program's own work and the file
// system's, the flush the disk's.
void SaveDay_120Entries_NoFlush(benchmark::State &state) {
  struct NoFlush : FileSystem {
    int Fsync(int) override { return 0; }
  } fs;
  Files &f = Files::Get();
  const std::string path = f.Path("save-noflush.ffa");
  for (auto _ : state)
    if (!Succeeded(SaveDayDocument(path, f.day, fs))) state.SkipWithError("the day was not saved");
}
BENCHMARK(SaveDay_120Entries_NoFlush)->Unit(benchmark::kMicrosecond);

// The file's bytes alone.
void SaveDay_120Entries_BytesOnly(benchmark::State &state) {
  Files &f = Files::Get();
  for (auto _ : state) benchmark::DoNotOptimize(DayDocumentBytes(f.day));
}
BENCHMARK(SaveDay_120Entries_BytesOnly)->Unit(benchmark::kMicrosecond);

// The planner and the diet tracker total every day file of a plan.
void LoadDayTotals_100Files(benchmark::State &state) {
  Files &f = Files::Get();
  for (auto _ : state)
    for (const std::string &path : f.dayFiles) benchmark::DoNotOptimize(LoadDayTotals(path, f.foods));
}
BENCHMARK(LoadDayTotals_100Files)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- menus and reports

void GenerateMenu(benchmark::State &state) {
  const CFoodDatabase &foods = Files::Get().foods;
  CRandom random;
  std::uint32_t seed = 1;
  std::size_t foodsAdded = 0;
  for (auto _ : state) {
    CAthDoc doc;
    doc.OnNewDocument();
    CDocumentMenuTarget target(doc, foods);
    random.Seed(seed++);
    foodsAdded += CMenuGenerator(foods, random).Generate(target, 0).additions.size();
  }
  state.counters["foods"] =
      benchmark::Counter(static_cast<double>(foodsAdded), benchmark::Counter::kAvgIterations);
}
BENCHMARK(GenerateMenu)->Unit(benchmark::kMicrosecond);

// The printed analysis of the 120-entry day, every page, on a Letter page at 96 dots per inch.
void ReportPagination_120Entries(benchmark::State &state) {
  Files &f = Files::Get();
  const std::string ini = f.Path("report.ini");
  CSettingsStore store(ini);
  SettingsValues values;
  CNutrientSelection selection;
  CPrintFont font;
  RecordingMetrics page;
  page.caps = DeviceCaps{96, 96, 816, 1056, true};
  const ReportTotals totals = TotalsOf(f.day, f.foods);
  int pages = 0;
  for (auto _ : state) {
    RecordingDC dc(page);
    CPrintedAnalysis report(f.day, f.foods, totals);
    pages = PrintReport(report, dc, ReportJobContext{store, values, selection, font}, [&dc] { dc.Clear(); });
  }
  state.counters["pages"] = pages;
}
BENCHMARK(ReportPagination_120Entries)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- days over time

// Ten years of diary days of 30 entries, made on first use: a year for the summary, all of them for
// the batch analysis.
class Diary {
 public:
  static Diary &Get() {
    static Diary diary;
    return diary;
  }
  ~Diary() { RemoveDir(dir); }

  static constexpr int kDays = 3650;
  static constexpr CalendarDate kLast{2026, 12, 25};
  std::string dir = MakeTempDir("mw-bench-diary");
  std::vector<std::string> files;

 private:
  Diary() {
    for (int back = 0; back < kDays; ++back) {
      files.push_back((std::filesystem::path(dir) / DiaryFileName(kLast.AddDays(-back))).string());
      SaveDayDocument(files.back(), MakeDay(20 + back % 20));
    }
  }
};

// The summary dialog over a year of the diary: listing the directory, reading 365 days, the averages,
// the table, the chart and the top foods, as typing the first date does it.
void SummaryOfDays_365Days(benchmark::State &state) {
  Diary &diary = Diary::Get();
  const CFoodDatabase &foods = Files::Get().foods;
  CAnalysisReference reference;
  ScriptedUi ui;
  SummaryDialogHooks hooks;
  hooks.today = [] { return Diary::kLast; };
  CSummaryOfDaysDlg dlg(foods, reference, ui, hooks, TrackerPlace{diary.dir});
  if (!dlg.BeginModal()) throw std::runtime_error("the summary dialog did not open");
  dlg.TypeText(CSummaryOfDaysDlg::kTo, "2026-12-25");
  bool flip = false;
  for (auto _ : state) {
    // 365 and 366 dates in turn, so each round reads the days again.
    dlg.TypeText(CSummaryOfDaysDlg::kFrom, (flip = !flip) ? "2025-12-26" : "2025-12-25");
    benchmark::DoNotOptimize(dlg.Summary().Average(kEnergy));
  }
  state.counters["days"] = static_cast<double>(dlg.Summary().DayCount());
}
BENCHMARK(SummaryOfDays_365Days)->Unit(benchmark::kMillisecond);

// What `ath --analyze FILE... --json` does in its one process for ten years of days: each file read
// and analysed against the stored settings, then one JSON array of them.
void AnalyzeJson_3650Files(benchmark::State &state) {
  Diary &diary = Diary::Get();
  const CFoodDatabase &foods = Files::Get().foods;
  CSettingsStore store(Files::Get().Path("analyze.ini"));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<FileAnalysis> analyses;
    analyses.reserve(diary.files.size());
    for (const std::string &path : diary.files)
      if (Result<DayAnalysisReport> r = AnalyzeDayFile(path, store, foods)) analyses.push_back({path, *r});
    bytes = AnalysisJsonArray(analyses).size();
  }
  state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(AnalyzeJson_3650Files)->Unit(benchmark::kMillisecond);

// Go to Date over the ten years of the diary: the folder is read and the month's days marked, as the
// dialog does when it opens (the promise is 20 ms).
void DiaryCalendarMarking_3650Days(benchmark::State &state) {
  const std::string &folder = Diary::Get().dir;
  for (auto _ : state) {
    const CRecordedDays days = CRecordedDays::Scan(folder);
    benchmark::DoNotOptimize(days.MonthMask(2026, 12));
    if (days.Count() != Diary::kDays) state.SkipWithError("the folder's days were not all found");
  }
}
BENCHMARK(DiaryCalendarMarking_3650Days)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw::bench

BENCHMARK_MAIN();
