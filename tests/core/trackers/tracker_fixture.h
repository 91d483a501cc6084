#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/scripted_ui.h"
#include "test_support.h"
#include "trackers/tracker_files.h"

namespace mw::testing {

// A fresh directory as the tracker's working directory, and the scripted user interface.
class TrackerDialogTest : public ::testing::Test {
 protected:
  TrackerDialogTest() { place.directory = dir_.Path(); }

  std::string File(const std::string &name) const { return dir_.File(name); }
  void Write(const std::string &name, const std::string &bytes) const { dir_.Write(name, bytes); }
  std::string Read(const std::string &name) const { return dir_.Read(name); }
  bool Exists(const std::string &name) const { return std::filesystem::exists(File(name)); }

  // Opens the dialog as the program would, ready to be driven by control id.
  static void Open(CDialog &dlg) { ASSERT_TRUE(dlg.BeginModal()) << dlg.TemplateError().Message(); }

  ScriptedUi ui;
  TrackerPlace place;

 private:
  test::TempDir dir_;
};

}  // namespace mw::testing
