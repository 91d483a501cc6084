#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/analysis_engine.h"
#include "data/diet_document.h"
#include "data/food_database.h"
#include "data/nutrients.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace mw {

class CSettingsStore;

// The analysis of one day file, as the analysis panel would show it for the stored settings.
struct DayAnalysisReport {
  std::array<CNutrients, kMealCount> meals;
  CNutrients day;
  // Nutrients 1 to 14 at [i - 1]: the goal percentage (none without a reference) and the class.
  std::array<std::optional<std::int32_t>, kPreferenceCount> goal;
  std::array<IntakeRange, kPreferenceCount> intake{};
  std::string reference;  // "RDA" or "Personal"
  int proteinPercent = 0;
  int carbohydratePercent = 0;
  int fatPercent = 0;
  int fatWarningLevel = 30;
  bool fatWarning = false;  // the screen's rule: at or above the level
  // False when no profile is stored: the allowances are then those of the default profile.
  bool profileStored = false;
};

// The reference the analysis panel would use with the stored settings: the profile's allowances (the
// default profile's when none is stored; profileStored says which), the preferred ranges and the goal.
CAnalysisReference StoredReference(const CSettingsStore &store, bool *profileStored = nullptr);

// Reads the day file and analyses it with the profile, preference, goal reference and fat warning
// level of the settings. Never asks anything: without a stored profile it uses the default one. A
// day file that cannot be read gives its error.
Result<DayAnalysisReport> AnalyzeDayFile(const std::string &path, const CSettingsStore &store,
                                         const CFoodDatabase &foods, FileSystem &fs = RealFileSystem());
// The same for a day already read.
DayAnalysisReport AnalyzeDay(const CDay &day, const CSettingsStore &store, const CFoodDatabase &foods);

// A file system that opens files only for reading: an open that would write or create fails as on a
// read-only disk. A personal food file opened through it is read, and never made or changed.
class ReadOnlyFileSystem : public FileSystem {
 public:
  explicit ReadOnlyFileSystem(FileSystem &base = RealFileSystem()) : base_(base) {}
  int Open(const std::string &path, int flags, unsigned mode) override;
  long Read(int fd, char *buf, std::size_t n) override { return base_.Read(fd, buf, n); }
  long Write(int fd, const char *buf, std::size_t n) override;
  int Fsync(int fd) override { return base_.Fsync(fd); }
  int Close(int fd) override { return base_.Close(fd); }
  int Rename(const std::string &from, const std::string &to) override;
  int Unlink(const std::string &path) override;
  int Fstat(int fd, struct stat *st) override { return base_.Fstat(fd, st); }
  int Stat(const std::string &path, struct stat *st) override { return base_.Stat(path, st); }
  int Lstat(const std::string &path, struct stat *st) override { return base_.Lstat(path, st); }
  int Lock(int fd, int operation) override { return base_.Lock(fd, operation); }
  long ReadLink(const std::string &path, char *buf, std::size_t n) override {
    return base_.ReadLink(path, buf, n);
  }

 private:
  FileSystem &base_;
};

}  // namespace mw
