#!/usr/bin/env bash
# Builds the Debian package: the programs alone (no tests), optimised, into
# build-package/, then CPack's DEB generator. Prints the package's path, e.g.
# build-package/zamo_5.0-1_amd64.deb; install it with
#   sudo apt-get install ./build-package/zamo_*.deb
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
zamo_install_missing "${ZAMO_BUILD_PACKAGES[@]}" "${ZAMO_PACKAGE_PACKAGES[@]}"
# Debian's hardening, as its own packages are built (dpkg-buildflags): a
# fortified C library, a stack protector, and an executable whose relocations
# are all resolved at start and made read-only. The optimisation stays
# Release's own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
zamo_build build-package -DCMAKE_BUILD_TYPE=Release -DZAMO_TESTS=OFF \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >&2
cd "$ZAMO_ROOT/build-package"
rm -f zamo_*.deb
cpack -G DEB >&2
ls "$ZAMO_ROOT"/build-package/zamo_*.deb
