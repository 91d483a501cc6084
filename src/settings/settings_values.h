#pragma once

#include <cstdint>
#include <string_view>

namespace mw {

// What a negative number shows as.
inline constexpr std::string_view kMissingNumberText = "NA ";

// The values the settings module keeps in memory for the whole run. The program-wide state holds one;
// they start as below at every start-up and none of them is written to a file by this object.
struct SettingsValues {
 public:
  // Percent of calories from fat at which the analysis warns.
  std::int16_t FatWarningLevel() const { return fatWarningLevel_; }
  void SetFatWarningLevel(std::int16_t level) { fatWarningLevel_ = level; }

  // Calorie level of generated menus; 0 means a random level.
  std::int16_t MenuCalorieLevel() const { return menuCalorieLevel_; }
  void SetMenuCalorieLevel(std::int16_t kcal) { menuCalorieLevel_ = kcal; }

  // Energy of the entry the view shows, -1 for none.
  std::int32_t CurrentEnergy() const { return currentEnergy_; }
  void SetCurrentEnergy(std::int32_t kcal) { currentEnergy_ = kcal; }

  // Quick-amount option of a mouse button: index 0 left, 1 right (0 off, 1 serving, 2 ounce, 3 gram).
  static constexpr int kLeftButton = 0;
  static constexpr int kRightButton = 1;
  std::int16_t MouseButtonOption(int button) const { return mouseOptions_[button == kRightButton ? 1 : 0]; }
  void SetMouseButtonOption(int button, std::int16_t option) {
    mouseOptions_[button == kRightButton ? 1 : 0] = option;
  }

  // Set until the first print job has built the printer font from the settings.
  bool PrinterFontFromSettingsPending() const { return printerFontPending_; }
  void SetPrinterFontFromSettingsPending(bool pending) { printerFontPending_ = pending; }

  std::string_view MissingNumberText() const { return kMissingNumberText; }

 private:
  std::int16_t fatWarningLevel_ = 30;
  std::int16_t menuCalorieLevel_ = 0;
  std::int32_t currentEnergy_ = -1;
  std::int16_t mouseOptions_[2] = {1, 2};
  bool printerFontPending_ = true;
};

}  // namespace mw
