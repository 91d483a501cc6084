#pragma once

#include <cstdint>
#include <string>

#include "controls/graph_model.h"
#include "platform/dialog.h"

namespace mw {

class CSettingsStore;

inline constexpr int kMortalityCauses = 6;  // rows of the cause combo box
inline constexpr int kRelativeWeightClasses = 7;

// Body mass index in kg/m², single precision, from whole pounds and inches.
float BodyMassIndex(unsigned pounds, unsigned inches);
// sexIndex 0 a man, 1 a woman.
float AverageBodyMassIndex(int sexIndex);
float ObeseBodyMassIndex(int sexIndex);
// The index as a whole percentage of the average of the sex, truncated.
int PercentOfAverage(float bmi, int sexIndex);
// Relative-weight category 0 to 6 of a percentage of the average.
int RelativeWeightCategory(int percentOfAverage);
// Mortality in percent of that of people of average weight; cause 0 to 5, category 0 to 6.
int MortalityRatio(int cause, int sexIndex, int category);
// The index with four significant digits, no trailing zeros or point: "36.32", "122.1", "25".
std::string BodyMassIndexText(float bmi);

// Dialog 113: body mass index, its percentage of the average, the mortality ratio of that relative
// weight for a cause of death, and a bar graph of average, obese and the user's index.
class CBodyMassIndexDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 113;
  enum : int {
    kGraph = 138,
    kWeightSpin = 154,
    kHeightText = 160,
    kHeightSpin = 161,
    kMale = 162,
    kFemale = 163,
    kPounds = 167,
    kBmi = 173,
    kCentimetres = 200,
    kPrint = 222,
    kCause = 225,
    kPercent = 226,
    kRatio = 227,
    kKilograms = 256,
  };
  static constexpr std::uint16_t kMinWeight = 50, kMaxWeight = 400, kWeightStep = 5;
  static constexpr std::uint16_t kMinHeight = 48, kMaxHeight = 85;

  CBodyMassIndexDlg(CSettingsStore &store, UiServices &ui);

  std::uint16_t Weight() const { return weight_; }
  std::uint16_t Height() const { return height_; }
  int Sex() const { return sex_; }  // 1 a man, 0 a woman
  int Cause() const { return cause_; }
  float Bmi() const { return bmi_; }
  // The chart of control 138, fed from the dialog's first assignment on (null without a template).
  const GraphModel *Graph() const { return graph_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  int SexIndex() const { return sex_ == 1 ? 0 : 1; }
  void Recompute();

  CSettingsStore *store_;
  GraphModel *graph_ = nullptr;
  std::uint16_t weight_ = 225;
  std::uint16_t height_ = 66;
  int sex_ = 1;
  int cause_ = 0;
  float bmi_ = 0;
};

}  // namespace mw
