#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/printed_analysis.h"
#include "data/nutrients.h"
#include "platform/canvas_dc.h"
#include "platform/geometry.h"
#include "string_ids.h"
#include "trackers/weight_control_planner.h"

namespace mw {

inline constexpr unsigned kIdsPlanActivityLevel =
    21806;  // "Your activity level [1 = sedentary to 10 = strenuous]: "

// Everything the printout says, taken from the planner when "&Print Plan" is pressed.
struct PlanReportData {
  std::uint16_t weight = 0;
  std::uint16_t activity = 0;
  std::uint16_t days = 0;
  std::int16_t maintenance = 0;
  std::vector<PlanEntry> entries;  // in plan order, each with its day file's totals at print time
  CNutrients average;
  std::int16_t fatPercent = 0;
  PlanProjection projection;
};

// Where the report's parts go, in the printer's units, from the print font's line height.
struct PlanReportLayout {
  int L = 0;                 // line height: tmHeight + tmExternalLeading of the print font
  int M = 0;                 // left margin, four fifths of an inch
  int top = 0;               // first line, three fifths of an inch down
  int bottom = 0;            // no line starts below this: the page height less the top margin
  int W = 0;                 // usable width
  int nameWidth = 0;         // W / e
  int columnWidth = 0;       // width of each printed nutrient's column, 1 without any
  std::vector<int> printed;  // the printed nutrients, in index order

  // The right edge of the q-th number column.
  int ColumnRight(int q) const { return M + nameWidth + (q + 1) * columnWidth; }
  int NameColumnEnd() const { return M + nameWidth; }
};

// The weight control plan's printout: a header with the nutrient columns, a line per day of the plan,
// and the projection. It fits one page for any plan that fits on the paper; a longer plan goes on
// over further pages, each with the header again, the projection after the last day.
class CPlanReport {
 public:
  explicit CPlanReport(PlanReportData data) : data_(std::move(data)) {}

  const PlanReportData &Data() const { return data_; }
  // The print job's name.
  static std::string_view JobName();

  // The whole job on dc: readies the print font (built from the settings by the first job of the
  // run unless the user chose one), reloads the print selection, and draws the pages, calling
  // newPage between two of them. The device's font is put back at the end. Returns the pages drawn.
  int Print(CanvasDC &dc, const ReportJobContext &job, const std::function<void()> &newPage = nullptr) const;

  // The layout for the device's current font and the printed nutrients; for tests.
  static PlanReportLayout LayoutFor(CanvasDC &dc, const std::vector<int> &printed);

 private:
  int Header(CanvasDC &dc, const PlanReportLayout &lay) const;
  int Summary(CanvasDC &dc, const PlanReportLayout &lay, int y) const;
  static int SummaryHeight(const PlanReportLayout &lay);

  PlanReportData data_;
};

}  // namespace mw
