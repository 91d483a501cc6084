/*
 * Lets the user choose which nutrients the analysis panel shows and which the printed analysis
 * lists. Both dialogs work the same way: OnInitDialog reads a stored text and ShowChecks turns it
 * into box states, then OnOK turns the boxes back into a text through Checks and SelectionText.
 * The display text has one key per screen mode, the print text a single key.
 */
#include "settings/nutrient_selection_dialogs.h"

#include <cstddef>

#include "platform/string_table.h"
#include "settings/settings_store.h"

namespace mw {
namespace {

constexpr unsigned kRestartMessage = 20224;
constexpr unsigned kFixedBoxMessage = 20225;

}  // namespace

std::array<bool, kNutrientCount> SelectionChecks(std::string_view text) {
  std::array<bool, kNutrientCount> checks{};
  // For an empty text this sets every box and the loop below does nothing. For other texts it
  // clears them all first, so "101" checks boxes 0 and 2 only.
  checks.fill(text.empty());
  for (std::size_t i = 0; i < checks.size() && i < text.size(); ++i) checks[i] = text[i] == '1';
  return checks;
}

// The result has one character per nutrient and so is never empty. Clearing every box stores
// zeros, which SelectionChecks keeps apart from the empty text that checks them all.
std::string SelectionText(const std::array<bool, kNutrientCount> &checks) {
  std::string text;
  for (bool on : checks) text.push_back(on ? '1' : '0');
  return text;
}

std::array<bool, kNutrientCount> CNutrientChecksDlg::Checks() const {
  std::array<bool, kNutrientCount> checks{};
  for (int i = 0; i < kNutrientCount; ++i)
    checks[static_cast<std::size_t>(i)] = IsChecked(kFirstBox + i) != 0;
  return checks;
}

void CNutrientChecksDlg::ShowChecks(std::string_view text) {
  const auto checks = SelectionChecks(text);
  for (int i = 0; i < kNutrientCount; ++i) Check(kFirstBox + i, checks[static_cast<std::size_t>(i)] ? 1 : 0);
}

// ---------------------------------------------------------------- display

std::string DisplayModeText(const ScreenMetrics &screen) {
  // The height alone picks the word, so a width of 1024 with a height of 480 still gives "VGA".
  return std::string(screen.height > 480 ? "SVGA " : "VGA ") + std::to_string(screen.width) + " x " +
         std::to_string(screen.height);
}

CSelectDisplayNutrientsDlg::CSelectDisplayNutrientsDlg(CSettingsStore &store, const ScreenMetrics &screen,
                                                       UiServices &ui)
    : CNutrientChecksDlg(kTemplateId, ui), store_(&store), screen_(screen) {
  // The boxes are not automatic, so a click leaves them as they are.
  for (int id = kFirstBox; id < kFirstBox + kFixedBoxCount; ++id)
    On(id, EventKind::kClick, [this] { Message(LoadString(kFixedBoxMessage)); });
}

void CSelectDisplayNutrientsDlg::OnInitDialog() {
  SetText(kDisplayMode, DisplayModeText(screen_));
  SetInt(kMaximum, MaxDisplayableNutrients(screen_));
  // A mode with no stored text gets the row's default of ones, so every box opens checked, even
  // beyond the maximum shown above.
  ShowChecks(ReadSettingText(*store_, settings::kDisplayedNutrients, 0, ScreenModeKey(screen_)));
}

void CSelectDisplayNutrientsDlg::OnOK() {
  // Uses the same mode key as OnInitDialog, so selections for other modes stay as they are. The
  // maximum is not applied here but in CNutrientSelection::LoadDisplayedNutrients.
  WriteSettingText(*store_, settings::kDisplayedNutrients, SelectionText(Checks()), 0,
                   ScreenModeKey(screen_));
  EndDialog(IDOK);
  MessageAfterClose(LoadString(kRestartMessage));
}

// ---------------------------------------------------------------- print

CSelectPrintNutrientsDlg::CSelectPrintNutrientsDlg(CSettingsStore &store, UiServices &ui)
    : CNutrientChecksDlg(kTemplateId, ui), store_(&store) {}

void CSelectPrintNutrientsDlg::OnInitDialog() {
  ShowChecks(ReadSettingText(*store_, settings::kPrintNutrients));
}

void CSelectPrintNutrientsDlg::OnOK() {
  WriteSettingText(*store_, settings::kPrintNutrients, SelectionText(Checks()));
  EndDialog(IDOK);
}

}  // namespace mw
