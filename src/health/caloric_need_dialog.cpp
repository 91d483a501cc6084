/*
 * Keeps the user's profile and turns it into recommended allowances. RecommendedAllowances uses
 * the stored profile if there is one, otherwise runs the dialog until a profile can be used, and
 * passes its four values to RequirementsFor. In the dialog the spin buttons change the members
 * through Step and the status list sets its member directly; both end in ShowOutputs, which
 * computes the allowances afresh. The settings are read on opening and written on OK.
 */
#include "health/caloric_need_dialog.h"

#include <algorithm>
#include <string>

#include "controls/control_properties.h"
#include "platform/string_table.h"
#include "settings/settings_store.h"

namespace mw {
namespace {

constexpr unsigned kNotAvailableText = 21101;

}  // namespace

std::optional<UserProfile> StoredProfile(const CSettingsStore &store) {
  UserProfile p;
  using namespace settings;
  p.age = static_cast<std::uint16_t>(ReadSetting(store, kCaloricNeedAge));
  p.idealWeight = static_cast<std::uint16_t>(ReadSetting(store, kCaloricNeedIdealWeight));
  // Age and weight decide whether a profile exists; activity and status are taken as they are, so
  // a 0 in either does not make the profile missing.
  if (p.age == 0 || p.idealWeight == 0) return std::nullopt;
  p.activity = static_cast<std::uint16_t>(ReadSetting(store, kCaloricNeedActivity));
  p.status = static_cast<std::uint16_t>(ReadSetting(store, kCaloricNeedSex));
  return p;
}

CNutrients RecommendedAllowances(CSettingsStore &store, UiServices &ui,
                                 const std::function<void()> &onConfirmed) {
  std::optional<UserProfile> profile = StoredProfile(store);
  // A result other than IDOK with still nothing stored, such as a cancel, goes round again with a
  // fresh dialog.
  while (!profile) {
    CCaloricNeedDlg dlg(store, ui, onConfirmed);
    const int result = dlg.DoModal();
    // A dialog that cannot be made would bring itself back for ever; the defaults serve instead.
    if (result < 0) break;
    profile = StoredProfile(store);
    // A profile confirmed but not stored (the settings file cannot be written) would be asked for
    // again and again; the one the user gave serves for this run.
    if (!profile && result == IDOK) {
      profile =
          UserProfile{static_cast<std::uint16_t>(dlg.Age()), static_cast<std::uint16_t>(dlg.Weight()),
                      static_cast<std::uint16_t>(dlg.Activity()), static_cast<std::uint16_t>(dlg.Status())};
    }
  }
  // Only the break above leaves the profile empty, so the defaults come in just when the dialog
  // could not be made.
  const UserProfile p = profile.value_or(kDefaultProfile);
  return RequirementsFor(p.age, p.idealWeight, p.activity, p.status);
}

// ---------------------------------------------------------------- CCaloricNeedDlg

CCaloricNeedDlg::CCaloricNeedDlg(CSettingsStore &store, UiServices &ui, std::function<void()> onConfirmed)
    : CDialog(kTemplateId, ui), store_(store), onConfirmed_(std::move(onConfirmed)) {
  On(kAgeSpin, EventKind::kSpinDown, [this] { Step(age_, -1, kMinAge, kMaxAge); });
  On(kAgeSpin, EventKind::kSpinUp, [this] { Step(age_, +1, kMinAge, kMaxAge); });
  On(kWeightSpin, EventKind::kSpinUp, [this] { Step(weight_, +1, kMinWeight, kMaxWeight); });
  On(kWeightSpin, EventKind::kSpinDown, [this] { Step(weight_, -1, kMinWeight, kMaxWeight); });
  On(kActivitySpin, EventKind::kSpinDown, [this] { Step(activity_, -1, kMinActivity, kMaxActivity); });
  On(kActivitySpin, EventKind::kSpinUp, [this] { Step(activity_, +1, kMinActivity, kMaxActivity); });
  On(kStatus, EventKind::kSelChange, [this] {
    const int sel = GetSelection(kStatus);
    if (sel < 0) return;
    status_ = sel;
    ShowOutputs();
  });
}

int CCaloricNeedDlg::OutputId(int nutrient) {
  switch (nutrient) {
    case kEnergy:
      return kEnergyText;
    case kProtein:
      return kProteinText;
    case kCarbohydrate:
      return kCarbohydrateText;
    case kTotalFat:
      return kFatText;
    default:
      // These controls are found by offset, so their ids must run in nutrient order without gaps;
      // a nutrient outside the range gives 0.
      return nutrient >= kVitaminA && nutrient <= kZinc ? kFirstVitaminText + (nutrient - kVitaminA) : 0;
  }
}

CNutrients CCaloricNeedDlg::Requirements() const {
  return RequirementsFor(static_cast<std::uint16_t>(age_), static_cast<std::uint16_t>(weight_),
                         static_cast<std::uint16_t>(activity_), static_cast<std::uint16_t>(status_));
}

void CCaloricNeedDlg::OnInitDialog() {
  SetProperty(kWeightSpin, prop::kDelay, kWeightSpinDelay);
  using namespace settings;
  // Values are taken as read; the limits apply at the first step, where a stored age of 70 would
  // become 65 whichever way the user spins.
  age_ = ReadSetting(store_, kCaloricNeedAgeDialog);
  weight_ = ReadSetting(store_, kCaloricNeedWeight);
  activity_ = ReadSetting(store_, kCaloricNeedActivityDialog);
  status_ = ReadSetting(store_, kCaloricNeedSex);
  SetSelection(kStatus, status_);  // a status the list does not hold leaves it without a selection
  ShowAge();
  ShowWeight();
  ShowActivity();
  ShowOutputs();
}

void CCaloricNeedDlg::OnOK() {
  using namespace settings;
  WriteSetting(store_, kCaloricNeedAgeDialog, age_);
  WriteSetting(store_, kCaloricNeedWeight, weight_);
  // The one weight goes to two settings: this dialog reads the first on opening, StoredProfile
  // reads the ideal weight.
  WriteSetting(store_, kCaloricNeedIdealWeight, weight_);
  WriteSetting(store_, kCaloricNeedActivityDialog, activity_);
  WriteSetting(store_, kCaloricNeedSex, status_);
  // Called after the writes so that a callback reading the settings finds the new profile.
  if (onConfirmed_) onConfirmed_();
  EndDialog(IDOK);
}

void CCaloricNeedDlg::Step(int &value, int delta, int lo, int hi) {
  const int next = std::clamp(value + delta, lo, hi);
  // At a limit the clamp returns the old value and nothing is redrawn.
  if (next == value) return;
  value = next;
  // value refers to one of the members, so its address tells which control to refresh; a local
  // copy passed in would match none.
  if (&value == &age_) ShowAge();
  if (&value == &weight_) ShowWeight();
  if (&value == &activity_) ShowActivity();
  ShowOutputs();
}

void CCaloricNeedDlg::ShowAge() {
  SetInt(kAge, age_);
}

void CCaloricNeedDlg::ShowWeight() {
  SetInt(kPounds, weight_);
  // The fraction is dropped: 180 lb is 81.6 kg and shows 81.
  SetInt(kKilograms, static_cast<int>(PoundsToKilograms(static_cast<float>(weight_))));
}

void CCaloricNeedDlg::ShowActivity() {
  SetInt(kActivity, activity_);
}

void CCaloricNeedDlg::ShowOutputs() {
  const CNutrients r = Requirements();
  for (int i = kEnergy; i <= kZinc; ++i) {
    const std::int32_t v = r[i];
    SetText(OutputId(i), v > 0 ? std::to_string(v) : std::string(LoadString(kNotAvailableText)));
  }
}

}  // namespace mw
