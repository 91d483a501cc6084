#include "app/summary_report.h"

#include <algorithm>

#include "platform/string_table.h"
#include "settings/settings_values.h"

namespace mw {
namespace {

constexpr Color kBlack = RGB(0, 0, 0);
constexpr unsigned kIdsSummaryTitle = 22440;  // "Mealwright - Summary of Days"
constexpr unsigned kIdsSummaryJob = 22441;    // "Summary of Days"
constexpr unsigned kIdsColumnFirst = 22442;   // "Nutrient", "Average", "% Goal", "Class", "Lowest", "Highest"

constexpr unsigned kLine = dt::kSingleLine | dt::kNoClip | dt::kNoPrefix;

// The table's six columns, as shares of the width: the nutrient's name, then five of numbers and words.
struct Columns {
  int left[6];
  int right[6];
};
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

  if (!data_.topFoods.empty()) {
    y += L;
    room(2);
    bold(true);
    dc.DrawText(data_.topTitle, Rect{M, y, M + W, y + L}, kLine);
    bold(false);
    y += L;
    for (const SummaryReportData::Food &f : data_.topFoods) {
      room(1);
      dc.DrawText(f.name, Rect{M, y, cols.right[3], y + L}, kLine);
      dc.DrawText(f.amount, Rect{cols.left[4], y, cols.right[4], y + L}, kLine | dt::kRight);
      dc.DrawText(f.share, Rect{cols.left[5], y, cols.right[5], y + L}, kLine | dt::kRight);
      y += L;
    }
  }

  return pages;
}

}  // namespace mw
