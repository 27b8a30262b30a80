#!/usr/bin/env bash
# Runs ZAMO: installs missing Debian packages, builds into build/, starts the program.
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
zamo_install_missing "${ZAMO_BUILD_PACKAGES[@]}"
zamo_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
exec "$ZAMO_ROOT/build/zamo" "$@"
