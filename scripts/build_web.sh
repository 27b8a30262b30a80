#!/usr/bin/env bash
# Builds ZAMO as a static web page with Debian's Emscripten, installing the
# Debian packages it needs when they are missing:
#   build-web/page/     index.html, zamo.js, zamo.wasm: serve this folder, e.g.
#                       python3 -m http.server -d build-web/page 8000
#   build-web/zamo.html the same page in one file: open it with a double-click
# The font table and the graphics files are made by the project's own tools,
# built natively first into build-web/native/.
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
out=$ZAMO_ROOT/build-web
zamo_install_missing "${ZAMO_BUILD_PACKAGES[@]}"
zamo_install_missing_commands "${ZAMO_WEB_BUILD_COMMANDS[@]}"
jobs=$(zamo_jobs)
# One build of the page at a time (two test runs may ask for it at once).
mkdir -p "$out"
exec 9>"$out/.lock"
flock 9

# The native tools and what they make (generated/vga_font.cpp, cga_font.cpp,
# data/, and make_icon for the page's icons).
cmake -S "$ZAMO_ROOT" -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DZAMO_TESTS=OFF >/dev/null
cmake --build "$out/native" -j "$jobs" --target zamo_host_common zamo_platform zamo_graphics_files \
  make_icon

# pugixml and libcsv, which zamo-list's import reads Moodle XML and CSV with,
# built for the page from Debian's own sources: fetched once with apt-get
# source through a list of Debian's source packages kept in build-web/apt/
# (the machine's own apt set-up is left as it is). Without them the page
# takes .ZMO files only.
sources=$out/sources
fetch_sources() {
  local apt=$out/apt
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  [ -r "$keyring" ] || return 1
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$sources"
  echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main" >"$apt/sources.list"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${options[@]}" -qq update &&
    (cd "$sources" && apt-get "${options[@]}" -qq source pugixml libcsv >/dev/null)
}
pugixml_dir=$(ls -d "$sources"/pugixml-*/ 2>/dev/null | head -n 1 || true)
libcsv_dir=$(ls -d "$sources"/libcsv-*/ 2>/dev/null | head -n 1 || true)
if [ -z "$pugixml_dir" ] || [ -z "$libcsv_dir" ]; then
  zamo_install_missing_commands dpkg-source:dpkg-dev
  if fetch_sources; then
    pugixml_dir=$(ls -d "$sources"/pugixml-*/ 2>/dev/null | head -n 1 || true)
    libcsv_dir=$(ls -d "$sources"/libcsv-*/ 2>/dev/null | head -n 1 || true)
  else
    echo "Debian's sources of pugixml and libcsv could not be fetched: the page takes .ZMO files only" >&2
  fi
fi

# Debian's Emscripten finds its JavaScript modules (acorn …) under
# /usr/share/nodejs, which a node from elsewhere does not search.
case ":${NODE_PATH:-}:" in
  *:/usr/share/nodejs:*) ;;
  *) export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} ;;
esac
emcmake cmake -S "$ZAMO_ROOT" -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release \
  -DZAMO_WEB_NATIVE_DIR="$out/native" -DZAMO_WEB_OUTPUT_DIR="$out" \
  -DZAMO_WEB_PUGIXML_DIR="${pugixml_dir%/}" -DZAMO_WEB_LIBCSV_DIR="${libcsv_dir%/}" >/dev/null
cmake --build "$out/wasm" -j "$jobs"
echo "The page: $out/page/ (serve it: python3 -m http.server -d $out/page 8000)"
echo "One file: $out/zamo.html"
