#pragma once

// What the batch modes share: their messages, the food database they read, and the files they write.

#include <memory>
#include <string>
#include <string_view>

#include "app/day_analysis_report.h"
#include "data/food_database.h"
#include "data/personal_foods.h"
#include "platform/error.h"

namespace mw::cli {

// "ath: FILE: cannot read: no such file or directory", on standard error.
void ReportFileError(const std::string &path, const Error &error);
// "ath: message", on standard error.
void ReportError(std::string_view message);
// What was wrong with the command line, and where to read how it goes; gives kExitUsage.
int ReportUsageError(const std::string &error);
// Changes to the working directory of --dir, if given; false (said) when it cannot.
bool EnterDirectory(const std::string &directory);

// The built-in foods and the personal foods of the working directory, read and never made or
// changed.
class BatchFoods {
 public:
  BatchFoods();
  const CFoodDatabase &Foods() const { return foods_; }

 private:
  ReadOnlyFileSystem readOnly_;
  CPersonalFoodDatabase personal_;
  CFoodDatabase foods_;
};

// Writes the text to the file whole (beside it first, then renamed into place); a failure is
// reported as a write failure and gives false.
bool WriteOutput(const std::string &path, std::string_view text);

// Writes the text to standard output; a failure (a full disk, a closed pipe) is reported and gives
// false.
bool PrintOutput(std::string_view text);

// Warns once on standard error when no profile is stored.
void WarnWithoutProfile();

}  // namespace mw::cli
