#pragma once

#include "platform/dialog.h"

namespace mw {

class CSettingsStore;
struct SettingsValues;

// Dialog 148: the energy of the day the menu generator makes, 800 to 3000 kcal. OK stores it and
// makes it the program's calorie option; Cancel keeps what was there.
class CMenuGeneratorOptionsDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 148;
  enum : int { kCalories = 227 };
  static constexpr int kMinCalories = 800;
  static constexpr int kMaxCalories = 3000;

  CMenuGeneratorOptionsDlg(CSettingsStore &store, SettingsValues &values, UiServices &ui);

  int Calories() const { return calories_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CSettingsStore &store_;
  SettingsValues &values_;
  int calories_ = kMinCalories;
};

}  // namespace mw
