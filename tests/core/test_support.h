#pragma once

// What the core tests share: a private directory for the files a test writes, reading and writing a
// file whole, bytes from numbers, and a file system that fails on request.
#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "app/program_state.h"
#include "app/view_state.h"
#include "platform/file_io.h"
#include "settings/screen.h"
#include "settings/settings_store.h"

namespace mw::test {

// A fresh directory under the system's temporary directory, removed with its files at the end.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mw-test-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::string &Path() const { return path_; }
  std::string File(std::string_view name) const { return (std::filesystem::path(path_) / name).string(); }
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(File(name), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Read(std::string_view name) const {
    std::ifstream f(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  std::size_t FileCount() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(path_), std::filesystem::directory_iterator()));
  }

 private:
  std::string path_;
};

inline std::string Slurp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

inline void Spit(const std::string &path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// {0x41, 0xFF} as the two bytes "A\xFF".
inline std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

// A disk that fails, for every test of what the program does when a file operation goes wrong: each
// operation can be made to fail with an errno, and a write can fail midway, as on a disk that fills
// up (the first write lets half its bytes through, then every write fails). It also counts what it
// reads and renames, and lets a test play another program at an open or a write.
class FaultyFileSystem : public FileSystem {
 public:
  enum class Op {
    kOpen,            // every open
    kOpenForWriting,  // an open that may write or create
    kRead,
    kWrite,
    kFsync,
    kRename,
  };
  FaultyFileSystem() = default;
  FaultyFileSystem(Op op, int err) { Fail(op, err); }

  FaultyFileSystem &Fail(Op op, int err) {
    errors_[static_cast<std::size_t>(op)] = err;
    return *this;
  }
  FaultyFileSystem &FailWriteMidway(int err) {
    midway_ = true;
    written_ = 0;
    return Fail(Op::kWrite, err);
  }
  FaultyFileSystem &Heal() {
    errors_ = {};
    midway_ = false;
    return *this;
  }

  int Open(const std::string &path, int flags, unsigned mode) override {
    if (onOpen) onOpen(path, flags);
    if (int e = Error(Op::kOpen)) return errno = e, -1;
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT))
      if (int e = Error(Op::kOpenForWriting)) return errno = e, -1;
    return FileSystem::Open(path, flags, mode);
  }
  long Read(int fd, char *buf, std::size_t n) override {
    if (int e = Error(Op::kRead)) return errno = e, -1;
    const long r = FileSystem::Read(fd, buf, n);
    if (r > 0) {
      bytesRead += static_cast<std::size_t>(r);
      largestRead = std::max(largestRead, static_cast<std::size_t>(r));
    }
    return r;
  }
  long Write(int fd, const char *buf, std::size_t n) override {
    if (onWrite) onWrite();
    if (int e = Error(Op::kWrite)) {
      if (!midway_ || written_ > 0) return errno = e, -1;
      n = std::max<std::size_t>(n / 2, 1);  // part of it reaches the disk
    }
    const long r = FileSystem::Write(fd, buf, n);
    if (r > 0 && midway_) written_ += r;
    return r;
  }
  int Fsync(int fd) override {
    if (int e = Error(Op::kFsync)) return errno = e, -1;
    return FileSystem::Fsync(fd);
  }
  int Rename(const std::string &from, const std::string &to) override {
    if (int e = Error(Op::kRename)) return errno = e, -1;
    ++renames;
    return FileSystem::Rename(from, to);
  }

  // Another program acting just before an open or a write.
  std::function<void(const std::string &path, int flags)> onOpen;
  std::function<void()> onWrite;

  std::size_t bytesRead = 0, largestRead = 0;
  int renames = 0;  // the safe writes that reached their file

 private:
  int Error(Op op) const { return errors_[static_cast<std::size_t>(op)]; }

  std::array<int, 6> errors_ = {};
  bool midway_ = false;
  long written_ = 0;
};

// The profile a returning user has stored, so that a day's first display asks nothing.
inline void StoreProfile(CSettingsStore &store) {
  WriteSettingInt(store, "Caloric Need", "Age", 30);
  WriteSettingInt(store, "Caloric Need", "Ideal Weight", 150);
  WriteSettingInt(store, "Caloric Need", "Activity", 5);
  WriteSettingString(store, "NIP", "F1", "1");
  WriteSettingInt(store, "CalExp", "Current Weight", 150);
}

// A program state as the main frame leaves it, on the settings file at settingsPath: the food
// attributes reset, the nutrients a 768-pixel screen displays, and the stored profile.
inline void OpenProgramState(CProgramState &state, const std::string &settingsPath) {
  state.OpenSettings(settingsPath);
  state.attributes.ResetAttributes();
  ScreenMetrics screen;
  screen.height = 768;
  state.nutrients.LoadDisplayedNutrients(state.settings, screen);
  StoreProfile(state.settings);
}

// A day view's measures: a client area of width x height, 16-pixel lines, 8-pixel characters, the
// fifteen nutrients, 32-pixel icons, a 768-pixel screen.
inline ViewMetrics Metrics(int width = 800, int height = 600) {
  ViewMetrics m;
  m.clientWidth = width;
  m.clientHeight = height;
  m.lineHeight = 16;
  m.aveCharWidth = 8;
  m.nutrientCount = 15;
  m.icon = {32, 32};
  m.screenHeight = 768;
  return m;
}

}  // namespace mw::test
