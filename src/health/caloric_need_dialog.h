#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "data/nutrients.h"
#include "platform/dialog.h"

namespace mw {

class CSettingsStore;

// The user profile as the "Caloric Need" section stores it.
struct UserProfile {
  std::uint16_t age = 0;
  std::uint16_t idealWeight = 0;  // pounds
  std::uint16_t activity = 0;     // 1 sedentary to 10 strenuous
  std::uint16_t status = 0;       // PersonStatus
};

// The profile the dialog opens with when nothing is stored: 40 years, 180 lb, activity 5, male.
inline constexpr UserProfile kDefaultProfile{40, 180, 5, kMale};

// The stored profile as the allowances read it ("Ideal Weight", everything as stored, 0 when
// missing); none while no age or no ideal weight is stored.
std::optional<UserProfile> StoredProfile(const CSettingsStore &store);

// The recommended allowances of the stored profile. While the profile holds no age or ideal weight
// it runs the caloric need dialog, which returns until the user confirms one; onConfirmed is called
// each time the dialog stores a profile. A profile confirmed but not stored (the settings file cannot
// be written) serves as it was given.
CNutrients RecommendedAllowances(CSettingsStore &store, UiServices &ui,
                                 const std::function<void()> &onConfirmed = {});

// Dialog 103: the profile with the daily energy, protein, carbohydrate, fat and the ten vitamins and
// minerals it needs, recomputed with every change. OK stores the profile and calls onConfirmed, since
// every analysis must then fetch its allowances again.
class CCaloricNeedDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 103;
  enum : int {
    kActivity = 146,
    kWeightSpin = 154,
    kActivitySpin = 155,
    kPounds = 167,
    kAge = 168,
    kAgeSpin = 169,
    kKilograms = 256,
    kProteinText = 301,
    kCarbohydrateText = 302,
    kFatText = 303,
    kEnergyText = 800,
    kFirstVitaminText = 901,  // 901 to 910: vitamin A to zinc
    kStatus = 1012,
  };
  static constexpr int kMinAge = 20, kMaxAge = 65;
  static constexpr int kMinWeight = 100, kMaxWeight = 300;
  static constexpr int kMinActivity = 1, kMaxActivity = 10;
  static constexpr int kWeightSpinDelay = 100;

  CCaloricNeedDlg(CSettingsStore &store, UiServices &ui, std::function<void()> onConfirmed = {});

  int Age() const { return age_; }
  int Weight() const { return weight_; }
  int Activity() const { return activity_; }
  int Status() const { return status_; }
  // What the outputs show.
  CNutrients Requirements() const;

  // The control that shows nutrient i (1 to 14).
  static int OutputId(int nutrient);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  void Step(int &value, int delta, int lo, int hi);
  void ShowAge();
  void ShowWeight();
  void ShowActivity();
  void ShowOutputs();

  CSettingsStore &store_;
  std::function<void()> onConfirmed_;
  int age_ = kDefaultProfile.age;
  int weight_ = kDefaultProfile.idealWeight;
  int activity_ = kDefaultProfile.activity;
  int status_ = kDefaultProfile.status;
};

}  // namespace mw
