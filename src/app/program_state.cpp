#include "app/program_state.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/profile_file.h"
#include "platform/string_table.h"
#include "trackers/tracker_files.h"

namespace mw {

namespace {
enum : unsigned {
  kIdsAttributesUnreadable = 22620,
  kIdsAttributesNotSaved = 22621,
  kIdsAttributesUnusable = 22622,
};
constexpr const char *kUnreadableSuffix = ".bad";
}  // namespace

CProgramState::CProgramState() : settings(DefaultSettingsPath()), foods(&personalFoods) {}

CProgramState::~CProgramState() = default;

void CProgramState::OpenSettings(const std::string &path) {
  settings = CSettingsStore(path);
  recentFiles.ReadList(settings);
  previewPages = ReadSetting(settings, settings::kPreviewPages);
}

void CProgramState::Open(const CommandLine &cl) {
  const std::string settingsPath = cl.settingsFile.empty() ? DefaultSettingsPath() : cl.settingsFile;
  RemoveStaleSaves(settingsPath);
  OpenSettings(settingsPath);
  personalFoodsStatus = personalFoods.Open(kPersonalFoodFileName);
}

void CProgramState::RemoveStaleSaves(const std::string &settingsPath) {
  // The files the program keeps in the working directory, and the days saved there.
  RemoveStaleTemporaryFiles({}, [](std::string_view target) {
    if (target == kFoodAttributeFileName || target == kWeightTrackerFileName ||
        target == kDietTrackerFileName)
      return true;
    return target.size() > 4 && MatchesFileFilter(target.substr(target.size() - 4), ".ffa");
  });
  const std::filesystem::path settings(settingsPath);
  const std::string settingsName = settings.filename().string();
  RemoveStaleTemporaryFiles(settings.parent_path().string(),
                            [&](std::string_view target) { return target == settingsName; });
}

void CProgramState::LoadFrameData(const ScreenMetrics &screen) {
  nutrients.LoadDisplayedNutrients(settings, screen);
  // A missing file, or one of another size, starts with every flag clear.
  attributesStatus = attributes.ReadAttributes(attributesPath);
  if (attributesStatus.kind == ErrorKind::kFileNotFound) attributesStatus = Status();
}

Status CProgramState::SaveFrameData() {
  if (attributes.size() == 0) attributes.ResetAttributes();
  if (!Succeeded(attributesStatus)) {
    // Flags the program could not read are not replaced by none: the file stays until there are
    // flags of this run to keep, and then it is kept under another name.
    if (!attributes.AnySet()) return Status();
    struct stat st {};
    if (::lstat(attributesPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        RealFileSystem().Rename(attributesPath, attributesPath + kUnreadableSuffix) != 0)
      return Error::FromErrno(errno, FileOp::kWrite, attributesPath);
  }
  Status s = attributes.SaveAttributes(attributesPath);
  if (Succeeded(s)) attributesStatus = Status();
  return s;
}

std::string CProgramState::FrameDataWarning() const {
  if (Succeeded(attributesStatus)) return {};
  // Only a file can be kept under another name.
  const bool file =
      attributesStatus.kind != ErrorKind::kIsDirectory && attributesStatus.kind != ErrorKind::kNotRegular;
  return FormatString(file ? kIdsAttributesUnreadable : kIdsAttributesUnusable,
                      {attributesPath, attributesStatus.Message()});
}

std::string CProgramState::FrameDataNotSaved(const Status &why) const {
  return FormatString(kIdsAttributesNotSaved, {attributesPath, why.Message()});
}

}  // namespace mw
