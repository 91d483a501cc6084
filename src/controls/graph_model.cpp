/*
 * Keeps a chart's data, texts, colours and styles as state that changes by one property assignment
 * at a time. Apply converts the value to the type its branch needs; data and colours go to
 * positions that earlier ThisSet and ThisPoint assignments chose and that writing moves on, so the
 * order of assignments matters. AttachGraphModel seeds a model from the control's stored values,
 * then installs a hook that passes later assignments to Apply. The plotting functions derive
 * stacked values, an axis range and pie shares from the grid without changing it.
 */
#include "controls/graph_model.h"
#include "controls/control_properties.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <variant>

namespace mw {
namespace {

// A row with style -1 has to stand after the specific styles of its type, or it would hide them.
struct ShapeRow {
  int type;
  int style;  // -1: any style
  // The table fills this by position: kind, stacking, horizontal, threeD, percentLabels. A field
  // inserted in the middle of ChartShape would shift the rest.
  ChartShape shape;
};

using K = GraphKind;
using S = GraphStacking;

// Rows are searched in order; the first whose type and style match wins.
const ShapeRow kShapes[] = {
    // Pies: styles 4 to 7 label the slices with their share, the others with their point labels.
    {1, 4, {K::kPie, S::kNone, false, false, true}},
    {1, 5, {K::kPie, S::kNone, false, false, true}},
    {1, 6, {K::kPie, S::kNone, false, false, true}},
    {1, 7, {K::kPie, S::kNone, false, false, true}},
    {1, -1, {K::kPie, S::kNone, false, false, false}},
    {2, 4, {K::kPie, S::kNone, false, true, true}},
    {2, 5, {K::kPie, S::kNone, false, true, true}},
    {2, 6, {K::kPie, S::kNone, false, true, true}},
    {2, 7, {K::kPie, S::kNone, false, true, true}},
    {2, -1, {K::kPie, S::kNone, false, true, false}},
    // Bars: clustered, stacked or percentage, upright or lying.
    {3, 1, {K::kBar, S::kNone, true, false, false}},
    {3, 2, {K::kBar, S::kStacked, false, false, false}},
    {3, 3, {K::kBar, S::kStacked, true, false, false}},
    {3, 4, {K::kBar, S::kPercent, false, false, false}},
    {3, 5, {K::kBar, S::kPercent, true, false, false}},
    {3, -1, {K::kBar, S::kNone, false, false, false}},
    {4, 1, {K::kBar, S::kNone, true, true, false}},
    {4, 2, {K::kBar, S::kStacked, false, true, false}},
    {4, 3, {K::kBar, S::kStacked, true, true, false}},
    {4, 4, {K::kBar, S::kPercent, false, true, false}},
    {4, 5, {K::kBar, S::kPercent, true, true, false}},
    {4, -1, {K::kBar, S::kNone, false, true, false}},
    // Lines (6, and 7 with its logarithmic axis drawn as a plain line).
    {6, -1, {K::kLine, S::kNone, false, false, false}},
    {7, -1, {K::kLine, S::kNone, false, false, false}},
    // Areas: 0 stacked, 1 each from the axis, 2 percentage.
    {8, 1, {K::kArea, S::kNone, false, false, false}},
    {8, 2, {K::kArea, S::kPercent, false, false, false}},
    {8, -1, {K::kArea, S::kStacked, false, false, false}},
    {9, -1, {K::kScatter, S::kNone, false, false, false}},
};

// Has to keep 16 entries, because GraphPaletteColor only masks its index to 0 to 15 before
// reading.
constexpr std::array<Color, 16> kPalette = {
    RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
    RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255),
};

// Fractions are cut towards zero, so -2.7 gives -2. The range test comes before the cast because
// converting a float that does not fit an int is undefined; such values give 0. Text counts as far
// as it reads as a number: "12abc" gives 12, while "abc", a leading space or an overflowing number
// gives 0.
int AsInt(const PropertyValue &v) {
  if (const int *i = std::get_if<int>(&v)) return *i;
  if (const float *f = std::get_if<float>(&v)) {
    if (std::isfinite(*f) && *f > -2147483648.0f && *f < 2147483648.0f) return static_cast<int>(*f);
    return 0;
  }
  const std::string &s = std::get<std::string>(v);
  int out = 0;
  std::from_chars(s.data(), s.data() + s.size(), out);
  return out;
}

float AsFloat(const PropertyValue &v) {
  if (const float *f = std::get_if<float>(&v)) return *f;
  if (const int *i = std::get_if<int>(&v)) return static_cast<float>(*i);
  const std::string &s = std::get<std::string>(v);
  float out = 0;
  std::from_chars(s.data(), s.data() + s.size(), out);
  return out;
}

std::string AsText(const PropertyValue &v) {
  if (const std::string *s = std::get_if<std::string>(&v)) return *s;
  if (const int *i = std::get_if<int>(&v)) return std::to_string(*i);
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::get<float>(v));
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Skipped positions are filled with -1, the mark for no colour given: index 2 in an empty list
// leaves -1, -1, color. An index outside the limit is ignored.
void SetColor(std::vector<int> &colors, int index, int color, int limit) {
  if (index < 0 || index >= limit) return;
  if (static_cast<int>(colors.size()) <= index) colors.resize(static_cast<std::size_t>(index) + 1, -1);
  colors[static_cast<std::size_t>(index)] = color;
}

int ColorAt(const std::vector<int> &colors, int index) {
  return index >= 0 && index < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(index)] : -1;
}

}  // namespace

ChartShape ShapeOf(int graphType, int graphStyle) {
  for (const auto &row : kShapes)
    if (row.type == graphType && (row.style == -1 || row.style == graphStyle)) return row.shape;
  // Type 5 with style 2 becomes type 3 with style 2, a stacked bar. The call goes only one level
  // deep because type 3 has a row for any style; without that row it would never end.
  return ShapeOf(3, graphStyle);
}

// The mask wraps any index, 16 to 0 and -1 to 15. A caller has to test for the -1 of
// PointColorIndex or SetColorIndex first, or no colour would come out as white.
Color GraphPaletteColor(int index) {
  return kPalette[static_cast<std::size_t>(index & 15)];
}

void GraphModel::Apply(std::string_view name, const PropertyValue &value) {
  // Counted before anything else, so a listener called below already sees the new number. Unknown
  // names and unchanged values count too.
  ++generation_;
  if (name == prop::kGraphData) {
    StoreData(AsFloat(value));
  } else if (name == prop::kNumPoints) {
    numPoints_ = std::clamp(AsInt(value), 0, kMaxPoints);
    Resize();
  } else if (name == prop::kNumSets) {
    numSets_ = std::clamp(AsInt(value), 0, kMaxSets);
    Resize();
  } else if (name == prop::kThisSet) {
    // Limited by the largest grid, not the current one, so a position may be given before the grid
    // has grown to hold it.
    thisSet_ = std::clamp(AsInt(value), 1, kMaxSets);
    colorBySet_ = true;
    colorIndex_ = thisSet_;
  } else if (name == prop::kThisPoint) {
    thisPoint_ = std::clamp(AsInt(value), 1, kMaxPoints);
    colorBySet_ = false;
    // Colours have their own position, which StoreData does not move: after ThisPoint 3, two
    // ColorData assignments colour points 3 and 4 even if data was stored in between.
    colorIndex_ = thisPoint_;
  } else if (name == prop::kDataReset) {
    Reset(AsInt(value));
  } else if (name == prop::kLabelText) {
    // Texts are appended and never replaced, so a new list needs DataReset 4 first, or 5 for the
    // legends.
    if (labels_.size() < static_cast<std::size_t>(kMaxPoints)) labels_.push_back(AsText(value));
  } else if (name == prop::kLegendText) {
    if (legends_.size() < static_cast<std::size_t>(kMaxPoints)) legends_.push_back(AsText(value));
  } else if (name == prop::kColorData) {
    int color = AsInt(value) & 15;
    if (colorBySet_)
      SetColor(setColors_, colorIndex_ - 1, color, kMaxSets);
    else
      SetColor(pointColors_, colorIndex_ - 1, color, kMaxPoints);
    // Stays at the last position instead of wrapping, so surplus colours overwrite the last one
    // and leave the first alone.
    colorIndex_ = std::min(colorIndex_ + 1, colorBySet_ ? kMaxSets : kMaxPoints);
  } else if (name == prop::kGraphTitle) {
    title_ = AsText(value);
  } else if (name == prop::kGraphType) {
    graphType_ = AsInt(value);
  } else if (name == prop::kGraphStyle) {
    graphStyle_ = AsInt(value);
  } else if (name == prop::kGridStyle) {
    gridStyle_ = AsInt(value);
  } else if (name == prop::kLabels) {
    labelsStyle_ = AsInt(value);
  } else if (name == prop::kYAxisStyle) {
    yAxisStyle_ = AsInt(value);
  } else if (name == prop::kPrintStyle) {
    printStyle_ = AsInt(value);
  } else if (name == prop::kFontUse) {
    fontUse_ = AsInt(value);
  } else if (name == prop::kFontSize) {
    // A size of 0 or less would hide the text; the chart keeps some size.
    int percent = std::clamp(AsInt(value), 10, 1000);
    if (fontUse_ == static_cast<int>(GraphFontUse::kAll))
      std::fill(std::begin(fontPercent_), std::end(fontPercent_), percent);
    else if (fontUse_ >= 0 && fontUse_ < 4)
      fontPercent_[fontUse_] = percent;
  } else if (name == prop::kDrawMode) {
    int mode = AsInt(value);
    if (mode == 2 || mode == 3) {
      ++redraws_;
      if (listener_) listener_(GraphRequest::kRedraw);
    } else if (mode == 5) {
      ++prints_;
      if (listener_) listener_(GraphRequest::kPrint);
    }
  }
}

// Cells that remain keep their values and new ones start at 0. Going from 5 points to 3 and back
// to 5 loses the last two values. The inner resize covers series just added, which start without
// points, and keeps all series equally long, as PointCount looks only at the first.
void GraphModel::Resize() {
  auto sets = static_cast<std::size_t>(std::max(numSets_, 1));
  auto points = static_cast<std::size_t>(std::max(numPoints_, 1));
  values_.resize(sets);
  for (auto &set : values_) set.resize(points, 0.0f);
}

// Stores at (ThisSet, ThisPoint) and moves on to the next point, then to the next series, then back to
// the first; a position outside the grid stores nothing but still moves on.
void GraphModel::StoreData(float v) {
  int sets = SetCount(), points = PointCount();
  if (thisSet_ <= sets && thisPoint_ <= points)
    values_[static_cast<std::size_t>(thisSet_ - 1)][static_cast<std::size_t>(thisPoint_ - 1)] = v;
  // With 2 series of 3 points, a value stored at series 1, point 3 moves the position to series 2,
  // point 1; after series 2, point 3 it returns to the start.
  if (++thisPoint_ > points) {
    thisPoint_ = 1;
    if (++thisSet_ > sets) thisSet_ = 1;
  }
}

// 1 the data, 2 the colours, 4 the point labels, 5 the legends, 9 all of them.
void GraphModel::Reset(int what) {
  // Zeroes the values but keeps the grid's size; the position for colours is left where it was.
  if (what == 1 || what == 9) {
    for (auto &set : values_) std::fill(set.begin(), set.end(), 0.0f);
    thisSet_ = thisPoint_ = 1;
  }
  // Also forgets an earlier ThisSet for colouring, so the next ColorData colours point 1.
  if (what == 2 || what == 9) {
    pointColors_.clear();
    setColors_.clear();
    colorBySet_ = false;
    colorIndex_ = 1;
  }
  if (what == 4 || what == 9) labels_.clear();
  if (what == 5 || what == 9) legends_.clear();
}

float GraphModel::Value(int set, int point) const {
  if (set < 0 || set >= SetCount() || point < 0 || point >= PointCount()) return 0.0f;
  return values_[static_cast<std::size_t>(set)][static_cast<std::size_t>(point)];
}

std::string GraphModel::Label(int point) const {
  return point >= 0 && point < static_cast<int>(labels_.size()) ? labels_[static_cast<std::size_t>(point)]
                                                                : std::string();
}

std::string GraphModel::Legend(int index) const {
  return index >= 0 && index < static_cast<int>(legends_.size()) ? legends_[static_cast<std::size_t>(index)]
                                                                 : std::string();
}

int GraphModel::PointColorIndex(int point) const {
  return ColorAt(pointColors_, point);
}

int GraphModel::SetColorIndex(int set) const {
  return ColorAt(setColors_, set);
}

// kAll has no size of its own and gives the title's.
int GraphModel::FontPercent(GraphFontUse use) const {
  int i = static_cast<int>(use);
  return i >= 0 && i < 4 ? fontPercent_[i] : fontPercent_[0];
}

// ---------------------------------------------------------------- attaching

namespace {

// The pointer is shared because a std::function needs a copyable target, and copies of the hook
// must lead to the same model. The type has a name so that FindGraphModel can ask for it.
struct GraphHook {
  std::shared_ptr<GraphModel> model;
  void operator()(CControl &, std::string_view name, const PropertyValue &value) const {
    model->Apply(name, value);
  }
};

// The grid counts and the font size are left out for another reason: AttachGraphModel has applied
// them by then.
bool ReplaysOnAttach(std::string_view name) {
  // What appends, addresses or acts has no meaning as a last value.
  for (std::string_view skip : {prop::kGraphData, prop::kLabelText, prop::kLegendText, prop::kColorData,
                                prop::kThisSet, prop::kThisPoint, prop::kDataReset, prop::kDrawMode,
                                prop::kNumSets, prop::kNumPoints, prop::kFontSize})
    if (name == skip) return false;
  return true;
}

}  // namespace

GraphModel &AttachGraphModel(CControl &graph) {
  if (GraphModel *existing = FindGraphModel(graph)) return *existing;
  auto model = std::make_shared<GraphModel>();
  // The grid first, then the rest in name order; a font size needs the use given with it.
  for (std::string_view name : {prop::kNumSets, prop::kNumPoints, prop::kFontUse, prop::kFontSize})
    if (const PropertyValue *v = graph.GetProperty(name)) model->Apply(name, *v);
  for (const auto &[name, value] : graph.Properties())
    if (ReplaysOnAttach(name) && name != prop::kFontUse) model->Apply(name, value);
  // From here the hook keeps the model alive, as the local pointer ends with this function.
  // Replacing the control's hook would leave the returned reference dangling.
  graph.SetPropertyHook(GraphHook{model});
  return *model;
}

GraphModel *FindGraphModel(const CControl &graph) {
  // The control's own hook holds its model; no table beside it.
  const auto *hook = graph.PropertyHookFunction().target<GraphHook>();
  // The target is null when the control has no hook or one of another type.
  return hook ? hook->model.get() : nullptr;
}

// Stacked results are running tops, not heights. For values 1, -2 and 3 at one point, stacking
// gives 1, 1, 4 and percentages give 25, 25, 100. The total skips negative values just as the sum
// does, so the last series ends at 100; a point without positive values gives 0 throughout.
std::vector<std::vector<double>> GraphModel::PlottedValues(GraphStacking stacking) const {
  std::vector<std::vector<double>> out(static_cast<std::size_t>(SetCount()),
                                       std::vector<double>(static_cast<std::size_t>(PointCount())));
  for (int p = 0; p < PointCount(); ++p) {
    double total = 0, sum = 0;
    for (int s = 0; s < SetCount(); ++s) total += std::max(0.0f, Value(s, p));
    for (int s = 0; s < SetCount(); ++s) {
      double v = Value(s, p);
      double &cell = out[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)];
      if (stacking == GraphStacking::kNone) {
        cell = v;
        continue;
      }
      sum += std::max(0.0, v);
      cell = stacking == GraphStacking::kPercent ? (total > 0 ? sum * 100.0 / total : 0.0) : sum;
    }
  }
  return out;
}

GraphRange GraphModel::ValueAxisRange(const std::vector<std::vector<double>> &plotted, bool percent) const {
  if (percent) return {0, 100};
  // The limits start the wrong way round so that the first value replaces both; if they are still
  // crossed afterwards, there were no values.
  double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
  for (const auto &set : plotted)
    for (double v : set) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  if (lo > hi) lo = hi = 0;
  // Values from 20 to 70 give 15 to 75 when fitted, and 0 to 70 from zero.
  if (YAxisFitted()) {
    const double pad = (hi - lo) * 0.1;
    lo -= pad;
    hi += pad;
  } else {
    lo = std::min(0.0, lo);
    hi = std::max(0.0, hi);
  }
  // Equal values leave no span to widen: all 7 when fitted gives 7 to 8, and all 0 gives 0 to 1.
  if (!(hi > lo)) hi = lo + 1;
  return {lo, hi};
}

double GraphModel::PieValue(int point) const {
  return std::max(0.0f, Value(0, point));
}

double GraphModel::PieTotal() const {
  double total = 0;
  for (int p = 0; p < PointCount(); ++p) total += PieValue(p);
  return total;
}

// Each share is rounded by itself, so they need not add up to 100: three equal slices give 33
// each. The total is summed anew on each call.
long GraphModel::PiePercent(int point) const {
  const double total = PieTotal();
  return total > 0 ? std::lround(PieValue(point) * 100.0 / total) : 0;
}

}  // namespace mw
