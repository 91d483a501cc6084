#pragma once

#include <cstdint>
#include <string>

#include "data/diet_document.h"

namespace mw::bench {

// The sizes the figures are for: a full personal database and a long day.
inline constexpr int kPersonalFoods = 4000;
inline constexpr int kDayEntries = 120;
inline constexpr int kDayFiles = 100;

// A fresh directory under the system's temporary directory; removed by the caller.
std::string MakeTempDir(const char *prefix);
void RemoveDir(const std::string &dir);

// A "userfood.txt" of count foods as the add-food dialog writes them: names that vary the way a
// person's recipes do, every tenth one holding "milk", and all six pyramid codes.
void WritePersonalFoodFile(const std::string &path, int count);

// A day of entries spread evenly over the six meals, built-in foods from all over the table with
// amounts from 0 (a serving) to a few hundred grams. personalEvery > 0 makes every n-th entry a
// personal food of a file of personalCount foods.
CAthDoc MakeDay(int entries, int personalEvery = 0, int personalCount = 0);

// A settings file whose profile is complete, so that opening a day shows no first-use dialog.
void WriteCompleteProfile(const std::string &iniPath);

}  // namespace mw::bench
