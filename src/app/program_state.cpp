#include "app/program_state.h"

#include "platform/profile_file.h"

namespace mw {

CProgramState::CProgramState() : settings(DefaultSettingsPath()), foods(&personalFoods) {}

CProgramState::~CProgramState() = default;

void CProgramState::OpenSettings(const std::string &path) {
  settings = CSettingsStore(path);
  recentFiles.ReadList(settings);
  previewPages = ReadSetting(settings, settings::kPreviewPages);
}

void CProgramState::Open(const CommandLine &cl) {
  OpenSettings(cl.settingsFile.empty() ? DefaultSettingsPath() : cl.settingsFile);
  personalFoodsStatus = personalFoods.Open(kPersonalFoodFileName);
}

void CProgramState::LoadFrameData(const ScreenMetrics &screen) {
  nutrients.LoadDisplayedNutrients(settings, screen);
  // A missing file, or one of another size, starts with every flag clear.
  if (!attributes.LoadAttributes(kFoodAttributeFileName)) attributes.ResetAttributes();
}

Status CProgramState::SaveFrameData() {
  if (attributes.size() == 0) attributes.ResetAttributes();
  return attributes.SaveAttributes(kFoodAttributeFileName);
}

}  // namespace mw
