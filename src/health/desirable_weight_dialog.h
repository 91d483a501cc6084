#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog.h"

namespace mw {

class CSettingsStore;

// A healthy weight range in pounds and in whole kilograms.
struct WeightRange {
  int lowPounds = 0;
  int highPounds = 0;
  int lowKilograms = 0;
  int highKilograms = 0;
  friend bool operator==(const WeightRange &, const WeightRange &) = default;
};

inline constexpr std::uint16_t kHealthyWeightMinHeight = 57;
inline constexpr std::uint16_t kHealthyWeightMaxHeight = 80;

// The guideline range for a height in inches. young picks the "19 - 34" constants (which the 1996
// guidelines use for every age); sex 1 is a woman, anything else a man.
WeightRange HealthyWeightRange(std::uint16_t heightInches, bool young, int sex);
// "132 - 165 lbs.    or    59 - 74 kg."
std::string WeightRangeText(const WeightRange &range);
// "5'8\"   or   172 cm."
std::string HeightText(std::uint16_t heightInches);

// Dialog 101: the healthy weight range for a height, sex and age group under the 1989 and the 1996
// guidelines. Reads its inputs from the settings on opening and writes them back on OK.
class CHealthyWeightDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 101;
  enum : int {
    kHeightText = 160,
    kHeightSpin = 161,
    kMale = 162,
    kFemale = 163,
    kRange1989 = 167,
    kRange1996 = 168,
    kAge19To34 = 256,
    kAgeOver34 = 257,
  };

  CHealthyWeightDlg(CSettingsStore &store, UiServices &ui);

  std::uint16_t Height() const { return height_; }
  int Sex() const { return sex_; }            // 0 man, 1 woman
  int AgeGroup() const { return ageGroup_; }  // 1 "19 - 34", 0 "over 34"

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  void Recompute();

  CSettingsStore *store_;
  std::uint16_t height_ = 68;
  int sex_ = 0;
  int ageGroup_ = 0;
};

}  // namespace mw
