#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog.h"

namespace mw {

class CSettingsStore;

inline constexpr int kFloodYellow = 65535;
inline constexpr int kFloodGreen = 65280;
inline constexpr int kFloodRed = 255;

int MaximumHeartRate(unsigned age);  // 220 − age
// "133 - 174": 65 % to 85 % of the maximum, per minute, and the same per 10 seconds.
std::string TargetRangePerMinuteText(int maximum);
std::string TargetRangePer10SecondsText(int maximum);
// The exercise heart rate (10-second pulse × 6) as a whole percentage of the maximum.
int ExercisePercentOfMaximum(unsigned pulse, int maximum);
// The flood colour for that percentage: yellow below 65, green to 85, red above.
int FloodColorFor(int percent);

// Dialog 140: the target heart-rate range for an age, and an exercise pulse rated against it on a
// flood panel.
class CTargetHeartRateDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 140;
  enum : int {
    kAge = 168,
    kAgeSpin = 169,
    kPulseSpin = 225,
    kPanel = 226,
    kExerciseRate = 227,
    kPulse = 228,
    kRange10Seconds = 229,
    kRangeMinute = 1000,
  };
  static constexpr std::uint16_t kMinAge = 15, kMaxAge = 65;
  static constexpr std::uint16_t kMinPulse = 10, kMaxPulse = 34;

  CTargetHeartRateDlg(CSettingsStore &store, UiServices &ui);

  std::uint16_t Age() const { return age_; }
  std::uint16_t Pulse() const { return pulse_; }
  int Maximum() const { return maximum_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowAge();
  void ShowPulse();

  CSettingsStore *store_;
  std::uint16_t age_ = 40;
  std::uint16_t pulse_ = 22;
  int maximum_ = 180;
};

}  // namespace mw
