#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/printed_analysis.h"
#include "platform/canvas_dc.h"

namespace mw {

// Where a report goes: the printer (through its dialog), a preview of its pages, or a PDF file.
enum class ReportOutput { kPrint, kPreview, kPdf };

// Everything the printed summary says, as the dialog shows it.
struct SummaryReportData {
  std::string range;      // "Last 30 days: 2026-11-26 to 2026-12-25"
  std::string recorded;   // "12 of 30 days have a record"
  std::string reference;  // "Goal: RDA"
  struct Row {
    std::string nutrient, average, goal, intake, lowest, highest;
  };
  std::vector<Row> rows;  // one per nutrient
  // The chart of one nutrient: its title, the amount of each day in order, the goal (0: none) and
  // the labels of the first and the last day.
  std::string chartTitle;
  std::vector<int> chartValues;
  int chartGoal = 0;
  std::string chartFirst, chartLast;
  std::string topTitle;  // "Foods that gave the most Energy"
  struct Food {
    std::string name, amount, share;
  };
  std::vector<Food> topFoods;
};

// The summary's printout in the style of the printed analysis, with its print font: a title and a
// bar, the range and the goal, a table of the nutrients, the chart of one nutrient with its goal as a
// dashed line, and the top foods. A page too small for it goes on over further pages.
class CSummaryReport {
 public:
  explicit CSummaryReport(SummaryReportData data) : data_(std::move(data)) {}
  const SummaryReportData &Data() const { return data_; }
  // The print job's and the PDF's name.
  static std::string JobName();

  // The whole job on dc, readying the print font as the printed analysis does; newPage runs between
  // two pages. Returns the pages drawn.
  int Print(CanvasDC &dc, const ReportJobContext &job, const std::function<void()> &newPage = nullptr) const;

 private:
  SummaryReportData data_;
};

}  // namespace mw
