/*
 * Lets the user rename the personal food groups and empty them. Opening copies the names from the
 * settings store and the counts from the attribute database into two arrays, and ShowFields fills
 * the fields from those. Emptying a group changes the database at once, while typed names reach
 * the array and the store only on OK.
 */
#include "settings/food_groups_dialog.h"

#include "data/food_attributes.h"
#include "settings/food_groups.h"
#include "settings/settings_store.h"

namespace mw {

CRenamePersonalFoodGroupsDlg::CRenamePersonalFoodGroupsDlg(CSettingsStore &store,
                                                           CFoodAttributeDatabase &attributes, UiServices &ui)
    : CDialog(kTemplateId, ui), store_(&store), attributes_(&attributes) {
  // The group is captured by value because the handler outlives the loop: control 1008 empties
  // group 1, control 1014 group 7.
  for (int g = 1; g <= kGroupCount; ++g)
    On(kFirstEmpty + g - 1, EventKind::kClick, [this, g] { EmptyGroup(g); });
}

void CRenamePersonalFoodGroupsDlg::OnInitDialog() {
  for (int g = 1; g <= kGroupCount; ++g) {
    names_[static_cast<std::size_t>(g - 1)] = GroupName(*store_, g);
    counts_[static_cast<std::size_t>(g - 1)] = attributes_->CountInGroup(g);
  }
  ShowFields();
}

void CRenamePersonalFoodGroupsDlg::ShowFields() {
  for (int g = 1; g <= kGroupCount; ++g) {
    SetText(kFirstName + g - 1, names_[static_cast<std::size_t>(g - 1)]);
    SetInt(kFirstCount + g - 1, counts_[static_cast<std::size_t>(g - 1)]);
  }
}

void CRenamePersonalFoodGroupsDlg::EmptyGroup(int group) {
  attributes_->EmptyGroup(group);
  counts_[static_cast<std::size_t>(group - 1)] = 0;
  // Shows the dialog's data again: names typed since opening give way to the names read then.
  ShowFields();
}

void CRenamePersonalFoodGroupsDlg::OnOK() {
  // Collected in a local array first, so a field that GetText refuses leaves the dialog open with
  // names_ and the store untouched.
  std::array<std::string, kGroupCount> names;
  for (int g = 1; g <= kGroupCount; ++g)
    if (!GetText(kFirstName + g - 1, kMaxNameChars, names[static_cast<std::size_t>(g - 1)])) return;
  names_ = std::move(names);
  for (int g = 1; g <= kGroupCount; ++g) WriteGroupName(*store_, g, names_[static_cast<std::size_t>(g - 1)]);
  EndDialog(IDOK);
}

}  // namespace mw
