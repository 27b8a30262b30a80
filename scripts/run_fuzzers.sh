#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (into build-fuzz/) and runs each for a bounded
# time from its seed corpus (tests/fuzz/corpus/<name>), in a scratch copy so
# the tree is not touched. A crash stops with its input kept in the work
# directory: copy it to tests/fuzz/regressions/<name>/ and mend the fault.
#   scripts/run_fuzzers.sh [SECONDS_EACH]   (default 10)
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
seconds=${1:-10}
zamo_install_missing "${ZAMO_BUILD_PACKAGES[@]}" "${ZAMO_TEST_PACKAGES[@]}" \
  "$ZAMO_CLANG_PACKAGE" "$ZAMO_CLANG_RUNTIME_PACKAGE"
# The fuzz targets alone: the rest of that tree is never run.
targets=()
for source in "$ZAMO_ROOT"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
zamo_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAMO_FUZZ=ON \
  -DCMAKE_CXX_COMPILER="$ZAMO_CLANG_CXX" -- "${targets[@]}" >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/zamo-fuzz.XXXXXX")
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for stem in "${targets[@]}"; do
  target=$ZAMO_ROOT/build-fuzz/tests/$stem
  name=${stem#fuzz_}
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  cp -r "$ZAMO_ROOT/tests/fuzz/corpus/$name/." "$work/$name/corpus/"
  [ -d "$ZAMO_ROOT/tests/fuzz/regressions/$name" ] &&
    cp -r "$ZAMO_ROOT/tests/fuzz/regressions/$name/." "$work/$name/corpus/"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/$name/artifacts/" "$work/$name/corpus" >"$work/$name/log" 2>&1; then
    echo "fuzz $name: $(grep -Eo '#[0-9]+' "$work/$name/log" | tail -1 | tr -d '#') runs, no fault"
  else
    echo "fuzz $name: FAULT, input kept in $work/$name/artifacts"
    tail -30 "$work/$name/log"
    status=1
  fi
done
[ $status -eq 0 ] && rm -rf "$work"
exit $status
