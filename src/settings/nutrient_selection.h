#pragma once

#include <array>

#include "data/nutrients.h"
#include "settings/screen.h"

namespace mw {

class CSettingsStore;

// Which nutrients the analysis panel shows and the printed analysis lists. The displayed set is loaded
// once at start-up for the screen mode; the printed set is loaded again before each print.
class CNutrientSelection {
 public:
  // The first five nutrients are always displayed.
  static constexpr int kAlwaysDisplayed = 5;

  CNutrientSelection();

  // The first five, then the others selected for this screen mode in index order, as many as fit.
  void LoadDisplayedNutrients(const CSettingsStore &store, const ScreenMetrics &screen);
  bool IsNutrientDisplayed(int nutrient) const;
  int DisplayedNutrientCount() const { return displayedCount_; }

  // All fifteen, less those the stored "Print nutrients" text clears; an empty text prints all.
  void LoadPrintedNutrients(const CSettingsStore &store);
  // The flags as last loaded.
  bool IsNutrientPrinted(int nutrient) const;
  // Loads the printed set again and counts it.
  int PrintedNutrientCount(const CSettingsStore &store);

 private:
  std::array<bool, kNutrientCount> displayed_{};
  int displayedCount_ = 0;
  std::array<bool, kNutrientCount> printed_{};
};

}  // namespace mw
