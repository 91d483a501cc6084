#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/dialog.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw::testing {

// A settings file of its own in a fresh directory, and the scripted user interface.
class HealthDialogTest : public ::testing::Test {
 protected:
  HealthDialogTest() {
    path_ = (std::filesystem::path(dir_.Path()) / "ATH.INI").string();
    store = std::make_unique<CSettingsStore>(path_);
  }
  ~HealthDialogTest() override { std::filesystem::remove_all(dir_.Path()); }

  void Put(const char *section, const char *key, int value) { WriteSettingInt(*store, section, key, value); }
  int Get(const char *section, const char *key, int def = -9999) {
    return ReadSettingInt(*store, section, key, def);
  }
  bool Has(const char *section, const char *key) { return HasSetting(*store, section, key); }

  // Another settings file in the same directory, for one case of a table.
  std::unique_ptr<CSettingsStore> FreshStore() {
    return std::make_unique<CSettingsStore>(path_ + "." + std::to_string(++fresh_));
  }

  // Opens the dialog as the program would, ready to be driven by control id.
  static void Open(CDialog &dlg) { ASSERT_TRUE(dlg.BeginModal()) << dlg.TemplateError().Message(); }

  ScriptedUi ui;
  std::unique_ptr<CSettingsStore> store;

 private:
  test::TempDir dir_;
  std::string path_;
  int fresh_ = 0;
};

}  // namespace mw::testing
