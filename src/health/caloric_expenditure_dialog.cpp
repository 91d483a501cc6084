/*
 * Estimates the energy an activity uses from a table of factors, body weight and minutes, and
 * turns the same formula round to express an energy amount as minutes of the favourite activity.
 * The dialog holds activity, weight and duration; its handlers change one of them and call
 * Recompute, which updates the energy and repetition texts. The favourite is written to the store
 * at once, the other values only in OnOK.
 */
#include "health/caloric_expenditure_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "controls/control_properties.h"
#include "data/nutrients.h"
#include "health/body_measures.h"
#include "platform/string_table.h"
#include "settings/number_format.h"
#include "settings/settings_store.h"

namespace mw {
namespace {

// Kilocalories per pound per minute × 1100, by activity, in the order of the names 500 to 629.
constexpr std::array<std::int16_t, kActivityCount> kFactors = {
    67,  51,  32, 148, 48, 36,  69, 21, 19,  40,   // 500-509
    111, 69,  30, 22,  12, 26,  93, 20, 29,  64,   // 510-519
    70,  73,  60, 19,  24, 41,  45, 29, 50,  32,   // 520-529
    84,  25,  63, 72,  18, 12,  18, 11, 66,  30,   // 530-539
    67,  31,  17, 31,  66, 69,  21, 42, 33,  45,   // 540-549
    14,  68,  55, 20,  38, 18,  97, 81, 82,  88,   // 550-559
    98,  11,  56, 8,   71, 27,  11, 31, 26,  20,   // 560-569
    54,  39,  33, 89,  27, 35,  30, 72, 84,  126,  // 570-579
    114, 104, 96, 67,  61, 37,  31, 54, 16,  22,   // 580-589
    18,  54,  42, 10,  59, 137, 71, 49, 138, 83,   // 590-599
    35,  106, 44, 13,  84, 81,  78, 64, 61,  34,   // 600-609
    54,  85,  31, 15,  13, 15,  12, 22, 25,  40,   // 610-619
    41,  40,  24, 48,  36, 46,  26, 29, 16,  14,   // 620-629
};

// Guards the factor table and the name strings, which share one index: activity 0 is the first
// factor and the first name.
bool IsActivity(int activity) {
  return activity >= 0 && activity < kActivityCount;
}

}  // namespace

int ActivityFactor(int activity) {
  return IsActivity(activity) ? kFactors[static_cast<std::size_t>(activity)] : 0;
}

std::string_view ActivityName(int activity) {
  return IsActivity(activity) ? LoadString(kActivityNameBase + static_cast<unsigned>(activity))
                              : std::string_view();
}

// An unknown activity has factor 0 and so expends 0. The product is formed in 64 bits, since a
// large weight and duration would overflow 32. Factor 67 at 150 pounds for 30 minutes is 301500,
// which over a scale of 1100 gives 274.
std::int32_t CaloriesExpended(int activity, unsigned pounds, unsigned minutes) {
  const std::int64_t product = std::int64_t{ActivityFactor(activity)} * pounds * minutes;
  return static_cast<std::int32_t>(product / kFactorScale);
}

std::string RepetitionsText(std::int32_t kcal) {
  // Zero energy would divide by zero below: no number of repetitions reaches the target.
  if (kcal <= 0) return "? times.";
  return FormatOneDecimal(static_cast<double>(kKcalPerPound) / kcal) + " times.";
}

std::string CaloricEquivalenceText(const CSettingsStore &store, std::int32_t currentEnergy) {
  // A negative energy yields an empty text, as does a missing weight; the weight is checked before
  // the favourite, so it decides first.
  if (currentEnergy < 0) return {};
  const int weight = ReadSetting(store, settings::kCalExpCurrentWeightStatusBar);
  // Only the dialog's range keeps the weight sane; a zero typed into the file must not divide.
  if (weight <= 0) return {};
  const int favorite = ReadSetting(store, settings::kCalExpFavoriteActivity);
  if (!IsActivity(favorite)) return std::string(LoadString(20068));
  // CaloriesExpended solved for the minutes. The divisor is positive, because the weight was
  // checked and the table has no zero factor. Both directions truncate, so a round trip can lose a
  // minute: 274 × 1100 / (67 × 150) is 29.99, giving 29 where 30 went in.
  const std::int64_t minutes =
      std::int64_t{currentEnergy} * kFactorScale / (std::int64_t{ActivityFactor(favorite)} * weight);
  return "Caloric equivalence: " + std::to_string(minutes) + " minutes of " +
         std::string(ActivityName(favorite));
}

CCaloricExpenditureDlg::CCaloricExpenditureDlg(CSettingsStore &store, UiServices &ui,
                                               std::function<void()> onReferencesChanged)
    : CDialog(kTemplateId, ui), store_(&store), onReferencesChanged_(std::move(onReferencesChanged)) {
  On(kActivities, EventKind::kSelChange, [this] {
    // A negative row wraps in the unsigned type, -1 to 65535, and Recompute then treats it as no
    // activity.
    activity_ = static_cast<std::uint16_t>(GetSelection(kActivities));
    Recompute();
  });
  On(kActivities, EventKind::kDoubleClick, [this] {
    activity_ = static_cast<std::uint16_t>(GetSelection(kActivities));
    // Keeps the stored favourite within the table: a row beyond the end, or a wrapped negative
    // one, becomes the last activity.
    if (activity_ >= kActivityCount) activity_ = kActivityCount - 1;
    WriteFavorite();
  });
  On(kSetFavorite, EventKind::kClick, [this] { WriteFavorite(); });
  On(kWeightSpin, EventKind::kSpinDown, [this] {
    // At or below the limit the press does nothing: the value is neither pulled back into range
    // nor shown again. The other three spin handlers follow the same rule.
    if (weight_ <= kMinWeight) return;
    --weight_;
    ShowWeight();
    Recompute();
  });
  On(kWeightSpin, EventKind::kSpinUp, [this] {
    if (weight_ >= kMaxWeight) return;
    ++weight_;
    ShowWeight();
    Recompute();
  });
  On(kDurationSpin, EventKind::kSpinDown, [this] {
    if (duration_ <= kMinDuration) return;
    --duration_;
    SetText(kDuration, std::to_string(duration_));
    Recompute();
  });
  On(kDurationSpin, EventKind::kSpinUp, [this] {
    if (duration_ >= kMaxDuration) return;
    ++duration_;
    SetText(kDuration, std::to_string(duration_));
    Recompute();
  });
}

void CCaloricExpenditureDlg::OnInitDialog() {
  Control(kWeightSpin).SetProperty(prop::kDelay, 50);
  Control(kDurationSpin).SetProperty(prop::kDelay, 50);

  // Without a weight of its own the dialog starts from the profile's ideal weight.
  weight_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kCalExpCurrentWeightDialog));
  duration_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kCalExpDuration));
  // Weight and duration are shown here because Recompute writes only the energy and the
  // repetitions.
  ShowWeight();
  SetText(kDuration, std::to_string(duration_));

  std::vector<std::string> names;
  names.reserve(kActivityCount);
  // Rows are added in table order, since the handlers use the row number directly as the activity
  // index. The list must not be sorted.
  for (int i = 0; i < kActivityCount; ++i) names.emplace_back(ActivityName(i));
  FillList(kActivities, names);

  activity_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kCalExpActivity));
  // The selection needs the filled list, so it follows FillList.
  SetSelection(kActivities, activity_);
  Recompute();
}

void CCaloricExpenditureDlg::ShowWeight() {
  SetText(kPounds, std::to_string(weight_));
  SetText(kKilograms, std::to_string(WholeKilograms(weight_)));
}

void CCaloricExpenditureDlg::Recompute() {
  // activity_ is unsigned, so this one comparison also catches wrapped negative rows. The texts
  // match those of an activity that expends nothing.
  if (activity_ >= kActivityCount) {
    SetText(kKcal, "0");
    SetText(kRepetitions, "? times.");
    return;
  }
  const std::int32_t kcal = CaloriesExpended(activity_, weight_, duration_);
  SetText(kKcal, std::to_string(kcal));
  SetText(kRepetitions, RepetitionsText(kcal));
}

// Takes effect without OK, so the favourite stays even when the dialog is cancelled.
void CCaloricExpenditureDlg::WriteFavorite() {
  WriteSetting(*store_, settings::kCalExpFavoriteActivity, activity_);
}

void CCaloricExpenditureDlg::OnOK() {
  WriteSetting(*store_, settings::kCalExpCurrentWeightDialog, weight_);
  WriteSetting(*store_, settings::kCalExpDuration, duration_);
  WriteSetting(*store_, settings::kCalExpActivity, activity_);
  // Called after the writes, so that a listener reading the store finds the new values; an empty
  // function is skipped.
  if (onReferencesChanged_) onReferencesChanged_();
  EndDialog(IDOK);
}

}  // namespace mw
