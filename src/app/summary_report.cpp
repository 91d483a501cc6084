/*
 * Draws the printed summary onto a canvas, top to bottom, from text and numbers that are ready
 * made in the report data. A running y position passes through the title, the table, the chart and
 * the top foods, and each block moves it down by what it used. Before drawing, a block checks that
 * it fits and otherwise starts a new page, so the order of check, drawing and advance matters. All
 * sizes come from the device's resolution and the print font's line height, which lets the same
 * code serve different devices.
 */
#include "app/summary_report.h"

#include <algorithm>

#include "platform/string_table.h"
#include "settings/settings_values.h"
#include "string_ids.h"

namespace mw {
namespace {

constexpr Color kBlack = RGB(0, 0, 0);

// Without the prefix flag an ampersand in a food's name would be taken as an underline mark
// instead of being printed.
constexpr unsigned kLine = dt::kSingleLine | dt::kNoClip | dt::kNoPrefix;

// The table's six columns, as shares of the width: the nutrient's name, then five of numbers and words.
struct Columns {
  int left[6];
  int right[6];
};
// The shares add up to 100, and rounding down keeps the last column inside the margin. With M =
// 100 and W = 1000 the first column runs from 100 to 330 and the second starts at 340; the
// hundredth left between them separates neighbouring texts.
Columns ColumnsFor(int M, int W) {
  static constexpr int kShare[6] = {24, 12, 10, 12, 21, 21};
  Columns c{};
  int x = M;
  for (int i = 0; i < 6; ++i) {
    c.left[i] = x;
    x += W * kShare[i] / 100;
    c.right[i] = x - W / 100;
  }
  return c;
}

void Cells(CanvasDC &dc, const Columns &c, int y, int L, const std::string (&texts)[6]) {
  for (int i = 0; i < 6; ++i)
    dc.DrawText(texts[i], Rect{c.left[i], y, c.right[i], y + L}, kLine | (i == 0 ? dt::kLeft : dt::kRight));
}

}  // namespace

std::string CSummaryReport::JobName() {
  return std::string(LoadString(kIdsSummaryJob));
}

int CSummaryReport::Print(CanvasDC &dc, const ReportJobContext &job,
                          const std::function<void()> &newPage) const {
  // Comes before the text metrics, because the line height must be measured with the print font in
  // place.
  const ReportPrintScope scope(dc, job);
  const DeviceCaps caps = dc.GetDeviceCaps();

  const TextMetrics tm = dc.GetTextMetrics();
  const int L = tm.height + tm.externalLeading;
  const int M = caps.pixelsPerInchX * 4 / 5;
  const int top = caps.pixelsPerInchY * 3 / 5;
  const int bottom = caps.pageHeight - top;
  const int W = caps.pageWidth - 2 * M;
  const Columns cols = ColumnsFor(M, W);
  auto bold = [&](bool on) {
    dc.SelectFont(
        job.font.Font(on ? PrintFontVariant::kBold : PrintFontVariant::kRegular, caps.pixelsPerInchY));
  };

  int pages = 1;
  int y = top;
  // A page takes at least one line, however small the paper.
  auto room = [&](int lines) {
    if (y + lines * L <= bottom || y == top) return;
    if (newPage) newPage();
    ++pages;
    y = top;
  };

  bold(true);
  dc.DrawText(LoadString(kIdsSummaryTitle), Rect{M, y, M + W, y + L}, kLine);
  y += L;
  dc.FillRect(Rect{M, y, M + W, y + L / 4}, kBlack);
  y += L;
  bold(false);
  for (const std::string *line : {&data_.range, &data_.recorded, &data_.reference}) {
    room(1);
    dc.DrawText(*line, Rect{M, y, M + W, y + L}, kLine);
    y += L;
  }
  y += L / 2;

  std::string head[6];
  for (unsigned i = 0; i < 6; ++i) head[i] = std::string(LoadString(kIdsColumnFirst + i));
  room(2);
  bold(true);
  Cells(dc, cols, y, L, head);
  bold(false);
  y += L;
  dc.MoveTo({M, y});
  dc.LineTo({M + W, y});
  y += L / 4;
  for (const SummaryReportData::Row &r : data_.rows) {
    room(1);
    const std::string cells[6] = {r.nutrient, r.average, r.goal, r.intake, r.lowest, r.highest};
    Cells(dc, cols, y, L, cells);
    y += L;
  }

  if (!data_.chartValues.empty()) {
    // Two inches high, or what a small page has, with its title above and the first and last day below.
    const int height = std::max(L, std::min(caps.pixelsPerInchY * 2, bottom - top - 4 * L));
    y += L;
    if (y + 3 * L + height > bottom && y != top) {
      if (newPage) newPage();
      ++pages;
      y = top;
    }
    bold(true);
    dc.DrawText(data_.chartTitle, Rect{M, y, M + W, y + L}, kLine);
    bold(false);
    y += L;
    const int most =
        std::max(data_.chartGoal, *std::max_element(data_.chartValues.begin(), data_.chartValues.end()));
    // Leaves a tenth of headroom: a highest value of 2000 gives a scale up to 2200. The minimum of
    // 1 keeps yOf from dividing by zero when every amount is 0.
    const int scaleTop = std::max(1, most + most / 10);
    const int axisWidth = dc.GetTextExtent(std::to_string(scaleTop)).cx + L / 2;
    const Rect plot{M + axisWidth, y + L / 2, M + W, y + L / 2 + height};
    dc.DrawText(std::to_string(scaleTop), Rect{M, plot.top - L / 2, plot.left - L / 4, plot.top + L / 2},
                kLine | dt::kRight);
    dc.DrawText("0", Rect{M, plot.bottom - L / 2, plot.left - L / 4, plot.bottom + L / 2},
                kLine | dt::kRight);
    dc.FrameRect(plot, kBlack);
    // Maps 0 to the row just above the bottom frame line and scaleTop to the row just below the
    // top one. The product is taken in 64 bits because a large amount times the plot's height in
    // printer dots can exceed an int.
    auto yOf = [&](int v) {
      return plot.bottom - 1 - static_cast<int>(static_cast<long long>(v) * (plot.Height() - 2) / scaleTop);
    };
    const auto n = static_cast<int>(data_.chartValues.size());
    // Spreads the days evenly from edge to edge; a single day goes in the middle, which also
    // avoids dividing by n - 1 = 0.
    auto xOf = [&](int i) {
      return n == 1 ? (plot.left + plot.right) / 2 : plot.left + 1 + i * (plot.Width() - 3) / (n - 1);
    };
    if (data_.chartGoal > 0) {
      const Pen before = dc.SelectPen(Pen{kBlack, 1, PenStyle::kDash});
      dc.MoveTo({plot.left + 1, yOf(data_.chartGoal)});
      dc.LineTo({plot.right - 1, yOf(data_.chartGoal)});
      dc.SelectPen(before);
    }
    const Pen before = dc.SelectPen(Pen{kBlack, std::max(1, caps.pixelsPerInchX / 72), PenStyle::kSolid});
    dc.MoveTo({xOf(0), yOf(data_.chartValues[0])});
    for (int i = 1; i < n; ++i) dc.LineTo({xOf(i), yOf(data_.chartValues[static_cast<std::size_t>(i)])});
    // With one day the loop above draws nothing, so a one-dot step makes its mark.
    if (n == 1) dc.LineTo({xOf(0) + 1, yOf(data_.chartValues[0])});
    dc.SelectPen(before);
    y = plot.bottom + L / 4;
    dc.DrawText(data_.chartFirst, Rect{plot.left, y, plot.right, y + L}, kLine);
    dc.DrawText(data_.chartLast, Rect{plot.left, y, plot.right, y + L}, kLine | dt::kRight);
    y += L;
  }

  if (!data_.topFoods.empty()) {
    y += L;
    // Two lines, so that the title moves to the next page together with the first food.
    room(2);
    bold(true);
    dc.DrawText(data_.topTitle, Rect{M, y, M + W, y + L}, kLine);
    bold(false);
    y += L;
    for (const SummaryReportData::Food &f : data_.topFoods) {
      room(1);
      // The name may use the width of the first four columns; amount and share line up under the
      // lowest and highest day.
      dc.DrawText(f.name, Rect{M, y, cols.right[3], y + L}, kLine);
      dc.DrawText(f.amount, Rect{cols.left[4], y, cols.right[4], y + L}, kLine | dt::kRight);
      dc.DrawText(f.share, Rect{cols.left[5], y, cols.right[5], y + L}, kLine | dt::kRight);
      y += L;
    }
  }

  return pages;
}

}  // namespace mw
