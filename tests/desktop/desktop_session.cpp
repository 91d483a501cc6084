#include "desktop_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace mw::desktop {
namespace {

constexpr int kStartTimeoutMs = 30000;

// Runs the program with its output in the log; the child ends with this process.
pid_t Spawn(const std::vector<std::string> &args, const std::string &log, int keepFd = -1) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  const int null = open("/dev/null", O_RDONLY);
  if (null >= 0) dup2(null, 0);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Waits until the descriptor has a line to read; the line, or empty on a timeout or end of file.
std::string ReadLine(int fd, int timeoutMs) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n <= 0) {
      if (n < 0 && errno == EAGAIN) continue;
      return {};
    }
    if (c == '\n') return line;
    line += c;
  }
}

void StopProcess(pid_t &pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // A server that does not end within seconds is killed.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) != 0) {
      pid = 0;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = 0;
}

std::string LogOf(const std::string &path) {
  std::string text;
  if (FILE *f = std::fopen(path.c_str(), "r")) {
    char buf[512];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

}  // namespace

DesktopSession::~DesktopSession() {
  Stop();
}

std::string DesktopSession::Start(int width, int height) {
  char tmpl[] = "/tmp/mw-desktop-XXXXXX";
  if (!mkdtemp(tmpl)) return "no temporary folder";
  dir_ = tmpl;
  const std::string log = dir_ + "/desktop.log";

  // The server picks a free display and writes its number once it takes connections.
  int ready[2];
  if (pipe(ready) != 0) return "no pipe";
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                   std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                  log, ready[1]);
  close(ready[1]);
  const std::string number = ReadLine(ready[0], kStartTimeoutMs);
  close(ready[0]);
  if (number.empty()) return "Xvfb did not start (is the xvfb package installed?): " + LogOf(log);
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);

  // The window manager says it manages the screen by running its start-up command.
  const std::string fifo = dir_ + "/wm-ready";
  if (mkfifo(fifo.c_str(), 0600) != 0) return "no fifo";
  const int wm = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  manager_ = Spawn({"openbox", "--sm-disable", "--startup", "sh -c 'echo ready > " + fifo + "'"}, log);
  const std::string answer = ReadLine(wm, kStartTimeoutMs);
  close(wm);
  if (answer != "ready") return "openbox did not start (is the openbox package installed?): " + LogOf(log);
  return {};
}

void DesktopSession::Stop() {
  StopProcess(manager_);
  StopProcess(server_);
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    dir_.clear();
  }
}

}  // namespace mw::desktop
