#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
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
  virtual int Fstat(int fd, struct stat *st);
  // The file the path names, after any links.
  virtual int Stat(const std::string &path, struct stat *st);
  // The path itself, a link not followed.
  virtual int Lstat(const std::string &path, struct stat *st);
  // What a link points to, not terminated; the number of bytes, or -1.
  virtual long ReadLink(const std::string &path, char *buf, std::size_t n);
  // An advisory lock on the whole file, as flock(2): LOCK_SH, LOCK_EX or LOCK_UN, waiting for it.
  virtual int Lock(int fd, int operation);
};

FileSystem &RealFileSystem();

// What tells one state of a file from another, as far as the system says without reading it: which
// file it is, how long, and when it was last written. Another program's save changes at least one.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t mtimeNsec = 0;
  bool operator==(const FileStamp &) const = default;
};
FileStamp StampOf(const struct stat &st);
// The stamp of the file at path, after links; one that does not exist when it cannot be looked at.
FileStamp StampOf(const std::string &path, FileSystem &fs = RealFileSystem());

// The whole file, refused with kBadFormat when it is larger than maxBytes. Anything but a regular
// file (a directory, a pipe, a device) is refused without waiting on it: kIsDirectory, kNotRegular.
Result<std::string> ReadFileBytes(const std::string &path, std::size_t maxBytes,
                                  FileSystem &fs = RealFileSystem());

// Writes bytes to a temporary file beside path, flushes it to disk and renames it over path, so that
// a failure at any step leaves the old file as it was. The error names path.
//
// Other users may write the directory, so the temporary file gets a name nobody can guess and is
// created only when nothing has that name yet, never through a link. A path that is a link is written
// at its final target, and stays a link; a link that neither the user nor the owner of its directory
// made is not followed. Only a regular file is replaced (kIsDirectory, kNotRegular otherwise), only
// one the user may write (kAccessDenied, also for the superuser when no one may write it), and it keeps
// its permission bits and, where the user may give them, its owner and group.
Status WriteFileAtomically(const std::string &path, std::string_view bytes,
                           FileSystem &fs = RealFileSystem());

// When name (a plain file name) is that of a temporary file a safe write of target made, the id of
// the process that made it; otherwise -1.
long TemporaryFileProcess(std::string_view name, std::string_view target);

// Removes from directory ("" is the working directory) the temporary files that safe writes killed
// before they ended left there, for the targets isTarget takes (plain file names): only the user's
// own regular files, only of a process that is gone, and only once an hour old. Returns how many.
int RemoveStaleTemporaryFiles(const std::string &directory,
                              const std::function<bool(std::string_view target)> &isTarget);

}  // namespace mw
