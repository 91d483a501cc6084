// The start-up measure: runs the bare Qt program and the program on a day file the same number of
// times, in turns, each until its window has painted once, on each platform it is given (offscreen,
// and an X server with a window manager), and prints the medians of the time from launch to the
// window's mapping and to its first paint, of the peak resident memory, and their ratios. Then the
// batch modes against /bin/true.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "data/diet_document.h"
#include "data/personal_foods.h"

namespace {

using mw::bench::kDayEntries;
using mw::bench::kPersonalFoods;

struct RunResult {
  double mappedMs = 0, paintedMs = 0, exitMs = 0;
  long maxRssKiB = 0;
  int width = 0, height = 0;
};

struct Environment {
  std::string home, work, runtime;
};

// Where a window goes: "offscreen", or an X display.
struct Platform {
  std::string name, display;
};

// The directories and files a start runs on, under root.
bool Prepare(const std::string &root, Environment &env) {
  env.home = root + "/home";
  env.work = root + "/work";
  env.runtime = root + "/runtime";
  for (const std::string *d : {&env.home, &env.work, &env.runtime}) mkdir(d->c_str(), 0700);
  mw::bench::WriteCompleteProfile(env.home + "/ATH.INI");
  mw::bench::WritePersonalFoodFile(env.work + "/" + mw::kPersonalFoodFileName, kPersonalFoods);
  const std::string day = env.work + "/day.ffa";
  if (!mw::Succeeded(mw::SaveDayDocument(day, mw::bench::MakeDay(kDayEntries, 10, kPersonalFoods)))) {
    std::fprintf(stderr, "startup_runner: cannot write %s\n", day.c_str());
    return false;
  }
  return true;
}

long long MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Reads the marks the program printed ("mapped NS W H", "painted NS") into result, relative to start.
void ReadMarks(const std::string &out, long long start, RunResult &result) {
  std::istringstream lines(out);
  std::string what;
  long long ns = 0;
  while (lines >> what >> ns) {
    if (what == "mapped") {
      result.mappedMs = static_cast<double>(ns - start) / 1e6;
      lines >> result.width >> result.height;
    } else if (what == "painted") {
      result.paintedMs = static_cast<double>(ns - start) / 1e6;
    }
  }
}

// One start of a program, with a home and a runtime directory of its own so that no running program
// or stored setting takes part. False when it did not end by itself with status 0.
bool RunOnce(const std::vector<std::string> &argv, const Environment &env, const Platform &platform,
             RunResult &result) {
  std::vector<char *> args;
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);

  int marks[2];
  if (pipe(marks) != 0) return false;
  const long long start = MonotonicNs();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(marks[0]);
    if (platform.display.empty()) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      unsetenv("DISPLAY");
    } else {
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      setenv("DISPLAY", platform.display.c_str(), 1);
    }
    unsetenv("WAYLAND_DISPLAY");
    setenv("LANG", "C.UTF-8", 1);
    setenv("MEALWRIGHT_HOME", env.home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", env.home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", env.runtime.c_str(), 1);
    if (chdir(env.work.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDERR_FILENO);
    }
    dup2(marks[1], STDOUT_FILENO);
    close(marks[1]);
    // A program that never paints is ended rather than waited for.
    alarm(60);
    execv(args[0], args.data());
    _exit(127);
  }
  close(marks[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(marks[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  close(marks[0]);
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  result.exitMs = static_cast<double>(MonotonicNs() - start) / 1e6;
  result.maxRssKiB = usage.ru_maxrss;
  ReadMarks(out, start, result);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F>
double MedianOf(const std::vector<RunResult> &runs, F field) {
  std::vector<double> x;
  for (const RunResult &r : runs) x.push_back(static_cast<double>(field(r)));
  return Median(x);
}

double MiB(double kib) {
  return kib / 1024;
}

// Runs the programs of a comparison in turns, each going first in every other round so that a slow
// moment of the machine falls on all alike, after one untimed start of each that fills the file cache.
bool RunInTurns(const std::vector<std::vector<std::string>> &programs, const Environment &env,
                const Platform &platform, int runs, std::vector<std::vector<RunResult>> &results) {
  results.assign(programs.size(), {});
  for (int i = -1; i < runs; ++i) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const std::size_t p = (i + 2) % 2 == 0 ? k : programs.size() - 1 - k;
      RunResult r;
      if (!RunOnce(programs[p], env, platform, r)) {
        std::fprintf(stderr, "startup_runner: %s did not start, paint and end by itself (%s)\n",
                     programs[p][0].c_str(), platform.name.c_str());
        return false;
      }
      if (i >= 0) results[p].push_back(r);
    }
  }
  return true;
}

bool MeasureWindows(const std::string &bare, const std::string &ath, const std::string &day,
                    const Environment &env, const Platform &platform, int runs) {
  std::vector<std::vector<RunResult>> results;
  if (!RunInTurns({{bare}, {ath, "--exit-after-first-paint", day}}, env, platform, runs, results))
    return false;
  const std::vector<RunResult> &b = results[0], &a = results[1];
  auto mapped = [](const RunResult &r) { return r.mappedMs; };
  auto painted = [](const RunResult &r) { return r.paintedMs; };
  auto rss = [](const RunResult &r) { return r.maxRssKiB; };
  std::printf("\nStart-up, %s, %d runs each, medians from launch:\n", platform.name.c_str(), runs);
  std::printf("  %-40s %9s %10s %10s %10s\n", "", "window", "mapped", "painted", "peak RSS");
  for (const auto *v : {&b, &a}) {
    const RunResult &first = v->front();
    std::printf("  %-40s %4dx%-4d %7.1f ms %7.1f ms %6.1f MiB\n",
                v == &b ? "bare Qt program" : "ath on a 120-entry day (4000 own foods)", first.width,
                first.height, MedianOf(*v, mapped), MedianOf(*v, painted), MiB(MedianOf(*v, rss)));
  }
  std::printf("  %-40s %9s %9.2fx %9.2fx %9.2fx   (targets under X11: paint 1.05x, RSS 1.20x)\n",
              "ath / bare", "", MedianOf(a, mapped) / MedianOf(b, mapped),
              MedianOf(a, painted) / MedianOf(b, painted), MedianOf(a, rss) / MedianOf(b, rss));
  return true;
}

bool MeasureBatch(const std::string &ath, const std::string &day, const Environment &env, int runs) {
  const std::vector<std::vector<std::string>> programs = {
      {"/bin/true"}, {ath, "--version"}, {ath, "--analyze", day}};
  std::vector<std::vector<RunResult>> results;
  if (!RunInTurns(programs, env, Platform{"offscreen", ""}, runs, results)) return false;
  auto exitMs = [](const RunResult &r) { return r.exitMs; };
  auto rss = [](const RunResult &r) { return r.maxRssKiB; };
  const double trueMs = MedianOf(results[0], exitMs);
  std::printf("\nBatch modes, %d runs each, medians from launch to exit:\n", runs);
  const char *names[] = {"/bin/true", "ath --version", "ath --analyze of a 120-entry day"};
  const char *targets[] = {"", "   (target: 3x /bin/true)", "   (target: 5 ms)"};
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const double ms = MedianOf(results[p], exitMs);
    std::printf("  %-40s %7.2f ms %6.1f MiB %7.2fx%s\n", names[p], ms, MiB(MedianOf(results[p], rss)),
                ms / trueMs, targets[p]);
  }
  return true;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: startup_runner --bare PROGRAM --ath PROGRAM [--runs N] [--x11 DISPLAY] | --prepare DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  std::string bare, ath, prepareOnly, x11;
  int runs = 15;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--bare" && i + 1 < argc)
      bare = argv[++i];
    else if (a == "--ath" && i + 1 < argc)
      ath = argv[++i];
    else if (a == "--prepare" && i + 1 < argc)
      prepareOnly = argv[++i];
    else if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--x11" && i + 1 < argc)
      x11 = argv[++i];
    else
      return Usage();
  }
  if (prepareOnly.empty() && (bare.empty() || ath.empty())) return Usage();
  // The programs start in their working directory.
  if (prepareOnly.empty()) {
    bare = std::filesystem::absolute(bare).string();
    ath = std::filesystem::absolute(ath).string();
  }

  Environment env;
  if (!prepareOnly.empty()) {
    // For a profiler: the files alone, and the environment to start the program in.
    mkdir(prepareOnly.c_str(), 0700);
    if (!Prepare(prepareOnly, env)) return 1;
    std::printf(
        "cd %s && QT_QPA_PLATFORM=offscreen MEALWRIGHT_HOME=%s XDG_RUNTIME_DIR=%s "
        "ath --exit-after-first-paint day.ffa\n",
        env.work.c_str(), env.home.c_str(), env.runtime.c_str());
    return 0;
  }
  const std::string root = mw::bench::MakeTempDir("mw-startup");
  if (!Prepare(root, env)) {
    mw::bench::RemoveDir(root);
    return 1;
  }
  const std::string day = env.work + "/day.ffa";

  std::vector<Platform> platforms = {{"offscreen", ""}};
  if (!x11.empty()) platforms.push_back({"X11 " + x11 + " with a window manager", x11});
  bool ok = true;
  for (const Platform &p : platforms) ok = ok && MeasureWindows(bare, ath, day, env, p, runs);
  ok = ok && MeasureBatch(ath, day, env, runs);
  mw::bench::RemoveDir(root);
  return ok ? 0 : 1;
}
