// The view's lists on Qt (offscreen): what a listing of the whole personal database costs once the
// widgets show it, and what every event costs when the lists did not change.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <memory>

#include "app/command_ids.h"
#include "app/program_state.h"
#include "bench_fixtures.h"
#include "gui/application.h"
#include "gui/view_widget.h"
#include "platform/scripted_ui.h"

namespace mw::bench {
namespace {

class WidgetFixture {
 public:
  WidgetFixture() : dir_(MakeTempDir("mw-bench-gui")) {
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
    area_ = std::make_unique<QMdiArea>();
    area_->resize(1000, 740);
    view_ = new gui::CAthViewWidget(state_, doc_, ui_);
    QMdiSubWindow *child = area_->addSubWindow(view_);
    area_->show();
    child->showMaximized();
    view_->InitialUpdate();
    QApplication::processEvents();
  }
  ~WidgetFixture() {
    area_.reset();
    QApplication::processEvents();
    RemoveDir(dir_);
  }

  gui::CAthViewWidget &View() { return *view_; }
  QListWidget *FoodList() { return qobject_cast<QListWidget *>(view_->ControlWidget(CAthView::kFoodList)); }
  // Lays the lists out and paints the view, as the next pass of the event loop would.
  void Show() {
    view_->repaint();
    QApplication::processEvents();
  }

 private:
  std::string Path(const std::string &name) const { return (std::filesystem::path(dir_) / name).string(); }

  std::string dir_;
  CProgramState state_;
  CAthDoc doc_;
  ScriptedUi ui_;
  std::unique_ptr<QMdiArea> area_;
  gui::CAthViewWidget *view_ = nullptr;
};

// "Show Personal Food Database" and back to a group, both laid out and painted.
void ShowPersonalFoodsAndBack(benchmark::State &state) {
  WidgetFixture f;
  for (auto _ : state) {
    f.View().SendCommand(cmd::kShowPersonalFoods);
    f.Show();
    f.View().SendCommand(cmd::kShowFoodGroups);
    f.Show();
  }
  state.counters["items"] = kPersonalFoods;
}
BENCHMARK(ShowPersonalFoodsAndBack)->Unit(benchmark::kMillisecond);

// The same listing in a view that has not measured any of its texts yet.
void ShowPersonalFoods_FirstTime(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<WidgetFixture>();
    state.ResumeTiming();
    f->View().SendCommand(cmd::kShowPersonalFoods);
    f->Show();
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["items"] = kPersonalFoods;
}
BENCHMARK(ShowPersonalFoods_FirstTime)->Unit(benchmark::kMillisecond)->Iterations(10);

// What every event costs afterwards while the list holds the 4000 foods.
void RefreshUnchanged_4000Items(benchmark::State &state) {
  WidgetFixture f;
  f.View().SendCommand(cmd::kShowPersonalFoods);
  f.Show();
  for (auto _ : state) f.View().Refresh();
  state.counters["items"] = f.FoodList()->count();
}
BENCHMARK(RefreshUnchanged_4000Items)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw::bench

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  mw::gui::InitResources();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
