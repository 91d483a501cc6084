#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/nutrients.h"
#include "platform/dialog.h"
#include "settings/screen.h"

namespace mw {

class CSettingsStore;

// Box states from a stored selection text: an empty text checks every box; otherwise box i is
// checked when character i is "1", and boxes past the end of the text are clear.
std::array<bool, kNutrientCount> SelectionChecks(std::string_view text);
// The fifteen characters written back: "1" for a checked box, "0" for a clear one.
std::string SelectionText(const std::array<bool, kNutrientCount> &checks);

// The fifteen nutrient check boxes both dialogs share, ids 1000 to 1014 in nutrient order.
class CNutrientChecksDlg : public CDialog {
 public:
  static constexpr int kFirstBox = 1000;
  static constexpr int kLastBox = kFirstBox + kNutrientCount - 1;

  std::array<bool, kNutrientCount> Checks() const;

 protected:
  CNutrientChecksDlg(unsigned templateId, UiServices &ui) : CDialog(templateId, ui) {}
  void ShowChecks(std::string_view text);
};

// Dialog 151: the nutrient rows of the analysis panel for the current screen mode. The first five are
// always shown, so their boxes cannot be changed; a change applies from the next start.
class CSelectDisplayNutrientsDlg : public CNutrientChecksDlg {
 public:
  static constexpr unsigned kTemplateId = 151;
  static constexpr int kFixedBoxCount = 5;
  enum : int { kDisplayMode = 1031, kMaximum = 1032 };

  CSelectDisplayNutrientsDlg(CSettingsStore &store, const ScreenMetrics &screen, UiServices &ui);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CSettingsStore *store_;
  ScreenMetrics screen_;
};

// "SVGA 800 x 600" above a height of 480, else "VGA 640 x 480".
std::string DisplayModeText(const ScreenMetrics &screen);

// Dialog 149: the nutrients the printed analysis lists, for every screen; the next print reads it.
// Boxes past the end of a short stored text start clear, as in dialog 151, so OK writes them as "0".
class CSelectPrintNutrientsDlg : public CNutrientChecksDlg {
 public:
  static constexpr unsigned kTemplateId = 149;

  CSelectPrintNutrientsDlg(CSettingsStore &store, UiServices &ui);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CSettingsStore *store_;
};

}  // namespace mw
