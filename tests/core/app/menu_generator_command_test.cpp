// The generator and pyramid commands of the day view.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/pyramid_analysis.h"
#include "app/command_ids.h"
#include "app/main_view.h"
#include "app/program_state.h"
#include "menugen/calorie_options_dialog.h"
#include "menugen/menu_generator.h"
#include "platform/recording_dc.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "test_support.h"

namespace mw {
namespace {

// The view receives state and ui by address and its callbacks capture the fixture, so all of these
// have to live as long as the view does.
class GenerateCommandTest : public ::testing::Test {
 protected:
  GenerateCommandTest() {
    state = std::make_unique<CProgramState>();
    test::OpenProgramState(*state, dir_.File("ATH.INI"));  // a stored profile: no first-use prompt
    doc.OnNewDocument();
  }
  // Members are destroyed in reverse order of declaration, so without this reset the temporary
  // directory would go before the view.
  ~GenerateCommandTest() override { view.reset(); }

  // Stores the calorie option before the view is built and attaches doc last. A second call in one
  // test would destroy the view that the first returned reference points to.
  CAthView &Show(int calorieOption) {
    WriteSettingInt(state->settings, "Options", "Scout calories", calorieOption);
    ViewServices s;
    s.ui = &ui;
    s.metrics = [] { return test::Metrics(); };
    s.viewDC = [this] { return std::shared_ptr<CanvasDC>(dc); };
    s.drawn = [this](const Rect &r) { drawn.push_back(r); };
    s.sendToFrame = [this](unsigned id) { frameCommands.push_back(id); };
    s.dialogs = DefaultViewDialogs(*state, ui, ScreenMetrics{});
    view = std::make_unique<CAthView>(*state, std::move(s));
    view->OnInitialUpdate(doc);
    return *view;
  }

  std::unique_ptr<CProgramState> state;
  CAthDoc doc;
  ScriptedUi ui;
  std::shared_ptr<RecordingDC> dc = std::make_shared<RecordingDC>();
  std::vector<Rect> drawn;
  std::vector<unsigned> frameCommands;
  std::unique_ptr<CAthView> view;

 private:
  test::TempDir dir_;
};

TEST_F(GenerateCommandTest, FillsTheDayAsTheDocumentGeneratorWould) {
  // The bare document below never holds this food, so the comparison with it checks that earlier
  // entries do not carry over into the generated day.
  doc.Meal(kLunch).Add(CFood(0, 244));
  CAthView &v = Show(2000);
  CCmdUI item(cmd::kGenerateMenu);
  ASSERT_TRUE(v.OnUpdateCommand(item));
  EXPECT_EQ(item.enabled, true);
  EXPECT_EQ(item.text, "&Generate a 2000-Calorie menu!");

  // Seeded directly before the command, so both runs start at the same point of the random
  // sequence; an extra draw in between could make the days differ.
  state->random.Seed(77);
  frameCommands.clear();
  drawn.clear();
  ASSERT_TRUE(v.OnMenuCommand(cmd::kGenerateMenu));

  // The same seed on a bare document gives the same day.
  CAthDoc bare;
  CRandom random;
  random.Seed(77);
  CDocumentMenuTarget target(bare, state->foods);
  const MenuGeneration run = CMenuGenerator(state->foods, random).Generate(target, 2000);
  EXPECT_TRUE(doc.SameMeals(bare));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(v.Analysis().DayTotal(), DayTotals(doc, state->foods));
  for (int m = 0; m < kMealCount; ++m)
    EXPECT_EQ(v.Analysis().MealTotal(m), MealTotals(doc.Meal(m), state->foods));

  // The status text first; the chosen main meal's foods in the list; the picture drawn last.
  ASSERT_FALSE(frameCommands.empty());
  EXPECT_EQ(frameCommands.front(), cmd::kMenuGenerationStatus);
  EXPECT_EQ(v.CurrentMeal(), run.finalMeal);
  EXPECT_EQ(v.GetSelection(CAthView::kMealChooser), run.finalMeal);
  ASSERT_EQ(v.ItemCount(CAthView::kMealList), static_cast<int>(doc.Meal(run.finalMeal).size()));
  EXPECT_EQ(v.ItemText(CAthView::kMealList, 0), state->foods.FoodName(doc.Meal(run.finalMeal)[0].id));
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), v.PanelLayout().ColumnRect(kFoodColumn));
  // Unlike drawn, dc was not cleared and keeps the fills from opening the view too, hence a lower
  // bound on the count and a check of the last fill only.
  const auto fills = dc->CallsOf(DrawCall::Kind::kFillRect);
  ASSERT_GE(fills.size(), 6u);
  EXPECT_EQ(fills.back()->color, PyramidGroup(6).color);  // bread, the last level
}

TEST_F(GenerateCommandTest, MenuItemFollowsTheCalorieOption) {
  CAthView &v = Show(0);
  CCmdUI item(cmd::kGenerateMenu);
  v.OnUpdateCommand(item);
  EXPECT_EQ(item.text, "&Generate a random menu!");

  // Plays the person at the dialog. It has to be in place before the command is sent, because the
  // dialog runs and closes inside OnMenuCommand.
  ui.onModal = [](CDialog &dlg) {
    dlg.TypeText(CMenuGeneratorOptionsDlg::kCalories, "2400");
    dlg.Click(IDOK);
  };
  ASSERT_TRUE(v.OnMenuCommand(cmd::kCalorieOptions));
  EXPECT_EQ(ui.modalDialogs, (std::vector<unsigned>{CMenuGeneratorOptionsDlg::kTemplateId}));
  EXPECT_EQ(state->values.MenuCalorieLevel(), 2400);
  CCmdUI again(cmd::kGenerateMenu);
  v.OnUpdateCommand(again);
  EXPECT_EQ(again.text, "&Generate a 2400-Calorie menu!");
}

TEST_F(GenerateCommandTest, PyramidAnalysisNeedsAFood) {
  CAthView &v = Show(0);
  EXPECT_FALSE(v.Commands().IsEnabled(cmd::kPyramidAnalysis));

  CServings shown;
  ui.onModal = [&shown](CDialog &dlg) {
    // Copied out while the dialog is open, for the checks after it closes. The cast is unchecked
    // and relies on this command opening the pyramid dialog.
    shown = static_cast<CPyramidAnalysisDlg &>(dlg).Servings();
    dlg.Click(IDOK);
  };
  v.AddFood(0, 488);  // two cups of milk, 16 g of fat
  ASSERT_TRUE(v.Commands().IsEnabled(cmd::kPyramidAnalysis));
  ASSERT_TRUE(v.OnMenuCommand(cmd::kPyramidAnalysis));
  EXPECT_EQ(ui.modalDialogs, (std::vector<unsigned>{CPyramidAnalysisDlg::kTemplateId}));
  EXPECT_FLOAT_EQ(shown[1], 2.0f);
  // Slot 0 is total fat over 40, so about 16 g gives 16 / 40 = 0.4. Dividing the view's own total
  // avoids depending on the rounded 16.
  EXPECT_FLOAT_EQ(shown[0], v.Analysis().DayTotal()[kTotalFat] / 40.0f);
}

}  // namespace
}  // namespace mw
