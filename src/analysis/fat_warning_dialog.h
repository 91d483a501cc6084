#pragma once

#include <cstdint>

#include "platform/dialog.h"

namespace mw {

class CSettingsStore;
struct SettingsValues;

// Dialog 116: the share of calories from fat, 0 to 99 percent, from which the analysis warns. OK
// stores it and makes it the program's level; the view shows it the next time it draws.
class CFatWarningLevelDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 116;
  enum : int { kLevel = 174, kSpin = 175 };
  static constexpr int kMaxLevel = 99;
  static constexpr int kDefaultLevel = 30;
  static constexpr int kSpinDelay = 50;

  CFatWarningLevelDlg(CSettingsStore &store, SettingsValues &values, UiServices &ui);

  int Level() const { return level_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowLevel();

  CSettingsStore &store_;
  SettingsValues &values_;
  int level_ = kDefaultLevel;
};

}  // namespace mw
