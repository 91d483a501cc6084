#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "analysis/analysis_engine.h"
#include "data/nutrients.h"
#include "platform/dialog.h"

namespace mw {

class CSettingsStore;

// The range the preference of nutrient i (1 to 14) starts from, given the recommended allowances.
std::pair<std::int32_t, std::int32_t> DefaultIntakeRange(const CNutrients &allowances, int i);

// Whether "NIP" holds a preference yet ("F1" not empty).
bool IntakePreferenceStored(const CSettingsStore &store);

// Dialog 137: the preferred daily range of each nutrient. Rows without a stored range show the range
// the recommended allowances suggest, and each row's "RDA" button puts that range back. OK stores
// every range (lower bound first) in "NIP" and in the reference state, and marks the references
// changed.
class CNutrientIntakePreferenceDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 137;
  static constexpr int kFirstLowerEdit = 1200;  // 1201 to 1214
  static constexpr int kFirstUpperEdit = 1300;  // 1301 to 1314
  static constexpr int kFirstRdaButton = 1400;  // 1401 to 1414
  static constexpr int kMaxBound = 9999;

  // The recommended allowances come from the reference's provider, fetched afresh each time.
  CNutrientIntakePreferenceDlg(CSettingsStore &store, CAnalysisReference &reference, UiServices &ui);

  std::int32_t Lower(int i) const { return lower_[static_cast<std::size_t>(i)]; }
  std::int32_t Upper(int i) const { return upper_[static_cast<std::size_t>(i)]; }
  std::pair<std::int32_t, std::int32_t> DefaultRange(int i) const {
    return {defaultLower_[static_cast<std::size_t>(i)], defaultUpper_[static_cast<std::size_t>(i)]};
  }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  void ComputeDefaults();
  void ShowRow(int i);
  void ResetRow(int i);

  CSettingsStore &store_;
  CAnalysisReference &reference_;
  std::array<std::int32_t, kNutrientCount> lower_{};
  std::array<std::int32_t, kNutrientCount> upper_{};
  std::array<std::int32_t, kNutrientCount> defaultLower_{};
  std::array<std::int32_t, kNutrientCount> defaultUpper_{};
};

// The prompts of a day's first display, each running its dialog once and returning its result
// (-1 when the dialog could not be made).
struct FirstUsePrompts {
  std::function<int()> caloricNeed;         // dialog 103
  std::function<int()> intakePreference;    // dialog 137; when empty, CNutrientIntakePreferenceDlg
  std::function<int()> caloricExpenditure;  // dialog 260
};

// Before a day's first analysis: without a stored preference, the profile and then the preference are
// asked for, each until it is stored; with one, its ranges are loaded. Then the allowances are
// fetched, and the current weight is asked for until it is stored. A prompt whose dialog cannot be
// made, or that was confirmed but could not store its value, ends its loop, since asking again could
// never complete it.
void RunFirstUsePrompts(CSettingsStore &store, CAnalysisReference &reference, UiServices &ui,
                        const FirstUsePrompts &prompts);
// Whether RunFirstUsePrompts has anything to ask: no stored preference, or no current weight.
bool FirstUsePromptsPending(const CSettingsStore &store);

}  // namespace mw
