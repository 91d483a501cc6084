/*
 * Turns stored texts of "1" and "0" characters into two sets of flags, one for the nutrients on
 * display and one for those printed. The constructor sets defaults that hold until a Load method
 * replaces them. The queries answer from the flags in memory, and an index out of range gives
 * false.
 */
#include "settings/nutrient_selection.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "settings/settings_store.h"

namespace mw {
namespace {

bool InRange(int nutrient) {
  return nutrient >= 0 && nutrient < kNutrientCount;
}

}  // namespace

CNutrientSelection::CNutrientSelection() {
  for (int i = 0; i < kAlwaysDisplayed; ++i) displayed_[static_cast<std::size_t>(i)] = true;
  displayedCount_ = kAlwaysDisplayed;
  printed_.fill(true);
}

void CNutrientSelection::LoadDisplayedNutrients(const CSettingsStore &store, const ScreenMetrics &screen) {
  const int max = MaxDisplayableNutrients(screen);
  const std::string text = ReadSettingText(store, settings::kDisplayedNutrients, 0, ScreenModeKey(screen));
  displayed_.fill(false);
  for (int i = 0; i < kAlwaysDisplayed; ++i) displayed_[static_cast<std::size_t>(i)] = true;
  displayedCount_ = kAlwaysDisplayed;
  for (int i = kAlwaysDisplayed; i < kNutrientCount; ++i) {
    // Stops at the end of the text or when the panel is full, so later selections are dropped:
    // with a max of 8, a text of all ones displays nutrients 0 to 7.
    if (text.size() <= static_cast<std::size_t>(i) || displayedCount_ >= max) break;
    if (text[static_cast<std::size_t>(i)] == '1') {
      displayed_[static_cast<std::size_t>(i)] = true;
      ++displayedCount_;
    }
  }
}

bool CNutrientSelection::IsNutrientDisplayed(int nutrient) const {
  return InRange(nutrient) && displayed_[static_cast<std::size_t>(nutrient)];
}

void CNutrientSelection::LoadPrintedNutrients(const CSettingsStore &store) {
  // Flags past the end of a short text keep this value: "10" clears nutrient 1 and leaves the rest
  // printed.
  printed_.fill(true);
  const std::string text = ReadSettingText(store, settings::kPrintNutrients);
  const std::size_t n = std::min(text.size(), printed_.size());
  for (std::size_t i = 0; i < n; ++i) printed_[i] = text[i] == '1';
}

bool CNutrientSelection::IsNutrientPrinted(int nutrient) const {
  return InRange(nutrient) && printed_[static_cast<std::size_t>(nutrient)];
}

// Replaces the flags before counting, so IsNutrientPrinted agrees with the returned count
// afterwards.
int CNutrientSelection::PrintedNutrientCount(const CSettingsStore &store) {
  LoadPrintedNutrients(store);
  return static_cast<int>(std::count(printed_.begin(), printed_.end(), true));
}

}  // namespace mw
