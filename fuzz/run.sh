#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60), as many at once as there
# are cores. Fails when any target finds an input that crashes it, breaks a property or hangs; such
# inputs are left in fuzz/findings/<target>/ (copy them to fuzz/regressions/<target>/ once fixed).
#   fuzz/run.sh BUILD_DIR [SECONDS]        (./dev.sh fuzz [SECONDS] calls it)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}
SECONDS_EACH=${2:-60}
case "$SECONDS_EACH" in
  '' | *[!0-9]*)
    echo "SECONDS must be a whole number: $SECONDS_EACH" >&2
    exit 2
    ;;
esac
JOBS=${MEALWRIGHT_JOBS:-$(nproc 2>/dev/null || echo 2)}

cmake -S fuzz -B "$BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
mapfile -t TARGETS <"$BUILD_DIR/targets.txt"

# The readers that need real files write them here; the writers flush, so memory is much faster.
SCRATCH=$(mktemp -d "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/mw-fuzz-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT

run_target() {  # name
  local t=$1 work="$BUILD_DIR/work/$1" found="fuzz/findings/$1"
  rm -rf "$found"  # what an earlier run found was reported then
  mkdir -p "$work" "$found" "$SCRATCH/$t"
  local args=(-max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$found/")
  [ -f "fuzz/dict/$t.dict" ] && args+=(-dict="fuzz/dict/$t.dict")
  # New inputs go to the first folder, the build's own; the seeds and the kept inputs are only read.
  local dirs=("$work" "fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && dirs+=("fuzz/regressions/$t")
  local rc=0
  MEALWRIGHT_SCRATCH_DIR="$SCRATCH/$t" "$BUILD_DIR/fuzz_$t" "${args[@]}" "${dirs[@]}" \
    >"$BUILD_DIR/work/$t.log" 2>&1 || rc=$?
  echo "$rc" >"$BUILD_DIR/work/$t.rc"
}

echo "Fuzzing ${#TARGETS[@]} targets for ${SECONDS_EACH} s each, $JOBS at a time"
for t in "${TARGETS[@]}"; do
  rm -f "$BUILD_DIR/work/$t.rc"
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run_target "$t" &
done
wait

failed=0
printf '%-20s %12s %8s %8s  %s\n' target executions cov features result
for t in "${TARGETS[@]}"; do
  log="$BUILD_DIR/work/$t.log"
  rc=$(cat "$BUILD_DIR/work/$t.rc" 2>/dev/null || echo 1)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  result=ok
  if [ "$rc" != 0 ] || [ -n "$(ls -A "fuzz/findings/$t" 2>/dev/null)" ]; then
    result="FINDING (see $log and fuzz/findings/$t/)"
    failed=1
  fi
  printf '%-20s %12s %8s %8s  %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$result"
  rmdir "fuzz/findings/$t" 2>/dev/null || true
done
rmdir fuzz/findings 2>/dev/null || true
exit "$failed"
