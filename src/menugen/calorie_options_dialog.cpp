/*
 * Edits the menu generator's calorie level, read from the settings on opening and taken from the
 * edit field on OK.
 */
#include "menugen/calorie_options_dialog.h"

#include <cstdint>

#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace mw {

CMenuGeneratorOptionsDlg::CMenuGeneratorOptionsDlg(CSettingsStore &store, SettingsValues &values,
                                                   UiServices &ui)
    : CDialog(kTemplateId, ui), store_(store), values_(values) {}

void CMenuGeneratorOptionsDlg::OnInitDialog() {
  // The stored 0 of "random" opens as the lowest level the dialog offers.
  calories_ = ReadSetting(store_, settings::kScoutCaloriesDialog);
  SetInt(kCalories, calories_);
}

void CMenuGeneratorOptionsDlg::OnOK() {
  int calories = 0;
  // A number that fails the check leaves the dialog open, with calories_ and the settings
  // unchanged.
  if (!GetIntInRange(kCalories, kMinCalories, kMaxCalories, calories, IntWidth::k16)) return;
  calories_ = calories;
  WriteSetting(store_, settings::kScoutCaloriesDialog, calories_);
  // The running program gets the level too; 3000 at most fits 16 bits.
  values_.SetMenuCalorieLevel(static_cast<std::int16_t>(calories_));
  EndDialog(IDOK);
}

}  // namespace mw
