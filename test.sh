#!/usr/bin/env bash
# Runs every test: installs missing Debian packages, builds into build/, then
# runs CTest. The output ends with CTest's summary.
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
zamo_build "$dir" "${opts[@]}"
cd "$ZAMO_ROOT/$dir"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
