#!/usr/bin/env bash
# One entry point for developers and CI: ./dev.sh run | test | test-asan | fuzz | bench | package |
# screenshots | format
set -euo pipefail
cd "$(dirname "$0")"

JOBS=${MEALWRIGHT_JOBS:-$(nproc 2>/dev/null || echo 2)}
BUILD=${MEALWRIGHT_BUILD_DIR:-build}

# The formatting is checked with one pinned clang-format, the one Debian 12 ships: another version
# formats the same .clang-format differently.
CLANG_FORMAT=clang-format-14
BASE_PACKAGES=(cmake g++ ninja-build libgtest-dev libgmock-dev libbenchmark-dev "$CLANG_FORMAT"
  nlohmann-json3-dev)
GUI_PACKAGES=(qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev poppler-utils
  fonts-dejavu-core fonts-liberation)
DESKTOP_TOOLS=(desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin man-db appstream)
# The desktop scenarios: an X server of their own, a window manager and a scripted person.
DESKTOP_SESSION_PACKAGES=(xvfb openbox xdotool)

need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

configure() {  # dir, extra cmake args...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMEALWRIGHT_TESTS=ON "$@" >/dev/null
}

check_format() {
  local files
  files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || true)
  [ -n "$files" ] || return 0
  # shellcheck disable=SC2086
  if ! "$CLANG_FORMAT" --dry-run --Werror $files; then
    echo "Formatting differs from .clang-format: run ./dev.sh format" >&2
    return 1
  fi
}

# Every test of the core, the windows and the desktop scenarios once more under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer; any report fails. LeakSanitizer ignores only what
# tests/sanitizers/lsan.supp names: system libraries' memory kept for the whole run.
test_asan() {  # [werror ON|OFF]
  need_packages "${BASE_PACKAGES[@]}" "${GUI_PACKAGES[@]}" "${DESKTOP_SESSION_PACKAGES[@]}"
  # Line tables are enough for the reports and build faster than full debug information.
  # The GUI named, since a build directory from before may hold it switched off.
  configure "$BUILD-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DMEALWRIGHT_GUI=ON \
    -DMEALWRIGHT_SANITIZE=ON -DMEALWRIGHT_WERROR="${1:-OFF}"
  cmake --build "$BUILD-asan" -j "$JOBS" --target core_tests gui_tests desktop_tests
  local suppressions="$PWD/tests/sanitizers/lsan.supp"
  (cd "$BUILD-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
    ctest --output-on-failure -j "$JOBS" -L 'core|gui|desktop')
}

# The core and its tests built without Qt at all: the proof that they need none. Unoptimised, since
# only the build proves anything here (the tests ran in the other builds).
test_without_qt() {  # [werror ON|OFF]
  configure "$BUILD-noqt" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DMEALWRIGHT_GUI=OFF \
    -DMEALWRIGHT_WERROR="${1:-OFF}"
  cmake --build "$BUILD-noqt" -j "$JOBS" --target core_tests
}

# An X server of 1280x1024 on the first free display, with openbox managing its windows, both ended
# (by their process ids) when the script ends. Sets X_DISPLAY.
start_x_server() {
  local dir
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  X_PIDS=($!)
  trap 'kill "${X_PIDS[@]}" 2>/dev/null || true; rm -rf "'"$dir"'"' EXIT
  local i
  for ((i = 0; i < 200; i++)); do
    [ -s "$dir/display" ] && break
    kill -0 "${X_PIDS[0]}" 2>/dev/null || { cat "$dir/xvfb.log" >&2; return 1; }
    sleep 0.05
  done
  [ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  X_DISPLAY=:$(head -n 1 "$dir/display")
  DISPLAY=$X_DISPLAY openbox >/dev/null 2>&1 &
  X_PIDS+=($!)
  # The window manager is ready once it has named itself on the root window.
  for ((i = 0; i < 200; i++)); do
    DISPLAY=$X_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox did not start on $X_DISPLAY" >&2
  return 1
}

cmd=${1:-}
shift || true
case "$cmd" in
  run)
    need_packages "${BASE_PACKAGES[@]}" "${GUI_PACKAGES[@]}"
    configure "$BUILD"
    cmake --build "$BUILD" -j "$JOBS" --target ath
    exec "$BUILD/ath" "$@"
    ;;
  test)
    # The install test checks the desktop entry, the file type and the metainfo with the desktop's own
    # tools.
    need_packages "${BASE_PACKAGES[@]}" "${GUI_PACKAGES[@]}" "${DESKTOP_TOOLS[@]}" \
      "${DESKTOP_SESSION_PACKAGES[@]}"
    check_format
    werror=OFF
    [ "${CI:-}" = "true" ] && werror=ON
    configure "$BUILD" -DMEALWRIGHT_WERROR=$werror
    cmake --build "$BUILD" -j "$JOBS"
    (cd "$BUILD" && ctest --output-on-failure -j "$JOBS" "$@")
    test_asan $werror
    test_without_qt $werror
    ;;
  test-asan)
    test_asan
    ;;
  fuzz)
    # libFuzzer needs clang; the normal build does not. Its runtime comes in the package of the
    # installed clang's major version.
    need_packages cmake ninja-build clang llvm nlohmann-json3-dev
    clang_major=$(clang++ -dumpversion | cut -d. -f1)
    need_packages "libclang-rt-$clang_major-dev"
    fuzz/run.sh "$BUILD-fuzz" "$@"
    ;;
  bench)
    # The core's hot paths, then the start-up against a bare Qt program of the same shape, offscreen and
    # on an X server with a window manager, then the batch modes. The figures are this machine's and
    # noisy: compare the ratios within one run.
    need_packages "${BASE_PACKAGES[@]}" "${GUI_PACKAGES[@]}" xvfb openbox x11-utils
    configure "$BUILD-bench" -DMEALWRIGHT_BENCH=ON
    cmake --build "$BUILD-bench" -j "$JOBS" --target bench_programs
    echo "Cores: $JOBS"
    "$BUILD-bench/bench/core_bench" "$@"
    start_x_server
    "$BUILD-bench/bench/startup_runner" --bare "$BUILD-bench/bench/bare_qt_startup" \
      --ath "$BUILD-bench/ath" --runs "${MEALWRIGHT_STARTUP_RUNS:-15}" --x11 "$X_DISPLAY"
    ;;
  format)
    need_packages "$CLANG_FORMAT"
    git ls-files '*.cpp' '*.h' | xargs "$CLANG_FORMAT" -i
    ;;
  package)
    # The .deb: a Release build of the program with Debian's build flags, its install tree checked,
    # then CPack and lintian; as root the package is also installed here and run.
    need_packages "${BASE_PACKAGES[@]}" "${GUI_PACKAGES[@]}" "${DESKTOP_TOOLS[@]}" dpkg-dev file gzip lintian
    configure "$BUILD-package" -DMEALWRIGHT_TESTS=OFF \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    cmake --build "$BUILD-package" -j "$JOBS"
    status=0
    tests/install/check_install.sh "$BUILD-package" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
    rm -f "$BUILD-package"/mealwright_*.deb
    (cd "$BUILD-package" && cpack -G DEB)
    status=0
    tests/install/check_deb.sh "$BUILD-package" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
    # Errors and warnings fail; what remains is overridden, with its reason, in packaging/lintian-overrides.
    lintian --fail-on error,warning --display-info --pedantic "$BUILD-package"/mealwright_*.deb
    ls "$BUILD-package"/mealwright_*.deb
    ;;
  screenshots)
    need_packages "${BASE_PACKAGES[@]}" "${GUI_PACKAGES[@]}"
    configure "$BUILD"
    cmake --build "$BUILD" -j "$JOBS" --target ath
    mkdir -p docs/screenshots
    QT_QPA_PLATFORM=offscreen "$BUILD/ath" --screenshots docs/screenshots
    ;;
  *)
    echo "usage: ./dev.sh run [FILE.ffa] | test [ctest args] | test-asan | fuzz [SECONDS] | bench | package | screenshots | format" >&2
    exit 2
    ;;
esac
