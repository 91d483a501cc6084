#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/dialog.h"

namespace mw {

class CSettingsStore;
class CFoodAttributeDatabase;

// Dialog 152: renames the seven personal food groups and empties them of built-in foods. Emptying
// acts on the attribute database at once and is not undone by Cancel; the names are written on OK.
class CRenamePersonalFoodGroupsDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 152;
  static constexpr int kGroupCount = 7;
  static constexpr std::size_t kMaxNameChars = 40;
  // Group g (1 to 7) has its name in kFirstName + g - 1, and so on.
  enum : int { kFirstName = 1001, kFirstEmpty = 1008, kFirstCount = 1015 };

  CRenamePersonalFoodGroupsDlg(CSettingsStore &store, CFoodAttributeDatabase &attributes, UiServices &ui);

  // The names as read on opening, or as written on OK.
  const std::array<std::string, kGroupCount> &Names() const { return names_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  void EmptyGroup(int group);
  void ShowFields();

  CSettingsStore *store_;
  CFoodAttributeDatabase *attributes_;
  std::array<std::string, kGroupCount> names_;
  std::array<int, kGroupCount> counts_{};
};

}  // namespace mw
