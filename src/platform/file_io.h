#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace mw {

// The few file-system calls that reading and safe writing make, with errno semantics, so that tests
// can make any one of them fail.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual int Open(const std::string &path, int flags, unsigned mode);
  virtual long Read(int fd, char *buf, std::size_t n);
  virtual long Write(int fd, const char *buf, std::size_t n);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string &from, const std::string &to);
  virtual int Unlink(const std::string &path);
};

FileSystem &RealFileSystem();

// The whole file, refused with kBadFormat when it is larger than maxBytes.
Result<std::string> ReadFileBytes(const std::string &path, std::size_t maxBytes,
                                  FileSystem &fs = RealFileSystem());

// Writes bytes to a temporary file beside path, flushes it to disk and renames it over path, so that
// a failure at any step leaves the old file as it was. The error names path.
Status WriteFileAtomically(const std::string &path, std::string_view bytes,
                           FileSystem &fs = RealFileSystem());

}  // namespace mw
