/*
 * Maps system error numbers to error kinds, and error kinds to message texts from the string table
 * with the path filled in.
 */
#include "platform/error.h"

#include <cerrno>

#include "platform/string_table.h"

namespace mw {

namespace {
// String table ids; each text is formatted with the path as its single argument.
enum : unsigned {
  kIdsFailedOpen = 61697,
  kIdsFailedSave = 61698,
  kIdsBadFormat = 61728,
  kIdsNotFound = 61729,
  kIdsDiskFull = 61730,
  kIdsReadDenied = 61731,
  kIdsWriteDenied = 61732,
  kIdsReadError = 61733,
  kIdsWriteError = 61734,
  kIdsIsDirectory = 22600,
  kIdsNotRegular = 22601,
};
}  // namespace

// The operation matters only for access, transfer and generic errors, which have separate read and
// write texts. kNone gives an empty string.
std::string Error::Message() const {
  const bool reading = op == FileOp::kRead;
  switch (kind) {
    case ErrorKind::kNone:
      return {};
    // Every way in which the content can be wrong shares one text.
    case ErrorKind::kEndOfFile:
    case ErrorKind::kBadIndex:
    case ErrorKind::kBadClass:
    case ErrorKind::kBadSchema:
    case ErrorKind::kBadFormat:
      return FormatString(kIdsBadFormat, {path});
    case ErrorKind::kFileNotFound:
      return FormatString(kIdsNotFound, {path});
    case ErrorKind::kAccessDenied:
      return FormatString(reading ? kIdsReadDenied : kIdsWriteDenied, {path});
    case ErrorKind::kDiskFull:
      return FormatString(kIdsDiskFull, {path});
    case ErrorKind::kFileError:
      return FormatString(reading ? kIdsReadError : kIdsWriteError, {path});
    case ErrorKind::kIsDirectory:
      return FormatString(kIdsIsDirectory, {path});
    case ErrorKind::kNotRegular:
      return FormatString(kIdsNotRegular, {path});
    case ErrorKind::kGeneric:
      break;
  }
  // Reached by kGeneric, and by any kind the switch does not list.
  return FormatString(reading ? kIdsFailedOpen : kIdsFailedSave, {path});
}

// The caller passes the error number in, so it must be saved before another call can change errno.
// Unlisted numbers, even 0, become kFileError; the result is never kNone.
Error Error::FromErrno(int err, FileOp op, std::string path) {
  ErrorKind kind = ErrorKind::kFileError;
  switch (err) {
    case ENOENT:
    // A path that runs through a non-directory or is too long cannot name an existing file, so
    // both count as not found.
    case ENOTDIR:
    case ENAMETOOLONG:
      kind = ErrorKind::kFileNotFound;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
      kind = ErrorKind::kAccessDenied;
      break;
    case EISDIR:
      kind = ErrorKind::kIsDirectory;
      break;
    case ENOSPC:
    // An exhausted quota and a file beyond the size limit are reported as a full disk.
    case EDQUOT:
    case EFBIG:
      kind = ErrorKind::kDiskFull;
      break;
    default:
      break;
  }
  return Error(kind, op, std::move(path));
}

}  // namespace mw
