#!/usr/bin/env bash
# Runs every test: installs missing Debian packages, builds into build/, then
# runs CTest (the browser tests build the page into build-web/ first). The
# output ends with CTest's summary.
#   --sanitize  build with AddressSanitizer + UndefinedBehaviorSanitizer (build-sanitize/)
#   --clang     build with clang instead of GCC (build-clang/)
#   --werror    warnings are errors (CI builds with it)
#   --no-e2e    leaves out the tests labelled e2e (the real hosts under tmux and
#               Xvfb, the page in Chromium, the measurements) and the page's
#               build: the sanitizer and clang runs of CI, which the plain run
#               completes
# Builds and tests run one job a core (ZAMO_JOBS=N for another number).
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
dir=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
packages=("${ZAMO_BUILD_PACKAGES[@]}" "${ZAMO_TEST_PACKAGES[@]}")
e2e=1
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
    --no-e2e) e2e=0 ;;
    *) echo "usage: test.sh [--sanitize] [--clang] [--werror] [--no-e2e]" >&2; exit 2 ;;
  esac
done
zamo_install_missing "${packages[@]}"
if [ $e2e -eq 1 ]; then
  # The page's browser tests skip (77) where these cannot be had.
  zamo_install_missing_commands "${ZAMO_WEB_TEST_COMMANDS[@]}" ||
    echo "test.sh: Emscripten, Chromium or npm could not be installed: the browser tests will be skipped" >&2
fi
zamo_build "$dir" "${opts[@]}"
if [ $e2e -eq 1 ]; then
  # The page, before the tests start: its build would load the machine while
  # they run (the browser tests' web.setup then finds it up to date).
  "$ZAMO_ROOT/scripts/build_web.sh" ||
    echo "test.sh: the page did not build: web.setup will show why, or skip" >&2
fi
cd "$ZAMO_ROOT/$dir"
leave_out=()
[ $e2e -eq 1 ] || leave_out=(--label-exclude e2e)
ctest --output-on-failure -j "$(zamo_jobs)" ${leave_out[@]+"${leave_out[@]}"}
