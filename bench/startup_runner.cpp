// The start-up measure: runs the bare Qt program and the program on a day file the same number of
// times, in turns, each until its window has painted once, and prints the medians of the wall time and
// of the peak resident memory, and their ratios.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "data/diet_document.h"
#include "data/personal_foods.h"

namespace {

using mw::bench::kDayEntries;
using mw::bench::kPersonalFoods;

struct RunResult {
  double ms = 0;
  long maxRssKiB = 0;
};

struct Environment {
  std::string home, work, runtime;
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

// One start of a program under the offscreen platform, with a home and a runtime directory of its own
// so that no running program or stored setting takes part. False when it did not end by itself.
bool RunOnce(const std::vector<std::string> &argv, const Environment &env, RunResult &result) {
  std::vector<char *> args;
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("MEALWRIGHT_HOME", env.home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", env.home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", env.runtime.c_str(), 1);
    if (chdir(env.work.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    // A program that never paints is ended rather than waited for.
    alarm(60);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  const auto end = std::chrono::steady_clock::now();
  result.ms = std::chrono::duration<double, std::milli>(end - start).count();
  result.maxRssKiB = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int Usage() {
  std::fprintf(stderr, "usage: startup_runner --bare PROGRAM --ath PROGRAM [--runs N] | --prepare DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  std::string bare, ath, prepareOnly;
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

  const std::vector<std::string> bareArgs = {bare};
  const std::vector<std::string> athArgs = {ath, "--exit-after-first-paint", day};
  std::vector<RunResult> bareRuns, athRuns;
  bool failed = false;
  // One untimed start of each fills the file cache; then the two take turns, each going first in
  // every other round, so that a slow moment of the machine falls on both alike.
  for (int i = -1; i < runs && !failed; ++i) {
    RunResult b, a;
    const bool bareFirst = (i + 2) % 2 == 0;
    bool ok = true;
    if (bareFirst) ok = RunOnce(bareArgs, env, b);
    ok = ok && RunOnce(athArgs, env, a);
    if (!bareFirst) ok = ok && RunOnce(bareArgs, env, b);
    if (!ok) {
      std::fprintf(stderr, "startup_runner: a program did not start, paint and end by itself\n");
      failed = true;
      break;
    }
    if (i < 0) continue;
    bareRuns.push_back(b);
    athRuns.push_back(a);
  }
  mw::bench::RemoveDir(root);
  if (failed) return 1;

  auto ms = [](const std::vector<RunResult> &v) {
    std::vector<double> x;
    for (const RunResult &r : v) x.push_back(r.ms);
    return Median(x);
  };
  auto rss = [](const std::vector<RunResult> &v) {
    std::vector<long> x;
    for (const RunResult &r : v) x.push_back(r.maxRssKiB);
    return Median(x);
  };
  const double bareMs = ms(bareRuns), athMs = ms(athRuns);
  const long bareRss = rss(bareRuns), athRss = rss(athRuns);
  std::printf("\nStart-up to first paint, %d runs each (offscreen), medians:\n", runs);
  std::printf("  %-40s %9s %12s\n", "", "time", "peak RSS");
  std::printf("  %-40s %7.1f ms %8.1f MiB\n", "bare Qt program", bareMs, static_cast<double>(bareRss) / 1024);
  std::printf("  %-40s %7.1f ms %8.1f MiB\n", "ath on a 120-entry day (4000 own foods)", athMs,
              static_cast<double>(athRss) / 1024);
  std::printf("  %-40s %9.2fx %11.2fx   (targets: 1.50x, 1.40x)\n", "ath / bare", athMs / bareMs,
              static_cast<double>(athRss) / static_cast<double>(bareRss));
  return 0;
}
