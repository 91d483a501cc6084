#include "analysis/intake_preference_dialog.h"

#include <string>

#include "settings/settings_store.h"

namespace mw {
namespace {

int LowerEdit(int i) {
  return CNutrientIntakePreferenceDlg::kFirstLowerEdit + i;
}
int UpperEdit(int i) {
  return CNutrientIntakePreferenceDlg::kFirstUpperEdit + i;
}

}  // namespace

std::pair<std::int32_t, std::int32_t> DefaultIntakeRange(const CNutrients &allowances, int i) {
  const long long r = i >= 0 && i < kNutrientCount ? allowances[i] : 0;
  long long f, t;
  switch (i) {
    case kEnergy:
      f = r * 9 / 10, t = r * 11 / 10;
      break;
    case kProtein:
      f = r * 9 / 10, t = r * 12 / 10;
      break;
    case kCarbohydrate:
      f = r, t = r * 15 / 10;
      break;
    case kTotalFat:
      f = r / 2, t = r;
      break;
    default:
      f = r * 80 / 100, t = r * 120 / 100;
      break;
  }
  return {static_cast<std::int32_t>(f), static_cast<std::int32_t>(t)};
}

bool IntakePreferenceStored(const CSettingsStore &store) {
  return !ReadSettingText(store, settings::kNipPresent).empty();
}

// ---------------------------------------------------------------- CNutrientIntakePreferenceDlg

CNutrientIntakePreferenceDlg::CNutrientIntakePreferenceDlg(CSettingsStore &store,
                                                           CAnalysisReference &reference, UiServices &ui)
    : CDialog(kTemplateId, ui), store_(store), reference_(reference) {
  for (int i = 1; i <= kPreferenceCount; ++i)
    On(kFirstRdaButton + i, EventKind::kClick, [this, i] { ResetRow(i); });
}

void CNutrientIntakePreferenceDlg::ComputeDefaults() {
  const CNutrients r = reference_.Provider() ? reference_.Provider()() : CNutrients();
  for (int i = 1; i <= kPreferenceCount; ++i) {
    const auto [f, t] = DefaultIntakeRange(r, i);
    defaultLower_[static_cast<std::size_t>(i)] = f;
    defaultUpper_[static_cast<std::size_t>(i)] = t;
  }
}

void CNutrientIntakePreferenceDlg::ShowRow(int i) {
  SetInt(LowerEdit(i), Lower(i));
  SetInt(UpperEdit(i), Upper(i));
}

void CNutrientIntakePreferenceDlg::OnInitDialog() {
  ComputeDefaults();
  for (int i = 1; i <= kPreferenceCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    // A row without a stored bound shows the suggested one.
    const std::string f = ReadSettingText(store_, settings::kNipLowerDialog, i);
    const std::string t = ReadSettingText(store_, settings::kNipUpperDialog, i);
    lower_[n] = f.empty() ? defaultLower_[n] : ParseStoredNumber(f);
    upper_[n] = t.empty() ? defaultUpper_[n] : ParseStoredNumber(t);
    ShowRow(i);
  }
}

void CNutrientIntakePreferenceDlg::ResetRow(int row) {
  // The profile may have changed since the dialog opened.
  ComputeDefaults();
  // What the other rows hold is kept. A field that holds no valid bound keeps its text, so that OK
  // still points the user at it, instead of being put back silently to its last value.
  for (int i = 1; i <= kPreferenceCount; ++i) {
    if (i == row) continue;
    for (const int id : {LowerEdit(i), UpperEdit(i)}) {
      int v = 0;
      if (!ParseFrameworkInt(GetText(id), v, IntWidth::k16) || v < 0 || v > kMaxBound) continue;
      (id == LowerEdit(i) ? lower_ : upper_)[static_cast<std::size_t>(i)] = v;
      SetInt(id, v);
    }
  }
  const auto n = static_cast<std::size_t>(row);
  lower_[n] = defaultLower_[n];
  upper_[n] = defaultUpper_[n];
  ShowRow(row);
}

void CNutrientIntakePreferenceDlg::OnOK() {
  std::array<std::int32_t, kNutrientCount> f{}, t{};
  // In the order a person tabs through them: each row's lower bound, then its upper bound.
  for (int i = 1; i <= kPreferenceCount; ++i) {
    int lo = 0, hi = 0;
    if (!GetIntInRange(LowerEdit(i), 0, kMaxBound, lo, IntWidth::k16)) return;
    if (!GetIntInRange(UpperEdit(i), 0, kMaxBound, hi, IntWidth::k16)) return;
    if (lo > hi) std::swap(lo, hi);
    f[static_cast<std::size_t>(i)] = lo;
    t[static_cast<std::size_t>(i)] = hi;
  }
  lower_ = f;
  upper_ = t;
  for (int i = 1; i <= kPreferenceCount; ++i) {
    WriteSettingText(store_, settings::kNipLower, std::to_string(Lower(i)), i);
    WriteSettingText(store_, settings::kNipUpper, std::to_string(Upper(i)), i);
    reference_.SetBounds(i, Lower(i), Upper(i));
  }
  reference_.SetReferencesChanged();
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- first use

namespace {
bool CurrentWeightStored(const CSettingsStore &store) {
  return ReadSetting(store, settings::kCalExpCurrentWeightStatusBar) != -1;
}
}  // namespace

void RunFirstUsePrompts(CSettingsStore &store, CAnalysisReference &reference, UiServices &ui,
                        const FirstUsePrompts &prompts) {
  // Each prompt comes back until its value is stored. It stops when its dialog cannot be made, and
  // when the user confirmed it but the value could not be stored (a settings file that cannot be
  // written): asking again could never succeed.
  auto runUntil = [](const std::function<int()> &prompt, const std::function<bool()> &done) {
    if (!prompt) return;
    while (!done()) {
      const int result = prompt();
      if (result < 0 || (result == IDOK && !done())) break;
    }
  };

  if (IntakePreferenceStored(store)) {
    reference.LoadBounds(store);
  } else {
    runUntil(prompts.caloricNeed, [&] { return ReadSetting(store, settings::kCaloricNeedAge) != 0; });
    std::function<int()> preference = prompts.intakePreference;
    if (!preference)
      preference = [&] {
        CNutrientIntakePreferenceDlg dlg(store, reference, ui);
        return dlg.DoModal();
      };
    runUntil(preference, [&] { return IntakePreferenceStored(store); });
  }
  reference.FetchAllowances();
  runUntil(prompts.caloricExpenditure, [&] { return CurrentWeightStored(store); });
}

bool FirstUsePromptsPending(const CSettingsStore &store) {
  return !IntakePreferenceStored(store) || !CurrentWeightStored(store);
}

}  // namespace mw
