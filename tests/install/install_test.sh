#!/usr/bin/env bash
# Installs the build into a scratch prefix with `cmake --install` and checks
# what landed where (check_layout.sh), then removes the prefix.
#   install_test.sh CMAKE BUILD_DIR PREFIX
set -u
cmake=$1 build=$2 prefix=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
"$here/check_layout.sh" "$prefix"
status=$?
rm -rf "$prefix"
exit "$status"
