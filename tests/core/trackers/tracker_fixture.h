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
#include "trackers/tracker_files.h"

namespace mw::testing {

// A fresh directory as the tracker's working directory, and the scripted user interface.
class TrackerDialogTest : public ::testing::Test {
 protected:
  TrackerDialogTest() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mw-trackers-XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
    place.directory = dir_;
  }
  ~TrackerDialogTest() override { std::filesystem::remove_all(dir_); }

  std::string File(const std::string &name) const { return (std::filesystem::path(dir_) / name).string(); }
  void Write(const std::string &name, const std::string &bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string &name) const {
    std::ifstream f(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  bool Exists(const std::string &name) const { return std::filesystem::exists(File(name)); }

  // Opens the dialog as the program would, ready to be driven by control id.
  static void Open(CDialog &dlg) { ASSERT_TRUE(dlg.BeginModal()) << dlg.TemplateError().Message(); }

  ScriptedUi ui;
  TrackerPlace place;

 private:
  std::string dir_;
};

// A file system whose renames fail, as on a read-only directory.
class ReadOnlyDirectory : public FileSystem {
 public:
  int Rename(const std::string &, const std::string &) override {
    errno = EACCES;
    return -1;
  }
};

}  // namespace mw::testing
