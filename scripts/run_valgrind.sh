#!/usr/bin/env bash
# Runs every scenario (tests/scenarios/*.zs) once through tests/run_scenario.sh
# with zamo-script under valgrind's memcheck, several at a time: any report
# (an invalid read or write, a jump on an uninitialised value, a leak) fails
# the scenario, as does the scenario itself. It uses the plain build in build/
# (RelWithDebInfo, as ./test.sh makes it, built when out of date), never the
# sanitizers' one: the two do not run together.
#   scripts/run_valgrind.sh [JOBS]      (JOBS: by default one per core)
# Prints one line per scenario that failed with its log, and the time taken.
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
zamo_install_missing "${ZAMO_BUILD_PACKAGES[@]}" "${ZAMO_TEST_PACKAGES[@]}" "$ZAMO_VALGRIND_PACKAGE"
build=$ZAMO_ROOT/build
if grep -q '^ZAMO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "run_valgrind.sh: $build is a sanitizer build; valgrind needs a plain one" >&2
  exit 2
fi
zamo_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
jobs=${1:-$(zamo_jobs)}

logs=$(mktemp -d "${TMPDIR:-/tmp}/zamo-valgrind.XXXXXX")
export EIO_SHIM=$build/tests/libzamo_eio_read_shim.so
export VANISH_SHIM=$build/tests/libzamo_vanish_open_shim.so
export ZAMO_SCENARIO_WRAPPER="valgrind -q --error-exitcode=1 --leak-check=full --num-callers=40"
export ZAMO_RUNNER=$build/zamo-script ZAMO_LOGS=$logs ZAMO_ROOT
one() {
  local script=$1 name status=0
  name=$(basename "$script" .zs)
  "$ZAMO_ROOT/tests/run_scenario.sh" "$ZAMO_RUNNER" "$script" >"$ZAMO_LOGS/$name.log" 2>&1 || status=$?
  echo "$status" >"$ZAMO_LOGS/$name.status"
}
export -f one

start=$(date +%s%N)
printf '%s\0' "$ZAMO_ROOT"/tests/scenarios/*.zs | xargs -0 -n 1 -P "$jobs" bash -c 'one "$1"' _
elapsedMs=$((($(date +%s%N) - start) / 1000000))

passed=0 skipped=0 failed=()
for status_file in "$logs"/*.status; do
  name=$(basename "$status_file" .status)
  case $(cat "$status_file") in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1)) ;;
    *) failed+=("$name") ;;
  esac
done
for name in ${failed[@]+"${failed[@]}"}; do
  echo "--- scenario.$name failed under valgrind:" >&2
  cat "$logs/$name.log" >&2
done
echo "valgrind: $passed scenarios clean, ${#failed[@]} failed, $skipped skipped (need root)," \
  "in $((elapsedMs / 1000)).$(printf '%03d' $((elapsedMs % 1000))) s with $jobs at a time"
if [ ${#failed[@]} -gt 0 ]; then
  echo "valgrind: logs kept in $logs" >&2
  exit 1
fi
rm -rf "$logs"
