/*
 * Drives a graph control the way a dialog does, by a stream of property writes, and checks the
 * data, labels, colours and chart geometry its model builds from them. AttachGraphModel links the
 * model to the control, after which each SetProperty reaches it at once. The order of writes
 * matters: sizes, resets and ThisSet or ThisPoint addresses decide where the following GraphData
 * value lands. The later tests cover the derived figures: stacked values, axis ranges, pie shares,
 * chart shapes and palette colours.
 */
#include "controls/graph_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/dialog_template.h"

namespace mw {
namespace {

using Grid = std::vector<std::vector<float>>;

// A graph control as a dialog holds it, with its model attached.
struct GraphFixture : ::testing::Test {
  CControl control{ControlKind::kGraph, 1000};
  // Declared after control because its initializer attaches to that object; swapping the two
  // members would attach to a control not yet constructed. The reference stays usable only while
  // the control keeps the model.
  GraphModel &model = AttachGraphModel(control);

  template <class T>
  void Set(const char *name, T value) {
    control.SetProperty(name, value);
  }
};

TEST_F(GraphFixture, SeriesOfWeightsReplaceTheLastOnes) {
  // Redraw after five weights, then after a delete: the old fifth point must not linger.
  Set("DataReset", 1);
  Set("NumPoints", 5);
  // Writing the same property repeatedly is an append, not an overwrite: each GraphData value
  // moves the cursor on to the next point.
  for (float w : {150.f, 149.f, 148.f, 147.f, 146.f}) Set("GraphData", w);
  EXPECT_EQ(model.Values(), (Grid{{150, 149, 148, 147, 146}}));

  Set("DataReset", 1);
  Set("NumPoints", 4);
  for (float w : {150.f, 149.f, 148.f, 147.f}) Set("GraphData", w);
  EXPECT_EQ(model.Values(), (Grid{{150, 149, 148, 147}}));
}

TEST_F(GraphFixture, NoPointsStillChartsTheSingleZeroGiven) {
  Set("DataReset", 1);
  Set("NumPoints", 0);
  // A caller with no data still sends one zero. NumPoints reports 0 as given, yet the grid keeps
  // one cell to take the value and be charted.
  Set("GraphData", 0.0f);
  EXPECT_EQ(model.NumPoints(), 0);
  EXPECT_EQ(model.Values(), (Grid{{0}}));
}

TEST_F(GraphFixture, AddressedSeriesAndPointsFillAGrid) {
  // Colours and legends are given before the number of series is known.
  const int colors[] = {2, 0, 12};
  for (int s = 1; s <= 3; ++s) {
    // With a series addressed, ColorData colours the whole series instead of a point, which is why
    // PointColorIndex(0) is still -1 at the end. Series count from 1 here and from 0 in the
    // model's getters.
    Set("ThisSet", s);
    Set("ColorData", colors[s - 1]);
  }
  for (const char *legend : {"Pro", "Car", "Fat"}) Set("LegendText", legend);

  Set("DataReset", 1);
  Set("NumPoints", 2);
  Set("NumSets", 3);
  for (int d = 1; d <= 2; ++d)
    for (int s = 1; s <= 3; ++s) {
      // Both addresses are set again before each value, so the data can arrive point by point
      // across the series: the second value, 201, goes to series 2, point 1.
      Set("ThisSet", s);
      Set("ThisPoint", d);
      Set("GraphData", static_cast<float>(100 * s + d));
    }
  EXPECT_EQ(model.Values(), (Grid{{101, 102}, {201, 202}, {301, 302}}));
  EXPECT_EQ(model.SetColorIndex(0), 2);
  EXPECT_EQ(model.SetColorIndex(1), 0);
  EXPECT_EQ(model.SetColorIndex(2), 12);
  EXPECT_EQ(model.PointColorIndex(0), -1);
  EXPECT_EQ(model.Legends(), (std::vector<std::string>{"Pro", "Car", "Fat"}));
}

TEST_F(GraphFixture, DataWithoutAddressesRunsThroughPointsThenSeries) {
  Set("NumSets", 2);
  Set("NumPoints", 2);
  // Points run fastest: 1 and 2 fill the first series, 3 and 4 the second, and 5 overwrites the 1.
  for (float v : {1.f, 2.f, 3.f, 4.f, 5.f}) Set("GraphData", v);
  EXPECT_EQ(model.Values(), (Grid{{5, 2}, {3, 4}})) << "the fifth wraps back to the first";

  // A series beyond the grid takes nothing, and the value after it starts over at the first.
  Set("ThisSet", 9);
  Set("ThisPoint", 2);
  Set("GraphData", 7.f);
  // No address precedes this value. The refused 7 has still used up its address, so the 8 lands on
  // series 1, point 1 and replaces the 5.
  Set("GraphData", 8.f);
  EXPECT_EQ(model.Values(), (Grid{{8, 2}, {3, 4}}));
}

TEST_F(GraphFixture, ResetClearsDataButKeepsLabelsColoursAndLegends) {
  Set("NumPoints", 3);
  for (const char *label : {"Avg.", "Obese", "You"}) Set("LabelText", label);
  // No ThisSet comes before these, so the colours go to successive points rather than to a series.
  for (int c : {1, 8, 4}) Set("ColorData", c);
  for (float v : {24.f, 30.f, 36.32f}) Set("GraphData", v);

  // The point count survives a reset with 1, which is why three zeros remain and not an empty
  // grid.
  Set("DataReset", 1);
  EXPECT_EQ(model.Values(), (Grid{{0, 0, 0}}));
  for (float v : {25.f, 31.f, 22.f}) Set("GraphData", v);
  EXPECT_EQ(model.Values(), (Grid{{25, 31, 22}})) << "the cursor went back to the first point";
  EXPECT_EQ(model.Labels(), (std::vector<std::string>{"Avg.", "Obese", "You"}));
  EXPECT_EQ(model.PointColorIndex(0), 1);
  EXPECT_EQ(model.PointColorIndex(1), 8);
  EXPECT_EQ(model.PointColorIndex(2), 4);

  // Unlike 1, a reset with 9 also drops the labels and the point colours, whose index returns to
  // -1.
  Set("DataReset", 9);
  EXPECT_TRUE(model.Labels().empty());
  EXPECT_EQ(model.PointColorIndex(0), -1);
}

TEST_F(GraphFixture, DrawModeRedrawsOrPrintsWithTheDataOfThatMoment) {
  std::vector<std::pair<GraphRequest, float>> seen;
  // The listener reads the model during the callback, so each recorded value is the one present
  // when the request was made. That keeps 5 in the list although a later DataReset clears the
  // grid.
  model.SetListener([&](GraphRequest r) { seen.emplace_back(r, model.Value(0, 0)); });
  Set("GraphData", 5.f);
  // Of these seven modes, two ask for a redraw and one for a print; the others must not call the
  // listener.
  for (int mode : {0, 1, 2, 3, 4, 5, 6}) Set("DrawMode", mode);
  Set("DataReset", 1);
  EXPECT_EQ(model.RedrawCount(), 2);
  EXPECT_EQ(model.PrintCount(), 1);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].first, GraphRequest::kPrint);
  EXPECT_EQ(seen[2].second, 5.f);
}

TEST_F(GraphFixture, ScalarPropertiesAndConversions) {
  Set("GraphTitle", "Protein Percentage from Each Meal");
  Set("GraphType", 8);
  Set("GraphStyle", 2.0f);  // a float reads truncated
  Set("GridStyle", 1);
  // The value 3 turns on the labels of the Y axis and leaves those of the X axis off.
  Set("Labels", 3);
  Set("YAxisStyle", 1);
  Set("PrintStyle", 1);
  Set("NumPoints", 1);
  Set("GraphData", 7);  // an integer reads as a float
  Set("LabelText", 42);
  EXPECT_EQ(model.Title(), "Protein Percentage from Each Meal");
  EXPECT_EQ(model.Shape().kind, GraphKind::kArea);
  EXPECT_EQ(model.Shape().stacking, GraphStacking::kPercent);
  EXPECT_TRUE(model.HorizontalGrid());
  EXPECT_FALSE(model.VerticalGrid());
  EXPECT_FALSE(model.XAxisLabels());
  EXPECT_TRUE(model.YAxisLabels());
  EXPECT_EQ(model.YAxisStyle(), 1);
  EXPECT_EQ(model.PrintStyle(), 1);
  EXPECT_EQ(model.Value(0, 0), 7.f);
  EXPECT_EQ(model.Label(0), "42");
}

TEST_F(GraphFixture, FontSizeAppliesToTheChosenText) {
  Set("FontUse", 2);
  Set("FontSize", 200);
  EXPECT_EQ(model.FontPercent(GraphFontUse::kLabels), 200);
  EXPECT_EQ(model.FontPercent(GraphFontUse::kTitle), 100);
  // FontUse chooses the target of the FontSize writes after it. The value 4 reaches the title and
  // the legend alike, and a size of 0 is raised to 10 percent.
  Set("FontUse", 4);
  Set("FontSize", 0);  // kept readable
  EXPECT_EQ(model.FontPercent(GraphFontUse::kTitle), 10);
  EXPECT_EQ(model.FontPercent(GraphFontUse::kLegend), 10);
}

TEST_F(GraphFixture, SizesAreBounded) {
  Set("NumPoints", 1 << 30);
  // Sizes are pulled into range instead of being refused: a negative series count becomes one
  // series.
  Set("NumSets", -4);
  EXPECT_EQ(model.NumPoints(), GraphModel::kMaxPoints);
  EXPECT_EQ(model.SetCount(), 1);
  EXPECT_EQ(model.PointCount(), GraphModel::kMaxPoints);
  // A huge point address is bounded to the last point and so still stores its value, whereas a
  // series address of 9 in a two-series grid drops it.
  Set("ThisPoint", 1 << 30);
  Set("GraphData", 3.f);
  EXPECT_EQ(model.Value(0, GraphModel::kMaxPoints - 1), 3.f);
}

TEST_F(GraphFixture, PlottedValuesStackAndTheAxisSpansThem) {
  // Two series of three points; a negative value counts as 0 in a stack and a share.
  Set("NumSets", 2);
  Set("NumPoints", 3);
  for (float v : {10.f, 20.f, -5.f, 30.f, 20.f, 15.f}) Set("GraphData", v);
  using Plot = std::vector<std::vector<double>>;
  EXPECT_EQ(model.PlottedValues(GraphStacking::kNone), (Plot{{10, 20, -5}, {30, 20, 15}}));
  // Each series holds the running top of its column: 10 + 30 = 40 and 20 + 20 = 40, while the -5
  // adds nothing and leaves 15.
  EXPECT_EQ(model.PlottedValues(GraphStacking::kStacked), (Plot{{10, 20, 0}, {40, 40, 15}}));
  // Running tops are divided by the column total: 10 of 40 is 25 and 20 of 40 is 50. The last
  // series reaches 100 wherever the total is positive.
  EXPECT_EQ(model.PlottedValues(GraphStacking::kPercent), (Plot{{25, 50, 0}, {100, 100, 100}}));

  // For style 1 the span of 10 to 40 is 30, so a tenth, 3, is added at each end to give 7 to 43. A
  // range without height gets a length of 1, as drawing needs a span to divide by, and percentages
  // use 0 to 100 whatever the data holds.
  struct Case {
    int yAxisStyle;
    Plot plotted;
    bool percent;
    GraphRange range;
  } cases[] = {
      {0, {{10, 40}}, false, {0, 40}},    // from zero
      {0, {{-5, 15}}, false, {-5, 15}},   // zero already inside
      {1, {{10, 40}}, false, {7, 43}},    // fitted, a tenth of the span each side
      {0, {{0, 0}}, false, {0, 1}},       // never empty
      {1, {{3}}, false, {3, 4}},          // one value, fitted
      {0, {}, false, {0, 1}},             // nothing at all
      {1, {{-50, 500}}, true, {0, 100}},  // percentages
  };
  for (const Case &c : cases) {
    Set("YAxisStyle", c.yAxisStyle);
    EXPECT_EQ(model.YAxisFitted(), c.yAxisStyle == 1);
    EXPECT_EQ(model.ValueAxisRange(c.plotted, c.percent), c.range) << c.yAxisStyle << " " << c.range.lo;
  }
}

TEST_F(GraphFixture, PieSlicesAreSharesOfThePositiveValues) {
  Set("NumPoints", 4);
  for (float v : {1.f, 2.f, -3.f, 5.f}) Set("GraphData", v);
  // The negative value counts as 0, so the total is 1 + 2 + 5 = 8.
  EXPECT_EQ(model.PieTotal(), 8);
  EXPECT_EQ(model.PieValue(2), 0);
  EXPECT_EQ(model.PiePercent(0), 13);  // 12.5 rounds up
  // 5 of 8 is 62.5 and rounds up too. As each slice is rounded by itself, the shares 13, 25, 0 and
  // 63 add up to 101.
  EXPECT_EQ(model.PiePercent(3), 63);
  Set("DataReset", 1);
  EXPECT_EQ(model.PieTotal(), 0);
  EXPECT_EQ(model.PiePercent(0), 0) << "no share of nothing";
}

TEST(GraphAttach, TemplatePropertiesApplyAndTheControlOwnsTheModel) {
  ControlTemplate t;
  t.kind = ControlKind::kGraph;
  t.id = 181;
  // Attaching replays these onto the new model. DrawMode is listed last yet must not count as a
  // redraw, since nobody has asked for one.
  t.properties = {{"GraphType", 6}, {"GridStyle", 1}, {"NumPoints", 4}, {"DrawMode", 2}};
  auto control = std::make_unique<CControl>(t);

  GraphModel &model = AttachGraphModel(*control);
  EXPECT_EQ(model.GraphType(), 6);
  EXPECT_EQ(model.GridStyle(), 1);
  EXPECT_EQ(model.PointCount(), 4);
  EXPECT_EQ(model.RedrawCount(), 0) << "a template's draw mode is no request";
  // A second attach hands back the existing model, so the data already in it is not lost.
  EXPECT_EQ(&AttachGraphModel(*control), &model);
  EXPECT_EQ(FindGraphModel(*control), &model);

  control->SetProperty("GraphTitle", "Weight");
  EXPECT_EQ(model.Title(), "Weight");

  control->SetPropertyHook(nullptr);  // another hook replaces the model
  EXPECT_EQ(FindGraphModel(*control), nullptr);

  CControl plain(ControlKind::kGraph, 182);
  EXPECT_EQ(FindGraphModel(plain), nullptr);
}

TEST(GraphShape, TypesAndStylesMapToChartKinds) {
  struct Case {
    int type, style;
    ChartShape shape;
  };
  using K = GraphKind;
  using S = GraphStacking;
  // The same style number depends on the type: style 0 stacks an area chart but leaves bars
  // unstacked. Types 1 and 2 differ only in the second flag. The unknown types 0 and 11 fall back
  // to bars and still honour the style, so 11 with style 2 is stacked.
  const Case cases[] = {
      {1, 0, {K::kPie, S::kNone, false, false, false}},
      {2, 0, {K::kPie, S::kNone, false, true, false}},
      {2, 4, {K::kPie, S::kNone, false, true, true}},
      {1, 7, {K::kPie, S::kNone, false, false, true}},
      {3, 0, {K::kBar, S::kNone, false, false, false}},
      {3, 1, {K::kBar, S::kNone, true, false, false}},
      {3, 2, {K::kBar, S::kStacked, false, false, false}},
      {3, 4, {K::kBar, S::kPercent, false, false, false}},
      {4, 5, {K::kBar, S::kPercent, true, true, false}},
      {6, 3, {K::kLine, S::kNone, false, false, false}},
      {8, 0, {K::kArea, S::kStacked, false, false, false}},
      {8, 1, {K::kArea, S::kNone, false, false, false}},
      {8, 2, {K::kArea, S::kPercent, false, false, false}},
      {9, 0, {K::kScatter, S::kNone, false, false, false}},
      {0, 0, {K::kBar, S::kNone, false, false, false}},
      {11, 2, {K::kBar, S::kStacked, false, false, false}},
  };
  for (const auto &c : cases) EXPECT_EQ(ShapeOf(c.type, c.style), c.shape) << c.type << "/" << c.style;
}

TEST(GraphPalette, SixteenColoursWrap) {
  EXPECT_EQ(GraphPaletteColor(0), RGB(0, 0, 0));
  EXPECT_EQ(GraphPaletteColor(12), RGB(255, 0, 0));
  EXPECT_EQ(GraphPaletteColor(15), RGB(255, 255, 255));
  EXPECT_EQ(GraphPaletteColor(16), GraphPaletteColor(0));
}

}  // namespace
}  // namespace mw
