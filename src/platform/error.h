#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace mw {

// Why reading or writing a file failed. The first group are the archive's own failures, all shown to
// the user as "Unexpected file format."; the second group come from the file system.
enum class ErrorKind : std::uint8_t {
  kNone,
  kEndOfFile,     // the stream ended before the data it announced
  kBadIndex,      // an object or class index beyond what was seen, or the counter ran out
  kBadClass,      // a class name the program does not have, or one of 64 or more characters
  kBadSchema,     // a registered class with another schema number
  kBadFormat,     // any other malformed content (a count beyond what the program supports)
  kFileNotFound,  // file or path not found
  kAccessDenied,  // permission denied or the file is locked
  kDiskFull,      // no space left on the device
  kFileError,     // any other error reported by the file system
  kIsDirectory,   // the path names a directory where a file was meant
  kNotRegular,    // the path names a device, a pipe, a socket or a link that is not followed
  kGeneric,       // anything else
};

enum class FileOp : std::uint8_t { kRead, kWrite };

// One error type across the core: a kind, the operation and the file, and the system's message.
struct Error {
  ErrorKind kind = ErrorKind::kNone;
  FileOp op = FileOp::kRead;
  std::string path;

  Error() = default;
  Error(ErrorKind k, FileOp o = FileOp::kRead, std::string p = {}) : kind(k), op(o), path(std::move(p)) {}

  bool IsArchiveError() const { return kind >= ErrorKind::kEndOfFile && kind <= ErrorKind::kBadFormat; }
  // The message a user sees, with the file name in place of "%1".
  std::string Message() const;

  // Classifies an errno value of a failed open, read, write or rename.
  static Error FromErrno(int err, FileOp op, std::string path);
};

// A value or the error that prevented it.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}      // NOLINT: implicit by design
  Result(Error error) : error_(std::move(error)) {}  // NOLINT
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T &value() { return *value_; }
  const T &value() const { return *value_; }
  T &operator*() { return *value_; }
  const T &operator*() const { return *value_; }
  T *operator->() { return &*value_; }
  const T *operator->() const { return &*value_; }
  const Error &error() const { return error_; }

 private:
  std::optional<T> value_;
  Error error_;
};

// For operations that return nothing but can fail: an Error whose kind is kNone means success.
using Status = Error;
inline bool Succeeded(const Status &s) {
  return s.kind == ErrorKind::kNone;
}

}  // namespace mw
