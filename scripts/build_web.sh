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
jobs=$(nproc 2>/dev/null || echo 2)
# One build of the page at a time (two test runs may ask for it at once).
mkdir -p "$out"
exec 9>"$out/.lock"
flock 9

# The native tools and what they make (generated/vga_font.cpp, cga_font.cpp,
# data/, and make_icon for the page's icons).
cmake -S "$ZAMO_ROOT" -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DZAMO_TESTS=OFF >/dev/null
cmake --build "$out/native" -j "$jobs" --target zamo_host_common zamo_platform zamo_graphics_files \
  make_icon

# Debian's Emscripten finds its JavaScript modules (acorn …) under
# /usr/share/nodejs, which a node from elsewhere does not search.
case ":${NODE_PATH:-}:" in
  *:/usr/share/nodejs:*) ;;
  *) export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} ;;
esac
emcmake cmake -S "$ZAMO_ROOT" -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release \
  -DZAMO_WEB_NATIVE_DIR="$out/native" -DZAMO_WEB_OUTPUT_DIR="$out" >/dev/null
cmake --build "$out/wasm" -j "$jobs"
echo "The page: $out/page/ (serve it: python3 -m http.server -d $out/page 8000)"
echo "One file: $out/zamo.html"
