/*
 * Tests the body mass index helpers directly, then the dialog through its controls. A dialog test
 * puts settings into the store where it needs them, opens the dialog on that store, works buttons,
 * spins and the list by control id, and reads back texts, the graph model or the store. The
 * settings have to be stored before the dialog is opened. Changes stay inside the dialog until OK
 * writes them, and each effective change also feeds the graph, which counts its redraws.
 */
#include "health/body_mass_index_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/graph_model.h"
#include "health_fixture.h"

namespace mw {
namespace {

// Tests both sides of each boundary. Every category includes its lower edge, so 109 is still 2
// while 110 is 3, and anything from 140 upwards stays in 6.
TEST(BodyMassIndex, RelativeWeightCategoriesAtTheirEdges) {
  const struct {
    int percent, category;
  } cases[] = {{0, 0},   {79, 0},  {80, 1},  {89, 1},  {90, 2},  {109, 2}, {110, 3},
               {119, 3}, {120, 4}, {129, 4}, {130, 5}, {139, 5}, {140, 6}, {900, 6}};
  for (const auto &c : cases) EXPECT_EQ(RelativeWeightCategory(c.percent), c.category) << c.percent;
}

// Category 2, from 90 to 109 percent, is the reference, so its ratio is 100 for every cause and
// either sex.
TEST(BodyMassIndex, AverageWeightHasTheReferenceMortality) {
  for (int cause = 0; cause < kMortalityCauses; ++cause)
    for (int sex = 0; sex < 2; ++sex) EXPECT_EQ(MortalityRatio(cause, sex, 2), 100);
}

// Digits are counted from the first significant one, so 122.06 keeps one decimal and becomes
// 122.1. Trailing zeros and a bare point are dropped.
TEST(BodyMassIndex, TextKeepsFourSignificantDigits) {
  EXPECT_EQ(BodyMassIndexText(22.964f), "22.96");
  EXPECT_EQ(BodyMassIndexText(122.06f), "122.1");
  EXPECT_EQ(BodyMassIndexText(25.0f), "25");
  EXPECT_EQ(BodyMassIndexText(24.2104f), "24.21");
}

using BodyMassIndexDlgTest = testing::HealthDialogTest;

// Stored inputs and the exact texts the dialog must show for them: weight in kilograms, height,
// index, percent of the average and mortality ratio.
struct BmiCase {
  int pounds, inches, sex;  // sex as stored: 1 a man, 0 a woman
  int cause;
  const char *kg, *cm, *bmi, *percent, *ratio;
};

TEST_F(BodyMassIndexDlgTest, ShowsIndexPercentAndMortality) {
  // Kilograms, centimetres and percent are cut, not rounded. A height of 66 in is 167.64 cm and
  // shows as 167. The woman of 150 lb has 24.21 / 22.1 = 109.5 %, shown as 109; that lies in the
  // reference category, so her ratio is 100 for each cause tried.
  const BmiCase cases[] = {
      {225, 66, 1, 0, "102", "167 cm", "36.32", "159", "187"},  // 159.98 % truncates
      {150, 66, 0, 0, "68", "167 cm", "24.21", "109", "100"},
      {150, 66, 0, 3, "68", "167 cm", "24.21", "109", "100"},
      {150, 66, 0, 5, "68", "167 cm", "24.21", "109", "100"},
      {400, 48, 0, 3, "181", "121 cm", "122.1", "552", "790"},
      {100, 50, 1, 1, "45", "127 cm", "28.12", "123", "132"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pounds << " lb, " << c.inches << " in");
    Put("BMI", "Weight", c.pounds);
    Put("BMI", "Height", c.inches);
    Put("BMI", "Sex", c.sex);
    Put("BMI", "Mortality", c.cause);
    // A new dialog for each case, so that it starts from the values just stored and not from the
    // previous case.
    CBodyMassIndexDlg dlg(*store, ui);
    Open(dlg);
    EXPECT_EQ(dlg.GetText(167), std::to_string(c.pounds));
    EXPECT_EQ(dlg.GetText(256), c.kg);
    EXPECT_EQ(dlg.GetText(200), c.cm);
    EXPECT_EQ(dlg.GetText(173), c.bmi);
    EXPECT_EQ(dlg.GetText(226), c.percent);
    EXPECT_EQ(dlg.GetText(227), c.ratio);
    EXPECT_EQ(dlg.GetSelection(225), c.cause);
  }
}

// Nothing is stored here, so the dialog must supply its own starting values: a man of 225 lb and
// 66 in.
TEST_F(BodyMassIndexDlgTest, OpensWithDefaults) {
  CBodyMassIndexDlg dlg(*store, ui);
  EXPECT_EQ(dlg.Caption(), "Body Mass Index");
  Open(dlg);
  EXPECT_EQ(dlg.Weight(), 225);
  EXPECT_EQ(dlg.Height(), 66);
  EXPECT_EQ(dlg.IsChecked(162), 1);
  EXPECT_EQ(dlg.GetText(160), "5'6\"");
  EXPECT_EQ(dlg.GetText(173), "36.32");
  EXPECT_EQ(dlg.GetText(227), "187");
  ASSERT_EQ(dlg.ItemCount(225), kMortalityCauses);
  EXPECT_EQ(dlg.ItemText(225, 3), "Diabetes");
  // These are the spin controls for weight (154) and height (161).
  for (int id : {154, 161}) {
    EXPECT_EQ(dlg.Control(id).IntProperty("Delay"), 50);
    EXPECT_EQ(dlg.Control(id).IntProperty("ForeColor"), 16711935);
  }
}

// Values outside 50 to 400 lb and 48 to 85 in open at the nearer limit. A stored -1 opens at the
// upper limit, as a large unsigned number would.
TEST_F(BodyMassIndexDlgTest, StoredValuesAreClamped) {
  const struct {
    int weight, height;
    std::uint16_t opensWeight, opensHeight;
  } cases[] = {{10, 0, 50, 48}, {500, 99, 400, 85}, {-1, -1, 400, 85}, {50, 85, 50, 85}};
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.weight << " lb, " << c.height << " in");
    Put("BMI", "Weight", c.weight);
    Put("BMI", "Height", c.height);
    CBodyMassIndexDlg dlg(*store, ui);
    Open(dlg);
    EXPECT_EQ(dlg.Weight(), c.opensWeight);
    EXPECT_EQ(dlg.Height(), c.opensHeight);
  }
}

TEST_F(BodyMassIndexDlgTest, AStoredCauseOutsideTheListMeansTotalDeaths) {
  Put("BMI", "Mortality", 9);
  CBodyMassIndexDlg dlg(*store, ui);
  Open(dlg);
  // The list index falls back to 0, so the ratio is the same 187 that the defaults give.
  EXPECT_EQ(dlg.Cause(), 0);
  EXPECT_EQ(dlg.GetSelection(225), 0);
  EXPECT_EQ(dlg.GetText(227), "187");
}

TEST_F(BodyMassIndexDlgTest, GraphShowsAverageObeseAndYou) {
  CBodyMassIndexDlg dlg(*store, ui);
  Open(dlg);
  // A reference to the dialog's own model, so the later checks see each update without fetching it
  // again.
  const GraphModel &graph = *dlg.Graph();
  EXPECT_EQ(graph.Title(), "Comparison BMI Values");
  EXPECT_EQ(graph.PointCount(), 3);
  EXPECT_EQ(graph.Labels(), (std::vector<std::string>{"Avg.", "Obese", "You"}));
  EXPECT_EQ(graph.PointColorIndex(0), 1);
  EXPECT_EQ(graph.PointColorIndex(1), 8);
  EXPECT_EQ(graph.PointColorIndex(2), 4);
  // One series of three points: average and obese values for the selected sex, then the dialog's
  // own index.
  EXPECT_EQ(graph.Values(), (std::vector<std::vector<float>>{{22.7f, 26.1f, dlg.Bmi()}}));
  EXPECT_NEAR(dlg.Bmi(), 36.3155f, 1e-3);
  EXPECT_EQ(graph.RedrawCount(), 2);  // once set up, once fed

  // Changing the sex leaves the index alone but swaps the values it is compared with: 36.3155 /
  // 22.1 gives 164 %.
  dlg.Click(163);
  EXPECT_EQ(dlg.IsChecked(163), 1);
  EXPECT_EQ(dlg.IsChecked(162), 0);
  EXPECT_EQ(dlg.GetText(226), "164");  // the same index against the women's average
  EXPECT_EQ(graph.Values(), (std::vector<std::vector<float>>{{22.1f, 25.2f, dlg.Bmi()}}));
  EXPECT_EQ(graph.Labels().size(), 3u);
  EXPECT_EQ(graph.RedrawCount(), 3);

  dlg.SelectItem(225, 3);
  EXPECT_EQ(dlg.Cause(), 3);
  // At 164 % the woman falls into the highest category, which is why the ratio equals that of the
  // 552 % case above.
  EXPECT_EQ(dlg.GetText(227), "790");
  EXPECT_EQ(graph.RedrawCount(), 4);
  EXPECT_EQ(graph.PrintCount(), 0);
}

TEST_F(BodyMassIndexDlgTest, PrintAsksTheGraphToPrintItself) {
  CBodyMassIndexDlg dlg(*store, ui);
  Open(dlg);
  dlg.Click(222);
  EXPECT_EQ(dlg.Graph()->PrintCount(), 1);
  EXPECT_EQ(dlg.Graph()->PrintStyle(), 1);
  EXPECT_EQ(dlg.Control(138).IntProperty("DrawMode"), 5);
  // Printing leaves the dialog open.
  EXPECT_FALSE(dlg.IsEnded());
}

TEST_F(BodyMassIndexDlgTest, SpinsStepAndStopAtTheLimitsWithoutRedrawing) {
  Put("BMI", "Weight", 55);
  Put("BMI", "Height", 49);
  CBodyMassIndexDlg dlg(*store, ui);
  Open(dlg);
  const GraphModel &graph = *dlg.Graph();

  int redraws = graph.RedrawCount();
  dlg.SpinDown(154);
  // One step is 5 lb for weight and 1 in for height, so a single step takes 55 to the lower limit.
  EXPECT_EQ(dlg.Weight(), 50);
  EXPECT_EQ(dlg.GetText(167), "50");
  // The increment both states the expected single redraw and updates the count for later use.
  EXPECT_EQ(graph.RedrawCount(), ++redraws);
  dlg.SpinDown(154);
  EXPECT_EQ(dlg.Weight(), 50);
  dlg.SpinDown(161);
  EXPECT_EQ(dlg.Height(), 48);
  // Taken again after the steps that did change something, so that only the step at the limit is
  // measured.
  redraws = graph.RedrawCount();
  dlg.SpinDown(161);
  EXPECT_EQ(dlg.Height(), 48);
  EXPECT_EQ(graph.RedrawCount(), redraws);

  // From 50 lb, 70 steps reach 400; the other ten must have no effect. For height below, 37 of the
  // 40 steps are enough to get from 48 to 85.
  for (int i = 0; i < 80; ++i) dlg.SpinUp(154);
  EXPECT_EQ(dlg.Weight(), 400);
  for (int i = 0; i < 40; ++i) dlg.SpinUp(161);
  EXPECT_EQ(dlg.Height(), 85);
  EXPECT_EQ(dlg.GetText(173), "38.92");
  EXPECT_EQ(dlg.GetText(200), "215 cm");
  redraws = graph.RedrawCount();
  dlg.SpinUp(154);
  dlg.SpinUp(161);
  EXPECT_EQ(graph.RedrawCount(), redraws);
  EXPECT_EQ(dlg.Weight(), 400);
  EXPECT_EQ(dlg.Height(), 85);
}

TEST_F(BodyMassIndexDlgTest, AWeightOffTheStepGridStopsAtTheLimit) {
  Put("BMI", "Weight", 52);
  Put("BMI", "Height", 84);
  CBodyMassIndexDlg dlg(*store, ui);
  Open(dlg);
  dlg.SpinDown(154);
  // A full step would give 47, so the weight stops at 50. In the same way 398 plus 5 stops at 400
  // further down.
  EXPECT_EQ(dlg.Weight(), 50);
  Put("BMI", "Weight", 398);
  // A second dialog is needed to pick up the new weight. The height is still the stored 84,
  // because spinning alone writes nothing.
  CBodyMassIndexDlg high(*store, ui);
  Open(high);
  high.SpinUp(154);
  EXPECT_EQ(high.Weight(), 400);
  high.SpinUp(161);
  EXPECT_EQ(high.Height(), 85);
}

TEST_F(BodyMassIndexDlgTest, OkWritesTheInputsAndCancelNothing) {
  {
    CBodyMassIndexDlg dlg(*store, ui);
    Open(dlg);
    dlg.SpinUp(154);
    dlg.PressEscape();
    EXPECT_TRUE(dlg.IsEnded());
    // The store held no weight before, so the missing entry proves that Escape saved nothing, not
    // even a default.
    EXPECT_FALSE(Has("BMI", "Weight"));
  }
  // Starts again from the defaults since the cancelled dialog left no trace: 225 + 5 gives 230 and
  // 66 - 1 gives 65.
  CBodyMassIndexDlg dlg(*store, ui);
  Open(dlg);
  dlg.SpinUp(154);
  dlg.SpinDown(161);
  dlg.Click(163);
  dlg.SelectItem(225, 4);
  dlg.Click(IDOK);
  EXPECT_EQ(dlg.Result(), IDOK);
  EXPECT_EQ(Get("BMI", "Weight"), 230);
  EXPECT_EQ(Get("BMI", "Height"), 65);
  EXPECT_EQ(Get("BMI", "Sex"), 0);
  EXPECT_EQ(Get("BMI", "Mortality"), 4);
}

}  // namespace
}  // namespace mw
