#!/usr/bin/env bash
# Runs every test: installs missing Debian packages, builds into build/ (or
# build-sanitize/ with --sanitize: AddressSanitizer + UndefinedBehaviorSanitizer),
# then runs CTest. The output ends with CTest's summary.
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
dir=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  opts+=(-DZAMO_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
zamo_install_missing "${ZAMO_BUILD_PACKAGES[@]}" "${ZAMO_TEST_PACKAGES[@]}"
zamo_build "$dir" "${opts[@]}"
cd "$ZAMO_ROOT/$dir"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
