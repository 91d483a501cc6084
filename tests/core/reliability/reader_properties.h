#pragma once

// What must hold for any input to each of the program's readers, whatever the bytes. The fuzz targets
// call these on every input they make up; the core tests call them on the seed files and on every
// input a fuzz run ever found, so that a fixed fault stays fixed.

#include <cstdint>
#include <string_view>

namespace mw::reliability {

// Called once for each property that does not hold. The fuzz targets abort; the tests record a failure.
using FailureHandler = void (*)(const char *what, const char *file, int line);
void SetFailureHandler(FailureHandler handler);

// A day document: it loads or is refused as "Unexpected file format."; what loads saves and loads
// back to the same meals, and its totals can be taken.
void CheckDayDocument(std::string_view bytes);

// "fad.dat": taken only when it holds exactly 4643 words, which then save back to the same bytes;
// anything else leaves every flag clear.
void CheckFoodAttributes(std::string_view bytes);

// One "userfood.txt" line: the parsed food has a serving weight, no negative value and a pyramid code
// of 0 to 6, and a line built from it reads back the same.
void CheckPersonalFoodLine(std::string_view bytes);

// A whole "userfood.txt": its foods are counted and read the way food ids are numbered, also where a
// line crosses a read block, and a new food appended after any content gets the next id.
void CheckPersonalFoodFile(std::string_view bytes);

// The settings file: every key of the settings table reads within its rule, and a write changes the
// one key and nothing else of the file, or is refused leaving the file as it was.
void CheckSettingsFile(std::string_view bytes);

// "wt.dat" and "dt.dat": they load or are refused as "Unexpected file format." leaving no users; the
// users read hold no more than the file gave, and save and load back the same.
void CheckWeightTracker(std::string_view bytes);
void CheckDietTracker(std::string_view bytes);

// Text typed into the main view's amount field: the entry takes 1 to 10000 grams, read as the
// framework read the field, and the day's totals stay those of the document.
void CheckAmountField(std::string_view bytes);

// Text typed into the main view's search field, the first line for a global search and the rest for
// a local one: the food list then holds exactly the foods that are not hidden and whose text holds
// the search, or does not when it starts with "!", in their order.
void CheckSearchText(std::string_view bytes);

}  // namespace mw::reliability
