#include "platform/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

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
int FileSystem::Fstat(int fd, struct stat *st) {
  return ::fstat(fd, st);
}
int FileSystem::Stat(const std::string &path, struct stat *st) {
  return ::stat(path.c_str(), st);
}
int FileSystem::Lock(int fd, int operation) {
  int r;
  do r = ::flock(fd, operation);
  while (r != 0 && errno == EINTR);
  return r;
}
int FileSystem::Lstat(const std::string &path, struct stat *st) {
  return ::lstat(path.c_str(), st);
}
long FileSystem::ReadLink(const std::string &path, char *buf, std::size_t n) {
  return static_cast<long>(::readlink(path.c_str(), buf, n));
}

FileSystem &RealFileSystem() {
  static FileSystem fs;
  return fs;
}

FileStamp StampOf(const struct stat &st) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.mtimeNsec = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

FileStamp StampOf(const std::string &path, FileSystem &fs) {
  struct stat st {};
  if (fs.Stat(path, &st) != 0) return {};
  return StampOf(st);
}

namespace {

// What an open file is, as the readers and writers take it.
Status RegularFileCheck(const struct stat &st, FileOp op, const std::string &path) {
  if (S_ISREG(st.st_mode)) return Status();
  return Error(S_ISDIR(st.st_mode) ? ErrorKind::kIsDirectory : ErrorKind::kNotRegular, op, path);
}

}  // namespace

Result<std::string> ReadFileBytes(const std::string &path, std::size_t maxBytes, FileSystem &fs) {
  // Without blocking: a pipe or a device at the path would otherwise hold the open for ever.
  int fd = fs.Open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) return Error::FromErrno(errno, FileOp::kRead, path);
  struct stat st {};
  if (fs.Fstat(fd, &st) != 0) {
    Error e = Error::FromErrno(errno, FileOp::kRead, path);
    fs.Close(fd);
    return e;
  }
  if (Status s = RegularFileCheck(st, FileOp::kRead, path); !Succeeded(s)) {
    fs.Close(fd);
    return s;
  }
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

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t kRandomLength = 10;
constexpr int kMaxLinkHops = 40;  // as many as the system itself follows

std::string RandomSuffix() {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char raw[kRandomLength] = {};
  if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
    // Only when the kernel cannot give random bytes: the clock still differs from one try to the next,
    // and the exclusive create below refuses any name that is taken.
    auto t = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned char &c : raw) {
      t = t * 6364136223846793005ull + 1442695040888963407ull;
      c = static_cast<unsigned char>(t >> 56);
    }
  }
  std::string s;
  for (unsigned char c : raw) s.push_back(kAlphabet[c % (sizeof kAlphabet - 1)]);
  return s;
}

// Beside the target so that the rename stays on one file system. The pid tells which program made it,
// so that one left by a killed save can be cleaned up; the random part keeps others from guessing it.
std::string TemporaryNameFor(const std::string &target) {
  return target + std::string(kTemporaryMark) + std::to_string(::getpid()) + "." + RandomSuffix();
}

std::string DirectoryOf(const std::string &path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? std::string(".") : dir;
}

// A link is followed when the user made it, or the owner of the directory it is in did: a link
// another user planted in a shared directory could point anywhere the user may write.
bool TrustedLink(const std::string &link, const struct stat &st, FileSystem &fs) {
  if (st.st_uid == ::geteuid()) return true;
  struct stat dir {};
  return fs.Lstat(DirectoryOf(link), &dir) == 0 && dir.st_uid == st.st_uid;
}

struct Target {
  std::string path;  // the file the bytes go to, after every link
  bool exists = false;
  struct stat st {};
};

Result<Target> ResolveTarget(const std::string &path, FileSystem &fs) {
  Target t;
  t.path = path;
  for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
    if (fs.Lstat(t.path, &t.st) != 0) {
      if (errno == ENOENT) return t;  // a new file, or the missing target of a link
      return Error::FromErrno(errno, FileOp::kWrite, path);
    }
    if (!S_ISLNK(t.st.st_mode)) {
      t.exists = true;
      return t;
    }
    if (!TrustedLink(t.path, t.st, fs)) return Error(ErrorKind::kNotRegular, FileOp::kWrite, path);
    char buf[PATH_MAX];
    const long n = fs.ReadLink(t.path, buf, sizeof buf);
    if (n < 0) return Error::FromErrno(errno, FileOp::kWrite, path);
    if (n == 0 || static_cast<std::size_t>(n) >= sizeof buf)
      return Error::FromErrno(n == 0 ? ENOENT : ENAMETOOLONG, FileOp::kWrite, path);
    const std::filesystem::path to(std::string(buf, static_cast<std::size_t>(n)));
    t.path = to.is_absolute() ? to.string() : (std::filesystem::path(t.path).parent_path() / to).string();
  }
  return Error::FromErrno(ELOOP, FileOp::kWrite, path);
}

// Whether the user may change the file. The superuser may change any, but a file that no one may write
// was made read-only on purpose, and is treated as such.
bool MayWrite(const Target &t) {
  if (::geteuid() == 0) return (t.st.st_mode & 0222) != 0;
  return ::faccessat(AT_FDCWD, t.path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

}  // namespace

Status WriteFileAtomically(const std::string &path, std::string_view bytes, FileSystem &fs) {
  Result<Target> resolved = ResolveTarget(path, fs);
  if (!resolved) return resolved.error();
  const Target &target = *resolved;
  if (target.exists) {
    if (Status s = RegularFileCheck(target.st, FileOp::kWrite, path); !Succeeded(s)) return s;
    if (!MayWrite(target)) return Error(ErrorKind::kAccessDenied, FileOp::kWrite, path);
  }

  // Readable by the user alone until it holds every byte and takes the old file's permissions.
  const unsigned createMode = target.exists ? 0600 : 0666;
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = TemporaryNameFor(target.path);
    fd = fs.Open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, createMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Error::FromErrno(errno, FileOp::kWrite, path);

  auto fail = [&](int err) {
    fs.Close(fd);
    fs.Unlink(tmp);
    return Error::FromErrno(err, FileOp::kWrite, path);
  };
  if (target.exists) {
    // Owner first, since a change of owner clears the set-id bits. The owner can only be kept where
    // the user may give the file away; the file is then the user's own, with the same bits.
    if (::fchown(fd, target.st.st_uid, target.st.st_gid) != 0) {
      const int unchanged = ::fchown(fd, static_cast<uid_t>(-1), target.st.st_gid);
      static_cast<void>(unchanged);  // a group the user is not in: the user's own group stays
    }
    if (::fchmod(fd, static_cast<mode_t>(target.st.st_mode & 07777)) != 0) return fail(errno);
  }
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
  if (fs.Rename(tmp, target.path) != 0) {
    int err = errno;
    fs.Unlink(tmp);
    return Error::FromErrno(err, FileOp::kWrite, path);
  }
  return Status();
}

long TemporaryFileProcess(std::string_view name, std::string_view target) {
  if (name.size() <= target.size() + kTemporaryMark.size() || name.substr(0, target.size()) != target)
    return -1;
  std::string_view rest = name.substr(target.size());
  if (rest.substr(0, kTemporaryMark.size()) != kTemporaryMark) return -1;
  rest.remove_prefix(kTemporaryMark.size());
  long pid = 0;
  std::size_t digits = 0;
  for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits) {
    if (digits >= 9) return -1;
    pid = pid * 10 + (rest[digits] - '0');
  }
  if (digits == 0 || pid == 0) return -1;
  rest.remove_prefix(digits);
  // Older saves named the file by the pid alone.
  if (rest.empty()) return pid;
  if (rest.size() != 1 + kRandomLength || rest[0] != '.') return -1;
  for (char c : rest.substr(1))
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return -1;
  return pid;
}

int RemoveStaleTemporaryFiles(const std::string &directory,
                              const std::function<bool(std::string_view target)> &isTarget) {
  constexpr std::int64_t kStaleSeconds = 3600;
  const std::filesystem::path dir =
      directory.empty() ? std::filesystem::path(".") : std::filesystem::path(directory);
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  int removed = 0;
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) continue;
    const std::string_view target = std::string_view(name).substr(0, mark);
    const long pid = TemporaryFileProcess(name, target);
    if (pid <= 0 || !isTarget(target)) continue;
    const std::string path = it->path().string();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (now - static_cast<std::int64_t>(st.st_mtim.tv_sec) < kStaleSeconds) continue;
    // A save still going on in a program that is running.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace mw
