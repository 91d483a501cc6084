#pragma once

#include <cstdint>
#include <string>

#include "analysis/analysis_panel.h"
#include "data/diet_document.h"
#include "data/food_database.h"
#include "data/nutrients.h"
#include "platform/canvas_dc.h"
#include "platform/dialog.h"
#include "platform/geometry.h"

namespace mw {

// ---------------------------------------------------------------- the groups

struct PyramidGroupInfo {
  unsigned nameId;        // "1 - Fats and Sweets", …
  unsigned suggestionId;  // "Eat sparingly.", …
  float low, high;        // suggested servings a day, both counting as within
  Color color;
};

// Group 1 to 6.
const PyramidGroupInfo &PyramidGroup(int group);

// The servings of a day: every meal's servings added in meal order.
CServings DayServings(const CDay &day, const CFoodDatabase &foods);
// Fats and sweets as the pyramid counts them: every 40 g of the day's fat is one more serving.
float FatAdjustedServings(float fatsAndSweets, std::int32_t fatGrams);
bool OutsideSuggestedRange(int group, float servings);
// What "You eat:" shows: "0 servings", "0.1 servings", "2.5 servings".
std::string YouEatText(float servings);

// ---------------------------------------------------------------- dialog 138

// The day's servings against the suggested ranges, as a stepped pyramid of bars and a group chooser
// that tells the suggestion and the servings eaten. It changes nothing.
class CPyramidAnalysisDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 138;
  enum : int {
    kTopLeft = 1000,
    kTopRight = 1001,
    kSecondLeft = 1002,
    kSecondRight = 1003,
    kThirdLeft = 1004,
    kThirdRight = 1005,
    kBottomLeft = 1006,
    kBottomRight = 1008,
    kColorSample = 1009,
    kGroupChooser = 1010,
    kSuggestion = 1011,
    kYouEat = 1012,
  };

  // dayTotal is the view's total of the day, whose fat counts as fats and sweets.
  CPyramidAnalysisDlg(const CDay &day, const CNutrients &dayTotal, const CFoodDatabase &foods,
                      UiServices &ui);

  // The servings shown, fats and sweets adjusted for the day's fat; element g - 1 is group g.
  const CServings &Servings() const { return servings_; }
  bool IsOutOfRange(int group) const { return OutsideSuggestedRange(group, servings_[group - 1]); }
  // The group chosen, 1 to 6.
  int ChosenGroup() const { return GetSelection(kGroupChooser) + 1; }

 protected:
  void OnInitDialog() override;

 private:
  void ShowChosenGroup();

  CServings servings_;
};

// ---------------------------------------------------------------- the picture

// Draws the day's pyramid as coloured levels over rows 1 to 4 of the panel's Food column, with a
// raised outline. It lasts until that part of the panel is painted again.
void DrawPyramidPicture(CanvasDC &dc, const AnalysisPanelLayout &layout, const CServings &day,
                        std::int32_t fatGrams);

}  // namespace mw
