#include "analysis/pyramid_analysis.h"

#include <algorithm>
#include <array>
#include <vector>

#include "controls/control_properties.h"
#include "controls/custom_controls.h"
#include "platform/float_cast.h"
#include "platform/string_table.h"
#include "settings/number_format.h"

namespace mw {

// ---------------------------------------------------------------- the groups

namespace {

constexpr PyramidGroupInfo kGroups[kPyramidGroupCount] = {
    {900, 906, 0.0f, 2.5f, RGB(0, 0, 0)},     {901, 907, 2.0f, 3.0f, RGB(255, 255, 255)},
    {902, 908, 2.0f, 3.0f, RGB(255, 0, 0)},   {903, 909, 3.0f, 5.0f, RGB(0, 128, 0)},
    {904, 910, 2.0f, 4.0f, RGB(255, 255, 0)}, {905, 911, 6.0f, 11.0f, RGB(0, 0, 255)},
};

}  // namespace

const PyramidGroupInfo &PyramidGroup(int group) {
  return kGroups[group - 1];
}

CServings DayServings(const CDay &day, const CFoodDatabase &foods) {
  CServings s;
  for (const CMeal &meal : day.Meals()) MealServings(meal, foods).AddTo(s);
  return s;
}

float FatAdjustedServings(float fatsAndSweets, std::int32_t fatGrams) {
  return static_cast<float>(fatsAndSweets + fatGrams / 40.0);
}

bool OutsideSuggestedRange(int group, float servings) {
  const PyramidGroupInfo &g = PyramidGroup(group);
  return servings < g.low || servings > g.high;
}

std::string YouEatText(float servings) {
  return FormatSignificant(servings, 2, 0) + " servings";
}

// ---------------------------------------------------------------- dialog 138

namespace {

struct PyramidCell {
  int id;
  int group;
  FloodType flood;  // left cells grow toward the centre line's left, right cells toward its right
};

constexpr PyramidCell kCells[] = {
    {CPyramidAnalysisDlg::kTopLeft, 1, FloodType::kRightToLeft},
    {CPyramidAnalysisDlg::kTopRight, 1, FloodType::kLeftToRight},
    {CPyramidAnalysisDlg::kSecondLeft, 2, FloodType::kRightToLeft},
    {CPyramidAnalysisDlg::kSecondRight, 3, FloodType::kLeftToRight},
    {CPyramidAnalysisDlg::kThirdLeft, 4, FloodType::kRightToLeft},
    {CPyramidAnalysisDlg::kThirdRight, 5, FloodType::kLeftToRight},
    {CPyramidAnalysisDlg::kBottomLeft, 6, FloodType::kRightToLeft},
    {CPyramidAnalysisDlg::kBottomRight, 6, FloodType::kLeftToRight},
};

// How full a half row is: the top and bottom rows stand for 20 servings, the middle ones for 10.
int FloodPercent(int group, float percentOfServing) {
  int v = 0;
  if (group == 1)
    v = TruncateSaturated<int>(percentOfServing) / 20;
  else if (group == 6)
    v = TruncateSaturated<int>(percentOfServing / 20);
  else
    v = TruncateSaturated<int>(percentOfServing / 10);
  return std::min(100, v);
}

}  // namespace

CPyramidAnalysisDlg::CPyramidAnalysisDlg(const CDay &day, const CNutrients &dayTotal,
                                         const CFoodDatabase &foods, UiServices &ui)
    : CDialog(kTemplateId, ui), servings_(DayServings(day, foods)) {
  servings_[0] = FatAdjustedServings(servings_[0], dayTotal[kTotalFat]);
  On(kGroupChooser, EventKind::kSelChange, [this] { ShowChosenGroup(); });
}

void CPyramidAnalysisDlg::OnInitDialog() {
  std::vector<std::string> names;
  for (int g = 1; g <= kPyramidGroupCount; ++g) names.emplace_back(LoadString(PyramidGroup(g).nameId));
  FillList(kGroupChooser, names);

  for (const PyramidCell &cell : kCells) {
    const float percent = servings_[cell.group - 1] * 100.0f;
    SetProperty(cell.id, prop::kFloodColor, PyramidGroup(cell.group).color);
    SetProperty(cell.id, prop::kFloodType, static_cast<int>(cell.flood));
    SetProperty(cell.id, prop::kFloodShowPct, 0);
    SetProperty(cell.id, prop::kBevelWidth, 0);
    SetProperty(cell.id, prop::kBorderWidth, 0);
    SetProperty(cell.id, prop::kFloodPercent, FloodPercent(cell.group, percent));
  }

  SetProperty(kColorSample, prop::kFloodType, static_cast<int>(FloodType::kCircle));
  SetProperty(kColorSample, prop::kFloodShowPct, 0);
  SetProperty(kColorSample, prop::kFloodPercent, 90);
  SetProperty(kColorSample, prop::kBevelWidth, 2);
  SetProperty(kColorSample, prop::kOutline, 1);

  int chosen = 1;
  for (int g = kPyramidGroupCount; g >= 1; --g)
    if (IsOutOfRange(g)) chosen = g;
  SetSelection(kGroupChooser, chosen - 1);
  ShowChosenGroup();
}

void CPyramidAnalysisDlg::ShowChosenGroup() {
  const int g = ChosenGroup();
  if (g < 1 || g > kPyramidGroupCount) return;
  SetProperty(kColorSample, prop::kFloodColor, PyramidGroup(g).color);
  SetText(kSuggestion, LoadString(PyramidGroup(g).suggestionId));
  SetText(kYouEat, YouEatText(servings_[g - 1]));
}

// ---------------------------------------------------------------- the picture

void DrawPyramidPicture(CanvasDC &dc, const AnalysisPanelLayout &layout, const CServings &day,
                        std::int32_t fatGrams) {
  const float fats = FatAdjustedServings(day[0], fatGrams);
  const Rect c0 = layout.ValueCell(0, kFoodColumn);
  std::array<Rect, 5> row{};
  for (int r = 1; r <= 4; ++r) row[static_cast<std::size_t>(r)] = layout.ValueCell(r, kFoodColumn);
  const int u = c0.Width() / 16;
  const int x0 = c0.left + c0.Width() / 2;
  // The picture is clipped to the food column, so no level needs to reach further than the column's
  // width from the centre line; a huge day stops there instead of running past the integers.
  const int reach = c0.Width();
  auto span = [u, reach](float servings) {
    return std::min(TruncateSaturated<int>(static_cast<float>(u) * servings), reach);
  };
  auto half = [u, reach](float servings) {
    return std::min(TruncateSaturated<int>(static_cast<float>(u) * servings / 2), reach);
  };

  Rect fatsLevel{x0 - half(fats), row[1].top, x0 + half(fats), row[1].bottom + 1};
  Rect milk{x0 - span(day[1]), row[2].top, x0, row[2].bottom};
  Rect meat{x0, row[2].top, x0 + span(day[2]), row[2].bottom + 1};
  Rect vegetable{x0 - span(day[3]), row[3].top - 1, x0, row[3].bottom + 1};
  Rect fruit{x0, row[3].top, x0 + span(day[4]), row[3].bottom + 1};
  Rect bread{x0 - half(day[5]), row[4].top, x0 + half(day[5]), row[4].bottom};
  // More bread than the column holds fills its row.
  if (bread.right >= row[4].right) bread = {row[4].left, row[4].top, row[4].right - 1, row[4].bottom};

  dc.FillRect(fatsLevel, PyramidGroup(1).color);
  dc.FillRect(milk, PyramidGroup(2).color);
  dc.FillRect(meat, PyramidGroup(3).color);
  dc.FillRect(vegetable, PyramidGroup(4).color);
  dc.FillRect(fruit, PyramidGroup(5).color);
  dc.FillRect(bread, PyramidGroup(6).color);

  // The outline, once around along the row edges: edges that face up or left in the frame's gray,
  // those that face down or right in white, so the shape stands out of the panel.
  const Pen shade{kFrameGray, 1, PenStyle::kSolid};
  const Pen light{kPanelWhite, 1, PenStyle::kSolid};
  const Pen old = dc.SelectPen(shade);
  auto line = [&dc, &shade, &light](Point to, bool facesUpOrLeft) {
    dc.SelectPen(facesUpOrLeft ? shade : light);
    dc.LineTo(to);
  };
  // Bottom to top: bread, vegetable, milk, fats on the left; the right side back down.
  const int lefts[] = {bread.left, vegetable.left, milk.left, fatsLevel.left};
  const int rights[] = {bread.right - 1, fruit.right - 1, meat.right - 1, fatsLevel.right - 1};
  const int tops[] = {row[4].top, row[3].top, row[2].top, row[1].top};
  dc.MoveTo({lefts[0], row[4].bottom});
  for (int i = 0; i < 4; ++i) {
    line({lefts[i], tops[i]}, true);
    // A step inward shows the top of the level below; a step outward the underside of the next.
    if (i < 3) line({lefts[i + 1], tops[i]}, lefts[i + 1] > lefts[i]);
  }
  line({rights[3], tops[3]}, true);
  for (int i = 3; i >= 0; --i) {
    const int bottom = i > 0 ? tops[i - 1] : row[4].bottom;
    line({rights[i], bottom}, false);
    if (i > 0) line({rights[i - 1], bottom}, rights[i - 1] > rights[i]);
  }
  dc.SelectPen(old);
}

}  // namespace mw
