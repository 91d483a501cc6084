/*
 * Reads and writes the names of the personal food groups through one numbered settings row, where
 * group 3 has the key "3".
 */
#include "settings/food_groups.h"

#include "settings/settings_store.h"

namespace mw {

std::string GroupName(const CSettingsStore &store, int group) {
  std::string name = ReadSettingText(store, settings::kFoodGroupName, group);
  if (name.empty()) name = "Personal list " + std::to_string(group);
  return name;
}

Status WriteGroupName(CSettingsStore &store, int group, std::string_view name) {
  return WriteSettingText(store, settings::kFoodGroupName, name, group);
}

}  // namespace mw
