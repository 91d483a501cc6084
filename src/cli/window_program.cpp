/*
 * Turns the running process into the window program. It finds its own executable through /proc,
 * derives two candidate paths from that directory, and executes one of them.
 */
#include "cli/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/command_line.h"
#include "cli/cli_support.h"

namespace mw::cli {

int ExecWindowProgram(char **argv) {
  std::string self(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n <= 0) {
    ReportError(std::string("cannot find this program's own file: ") + std::strerror(errno));
    return kExitFileFailed;
  }
  // readlink adds no terminator and returns the length, so the buffer is cut to it.
  self.resize(static_cast<std::size_t>(n));
  // Keeps the final slash: "/usr/bin/ath" gives "/usr/bin/".
  const std::string dir = self.substr(0, self.rfind('/') + 1);
  const std::string installed = dir + MEALWRIGHT_WINDOW_PROGRAM_FROM_BINDIR;
  const std::string beside = dir + MEALWRIGHT_WINDOW_PROGRAM_NAME;
  const std::string &program = ::access(installed.c_str(), X_OK) == 0 ? installed : beside;
  ::execv(program.c_str(), argv);
  // Reached only if execv failed, as a successful call does not return.
  ReportError(program + ": cannot start the window program: " + std::strerror(errno));
  return kExitFileFailed;
}

}  // namespace mw::cli
