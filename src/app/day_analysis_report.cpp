/*
 * Turns a day into the plain values the analysis shows, measured against the profile, ranges and
 * goal kept in the settings. AnalyzeDayFile loads the day, passes a load error straight back, and
 * otherwise hands over to AnalyzeDay, which totals the meals, classifies the day against
 * StoredReference and copies the results into the report. ReadOnlyFileSystem stands apart from
 * this: it forwards reads to a base file system and refuses whatever would change the disk.
 */
#include "app/day_analysis_report.h"

#include <fcntl.h>

#include <cerrno>

#include "analysis/day_summary.h"
#include "health/caloric_need_dialog.h"
#include "settings/settings_store.h"

namespace mw {

CAnalysisReference StoredReference(const CSettingsStore &store, bool *profileStored) {
  const std::optional<UserProfile> profile = StoredProfile(store);
  // Noted before the default profile is substituted below, since afterwards the two cases look
  // alike. The pointer may be null.
  if (profileStored) *profileStored = profile.has_value();
  const UserProfile p = profile.value_or(kDefaultProfile);
  CAnalysisReference ref;
  ref.SetAllowances(RequirementsFor(p.age, p.idealWeight, p.activity, p.status));
  ref.LoadBounds(store);
  ref.LoadGoal(store);
  return ref;
}

DayAnalysisReport AnalyzeDay(const CDay &day, const CSettingsStore &store, const CFoodDatabase &foods) {
  DayAnalysisReport r;
  CDayAnalysis totals(foods);
  totals.OnFirstShown(day);
  for (int m = 0; m < kMealCount; ++m) r.meals[static_cast<std::size_t>(m)] = totals.MealTotal(m);
  r.day = totals.DayTotal();

  const CAnalysisReference ref = StoredReference(store, &r.profileStored);
  const GoalClasses classes = ClassifyAgainst(r.day, ref);
  r.goal = classes.goal;
  r.intake = classes.intake;
  r.reference = std::string(ref.ReferenceText());

  r.proteinPercent = ProteinCaloriePercent(r.day);
  r.carbohydratePercent = CarbohydrateCaloriePercent(r.day);
  r.fatPercent = FatCaloriePercent(r.day);
  // The analysis takes the stored level as it is; only the level's dialog keeps it below 100.
  r.fatWarningLevel = ReadSetting(store, settings::kFatWarningPercent);
  r.fatWarning = FatWarningOnScreen(r.day, r.fatWarningLevel);
  return r;
}

Result<DayAnalysisReport> AnalyzeDayFile(const std::string &path, const CSettingsStore &store,
                                         const CFoodDatabase &foods, FileSystem &fs) {
  Result<CDay> day = LoadDay(path, fs);
  if (!day) return day.error();
  return AnalyzeDay(*day, store, foods);
}

// ---------------------------------------------------------------- ReadOnlyFileSystem

int ReadOnlyFileSystem::Open(const std::string &path, int flags, unsigned mode) {
  // The access mode is a masked field, not a single bit, so it is compared under O_ACCMODE. The
  // other flags need their own test: O_RDONLY | O_CREAT asks only to read, yet would still make
  // the file.
  if ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC | O_APPEND)) != 0) {
    errno = EROFS;
    return -1;
  }
  return base_.Open(path, flags, mode);
}

long ReadOnlyFileSystem::Write(int, const char *, std::size_t) {
  // Open hands out no writable descriptor, so this fails as a write to a read-only descriptor
  // does.
  errno = EBADF;
  return -1;
}

int ReadOnlyFileSystem::Rename(const std::string &, const std::string &) {
  errno = EROFS;
  return -1;
}

int ReadOnlyFileSystem::Unlink(const std::string &) {
  errno = EROFS;
  return -1;
}

}  // namespace mw
