#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace mw {

int FileSystem::Open(const std::string &path, int flags, unsigned mode) {
  return ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
}
long FileSystem::Read(int fd, char *buf, std::size_t n) {
  return static_cast<long>(::read(fd, buf, n));
}
long FileSystem::Write(int fd, const char *buf, std::size_t n) {
  return static_cast<long>(::write(fd, buf, n));
}
int FileSystem::Fsync(int fd) {
  return ::fsync(fd);
}
int FileSystem::Close(int fd) {
  return ::close(fd);
}
int FileSystem::Rename(const std::string &from, const std::string &to) {
  return std::rename(from.c_str(), to.c_str());
}
int FileSystem::Unlink(const std::string &path) {
  return ::unlink(path.c_str());
}

FileSystem &RealFileSystem() {
  static FileSystem fs;
  return fs;
}

Result<std::string> ReadFileBytes(const std::string &path, std::size_t maxBytes, FileSystem &fs) {
  int fd = fs.Open(path, O_RDONLY, 0);
  if (fd < 0) return Error::FromErrno(errno, FileOp::kRead, path);
  std::string data;
  char buf[65536];
  for (;;) {
    long n = fs.Read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Error e = Error::FromErrno(errno, FileOp::kRead, path);
      fs.Close(fd);
      return e;
    }
    if (n == 0) break;
    if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
      fs.Close(fd);
      return Error(ErrorKind::kBadFormat, FileOp::kRead, path);
    }
    data.append(buf, static_cast<std::size_t>(n));
  }
  fs.Close(fd);
  return data;
}

namespace {

std::string TemporaryNameFor(const std::string &path) {
  // Beside the target so that the rename stays on one file system; the pid keeps two programs apart.
  return path + ".tmp" + std::to_string(::getpid());
}

// The mode an existing file had, so that replacing it keeps its permissions.
unsigned ExistingMode(const std::string &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return static_cast<unsigned>(st.st_mode & 07777);
  return 0666;
}

}  // namespace

Status WriteFileAtomically(const std::string &path, std::string_view bytes, FileSystem &fs) {
  const std::string tmp = TemporaryNameFor(path);
  int fd = fs.Open(tmp, O_WRONLY | O_CREAT | O_TRUNC, ExistingMode(path));
  if (fd < 0) return Error::FromErrno(errno, FileOp::kWrite, path);

  auto fail = [&](int err) {
    fs.Close(fd);
    fs.Unlink(tmp);
    return Error::FromErrno(err, FileOp::kWrite, path);
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    long n = fs.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) return fail(ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  if (fs.Fsync(fd) != 0) return fail(errno);
  if (fs.Close(fd) != 0) {
    int err = errno;
    fs.Unlink(tmp);
    return Error::FromErrno(err, FileOp::kWrite, path);
  }
  if (fs.Rename(tmp, path) != 0) {
    int err = errno;
    fs.Unlink(tmp);
    return Error::FromErrno(err, FileOp::kWrite, path);
  }
  return Status();
}

}  // namespace mw
