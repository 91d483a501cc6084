#include "analysis/fat_warning_dialog.h"

#include "controls/control_properties.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace mw {

CFatWarningLevelDlg::CFatWarningLevelDlg(CSettingsStore &store, SettingsValues &values, UiServices &ui)
    : CDialog(kTemplateId, ui), store_(store), values_(values) {
  On(kSpin, EventKind::kSpinDown, [this] {
    if (level_ > 0) --level_;
    ShowLevel();
  });
  On(kSpin, EventKind::kSpinUp, [this] {
    level_ = level_ < kMaxLevel ? level_ + 1 : kMaxLevel;
    ShowLevel();
  });
}

void CFatWarningLevelDlg::OnInitDialog() {
  SetProperty(kSpin, prop::kDelay, kSpinDelay);
  // Read as unsigned: a negative value stored by hand is as far out of range as a large one.
  level_ = ReadSetting(store_, settings::kFatWarningPercentDialog);
  ShowLevel();
}

void CFatWarningLevelDlg::OnOK() {
  WriteSetting(store_, settings::kFatWarningPercentDialog, level_);
  values_.SetFatWarningLevel(static_cast<std::int16_t>(level_));
  EndDialog(IDOK);
}

void CFatWarningLevelDlg::ShowLevel() {
  SetInt(kLevel, level_);
}

}  // namespace mw
