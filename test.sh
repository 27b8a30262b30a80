#!/usr/bin/env bash
# Runs every test: installs missing Debian packages, builds into build/, then
# runs CTest (the browser tests build the page into build-web/ first). The
# output ends with CTest's summary.
#   --sanitize  build with AddressSanitizer + UndefinedBehaviorSanitizer (build-sanitize/)
#   --clang     build with clang instead of GCC (build-clang/)
#   --werror    warnings are errors (CI builds with it)
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
dir=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
packages=("${ZAMO_BUILD_PACKAGES[@]}" "${ZAMO_TEST_PACKAGES[@]}")
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      dir=$dir-sanitize
      opts+=(-DZAMO_SANITIZE=ON)
      export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
      ;;
    --clang)
      dir=$dir-clang
      packages+=("$ZAMO_CLANG_PACKAGE")
      opts+=(-DCMAKE_CXX_COMPILER="$ZAMO_CLANG_CXX")
      ;;
    --werror) opts+=(-DZAMO_WERROR=ON) ;;
    *) echo "usage: test.sh [--sanitize] [--clang] [--werror]" >&2; exit 2 ;;
  esac
done
zamo_install_missing "${packages[@]}"
# The page's browser tests skip (77) where these cannot be had.
zamo_install_missing_commands "${ZAMO_WEB_TEST_COMMANDS[@]}" ||
  echo "test.sh: Emscripten, Chromium or npm could not be installed: the browser tests will be skipped" >&2
zamo_build "$dir" "${opts[@]}"
# The page, before the tests start: its build would load the machine while
# they run (the browser tests' web.setup then finds it up to date).
"$ZAMO_ROOT/scripts/build_web.sh" ||
  echo "test.sh: the page did not build: web.setup will show why, or skip" >&2
cd "$ZAMO_ROOT/$dir"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
