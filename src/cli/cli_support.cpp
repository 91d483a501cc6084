/*
 * Gives the command-line modes one way to report errors, read foods and write output. Messages go
 * to standard error with the prefix "ath: ", and an error's kind and operation are turned into
 * words here. The output helpers report their own failures and return false, so a caller only has
 * to choose the exit status.
 */
#include "cli/cli_support.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/command_line.h"
#include "platform/file_io.h"

namespace mw::cli {
namespace {

// There is no default case, so a compiler that checks enum switches can point out a kind added
// later. The kinds that break out get the general word at the end.
std::string_view Reason(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kEndOfFile:
    case ErrorKind::kBadIndex:
    case ErrorKind::kBadClass:
    case ErrorKind::kBadSchema:
    case ErrorKind::kBadFormat:
      return "not a day file (unexpected file format)";
    case ErrorKind::kFileNotFound:
      return "no such file or directory";
    case ErrorKind::kAccessDenied:
      return "permission denied";
    case ErrorKind::kDiskFull:
      return "no space left on the device";
    case ErrorKind::kFileError:
      return "input/output error";
    case ErrorKind::kIsDirectory:
      return "is a directory";
    case ErrorKind::kNotRegular:
      return "not a regular file";
    case ErrorKind::kNone:
    case ErrorKind::kGeneric:
      break;
  }
  return "failed";
}

}  // namespace

void ReportError(std::string_view message) {
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer.
  std::fprintf(stderr, "ath: %.*s\n", static_cast<int>(message.size()), message.data());
}

int ReportUsageError(const std::string &error) {
  std::fprintf(stderr, "ath: %s\nTry 'ath --help'.\n", error.c_str());
  return kExitUsage;
}

bool EnterDirectory(const std::string &directory) {
  // An empty name means no change of directory and counts as success.
  if (directory.empty() || ::chdir(directory.c_str()) == 0) return true;
  ReportError(directory + ": cannot change to the directory: " + std::strerror(errno));
  return false;
}

void ReportFileError(const std::string &path, const Error &error) {
  // Any operation other than a write is worded as a read.
  const char *verb = error.op == FileOp::kWrite ? "cannot write" : "cannot read";
  const std::string_view why = Reason(error.kind);
  std::fprintf(stderr, "ath: %s: %s: %.*s\n", path.c_str(), verb, static_cast<int>(why.size()), why.data());
}

// personal_ is built on readOnly_, so readOnly_ must stay declared before it in the class. If the
// personal foods cannot be opened, nothing is said and foods_ goes without them.
BatchFoods::BatchFoods() : personal_(readOnly_), foods_(nullptr) {
  if (Succeeded(personal_.Open(kPersonalFoodFileName))) foods_.SetPersonal(&personal_);
}

bool WriteOutput(const std::string &path, std::string_view text) {
  Status s = WriteFileAtomically(path, text);
  if (Succeeded(s)) return true;
  // Marks the failure as a write, since ReportFileError would otherwise say "cannot read".
  s.op = FileOp::kWrite;
  ReportFileError(path, s);
  return false;
}

bool PrintOutput(std::string_view text) {
  // The flush is part of the test: fwrite may only fill the buffer, and a full disk then shows up
  // when it is emptied.
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return true;
  ReportError("standard output: cannot write");
  return false;
}

void WarnWithoutProfile() {
  ReportError(
      "no user profile is stored; the allowances are those of the default profile "
      "(age 40, 180 lb, activity 5, male)");
}

}  // namespace mw::cli
