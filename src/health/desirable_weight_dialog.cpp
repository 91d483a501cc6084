/*
 * Works out a healthy weight range from height, age group and sex and shows it for two sets of
 * guidelines. Each spin or radio click updates its member and calls Recompute, which formats the
 * height and both ranges again from the members. The settings are read on opening and written on
 * OK.
 */
#include "health/desirable_weight_dialog.h"

#include <string>

#include "controls/control_properties.h"
#include "data/nutrients.h"
#include "health/body_measures.h"
#include "settings/number_format.h"
#include "settings/settings_store.h"

namespace mw {
namespace {

// A straight line from 57 inches upward, with the top of the range as a multiple of it.
struct Guideline {
  int baseAt57;       // pounds at 57 inches
  double perInch;     // pounds added per inch above 57
  double topPerBase;  // top of the range over the base weight
};

constexpr Guideline kYoung{86, 3.722, 1.31};
constexpr Guideline kOlder{96, 4.111, 1.28};

}  // namespace

// At 68 inches the young line gives 86 + 40 (3.722 × 11 = 40.9, cut) = 126 pounds. A man gets 126
// × 1.05 = 132 to 126 × 1.31 = 165; a woman gets 126 to 165 × 0.95 = 156. Each product is
// truncated before the next step uses it, so merging steps could shift a result by a pound.
WeightRange HealthyWeightRange(std::uint16_t heightInches, bool young, int sex) {
  const Guideline &g = young ? kYoung : kOlder;
  const int above = static_cast<int>(heightInches) - kHealthyWeightMinHeight;
  const int base = g.baseAt57 + static_cast<int>(g.perInch * above);
  WeightRange r;
  r.lowPounds = sex != 1 ? static_cast<int>(base * 1.05) : base;
  r.highPounds = static_cast<int>(g.topPerBase * base);
  if (sex == 1) r.highPounds = static_cast<int>(r.highPounds * 0.95);
  r.lowKilograms = WholeKilograms(static_cast<unsigned>(r.lowPounds));
  r.highKilograms = WholeKilograms(static_cast<unsigned>(r.highPounds));
  return r;
}

std::string WeightRangeText(const WeightRange &r) {
  return std::to_string(r.lowPounds) + " - " + std::to_string(r.highPounds) + " lbs.    or    " +
         std::to_string(r.lowKilograms) + " - " + std::to_string(r.highKilograms) + " kg.";
}

std::string HeightText(std::uint16_t heightInches) {
  return FormatFeetInches(heightInches) + "   or   " + std::to_string(WholeCentimetres(heightInches)) +
         " cm.";
}

CHealthyWeightDlg::CHealthyWeightDlg(CSettingsStore &store, UiServices &ui)
    : CDialog(kTemplateId, ui), store_(&store) {
  On(kHeightSpin, EventKind::kSpinDown, [this] {
    if (height_ > kHealthyWeightMinHeight) --height_;
    Recompute();
  });
  On(kHeightSpin, EventKind::kSpinUp, [this] {
    if (height_ < kHealthyWeightMaxHeight) ++height_;
    Recompute();
  });
  On(kMale, EventKind::kClick, [this] {
    sex_ = 0;
    Recompute();
  });
  On(kFemale, EventKind::kClick, [this] {
    sex_ = 1;
    Recompute();
  });
  On(kAge19To34, EventKind::kClick, [this] {
    ageGroup_ = 1;
    Recompute();
  });
  On(kAgeOver34, EventKind::kClick, [this] {
    ageGroup_ = 0;
    Recompute();
  });
}

void CHealthyWeightDlg::OnInitDialog() {
  height_ = static_cast<std::uint16_t>(ReadSetting(*store_, settings::kRecommendedWeightHeight));
  // The profile also says pregnant or lactating (2 to 4): a woman's range applies to them.
  const int profileSex = ReadSetting(*store_, settings::kCaloricNeedSex);
  sex_ = profileSex >= 1 && profileSex <= 4 ? 1 : 0;
  // Any stored value but 0 means the younger group.
  ageGroup_ = ReadSetting(*store_, settings::kRecommendedWeightAge) != 0 ? 1 : 0;

  CheckRadioButton(kMale, kFemale, sex_ == 1 ? kFemale : kMale);
  CheckRadioButton(kAge19To34, kAgeOver34, ageGroup_ == 1 ? kAge19To34 : kAgeOver34);

  CControl &spin = Control(kHeightSpin);
  spin.SetProperty(prop::kDelay, 150);
  spin.SetProperty(prop::kSpinOrientation, 1);
  spin.SetProperty(prop::kForeColor, 16711935);
  spin.SetProperty(prop::kBorderThickness, 1);
  spin.SetProperty(prop::kTdThickness, 2);

  Recompute();
}

void CHealthyWeightDlg::Recompute() {
  SetText(kHeightText, HeightText(height_));
  SetText(kRange1989, WeightRangeText(HealthyWeightRange(height_, ageGroup_ != 0, sex_)));
  // This line ignores the age group, so both ranges agree whenever the younger group is chosen.
  SetText(kRange1996, WeightRangeText(HealthyWeightRange(height_, true, sex_)));
}

void CHealthyWeightDlg::OnOK() {
  WriteSetting(*store_, settings::kRecommendedWeightHeight, height_);
  WriteSetting(*store_, settings::kRecommendedWeightAge, ageGroup_);
  // The profile's own sex setting, read on opening, is not written here, so a pregnant or
  // lactating status survives.
  WriteSetting(*store_, settings::kRecommendedWeightSex, sex_);
  EndDialog(IDOK);
}

}  // namespace mw
