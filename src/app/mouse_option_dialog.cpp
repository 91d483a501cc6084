#include "app/mouse_option_dialog.h"

namespace mw {

CMouseOptionDlg::CMouseOptionDlg(UiServices &ui, CSettingsStore &store, SettingsValues &values)
    : CDialog(kTemplateId, ui), store_(store), values_(values) {
  // A choice counts at once; only OK makes it last.
  On(IDC_MOUSE_LEFT, EventKind::kSelChange,
     [this] { left_ = static_cast<std::int16_t>(GetSelection(IDC_MOUSE_LEFT)); });
  On(IDC_MOUSE_RIGHT, EventKind::kSelChange,
     [this] { right_ = static_cast<std::int16_t>(GetSelection(IDC_MOUSE_RIGHT)); });
}

void CMouseOptionDlg::OnInitDialog() {
  left_ = static_cast<std::int16_t>(ReadSetting(store_, settings::kMouseLeft));
  right_ = static_cast<std::int16_t>(ReadSetting(store_, settings::kMouseRight));
  // A stored value that names no choice leaves the box without a selection, and is kept as it is.
  SetSelection(IDC_MOUSE_LEFT, left_ >= 0 && left_ < ItemCount(IDC_MOUSE_LEFT) ? left_ : -1);
  SetSelection(IDC_MOUSE_RIGHT, right_ >= 0 && right_ < ItemCount(IDC_MOUSE_RIGHT) ? right_ : -1);
}

void CMouseOptionDlg::OnOK() {
  EndDialog(IDOK);
  WriteSetting(store_, settings::kMouseLeft, left_);
  WriteSetting(store_, settings::kMouseRight, right_);
  values_.SetMouseButtonOption(SettingsValues::kLeftButton, left_);
  values_.SetMouseButtonOption(SettingsValues::kRightButton, right_);
}

}  // namespace mw
