#!/usr/bin/env bash
# Runs ZAMO: installs missing Debian packages, builds the program and its data
# into build/ (not the tests, fuzzers and benchmarks: ./test.sh builds those),
# starts the program.
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
zamo_install_missing "${ZAMO_BUILD_PACKAGES[@]}"
zamo_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -- zamo >&2
exec "$ZAMO_ROOT/build/zamo" "$@"
