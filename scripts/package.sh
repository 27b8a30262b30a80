#!/usr/bin/env bash
# Builds the Debian package: the programs alone (no tests), optimised, into
# build-package/, then CPack's DEB generator. Prints the package's path, e.g.
# build-package/zamo_5.0-1_amd64.deb; install it with
#   sudo apt-get install ./build-package/zamo_*.deb
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
zamo_install_missing "${ZAMO_BUILD_PACKAGES[@]}" "${ZAMO_PACKAGE_PACKAGES[@]}"
zamo_build build-package -DCMAKE_BUILD_TYPE=Release -DZAMO_TESTS=OFF >&2
cd "$ZAMO_ROOT/build-package"
rm -f zamo_*.deb
cpack -G DEB >&2
ls "$ZAMO_ROOT"/build-package/zamo_*.deb
