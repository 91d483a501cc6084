/*
 * Prints a diet plan as a table of entries with one column for each nutrient chosen for printing,
 * followed by a summary of weight, intake and projected change. Print loads the choice of
 * nutrients, has LayoutFor turn the device's metrics into one set of measures, and passes these to
 * the header, rows and summary. The vertical position y runs through all of them: Header returns
 * where the body starts, rows advance it, and Summary continues from the last row or from the top
 * of a fresh page.
 */
#include "trackers/plan_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/string_table.h"
#include "settings/nutrient_selection.h"
#include "settings/settings_values.h"

namespace mw {
namespace {

constexpr Color kBlack = RGB(0, 0, 0);
// kNoPrefix prints an ampersand as it is, and kNoClip lets a text wider than its column show in
// full.
constexpr unsigned kColumnText = dt::kRight | dt::kSingleLine | dt::kNoClip | dt::kNoPrefix;

// Makes an owned string of the table's text, so that callers can join it with others using +.
std::string Text(unsigned id) {
  return std::string(LoadString(id));
}

void Rule(CanvasDC &dc, const PlanReportLayout &lay, int y) {
  dc.MoveTo({lay.M, y});
  dc.LineTo({lay.M + lay.W, y});
}

// A text right-aligned in the q-th number column.
void InColumn(CanvasDC &dc, const PlanReportLayout &lay, int q, int y, std::string_view text) {
  const int right = lay.ColumnRight(q);
  dc.DrawText(text, Rect{right - lay.columnWidth, y, right, y + lay.L}, kColumnText);
}

}  // namespace

std::string_view CPlanReport::JobName() {
  return LoadString(kIdsPlanJobName);
}

PlanReportLayout CPlanReport::LayoutFor(CanvasDC &dc, const std::vector<int> &printed) {
  const TextMetrics tm = dc.GetTextMetrics();
  const DeviceCaps caps = dc.GetDeviceCaps();
  PlanReportLayout lay;
  lay.printed = printed;
  lay.L = tm.height + tm.externalLeading;
  lay.M = caps.pixelsPerInchX * 4 / 5;
  lay.top = caps.pixelsPerInchY * 3 / 5;
  lay.bottom = caps.pageHeight - lay.top;
  lay.W = caps.pageWidth - 2 * lay.M;
  const int p = static_cast<int>(printed.size());
  // More than 12 nutrients shrink the name column from a quarter to a fifth of the width. With W =
  // 4140, 10 nutrients get 3105 / 10 = 310 pixels each, and 15 get 3312 / 15 = 220.
  const int e = p > 12 ? 5 : 4;
  lay.nameWidth = lay.W / e;
  // Without a nutrient to print, the width of 1 avoids a division by zero.
  lay.columnWidth = p > 0 ? ((e - 1) * lay.W / e) / p : 1;
  return lay;
}

int CPlanReport::Print(CanvasDC &dc, const ReportJobContext &job,
                       const std::function<void()> &newPage) const {
  // Lives until Print returns, so both the measuring in LayoutFor and the drawing happen within
  // it.
  const ReportPrintScope scope(dc, job);

  // Has to come before the IsNutrientPrinted calls, which pick the columns and their order.
  job.selection.LoadPrintedNutrients(job.store);
  std::vector<int> printed;
  for (int i = 0; i < kNutrientCount; ++i)
    if (job.selection.IsNutrientPrinted(i)) printed.push_back(i);
  const PlanReportLayout lay = LayoutFor(dc, printed);

  int pages = 1;
  int bodyTop = Header(dc, lay);
  int y = bodyTop;
  for (const PlanEntry &entry : data_.entries) {
    // A plan longer than the paper goes on under the header of a new page; a page takes at least
    // one line, however small the paper.
    if (y + 2 * lay.L > lay.bottom && y > bodyTop) {
      if (newPage) newPage();
      ++pages;
      y = bodyTop = Header(dc, lay);
    }
    y += lay.L;
    dc.TextOut({lay.M, y}, entry.name);
    for (std::size_t q = 0; q < lay.printed.size(); ++q)
      InColumn(dc, lay, static_cast<int>(q), y, std::to_string(entry.totals[lay.printed[q]]));
  }
  // The summary is never split: if it does not fit below the last row, it moves whole to a new
  // page, which gets no table header.
  if (y + SummaryHeight(lay) > lay.bottom) {
    if (newPage) newPage();
    ++pages;
    y = lay.top;
  }
  Summary(dc, lay, y);
  return pages;
}

int CPlanReport::Header(CanvasDC &dc, const PlanReportLayout &lay) const {
  const int L = lay.L;
  int y = lay.top;
  dc.TextOut({lay.M, y}, Text(kIdsPlanReportTitle));
  y += L;
  dc.FillRect(Rect{lay.M, y, lay.M + lay.W, y + L / 4}, kBlack);
  y += L;
  dc.TextOut({lay.M, y}, Text(kIdsPlanFileName));
  for (std::size_t q = 0; q < lay.printed.size(); ++q) {
    const int i = lay.printed[q];
    std::string_view name = NutrientName(i, NutrientText::kFullName);
    // A full name too wide for its column gives way to the abbreviation, which is not measured
    // again.
    if (dc.GetTextExtent(name).cx > lay.columnWidth) name = NutrientName(i, NutrientText::kAbbreviation);
    InColumn(dc, lay, static_cast<int>(q), y, name);
  }
  y += L;
  for (std::size_t q = 0; q < lay.printed.size(); ++q)
    InColumn(dc, lay, static_cast<int>(q), y, NutrientName(lay.printed[q], NutrientText::kUnitAbbreviation));
  // The rule stays at least one pixel below the units even when L / 8 is 0.
  y += L + std::max(1, L / 8);
  Rule(dc, lay, y);
  y += L / 2;
  // Print adds L before drawing a row, so the first entry stands one line below this position.
  return y;
}

int CPlanReport::SummaryHeight(const PlanReportLayout &lay) {
  // From the rule above the summary to the bottom of its last line.
  const int L = lay.L;
  // The terms follow, in order, the steps by which Summary moves y, including the 2 * L before its
  // rule; with L = 100 they make 1700. A change to the spacing there must be made here too, or
  // Print misjudges whether the summary fits.
  return 2 * L + 2 * L + L + 2 * L + L + L + 2 * L + 3 * L / 2 + L + L + 3 * L / 2 + L;
}

int CPlanReport::Summary(CanvasDC &dc, const PlanReportLayout &lay, int y) const {
  const int L = lay.L;
  const PlanReportData &d = data_;
  y += 2 * L;
  Rule(dc, lay, y);
  y += 2 * L;
  const int labelX = lay.M;
  const std::string activityLabel = Text(kIdsPlanActivityLevel);
  // The values start three line heights after the activity label, whose measured width sets the
  // column for all lines of this block.
  const int valueX = lay.M + dc.GetTextExtent(activityLabel).cx + 3 * L;
  // Captures y by reference, so each call draws at the current height; moving down is left to the
  // caller.
  auto line = [&](const std::string &label, const std::string &value) {
    dc.TextOut({labelX, y}, label);
    dc.TextOut({valueX, y}, value);
  };

  line(Text(kIdsPlanCurrentWeight), std::to_string(d.weight) + Text(kIdsPlanPounds));
  y += L;
  line(activityLabel, std::to_string(d.activity));
  y += 2 * L;

  line(Text(kIdsPlanMaintenance), std::to_string(d.maintenance) + Text(kIdsPlanCaloriesADay));
  y += L;
  line(Text(kIdsPlanAverageIntake), std::to_string(d.average[kEnergy]) + Text(kIdsPlanCaloriesADay));
  y += L;
  line(Text(kIdsPlanFatContent), std::to_string(d.fatPercent) + Text(kIdsPlanPercent));
  y += 2 * L;

  const int poundsX = lay.NameColumnEnd();
  const PlanProjection &p = d.projection;
  dc.TextOut({labelX, y}, Text(kIdsPlanYouWill));
  y += 3 * L / 2;
  dc.TextOut({poundsX, y}, PoundsText(p.perWeek) + Text(kIdsPlanPerWeek));
  y += L;
  // Gain or lose is written once, beside the middle of the three amounts, so that it reads for all
  // of them.
  dc.TextOut({labelX, y}, Text(p.gain ? kIdsPlanGain : kIdsPlanLose));
  dc.TextOut({poundsX, y}, PoundsText(p.perMonth) + Text(kIdsPlanPerMonth));
  y += L;
  dc.TextOut({poundsX, y}, PoundsText(p.perQuarter) + Text(kIdsPlanPerQuarter));
  y += 3 * L / 2;
  dc.TextOut({labelX, y}, Text(kIdsPlanShouldWeigh) + ExpectedWeightText(p.expectedWeight) +
                              Text(kIdsPlanPoundsIn) + std::to_string(d.days) + Text(kIdsPlanDaysEnd));
  return y + L;
}

}  // namespace mw
