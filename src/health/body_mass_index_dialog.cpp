/*
 * Computes a body mass index from whole pounds and inches and derives three figures from it: the
 * percentage of the average for the sex, a weight category, and a mortality ratio looked up by
 * category, cause and sex. The dialog keeps weight, height, sex and cause as plain values. Its
 * control handlers change one value and call Recompute, which rewrites the texts and the chart
 * from all four. OnInitDialog loads the values before the first Recompute, and only OnOK stores
 * them.
 */
#include "health/body_mass_index_dialog.h"

#include <algorithm>
#include <string>

#include "controls/control_properties.h"
#include "data/nutrients.h"
#include "health/body_measures.h"
#include "settings/number_format.h"
#include "settings/settings_store.h"

namespace mw {
namespace {

constexpr float kAverage[2] = {22.7f, 22.1f};
constexpr float kObese[2] = {26.1f, 25.2f};

// Row sex index + 2 × cause; columns the relative-weight categories.
constexpr std::int16_t kMortality[2 * kMortalityCauses][kRelativeWeightClasses] = {
    {125, 105, 100, 115, 127, 146, 187},                                       // total deaths
    {119, 96, 100, 117, 129, 146, 189},  {88, 90, 100, 123, 132, 155, 195},    // coronary heart disease
    {101, 89, 100, 123, 139, 154, 207},  {133, 113, 100, 102, 109, 114, 133},  // cancer
    {96, 92, 100, 110, 119, 123, 155},   {88, 84, 100, 165, 256, 351, 519},    // diabetes
    {65, 61, 100, 192, 334, 378, 790},   {139, 128, 100, 145, 188, 289, 399},  // digestive disease
    {158, 92, 100, 166, 161, 219, 229},  {121, 109, 100, 115, 117, 154, 227},  // cerebral vascular disease
    {133, 98, 100, 109, 116, 140, 152},
};

// Index 0 picks the first column and anything else the second, so no argument can index past the
// two-entry tables.
int SexSlot(int sexIndex) {
  return sexIndex == 0 ? 0 : 1;
}

}  // namespace

float BodyMassIndex(unsigned pounds, unsigned inches) {
  const float kg = PoundsToKilograms(static_cast<float>(pounds));
  const float m = InchesToMetres(static_cast<float>(inches));
  // A height of zero gives an index of 0 instead of a division by zero.
  if (m <= 0) return 0;
  return static_cast<float>(static_cast<double>(kg) / (static_cast<double>(m) * m));
}

float AverageBodyMassIndex(int sexIndex) {
  return kAverage[SexSlot(sexIndex)];
}

float ObeseBodyMassIndex(int sexIndex) {
  return kObese[SexSlot(sexIndex)];
}

int PercentOfAverage(float bmi, int sexIndex) {
  // The cast drops the fraction: an index of 25 for a man is 2500 / 22.7 = 110.13, so 110. That
  // still counts as category 3, where 109 would be category 2.
  return static_cast<int>(static_cast<double>(bmi) * 100 / AverageBodyMassIndex(sexIndex));
}

// Each limit belongs to the band above it: 89 is category 1, 90 is category 2. The band of 100
// spans twenty points, its neighbours ten; the first and last are open-ended, so a negative
// percentage is category 0.
int RelativeWeightCategory(int p) {
  if (p < 80) return 0;
  if (p < 90) return 1;
  if (p < 110) return 2;
  if (p < 120) return 3;
  if (p < 130) return 4;
  if (p < 140) return 5;
  return 6;
}

int MortalityRatio(int cause, int sexIndex, int category) {
  cause = std::clamp(cause, 0, kMortalityCauses - 1);
  category = std::clamp(category, 0, kRelativeWeightClasses - 1);
  // The two sexes of a cause are adjacent rows. Cause 2 for a woman is row 1 + 2 × 2 = 5, and
  // category 3 there gives 110.
  return kMortality[SexSlot(sexIndex) + 2 * cause][category];
}

std::string BodyMassIndexText(float bmi) {
  return FormatSignificant(bmi, 0, 0);
}

CBodyMassIndexDlg::CBodyMassIndexDlg(CSettingsStore &store, UiServices &ui)
    : CDialog(kTemplateId, ui), store_(&store) {
  // The chart must see every assignment, the labels and colours of the opening among them.
  if (CControl *graph = FindControl(kGraph)) graph_ = &AttachGraphModel(*graph);
  // At a limit the spin only puts the value back in range; nothing is recomputed. A step that
  // would pass the limit (a stored weight off the 5-pound grid) stops at it.
  On(kWeightSpin, EventKind::kSpinDown, [this] {
    if (weight_ <= kMinWeight) {
      weight_ = kMinWeight;
      return;
    }
    // A stored 52 would step to 47 and becomes 50. The subtraction yields an int, so the template
    // argument is named to bring both operands of max to one type.
    weight_ = static_cast<std::uint16_t>(std::max<int>(weight_ - kWeightStep, kMinWeight));
    Recompute();
  });
  On(kWeightSpin, EventKind::kSpinUp, [this] {
    if (weight_ >= kMaxWeight) {
      weight_ = kMaxWeight;
      return;
    }
    weight_ = static_cast<std::uint16_t>(std::min<int>(weight_ + kWeightStep, kMaxWeight));
    Recompute();
  });
  On(kHeightSpin, EventKind::kSpinDown, [this] {
    if (height_ <= kMinHeight) {
      height_ = kMinHeight;
      return;
    }
    // Height moves by single inches, so after the check above a step cannot pass the limit.
    --height_;
    Recompute();
  });
  On(kHeightSpin, EventKind::kSpinUp, [this] {
    if (height_ >= kMaxHeight) {
      height_ = kMaxHeight;
      return;
    }
    ++height_;
    Recompute();
  });
  On(kMale, EventKind::kClick, [this] {
    // The dialog holds 1 for a man, while the tables take 0; SexIndex() translates, so sex_ must
    // not be passed to the table functions directly.
    sex_ = 1;
    CheckRadioButton(kMale, kFemale, kMale);
    Recompute();
  });
  On(kFemale, EventKind::kClick, [this] {
    sex_ = 0;
    CheckRadioButton(kMale, kFemale, kFemale);
    Recompute();
  });
  On(kCause, EventKind::kSelChange, [this] {
    const int row = GetSelection(kCause);
    // A row outside the table, such as a negative one for no selection, falls back to the first
    // cause.
    cause_ = row >= 0 && row < kMortalityCauses ? row : 0;
    Recompute();
  });
  On(kPrint, EventKind::kClick, [this] {
    CControl &graph = Control(kGraph);
    graph.SetProperty(prop::kPrintStyle, 1);
    graph.SetProperty(prop::kDrawMode, 5);
  });
}

void CBodyMassIndexDlg::OnInitDialog() {
  CControl &graph = Control(kGraph);
  graph.SetProperty(prop::kNumPoints, 3);
  // Labels and colours are assigned in the order in which Recompute sends its values: average,
  // obese, the user's. Changing one order means changing all three.
  graph.SetProperty(prop::kLabelText, "Avg.");
  graph.SetProperty(prop::kLabelText, "Obese");
  graph.SetProperty(prop::kLabelText, "You");
  graph.SetProperty(prop::kColorData, 1);
  graph.SetProperty(prop::kColorData, 8);
  graph.SetProperty(prop::kColorData, 4);
  graph.SetProperty(prop::kDrawMode, 3);

  // Weight and height are taken as stored, without applying the spin ranges.
  weight_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kBmiWeight));
  height_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kBmiHeight));
  // Any non-zero setting counts as a man, which keeps sex_ at 0 or 1.
  sex_ = ReadSetting(*store_, settings::kBmiSex) != 0 ? 1 : 0;
  // A row the combo box does not have would index past the mortality table.
  const int cause = ReadSetting(*store_, settings::kBmiMortality);
  cause_ = cause >= 0 && cause < kMortalityCauses ? cause : 0;

  CheckRadioButton(kMale, kFemale, sex_ == 1 ? kMale : kFemale);
  SetSelection(kCause, cause_);
  for (int id : {kWeightSpin, kHeightSpin}) {
    Control(id).SetProperty(prop::kDelay, 50);
    Control(id).SetProperty(prop::kForeColor, 16711935);
  }
  // Comes last because it reads all four values loaded above.
  Recompute();
}

void CBodyMassIndexDlg::Recompute() {
  SetText(kPounds, std::to_string(weight_));
  SetText(kKilograms, std::to_string(WholeKilograms(weight_)));
  SetText(kHeightText, FormatFeetInches(height_));
  SetText(kCentimetres, std::to_string(WholeCentimetres(height_)) + " cm");

  bmi_ = BodyMassIndex(weight_, height_);
  SetText(kBmi, BodyMassIndexText(bmi_));
  // Works from the full index, not from the rounded text just shown; the category below then uses
  // the truncated percentage.
  const int p = PercentOfAverage(bmi_, SexIndex());
  SetText(kPercent, std::to_string(p));
  SetText(kRatio, std::to_string(MortalityRatio(cause_, SexIndex(), RelativeWeightCategory(p))));

  CControl &graph = Control(kGraph);
  // The old points are reset before the new three are sent, and the draw mode is assigned once
  // they are all in.
  graph.SetProperty(prop::kDataReset, 1);
  graph.SetProperty(prop::kGraphData, AverageBodyMassIndex(SexIndex()));
  graph.SetProperty(prop::kGraphData, ObeseBodyMassIndex(SexIndex()));
  graph.SetProperty(prop::kGraphData, bmi_);
  graph.SetProperty(prop::kDrawMode, 3);
}

// Nothing else in the dialog writes these settings, so closing it another way keeps the earlier
// ones. Sex is stored as 1 for a man, the form OnInitDialog reads.
void CBodyMassIndexDlg::OnOK() {
  WriteSetting(*store_, settings::kBmiWeight, weight_);
  WriteSetting(*store_, settings::kBmiHeight, height_);
  WriteSetting(*store_, settings::kBmiSex, sex_);
  WriteSetting(*store_, settings::kBmiMortality, cause_);
  EndDialog(IDOK);
}

}  // namespace mw
