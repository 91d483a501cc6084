/*
 * Shows the target heart-rate range for an age and rates a 10-second pulse against the maximum for
 * that age. ShowAge stores the maximum in maximum_ and ShowPulse rates the pulse by it, so a
 * change of age has to run ShowAge first and ShowPulse after it. The settings are read on opening
 * and written on OK.
 */
#include "health/target_heart_rate_dialog.h"

#include <string>

#include "controls/control_properties.h"
#include "settings/settings_store.h"

namespace mw {
namespace {

constexpr double kLowShare = 0.65;
constexpr double kHighShare = 0.85;

std::string RangeText(double low, double high) {
  return std::to_string(static_cast<int>(low)) + " - " + std::to_string(static_cast<int>(high));
}

}  // namespace

int MaximumHeartRate(unsigned age) {
  return 220 - static_cast<int>(age);
}

std::string TargetRangePerMinuteText(int maximum) {
  return RangeText(kLowShare * maximum, kHighShare * maximum);
}

// The division comes before the truncation: a maximum of 205 gives 22 - 29.
std::string TargetRangePer10SecondsText(int maximum) {
  return RangeText(kLowShare * maximum / 6, kHighShare * maximum / 6);
}

int ExercisePercentOfMaximum(unsigned pulse, int maximum) {
  if (maximum <= 0) return 0;
  // Times 6 for a minute and times 100 for percent: 22 beats at a maximum of 180 give 13200 / 180
  // = 73. The product is held in 16 bits, which is enough for a pulse up to 109.
  const auto beats = static_cast<std::uint16_t>(pulse * 600);
  return static_cast<std::uint16_t>(beats / static_cast<std::uint16_t>(maximum));
}

int FloodColorFor(int percent) {
  // The percentage is already truncated, so 64.9 arrives as 64 and stays yellow.
  if (percent <= 64) return kFloodYellow;
  if (percent <= 85) return kFloodGreen;
  return kFloodRed;
}

CTargetHeartRateDlg::CTargetHeartRateDlg(CSettingsStore &store, UiServices &ui)
    : CDialog(kTemplateId, ui), store_(&store) {
  On(kAgeSpin, EventKind::kSpinDown, [this] {
    if (age_ > kMinAge) --age_;
    ShowAge();
    ShowPulse();
  });
  On(kAgeSpin, EventKind::kSpinUp, [this] {
    if (age_ < kMaxAge) ++age_;
    ShowAge();
    ShowPulse();
  });
  On(kPulseSpin, EventKind::kSpinDown, [this] {
    if (pulse_ <= kMinPulse) return;
    --pulse_;
    ShowPulse();
  });
  On(kPulseSpin, EventKind::kSpinUp, [this] {
    if (pulse_ >= kMaxPulse) return;
    ++pulse_;
    ShowPulse();
  });
}

void CTargetHeartRateDlg::OnInitDialog() {
  age_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kThrAge));
  ShowAge();
  pulse_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kThrPulse));
  ShowPulse();
  Control(kAgeSpin).SetProperty(prop::kDelay, 80);
  Control(kPulseSpin).SetProperty(prop::kDelay, 80);
}

// The age moves the maximum, so the ranges follow it (and the rating of the pulse, by the caller).
void CTargetHeartRateDlg::ShowAge() {
  SetText(kAge, std::to_string(age_));
  maximum_ = MaximumHeartRate(age_);
  SetText(kRangeMinute, TargetRangePerMinuteText(maximum_));
  SetText(kRange10Seconds, TargetRangePer10SecondsText(maximum_));
}

void CTargetHeartRateDlg::ShowPulse() {
  SetText(kPulse, std::to_string(pulse_));
  SetText(kExerciseRate, std::to_string(pulse_ * 6));
  // Can pass 100: 34 beats at age 65 give 20400 / 155 = 131, which shows red.
  const int p = ExercisePercentOfMaximum(pulse_, maximum_);
  CControl &panel = Control(kPanel);
  panel.SetProperty(prop::kFloodColor, FloodColorFor(p));
  panel.SetProperty(prop::kFloodPercent, p);
}

void CTargetHeartRateDlg::OnOK() {
  WriteSetting(*store_, settings::kThrAge, age_);
  WriteSetting(*store_, settings::kThrPulse, pulse_);
  EndDialog(IDOK);
}

}  // namespace mw
