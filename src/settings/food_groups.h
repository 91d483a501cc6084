#pragma once

#include <string>
#include <string_view>

#include "platform/error.h"

namespace mw {

class CSettingsStore;

inline constexpr int kPersonalFoodGroupCount = 7;

// The name of personal food group g (1 to 7): the stored name, or "Personal list " and g when none
// is stored or the stored one is empty.
std::string GroupName(const CSettingsStore &store, int group);

// Stores the name as given, under key g of "FoodGroups".
Status WriteGroupName(CSettingsStore &store, int group, std::string_view name);

}  // namespace mw
