#pragma once

#include <cstdint>

#include "platform/dialog.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace mw {

inline constexpr int IDC_MOUSE_LEFT = 1012;
inline constexpr int IDC_MOUSE_RIGHT = 1013;

// Dialog 145: what a press of the left and of the right mouse button on the day's lists offers for a
// quick amount (0 off, 1 serving portion, 2 ounce, 3 gram). OK stores both in the settings and in the
// program-wide options; Escape stores nothing.
class CMouseOptionDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 145;
  CMouseOptionDlg(UiServices &ui, CSettingsStore &store, SettingsValues &values);

  std::int16_t Left() const { return left_; }
  std::int16_t Right() const { return right_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CSettingsStore &store_;
  SettingsValues &values_;
  std::int16_t left_ = 1;
  std::int16_t right_ = 2;
};

}  // namespace mw
