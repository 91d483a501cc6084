/*
 * Checks that a file is replaced as a whole or not at all, and that reading keeps to a size limit.
 * Each test works in a TempDir of its own. Failures are staged by a FaultyFileSystem handed to
 * WriteFileAtomically, which makes one chosen step report a given errno.
 */
#include "platform/file_io.h"
#include "test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::Slurp;
using test::TempDir;

TEST(FileIo, WritesAndReadsBack) {
  TempDir dir;
  const std::string path = dir.File("day.ffa");
  ASSERT_TRUE(Succeeded(WriteFileAtomically(path, "first")));
  ASSERT_TRUE(Succeeded(WriteFileAtomically(path, "second version")));
  auto r = ReadFileBytes(path, 1 << 20);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(*r, "second version");
  // Counts all entries of the directory, so a leftover is found whatever its name.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST(FileIo, FailedWriteLeavesTheOldFileAndSaysWhy) {
  using Op = test::FaultyFileSystem::Op;
  struct Case {
    Op step;
    int err;
    const char *message;
  } cases[] = {
      {Op::kOpen, EACCES, "Unable to write to %, it is read-only or opened by someone else."},
      {Op::kWrite, ENOSPC, "Destination disk drive is full."},
      {Op::kFsync, EIO, "An unexpected error occurred while writing %."},
      {Op::kRename, EXDEV, "An unexpected error occurred while writing %."},
  };
  for (const auto &c : cases) {
    TempDir dir;
    const std::string path = dir.File("fad.dat");
    // Written through the real file system, so there is an old file to lose when the fault
    // strikes.
    ASSERT_TRUE(Succeeded(WriteFileAtomically(path, "old contents")));
    test::FaultyFileSystem failing;
    if (c.step == Op::kWrite)
      failing.FailWriteMidway(c.err);  // a short write, then the disk is full
    else
      failing.Fail(c.step, c.err);
    Status s = WriteFileAtomically(path, std::string(100000, 'n'), failing);
    std::string expected = c.message;
    // The % stands for the path, known only at run time. The message for a full disk has none and
    // is compared as it stands.
    if (auto at = expected.find('%'); at != std::string::npos) expected.replace(at, 1, path);
    EXPECT_EQ(s.Message(), expected);
    EXPECT_EQ(Slurp(path), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()),
              1);
  }
}

TEST(FileIo, ReadErrors) {
  TempDir dir;
  auto missing = ReadFileBytes(dir.File("none.ffa"), 100);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().kind, ErrorKind::kFileNotFound);
  EXPECT_EQ(missing.error().Message(), dir.File("none.ffa") +
                                           "\nCannot find this file.\nPlease verify that the correct path "
                                           "and file name are given.");
  const std::string big = dir.File("big");
  ASSERT_TRUE(Succeeded(WriteFileAtomically(big, std::string(101, 'x'))));
  // The limit is inclusive: 101 bytes are refused at 100 and read at 101.
  EXPECT_EQ(ReadFileBytes(big, 100).error().kind, ErrorKind::kBadFormat);
  EXPECT_TRUE(ReadFileBytes(big, 101).ok());
}

TEST(FileIo, ReplacingKeepsThePermissionsOfTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("ATH.INI");
  ASSERT_TRUE(Succeeded(WriteFileAtomically(path, "a")));
  ::chmod(path.c_str(), 0600);
  // A new file moved over the old one would bring its own permissions, so the old ones have to be
  // carried across.
  ASSERT_TRUE(Succeeded(WriteFileAtomically(path, "b")));
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mask drops the bits for the file type.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace mw
