#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/analysis_engine.h"
#include "data/nutrients.h"
#include "platform/canvas_dc.h"
#include "platform/geometry.h"
#include "settings/nutrient_selection.h"
#include "string_ids.h"

namespace mw {

// ---------------------------------------------------------------- colours and texts

inline constexpr Color kPanelGray = RGB(192, 192, 192);
inline constexpr Color kFrameGray = RGB(128, 128, 128);
inline constexpr Color kPanelWhite = RGB(255, 255, 255);
inline constexpr Color kHeaderTextColor = RGB(216, 35, 112);
inline constexpr Color kEvenRowColor = RGB(0, 0, 0);
inline constexpr Color kOddRowColor = RGB(0, 0, 255);

// Text colour of row j: black for even rows, blue for odd ones.
constexpr Color PanelRowColor(int row) {
  return row % 2 == 0 ? kEvenRowColor : kOddRowColor;
}

// The panel's columns, left to right.
enum PanelColumn : int { kNameColumn, kFoodColumn, kMealColumn, kDayColumn, kGoalColumn, kUnitColumn };
inline constexpr int kPanelColumnCount = 6;

// The line height the panel is laid out in: character height plus external leading of the DC's
// current (default) font.
int PanelLineHeight(CanvasDC &dc);

// ---------------------------------------------------------------- layout

// Every rectangle of the panel, from the view's client rectangle, the line height and the rows shown.
// Computed once; the panel never changes its shape while the program runs.
class AnalysisPanelLayout {
 public:
  AnalysisPanelLayout() = default;
  // Rows are the displayed nutrients in index order; weight, energy, protein, carbohydrate and total
  // fat are always among them.
  static AnalysisPanelLayout Compute(const Rect &client, int lineHeight,
                                     const std::array<bool, kNutrientCount> &displayed);
  static AnalysisPanelLayout Compute(const Rect &client, int lineHeight, const CNutrientSelection &selection);

  const Rect &Client() const { return client_; }
  int LineHeight() const { return h_; }
  int HalfLine() const { return h2_; }
  int RowCount() const { return rows_; }
  // Nutrient index shown in row j.
  int RowNutrient(int row) const { return rowNutrient_[static_cast<std::size_t>(row)]; }

  int ColumnWidth() const { return w_; }
  int PanelTop() const { return p_; }
  int ColumnLeft(int column) const { return client_.left + h2_ + column * (w_ + h2_); }
  int RowTop(int row) const { return p_ + h_ + h2_ + row * h_; }

  // The gray band behind the whole panel; the lists above end at its top.
  Rect Background() const { return {client_.left, p_ - h2_ / 2, client_.right, client_.bottom}; }
  Rect ColumnRect(int column) const;
  Rect HeaderBox(int column) const;
  Rect BodyFrame(int column) const;
  Rect NameCell(int row) const;
  // Columns Food, Meal and Day.
  Rect ValueCell(int row, int column) const;
  Rect GoalCell(int row) const;
  Rect UnitCell(int row) const;

 private:
  Rect client_;
  int h_ = 0;
  int h2_ = 0;
  int w_ = 0;
  int p_ = 0;
  int rows_ = 0;
  std::array<int, kNutrientCount> rowNutrient_{};
};

// ---------------------------------------------------------------- what the panel shows

// What row 0 of the Food column says about the entry: "1 unit " right after it was added from the
// food list, its serving count once it was selected or its amount changed.
struct FoodSize {
  bool justAdded = true;
  double servings = 0;

  static FoodSize Added() { return {true, 0}; }
  static FoodSize Servings(double count) { return {false, count}; }
};
std::string FoodSizeText(const FoodSize &size);

// The goal column's figures, as the reference in use gives them for the day total.
struct GoalColumnData {
  std::string_view referenceText;  // "RDA" or "Personal"
  std::array<std::optional<std::int32_t>, kNutrientCount> percent{};
  std::array<IntakeRange, kNutrientCount> intake{};
};
GoalColumnData MakeGoalColumnData(const CAnalysisReference &reference, const CNutrients &day);

// The analysis state of a view at the moment the whole panel is painted.
struct AnalysisPanelState {
  std::optional<CNutrients> entry;  // set while an entry of the meal list is selected
  FoodSize foodSize;
  CNutrients mealTotal;
  CNutrients dayTotal;
  int fatWarningLevel = 30;
};

// ---------------------------------------------------------------- drawing

// The analysis table under the view's lists. Every operation draws on the DC alone and puts back the
// DC state it changed; a column operation draws inside its own column only.
class CAnalysisPanel {
 public:
  explicit CAnalysisPanel(const AnalysisPanelLayout &layout);

  const AnalysisPanelLayout &Layout() const { return layout_; }

  // The view's paint: background, column frames, headers, the three value columns, names and units,
  // and the goal column last.
  void Paint(CanvasDC &dc, const AnalysisPanelState &state, const GoalColumnData &goal) const;
  // As above; the goal column is drawn from the reference, fetching its allowances first if changed.
  void Paint(CanvasDC &dc, const AnalysisPanelState &state, CAnalysisReference &reference) const;

  void DrawFoodColumn(CanvasDC &dc, const CNutrients &entry, int fatWarningLevel) const;
  void DrawMealColumn(CanvasDC &dc, const CNutrients &mealTotal, int fatWarningLevel) const;
  void DrawDayColumn(CanvasDC &dc, const CNutrients &dayTotal, int fatWarningLevel) const;
  void DrawGoalColumn(CanvasDC &dc, const GoalColumnData &goal) const;
  // Fetches the allowances when the references changed, then draws the goal column of the day.
  void DrawGoalColumn(CanvasDC &dc, CAnalysisReference &reference, const CNutrients &dayTotal) const;
  void DrawFoodSize(CanvasDC &dc, const FoodSize &size) const;
  void ClearFoodColumn(CanvasDC &dc) const;

  // The name text row j shows: the full name if it fits the name cell, else the short name, else
  // the abbreviation, measured in the DC's current font.
  std::string_view RowName(CanvasDC &dc, int row) const;

 private:
  void DrawBackground(CanvasDC &dc) const;
  void DrawColumnFrames(CanvasDC &dc) const;
  void DrawHeaders(CanvasDC &dc) const;
  void DrawNamesAndUnits(CanvasDC &dc) const;
  void ClearValueCells(CanvasDC &dc, int column) const;
  void DrawCalorieBars(CanvasDC &dc, int column, const CNutrients &v, int fatWarningLevel) const;
  void DrawValueColumn(CanvasDC &dc, int column, const CNutrients &v, int fatWarningLevel) const;

  AnalysisPanelLayout layout_;
  std::array<std::string, kPanelColumnCount> headers_;  // each with its two trailing blanks
};

}  // namespace mw
