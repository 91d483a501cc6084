#!/usr/bin/env bash
# One entry point for developers and CI: ./dev.sh run | test | bench | fuzz | screenshots | format
set -euo pipefail
cd "$(dirname "$0")"

JOBS=$(nproc 2>/dev/null || echo 2)
BUILD=${MEALWRIGHT_BUILD_DIR:-build}

BASE_PACKAGES=(cmake g++ ninja-build libgtest-dev libgmock-dev libbenchmark-dev clang-format)
GUI_PACKAGES=(qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev nlohmann-json3-dev poppler-utils
  fonts-dejavu-core fonts-liberation)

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
  if ! clang-format --dry-run --Werror $files; then
    echo "Formatting differs from .clang-format: run ./dev.sh format" >&2
    return 1
  fi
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
    need_packages "${BASE_PACKAGES[@]}" "${GUI_PACKAGES[@]}" xvfb
    check_format
    werror=OFF
    [ "${CI:-}" = "true" ] && werror=ON
    # The core and its tests must build with no Qt at all.
    configure "$BUILD-core" -DMEALWRIGHT_GUI=OFF -DMEALWRIGHT_WERROR=$werror
    cmake --build "$BUILD-core" -j "$JOBS"
    configure "$BUILD" -DMEALWRIGHT_WERROR=$werror
    cmake --build "$BUILD" -j "$JOBS"
    cd "$BUILD"
    ctest --output-on-failure -j "$JOBS" "$@"
    ;;
  format)
    git ls-files '*.cpp' '*.h' | xargs clang-format -i
    ;;
  screenshots)
    need_packages "${BASE_PACKAGES[@]}" "${GUI_PACKAGES[@]}"
    configure "$BUILD"
    cmake --build "$BUILD" -j "$JOBS" --target ath
    mkdir -p docs/screenshots
    QT_QPA_PLATFORM=offscreen "$BUILD/ath" --screenshots docs/screenshots
    ;;
  *)
    echo "usage: ./dev.sh run [FILE.ffa] | test [ctest args] | screenshots | format" >&2
    exit 2
    ;;
esac
