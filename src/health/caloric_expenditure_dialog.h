#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace mw {

class CSettingsStore;

inline constexpr int kActivityCount = 130;
inline constexpr unsigned kActivityNameBase = 500;  // string of activity i is 500 + i
inline constexpr int kKcalPerPound = 3200;
inline constexpr int kFactorScale = 1100;

// Kilocalories per pound per minute of activity i, times 1100; 0 for an index outside 0..129.
int ActivityFactor(int activity);
// The activity's name from the string table.
std::string_view ActivityName(int activity);

// Kilocalories spent: factor × pounds × minutes / 1100, truncated.
std::int32_t CaloriesExpended(int activity, unsigned pounds, unsigned minutes);
// How many repetitions burn one pound, in the one-decimal form and " times.".
std::string RepetitionsText(std::int32_t kcal);

// The status-bar text for the energy of the food entry the view shows (-1 for none): its minutes
// of the favourite activity, the request to choose one, or empty when no weight is known.
std::string CaloricEquivalenceText(const CSettingsStore &store, std::int32_t currentEnergy);

// Dialog 260: kilocalories of an activity for a weight and duration, and the favourite activity
// (written at once). OK stores weight, duration and activity and calls onReferencesChanged, since
// the current weight feeds the recommended allowances.
class CCaloricExpenditureDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 260;
  enum : int {
    kRepetitions = 147,
    kWeightSpin = 154,
    kDurationSpin = 155,
    kPounds = 167,
    kSetFavorite = 253,
    kDuration = 254,
    kKcal = 255,
    kKilograms = 256,
    kActivities = 261,
  };
  static constexpr std::uint16_t kMinWeight = 100, kMaxWeight = 300;
  static constexpr std::uint16_t kMinDuration = 10, kMaxDuration = 180;

  CCaloricExpenditureDlg(CSettingsStore &store, UiServices &ui,
                         std::function<void()> onReferencesChanged = {});

  std::uint16_t Weight() const { return weight_; }
  std::uint16_t Duration() const { return duration_; }
  std::uint16_t Activity() const { return activity_; }  // above 129: none selected

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowWeight();
  void Recompute();
  void WriteFavorite();

  CSettingsStore *store_;
  std::function<void()> onReferencesChanged_;
  std::uint16_t weight_ = 200;
  std::uint16_t duration_ = 45;
  std::uint16_t activity_ = 0;
};

}  // namespace mw
