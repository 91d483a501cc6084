#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"
#include "platform/dialog_template.h"
#include "platform/geometry.h"

namespace mw {

// What a chart looks like for a "GraphType" and "GraphStyle" pair.
enum class GraphKind { kPie, kBar, kLine, kArea, kScatter };
enum class GraphStacking {
  kNone,     // each series on its own
  kStacked,  // series added on top of each other
  kPercent,  // stacked and scaled so that each point's series fill 100
};

struct ChartShape {
  GraphKind kind = GraphKind::kBar;
  GraphStacking stacking = GraphStacking::kNone;
  bool horizontal = false;     // bars lie along the horizontal axis
  bool threeD = false;         // drawn with depth where the charting allows
  bool percentLabels = false;  // pie slices are labelled with their share, not their value
  friend bool operator==(const ChartShape &, const ChartShape &) = default;
};

// The chart kinds the dialogs use: 1/2 pie, 3/4 bar, 6 line, 8 area, 9 scatter; anything else is a
// bar chart. The style picks the variant within a kind.
ChartShape ShapeOf(int graphType, int graphStyle);

// The chart's 16 colour indices ("ColorData"): black, blue, green, cyan, red, magenta, brown, light
// grey, dark grey, light blue, light green, light cyan, light red, light magenta, yellow, white.
Color GraphPaletteColor(int index);

// Which chart text a "FontSize" applies to: the current "FontUse".
enum class GraphFontUse { kTitle = 0, kAxisTitles = 1, kLabels = 2, kLegend = 3, kAll = 4 };

enum class GraphRequest { kRedraw, kPrint };

// Where the value axis starts ("YAxisStyle").
enum class GraphYAxis { kFromZero = 0, kFitted = 1 };

// The span of the value axis, before a chart rounds it to nice numbers.
struct GraphRange {
  double lo = 0, hi = 0;
  friend bool operator==(const GraphRange &, const GraphRange &) = default;
};

// The chart control as plain data, driven only by its named properties. Properties are 1-based where
// they address a series or point ("ThisSet", "ThisPoint"); the accessors here are 0-based.
class GraphModel {
 public:
  static constexpr int kMaxSets = 64;
  static constexpr int kMaxPoints = 32767;
  static constexpr int kDefaultPoints = 5;

  // One property assignment; names are matched exactly, unknown names are ignored.
  void Apply(std::string_view name, const PropertyValue &value);

  // ---- Data. The grid always holds at least one series of one point, so that "NumPoints" 0 still
  // charts the single point a dialog gives it.
  int NumSets() const { return numSets_; }      // as last set
  int NumPoints() const { return numPoints_; }  // as last set
  int SetCount() const { return static_cast<int>(values_.size()); }
  int PointCount() const { return values_.empty() ? 0 : static_cast<int>(values_.front().size()); }
  const std::vector<std::vector<float>> &Values() const { return values_; }  // [set][point]
  float Value(int set, int point) const;                                     // 0 outside the grid
  // Where the next "GraphData" goes, 1-based as the properties give it.
  int ThisSet() const { return thisSet_; }
  int ThisPoint() const { return thisPoint_; }

  // ---- Texts and colours.
  const std::vector<std::string> &Labels() const { return labels_; }    // point labels, in order given
  const std::vector<std::string> &Legends() const { return legends_; }  // legend entries, in order given
  std::string Label(int point) const;
  std::string Legend(int index) const;
  // The colour index given for a point or a series, -1 when none was given.
  int PointColorIndex(int point) const;
  int SetColorIndex(int set) const;
  const std::string &Title() const { return title_; }

  // ---- Appearance.
  int GraphType() const { return graphType_; }
  int GraphStyle() const { return graphStyle_; }
  ChartShape Shape() const { return ShapeOf(graphType_, graphStyle_); }
  int GridStyle() const { return gridStyle_; }  // 0 none, 1 horizontal, 2 vertical, 3 both
  bool HorizontalGrid() const { return gridStyle_ == 1 || gridStyle_ == 3; }
  bool VerticalGrid() const { return gridStyle_ == 2 || gridStyle_ == 3; }
  int LabelsStyle() const { return labelsStyle_; }  // 0 none, 1 both axes, 2 the x axis, 3 the y axis
  bool XAxisLabels() const { return labelsStyle_ == 1 || labelsStyle_ == 2; }
  bool YAxisLabels() const { return labelsStyle_ == 1 || labelsStyle_ == 3; }
  int YAxisStyle() const { return yAxisStyle_; }  // a GraphYAxis
  bool YAxisFitted() const { return yAxisStyle_ == static_cast<int>(GraphYAxis::kFitted); }
  int PrintStyle() const { return printStyle_; }
  // The size of a chart text in percent of its normal size (100 unless "FontSize" said otherwise).
  int FontPercent(GraphFontUse use) const;

  // ---- What a chart plots. Per series and point ([set][point]): the value as given, stacked on the
  // series before (negative values count as 0), or that stack as a percentage of the point's total.
  std::vector<std::vector<double>> PlottedValues(GraphStacking stacking) const;
  // The value axis for plotted values: 0 to 100 for percentages; else the values' span, taken out to 0
  // (from zero) or widened by a tenth on each side (fitted), and never empty.
  GraphRange ValueAxisRange(const std::vector<std::vector<double>> &plotted, bool percent) const;
  // A pie's slice of a point: its value of the first series (0 when negative), the total of them, and
  // its share in whole percent.
  double PieValue(int point) const;
  double PieTotal() const;
  long PiePercent(int point) const;

  // ---- Requests: "DrawMode" 2 or 3 redraws, 5 prints. Counters for tests, a listener for the window.
  int RedrawCount() const { return redraws_; }
  int PrintCount() const { return prints_; }
  using Listener = std::function<void(GraphRequest)>;
  void SetListener(Listener l) { listener_ = std::move(l); }
  // Grows with every assignment, so a window can tell whether what it drew is still current.
  std::uint64_t Generation() const { return generation_; }

 private:
  void Resize();
  void StoreData(float v);
  void Reset(int what);

  int numSets_ = 1;
  int numPoints_ = kDefaultPoints;
  std::vector<std::vector<float>> values_ = {std::vector<float>(kDefaultPoints, 0.0f)};
  int thisSet_ = 1;
  int thisPoint_ = 1;
  // "ColorData" colours what "ThisSet" or "ThisPoint" last addressed, and then the next one.
  bool colorBySet_ = false;
  int colorIndex_ = 1;
  std::vector<int> pointColors_;
  std::vector<int> setColors_;
  std::vector<std::string> labels_;
  std::vector<std::string> legends_;
  std::string title_;
  int graphType_ = 3;
  int graphStyle_ = 0;
  int gridStyle_ = 0;
  int labelsStyle_ = 1;
  int yAxisStyle_ = 0;
  int printStyle_ = 0;
  int fontUse_ = 0;
  int fontPercent_[4] = {100, 100, 100, 100};
  int redraws_ = 0;
  int prints_ = 0;
  std::uint64_t generation_ = 0;
  Listener listener_;
};

// Gives a graph control its model: the control's scalar properties (those a template sets) are applied
// at once, and every later assignment reaches the model. The control owns the model through its
// property hook, which this replaces; attaching again returns the model already there.
GraphModel &AttachGraphModel(CControl &graph);
// The model attached to a control, or null.
GraphModel *FindGraphModel(const CControl &graph);

}  // namespace mw
