#!/usr/bin/env bash
# Installs the build into a scratch prefix and looks at what landed where:
# zamo and zamo-list in bin/, the data directory (the graphics files and the
# sample list) in share/zamo/, where the launcher looks for it; the installed
# zamo-list runs.
#   install_test.sh CMAKE BUILD_DIR PREFIX
set -u
cmake=$1 build=$2 prefix=$3
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
status=0
for f in bin/zamo bin/zamo-list share/zamo/CGA.BGI share/zamo/ATT.BGI share/zamo/EGAVGA.BGI \
         share/zamo/HERC.BGI share/zamo/LITT.CHR share/zamo/SANS.CHR share/zamo/TRIP.CHR \
         share/zamo/GOTH.CHR share/zamo/ESEMPIO.ZMO; do
  [ -f "$prefix/$f" ] || { echo "FAIL: $f not installed"; status=1; }
done
for f in bin/zamo bin/zamo-list; do
  [ -x "$prefix/$f" ] || { echo "FAIL: $f is not executable"; status=1; }
done
"$prefix/bin/zamo-list" check "$prefix/share/zamo/ESEMPIO.ZMO" | grep -q "Nessun errore" ||
  { echo "FAIL: the installed zamo-list does not check the sample list"; status=1; }
rm -rf "$prefix"
[ "$status" -eq 0 ] && echo ok
exit "$status"
