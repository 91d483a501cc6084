#include "data/personal_foods.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace mw {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::string_view kLineEnd = "\r\n";

// A decimal integer after blanks and tabs, with an optional sign, up to the first non-digit; 0 when
// there is none. Values past the 32-bit range stop at its ends.
std::int32_t LeadingInteger(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t v = 0;
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min(v * 10 + (s[i] - '0'), kLimit);
  if (negative) return static_cast<std::int32_t>(-v);
  return static_cast<std::int32_t>(std::min(v, kLimit - 1));
}

// Walks the file the way food ids are counted: each read takes up to kPersonalFoodReadMax characters
// and then the line end, if one follows at once. CR LF is one line end; so is a CR that ends the file
// (a line end cut short); any other CR is an ordinary character.
class ReadScanner {
 public:
  ReadScanner(FileSystem &fs, int fd, std::vector<char> &buffer)
      : fs_(fs), fd_(fd), buf_(buffer.data()), cap_(buffer.size()) {}

  // Moves past the next read, appending its text to *text when given. False at the end of the file
  // or when reading fails (then error() is set).
  bool Next(std::string *text) {
    std::size_t taken = 0;
    for (;;) {
      if (!Ensure(1)) return taken > 0 && err_ == 0;
      if (taken == kPersonalFoodReadMax) {
        if (AtLineEnd()) SkipLineEnd();
        return err_ == 0;
      }
      const char *p = buf_ + pos_;
      const std::size_t avail = std::min(end_ - pos_, kPersonalFoodReadMax - taken);
      const auto *lf = static_cast<const char *>(std::memchr(p, '\n', avail));
      const std::size_t span = lf ? static_cast<std::size_t>(lf - p) : avail;
      const auto *cr = static_cast<const char *>(std::memchr(p, '\r', span));
      const std::size_t n = cr ? static_cast<std::size_t>(cr - p) : span;
      if (text) text->append(p, n);
      taken += n;
      pos_ += n;
      if (cr) {
        if (AtLineEnd()) {
          SkipLineEnd();
          return err_ == 0;
        }
        if (text) text->push_back('\r');
        ++taken;
        ++pos_;
      } else if (lf) {
        ++pos_;
        return true;
      }
    }
  }

  int error() const { return err_; }

 private:
  // At least n unread bytes in the buffer, unless the file ends first or reading fails.
  bool Ensure(std::size_t n) {
    while (end_ - pos_ < n) {
      if (eof_ || err_ != 0) return false;
      if (pos_ > 0) {
        std::memmove(buf_, buf_ + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
      }
      long r = fs_.Read(fd_, buf_ + end_, cap_ - end_);
      if (r < 0) {
        if (errno == EINTR) continue;
        err_ = errno != 0 ? errno : EIO;
        return false;
      }
      if (r == 0) {
        eof_ = true;
        return false;
      }
      end_ += static_cast<std::size_t>(r);
    }
    return true;
  }

  bool AtLineEnd() {
    if (!Ensure(1)) return false;
    const char c = buf_[pos_];
    if (c == '\n') return true;
    if (c != '\r') return false;
    if (!Ensure(2)) return true;
    return buf_[pos_ + 1] == '\n';
  }

  void SkipLineEnd() {
    if (buf_[pos_] == '\r' && end_ - pos_ >= 2 && buf_[pos_ + 1] == '\n')
      pos_ += 2;
    else
      pos_ += 1;
  }

  FileSystem &fs_;
  int fd_;
  char *buf_;
  std::size_t cap_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  int err_ = 0;
};

}  // namespace

PersonalFood ParsePersonalFood(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  PersonalFood food;
  // The first character is the opening quote; the name runs to the next quote.
  std::string_view rest = line.empty() ? line : line.substr(1);
  const std::size_t quote = rest.find('"');
  food.name = std::string(rest.substr(0, quote));
  rest = quote == std::string_view::npos ? std::string_view() : rest.substr(quote + 1);

  // Each value, and then the pyramid code, follows the next comma.
  for (int field = 0; field <= kNutrientCount; ++field) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
    const std::int32_t v = LeadingInteger(rest);
    if (field < kNutrientCount)
      food.values[static_cast<std::size_t>(field)] = std::max(v, 0);
    else
      food.pyramidCode = v >= 1 && v <= 6 ? v : 0;
  }
  if (food.values[0] == 0) food.values[0] = 100;
  return food;
}

std::string BuildPersonalFoodLine(std::string_view name, std::string_view unit,
                                  const std::array<std::int32_t, kNutrientCount> &values, int code) {
  auto clean = [](std::string_view s) {
    std::string out(s);
    for (char &c : out)
      if (c == '"' || c == '[' || c == ']' || c == '\r' || c == '\n') c = ' ';
    return out;
  };
  std::string line;
  line.reserve(name.size() + unit.size() + 16 * 8);
  line.append("\"").append(clean(name)).append(" [").append(clean(unit)).append("]\", ");
  for (std::int32_t v : values) line.append(std::to_string(v)).append(", ");
  line.append(std::to_string(code));
  return line;
}

CPersonalFoodDatabase::CPersonalFoodDatabase(FileSystem &fs) : fs_(fs) {}

CPersonalFoodDatabase::~CPersonalFoodDatabase() {
  Close();
}

void CPersonalFoodDatabase::Close() {
  if (fd_ >= 0) fs_.Close(fd_);
  fd_ = -1;
  writable_ = false;
  count_ = 0;
  stamp_ = {};
}

Result<int> CPersonalFoodDatabase::OpenAtPath(bool create, bool &writable) const {
  // Without blocking, so that a pipe at the path is refused rather than waited on.
  const int flags = O_NONBLOCK | O_NOCTTY;
  int fd = fs_.Open(path_, O_RDWR | O_APPEND | (create ? O_CREAT : 0) | flags, 0666);
  writable = true;
  if (fd < 0) {
    const int err = errno;
    // Foods that day documents name stay readable even when the file cannot take new ones.
    fd = fs_.Open(path_, O_RDONLY | flags, 0);
    writable = false;
    if (fd < 0) return Error::FromErrno(err, FileOp::kRead, path_);
  }
  struct stat st {};
  if (fs_.Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const ErrorKind kind = S_ISDIR(st.st_mode) ? ErrorKind::kIsDirectory : ErrorKind::kNotRegular;
    fs_.Close(fd);
    return Error(kind, FileOp::kRead, path_);
  }
  return fd;
}

Status CPersonalFoodDatabase::Count(int fd, std::uint32_t &count, bool lock) const {
  // Shared, so that a count never sees half of a line another instance is appending.
  const bool locked = lock && fs_.Lock(fd, LOCK_SH) == 0;
  count = 0;
  int err = 0;
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    err = errno;
  } else {
    buffer_.resize(kBlockSize);
    ReadScanner scanner(fs_, fd, buffer_);
    while (scanner.Next(nullptr)) ++count;
    err = scanner.error();
  }
  if (locked) fs_.Lock(fd, LOCK_UN);
  // A count cut short would give the next new food an id that already names another.
  if (err != 0) return Error::FromErrno(err, FileOp::kRead, path_);
  return Status();
}

void CPersonalFoodDatabase::Attach(int fd, bool writable, std::uint32_t count) const {
  if (fd_ >= 0 && fd_ != fd) fs_.Close(fd_);
  fd_ = fd;
  writable_ = writable;
  count_ = count;
  struct stat st {};
  stamp_ = fs_.Fstat(fd, &st) == 0 ? StampOf(st) : FileStamp{};
}

Status CPersonalFoodDatabase::Open(const std::string &path) {
  Close();
  path_ = path;
  openError_ = Status();

  // Never truncate: an existing file keeps every food; a missing one is created empty.
  bool writable = false;
  Result<int> fd = OpenAtPath(true, writable);
  if (!fd) return openError_ = fd.error();
  std::uint32_t count = 0;
  if (Status s = Count(*fd, count, true); !Succeeded(s)) {
    fs_.Close(*fd);
    return openError_ = s;
  }
  Attach(*fd, writable, count);
  return Status();
}

bool CPersonalFoodDatabase::Refresh() const {
  if (fd_ < 0) return false;
  struct stat st {};
  // Gone from the path: the foods stay readable from the file still open.
  if (fs_.Stat(path_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const FileStamp now = StampOf(st);
  if (now == stamp_) return false;
  int fd = fd_;
  bool writable = writable_;
  const bool replaced = now.device != stamp_.device || now.inode != stamp_.inode;
  if (replaced) {
    Result<int> opened = OpenAtPath(false, writable);
    if (!opened) return false;
    fd = *opened;
  }
  std::uint32_t count = 0;
  if (!Succeeded(Count(fd, count, true))) {
    if (replaced) fs_.Close(fd);
    return false;
  }
  Attach(fd, writable, count);
  return true;
}

std::uint32_t CPersonalFoodDatabase::PersonalFoodCount() const {
  Refresh();
  return count_;
}

std::optional<std::string> CPersonalFoodDatabase::PersonalFoodLine(std::uint32_t k) const {
  Refresh();
  if (fd_ < 0 || k >= count_) return std::nullopt;
  if (::lseek(fd_, 0, SEEK_SET) != 0) return std::nullopt;
  ReadScanner scanner(fs_, fd_, buffer_);
  for (std::uint32_t i = 0; i < k; ++i)
    if (!scanner.Next(nullptr)) return std::nullopt;
  std::string text;
  if (!scanner.Next(&text)) return std::nullopt;
  return text;
}

void CPersonalFoodDatabase::ForEachPersonalFoodLine(
    const std::function<bool(std::uint32_t, std::string_view)> &fn) const {
  Refresh();
  if (fd_ < 0 || count_ == 0) return;
  if (::lseek(fd_, 0, SEEK_SET) != 0) return;
  ReadScanner scanner(fs_, fd_, buffer_);
  std::string text;
  for (std::uint32_t k = 0; k < count_; ++k) {
    text.clear();
    if (!scanner.Next(&text) || !fn(k, text)) return;
  }
}

Status CPersonalFoodDatabase::AppendPersonalFood(std::string_view line) {
  if (fd_ < 0) {
    const ErrorKind kind = Succeeded(openError_) ? ErrorKind::kFileError : openError_.kind;
    return Error(kind, FileOp::kWrite, path_.empty() ? kPersonalFoodFileName : path_);
  }
  if (!writable_) return Error(ErrorKind::kAccessDenied, FileOp::kWrite, path_);
  if (line.size() > kPersonalFoodReadMax || line.find_first_of("\r\n") != std::string_view::npos)
    return Error(ErrorKind::kBadFormat, FileOp::kWrite, path_);

  // The file now at the path, which an editor may have put there since it was opened; created again
  // when it was removed, as at the start.
  bool writable = false;
  Result<int> opened = OpenAtPath(true, writable);
  if (!opened) return Error(opened.error().kind, FileOp::kWrite, path_);
  const int fd = *opened;
  if (!writable) {
    fs_.Close(fd);
    return Error(ErrorKind::kAccessDenied, FileOp::kWrite, path_);
  }
  // Held from the count to the end of the write, so that two instances never give one id to two
  // foods. A file system without such locks still takes the food, counted afresh.
  const bool locked = fs_.Lock(fd, LOCK_EX) == 0;
  auto finish = [&](const Status &s) {
    if (locked) fs_.Lock(fd, LOCK_UN);
    if (!Succeeded(s)) {
      fs_.Close(fd);
      return Error(s.kind, FileOp::kWrite, path_);
    }
    return s;
  };

  std::uint32_t count = 0;
  if (Status s = Count(fd, count, false); !Succeeded(s)) return finish(s);
  // The next id would wrap round to a built-in food.
  if (count >= kMaxPersonalFoodCount) return finish(Error(ErrorKind::kGeneric, FileOp::kWrite, path_));

  struct stat st {};
  if (fs_.Fstat(fd, &st) != 0) return finish(Error::FromErrno(errno, FileOp::kWrite, path_));
  const off_t size = st.st_size;

  std::string bytes;
  bytes.reserve(line.size() + 4);
  if (size > 0) {
    // A last line without its line end would run into the new one.
    char last = 0;
    errno = 0;
    if (::lseek(fd, size - 1, SEEK_SET) < 0 || fs_.Read(fd, &last, 1) != 1)
      return finish(Error::FromErrno(errno != 0 ? errno : EIO, FileOp::kWrite, path_));
    if (last == '\r')
      bytes.push_back('\n');
    else if (last != '\n')
      bytes.append(kLineEnd);
  }
  bytes.append(line).append(kLineEnd);

  auto undo = [&](int err) {
    // Cut off whatever part reached the file, so that the next line starts where this one would have.
    const int truncated = ::ftruncate(fd, size);
    static_cast<void>(truncated);  // when even this fails, the error below is all that is left to say
    return finish(Error::FromErrno(err, FileOp::kWrite, path_));
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const long n = fs_.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return undo(errno);
    }
    if (n == 0) return undo(ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  if (fs_.Fsync(fd) != 0) return undo(errno);
  Attach(fd, true, count + 1);
  return finish(Status());
}

}  // namespace mw
