/*
 * Lays out and paints a table of nutrients with columns for names, the current food, its meal, the
 * day, the goal and units. AnalysisPanelLayout turns the client rectangle, the line height and the
 * chosen nutrients into cells, and CAnalysisPanel draws into those cells. Paint goes from back to
 * front: background, frames and headers, then the columns. The value and goal columns clear their
 * own cells before drawing, so each can also be redrawn alone. The goal column is drawn from
 * prepared data, which one overload first makes from the shared reference, fetching changed
 * allowances on the way.
 */
#include "analysis/analysis_panel.h"

#include <algorithm>

#include "platform/string_table.h"
#include "settings/number_format.h"

namespace mw {
namespace {

// 100 % of calories spans this share of a value cell; kept in single precision as the bars always were.
constexpr float kCalorieBarShare = 0.66f;

// Used both as nutrient indexes and as row numbers, which works only while the first five
// nutrients always fill the first five rows.
constexpr int kCalorieRows[] = {kProtein, kCarbohydrate, kTotalFat};

// Puts back the pen, brush, text colour and background mode an operation changed.
class DcStateGuard {
 public:
  // Each initializer selects a starting value and keeps the one it replaced. Besides saving the
  // old state, the guard thus sets up a common one: gray pen and brush, the even-row text colour,
  // and a transparent background, so that text doesn't wipe out the bars under it.
  explicit DcStateGuard(CanvasDC &dc)
      : dc_(dc),
        pen_(dc.SelectPen(Pen{kFrameGray})),
        brush_(dc.SelectBrush(Brush{kPanelGray})),
        text_(dc.SetTextColor(kEvenRowColor)),
        mode_(dc.SetBkMode(BkMode::kTransparent)) {}
  // Restores in the reverse order of the changes, on every way out of the scope.
  ~DcStateGuard() {
    dc_.SetBkMode(mode_);
    dc_.SetTextColor(text_);
    dc_.SelectBrush(brush_);
    dc_.SelectPen(pen_);
  }
  // A copy would restore the same state a second time, perhaps over later changes.
  DcStateGuard(const DcStateGuard &) = delete;
  DcStateGuard &operator=(const DcStateGuard &) = delete;

 private:
  // Held by reference, so the device context has to outlive the guard.
  CanvasDC &dc_;
  Pen pen_;
  Brush brush_;
  Color text_;
  BkMode mode_;
};

void VerticalLine(CanvasDC &dc, int x, int top, int bottom) {
  dc.MoveTo({x, top});
  dc.LineTo({x, bottom});
}

// The rectangle a goal-column text is right-aligned in: one pixel higher, two pixels in from the right.
Rect GoalTextRect(const Rect &cell) {
  return {cell.left, cell.top - 1, cell.right - 2, cell.bottom - 1};
}

std::int16_t CaloriePercent(const CNutrients &v, int nutrient) {
  // Anything but protein and carbohydrate is taken as fat; the one caller passes only the three in
  // kCalorieRows.
  switch (nutrient) {
    case kProtein:
      return ProteinCaloriePercent(v);
    case kCarbohydrate:
      return CarbohydrateCaloriePercent(v);
    default:
      return FatCaloriePercent(v);
  }
}

}  // namespace

int PanelLineHeight(CanvasDC &dc) {
  TextMetrics tm = dc.GetTextMetrics();
  // The external leading is the font's own gap between lines, so rows set at this distance don't
  // crowd each other.
  return tm.height + tm.externalLeading;
}

// ---------------------------------------------------------------- layout

AnalysisPanelLayout AnalysisPanelLayout::Compute(const Rect &client, int lineHeight,
                                                 const std::array<bool, kNutrientCount> &displayed) {
  AnalysisPanelLayout l;
  l.client_ = client;
  l.h_ = lineHeight;
  // Half a line is the unit for margins, column gaps and the inset of the cells.
  l.h2_ = lineHeight / 2;
  // Nutrients up to total fat get a row even when they aren't selected, so in the first five rows
  // row and nutrient number are equal. Below them a row's nutrient has to be looked up, as
  // unselected ones leave no gap.
  for (int i = 0; i < kNutrientCount; ++i)
    if (i <= kTotalFat || displayed[static_cast<std::size_t>(i)])
      l.rowNutrient_[static_cast<std::size_t>(l.rows_++)] = i;
  // One gap more than there are columns is taken off before the rest is shared out. The division
  // drops a remainder, so a few pixels of width can stay unused.
  l.w_ = (client.right - client.left - (kPanelColumnCount + 1) * l.h2_) / kPanelColumnCount;
  // The table is placed up from the bottom edge, so fewer rows move its top down. With the bottom
  // at 600, a line height of 16 and 15 rows, the top is 600 - 8 - 16 × 17 = 320. The header box
  // takes one of the two extra lines.
  l.p_ = client.bottom - l.h2_ - l.h_ * (l.rows_ + 2);
  return l;
}

AnalysisPanelLayout AnalysisPanelLayout::Compute(const Rect &client, int lineHeight,
                                                 const CNutrientSelection &selection) {
  // Reduces the selection to plain flags, so the other overload does all the geometry.
  std::array<bool, kNutrientCount> displayed{};
  for (int i = 0; i < kNutrientCount; ++i)
    displayed[static_cast<std::size_t>(i)] = selection.IsNutrientDisplayed(i);
  return Compute(client, lineHeight, displayed);
}

Rect AnalysisPanelLayout::ColumnRect(int column) const {
  int x = ColumnLeft(column);
  return {x, p_, x + w_, client_.bottom - h2_};
}

Rect AnalysisPanelLayout::HeaderBox(int column) const {
  int x = ColumnLeft(column);
  return {x, p_, x + w_, p_ + h_};
}

Rect AnalysisPanelLayout::BodyFrame(int column) const {
  int x = ColumnLeft(column);
  // Starts a quarter of a line below the header box: with 16-pixel lines, 20 pixels under the
  // column's top.
  return {x, p_ + h_ + h2_ / 2, x + w_, client_.bottom - h2_};
}

Rect AnalysisPanelLayout::NameCell(int row) const {
  int x = ColumnLeft(kNameColumn), y = RowTop(row);
  // Names get a narrower right margin than values. With a column 100 wide and 16-pixel lines the
  // name has 90 pixels and a value 84, which lets RowName keep more of the longer names.
  return {x + h2_, y, x + w_ - h2_ / 4, y + h_};
}

Rect AnalysisPanelLayout::ValueCell(int row, int column) const {
  int x = ColumnLeft(column), y = RowTop(row);
  return {x + h2_, y, x + w_ - h2_, y + h_};
}

Rect AnalysisPanelLayout::GoalCell(int row) const {
  int x = ColumnLeft(kGoalColumn), y = RowTop(row);
  // Two pixels shorter than the value cell of the same row, which sets the goal bars of
  // neighbouring rows apart.
  return {x + h2_, y, x + w_ - h2_, y + h_ - 2};
}

Rect AnalysisPanelLayout::UnitCell(int row) const {
  int x = ColumnLeft(kUnitColumn), y = RowTop(row);
  return {x + h2_, y, x + w_ - h2_, y + h_};
}

// ---------------------------------------------------------------- what the panel shows

std::string FoodSizeText(const FoodSize &size) {
  std::string text;
  // An entry just added reads as one unit, and its servings number isn't looked at.
  if (size.justAdded) {
    text = LoadString(kIdsOneUnit);
    text += ' ';
  } else {
    text = FormatOneDecimal(size.servings);
    text += LoadString(kIdsUnits);
  }
  return text;
}

// Fills the arrays by nutrient, not by row, so they hold the hidden nutrients too and don't depend
// on a layout. Index 0, the weight, is left unset because its row shows the reference text.
// Allowances aren't fetched here, so the caller has to bring them up to date first.
GoalColumnData MakeGoalColumnData(const CAnalysisReference &reference, const CNutrients &day) {
  GoalColumnData data;
  data.referenceText = reference.ReferenceText();
  for (int i = 1; i < kNutrientCount; ++i) {
    data.percent[static_cast<std::size_t>(i)] = reference.GoalPercent(day, i);
    data.intake[static_cast<std::size_t>(i)] = reference.IntakeClass(day, i);
  }
  return data;
}

// ---------------------------------------------------------------- drawing

CAnalysisPanel::CAnalysisPanel(const AnalysisPanelLayout &layout) : layout_(layout) {
  for (int k = 0; k < kPanelColumnCount; ++k) {
    // The header texts have consecutive ids starting at kIdsPanelHeaderFirst. They are loaded once
    // here, not at each painting.
    headers_[static_cast<std::size_t>(k)] = LoadString(kIdsPanelHeaderFirst + static_cast<unsigned>(k));
    headers_[static_cast<std::size_t>(k)] += "  ";
  }
}

void CAnalysisPanel::Paint(CanvasDC &dc, const AnalysisPanelState &state, const GoalColumnData &goal) const {
  DrawBackground(dc);
  DrawColumnFrames(dc);
  DrawHeaders(dc);
  // Without an entry the Food column keeps only its frame and the plain background.
  if (state.entry) {
    DrawFoodColumn(dc, *state.entry, state.fatWarningLevel);
    // Must follow DrawFoodColumn, which clears row 0 along with the rest and would wipe out the
    // size.
    DrawFoodSize(dc, state.foodSize);
  }
  DrawMealColumn(dc, state.mealTotal, state.fatWarningLevel);
  DrawDayColumn(dc, state.dayTotal, state.fatWarningLevel);
  DrawNamesAndUnits(dc);
  DrawGoalColumn(dc, goal);
}

// Paints in the same order as the other overload. The reference isn't const because drawing the
// goal column may fetch new allowances into it.
void CAnalysisPanel::Paint(CanvasDC &dc, const AnalysisPanelState &state,
                           CAnalysisReference &reference) const {
  DrawBackground(dc);
  DrawColumnFrames(dc);
  DrawHeaders(dc);
  if (state.entry) {
    DrawFoodColumn(dc, *state.entry, state.fatWarningLevel);
    DrawFoodSize(dc, state.foodSize);
  }
  DrawMealColumn(dc, state.mealTotal, state.fatWarningLevel);
  DrawDayColumn(dc, state.dayTotal, state.fatWarningLevel);
  DrawNamesAndUnits(dc);
  DrawGoalColumn(dc, reference, state.dayTotal);
}

void CAnalysisPanel::DrawBackground(CanvasDC &dc) const {
  Rect r = layout_.Background();
  dc.FillRect(r, kPanelGray);
  dc.FrameRect(r, kFrameGray);
}

void CAnalysisPanel::DrawColumnFrames(CanvasDC &dc) const {
  for (int k = 0; k < kPanelColumnCount; ++k) {
    Rect r = layout_.BodyFrame(k);
    dc.FrameRect(r, kFrameGray);
    // A white frame one pixel down and to the right of the gray one gives an engraved edge. It is
    // drawn second, so white wins where the two cross.
    dc.FrameRect(r.Offset(1, 1), kPanelWhite);
  }
}

void CAnalysisPanel::DrawHeaders(CanvasDC &dc) const {
  DcStateGuard guard(dc);
  dc.SetTextColor(kHeaderTextColor);
  for (int k = 0; k < kPanelColumnCount; ++k) {
    dc.DrawText(headers_[static_cast<std::size_t>(k)], layout_.ColumnRect(k),
                dt::kSingleLine | dt::kLeft | dt::kTop);
    Rect box = layout_.HeaderBox(k);
    // White runs up the left side and along the top; the gray pen then goes on from the same point
    // down the right side and back along the bottom, so the box looks raised. Another move between
    // the two halves would break the outline.
    dc.SelectPen(Pen{kPanelWhite});
    dc.MoveTo({box.left, box.bottom});
    dc.LineTo({box.left, box.top});
    dc.LineTo({box.right, box.top});
    dc.SelectPen(Pen{kFrameGray});
    dc.LineTo({box.right, box.bottom});
    dc.LineTo({box.left, box.bottom});
  }
}

// Picks the longest form of the name that fits the cell, measured in the font now selected. If a
// cell has 90 pixels, the full name needs 120 and the short one 80, the short name is used. The
// abbreviation is the last resort and is returned without measuring.
std::string_view CAnalysisPanel::RowName(CanvasDC &dc, int row) const {
  int nutrient = layout_.RowNutrient(row);
  int room = layout_.NameCell(row).Width();
  for (NutrientText style : {NutrientText::kFullName, NutrientText::kShortName}) {
    std::string_view name = NutrientName(nutrient, style);
    if (dc.GetTextExtent(name).cx <= room) return name;
  }
  return NutrientName(nutrient, NutrientText::kAbbreviation);
}

void CAnalysisPanel::DrawNamesAndUnits(CanvasDC &dc) const {
  DcStateGuard guard(dc);
  for (int j = 0; j < layout_.RowCount(); ++j) {
    dc.SetTextColor(PanelRowColor(j));
    dc.TextOut(layout_.NameCell(j).TopLeft(), RowName(dc, j));
    dc.TextOut(layout_.UnitCell(j).TopLeft(), NutrientName(layout_.RowNutrient(j), NutrientText::kUnitWord));
  }
}

void CAnalysisPanel::ClearValueCells(CanvasDC &dc, int column) const {
  // The union of the first and last cell covers all rows between them. There is a last row to ask
  // for, since the layout always keeps the first five nutrients.
  Rect cells = layout_.ValueCell(0, column).Union(layout_.ValueCell(layout_.RowCount() - 1, column));
  dc.FillRect(cells, kPanelGray);
}

void CAnalysisPanel::DrawCalorieBars(CanvasDC &dc, int column, const CNutrients &v,
                                     int fatWarningLevel) const {
  // Rows 2 to 4 are protein, carbohydrate and fat: the first five nutrients are always shown.
  for (int nutrient : kCalorieRows) {
    Rect cell = layout_.ValueCell(nutrient, column);
    int percent = CaloriePercent(v, nutrient);
    // In a cell 100 wide, 100 % is 66 pixels and 50 % is 33. The rest of the width is never
    // reached by a bar.
    int length = static_cast<int>(static_cast<float>(cell.right - cell.left) * kCalorieBarShare *
                                  static_cast<float>(percent) / 100.0f);
    // A share of 0, or a negative one, draws no bar.
    if (length <= 0) continue;
    // Only the fat bar can turn white as a warning; the other two are always gray.
    bool warned = nutrient == kTotalFat && FatWarningOnScreen(v, fatWarningLevel);
    dc.FillRect({cell.left, cell.top + 2, cell.left + length, cell.bottom - 2},
                warned ? kPanelWhite : kFrameGray);
  }

  // A scale of ten steps over the three cells, closed at the 100 % mark.
  Rect u = layout_.ValueCell(kProtein, column).Union(layout_.ValueCell(kTotalFat, column));
  int full = static_cast<int>(static_cast<float>(u.right - u.left) * kCalorieBarShare);
  int step = full / 10;
  DcStateGuard guard(dc);
  // The scale is drawn in the background colour, so it shows as cuts through the bars and can't be
  // seen beside them. It therefore has to come after them.
  dc.SelectPen(Pen{kPanelGray});
  int x = u.left - 1;
  for (int i = 1; i <= 10; ++i) {
    x = u.left + i * step - 1;
    VerticalLine(dc, x, u.top, u.bottom);
  }
  // The step is cut to whole pixels, so ten steps can fall short of the full length. With full at
  // 66 the step is 6 and the tenth line stands at left + 59; these lines then cover left + 60 to
  // left + 66, and a 100 % bar ends where the scale does.
  for (++x; x <= u.left + full; ++x) VerticalLine(dc, x, u.top, u.bottom);
}

void CAnalysisPanel::DrawValueColumn(CanvasDC &dc, int column, const CNutrients &v,
                                     int fatWarningLevel) const {
  // Old numbers and bars go first, then come the new bars, and the numbers last so that they stay
  // readable on top.
  ClearValueCells(dc, column);
  DrawCalorieBars(dc, column, v, fatWarningLevel);
  DcStateGuard guard(dc);
  // Row 0 of the Food column holds the entry's size, drawn on its own.
  for (int j = column == kFoodColumn ? 1 : 0; j < layout_.RowCount(); ++j) {
    dc.SetTextColor(PanelRowColor(j));
    // Row j is turned into its nutrient before the lookup, because below the first five rows the
    // two can differ.
    dc.DrawText(FormatLong(v[layout_.RowNutrient(j)]), layout_.ValueCell(j, column),
                dt::kSingleLine | dt::kRight | dt::kVCenter);
  }
}

void CAnalysisPanel::DrawFoodColumn(CanvasDC &dc, const CNutrients &entry, int fatWarningLevel) const {
  DrawValueColumn(dc, kFoodColumn, entry, fatWarningLevel);
}

void CAnalysisPanel::DrawMealColumn(CanvasDC &dc, const CNutrients &mealTotal, int fatWarningLevel) const {
  DrawValueColumn(dc, kMealColumn, mealTotal, fatWarningLevel);
}

void CAnalysisPanel::DrawDayColumn(CanvasDC &dc, const CNutrients &dayTotal, int fatWarningLevel) const {
  DrawValueColumn(dc, kDayColumn, dayTotal, fatWarningLevel);
}

// Removes the size in row 0 as well as the values, for when no entry is shown.
void CAnalysisPanel::ClearFoodColumn(CanvasDC &dc) const {
  ClearValueCells(dc, kFoodColumn);
}

void CAnalysisPanel::DrawFoodSize(CanvasDC &dc, const FoodSize &size) const {
  Rect cell = layout_.ValueCell(0, kFoodColumn);
  // Clears its own cell, so the size can be redrawn without the rest of the column.
  dc.FillRect(cell, kPanelGray);
  DcStateGuard guard(dc);
  dc.SetTextColor(PanelRowColor(0));
  dc.DrawText(FoodSizeText(size), cell, dt::kSingleLine | dt::kRight);
}

void CAnalysisPanel::DrawGoalColumn(CanvasDC &dc, CAnalysisReference &reference,
                                    const CNutrients &dayTotal) const {
  // Has to run before the data is made, or the percentages would be worked out from the old
  // allowances.
  reference.FetchAllowancesIfChanged();
  DrawGoalColumn(dc, MakeGoalColumnData(reference, dayTotal));
}

void CAnalysisPanel::DrawGoalColumn(CanvasDC &dc, const GoalColumnData &goal) const {
  DcStateGuard guard(dc);

  // Row 0, the weight, has no percentage and shows which reference the column is measured against.
  Rect head = layout_.GoalCell(0);
  dc.FillRect(head, kPanelGray);
  dc.FrameRect(head, kPanelGray);
  dc.SetTextColor(kHeaderTextColor);
  dc.DrawText(goal.referenceText, GoalTextRect(head), dt::kSingleLine | dt::kRight);

  for (int j = 1; j < layout_.RowCount(); ++j) {
    // The goal arrays are indexed by nutrient, the cells by row.
    auto nutrient = static_cast<std::size_t>(layout_.RowNutrient(j));
    Rect cell = layout_.GoalCell(j);
    dc.FillRect(cell, kPanelGray);
    dc.FrameRect(cell, kPanelGray);
    const std::optional<std::int32_t> &percent = goal.percent[nutrient];
    // Tested after the cell is cleared, so a percentage that no longer exists also loses its old
    // bar and text.
    if (!percent) continue;

    // 100 % spans a third of the cell; the bar stops growing at 200 %.
    std::int32_t length = std::min<std::int32_t>(*percent, 200) * cell.Width() / 300;
    // In a cell 90 wide, 100 % gives 30 pixels and 250 % is held at 200 and gives 60. Zero and
    // negative percentages get a text but no bar.
    if (length > 0) {
      dc.SelectPen(Pen{kFrameGray});
      dc.SelectBrush(Brush{IntakeClassColor(goal.intake[nutrient])});
      dc.Rectangle({cell.left, cell.top, cell.left + length, cell.bottom});
      // White over the bottom and right edges of the gray outline sets the bar off from the panel.
      dc.SelectPen(Pen{kPanelWhite});
      dc.MoveTo({cell.left, cell.bottom - 1});
      dc.LineTo({cell.left + length - 1, cell.bottom - 1});
      dc.LineTo({cell.left + length - 1, cell.top});
    }

    // The text shows the true percentage, so 250 % reads as such although its bar stopped at 200.
    // It is drawn after the bar and stays on top where the two meet.
    std::string text = FormatLong(*percent);
    text += '%';
    dc.SetTextColor(PanelRowColor(j));
    dc.DrawText(text, GoalTextRect(cell), dt::kSingleLine | dt::kRight);
  }
}

}  // namespace mw
