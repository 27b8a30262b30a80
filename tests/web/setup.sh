#!/usr/bin/env bash
# Before the browser tests: the page built (scripts/build_web.sh) and the npm
# packages (puppeteer-core and axe-core, tests/web/package-lock.json) installed
# into NODE_DIR of the build tree, again only when the lock file changed. With
# --no-page (the tests of pages other than the program's), only the packages.
#   setup.sh NODE_DIR [--no-page]
# Exits 77 (skipped) when Emscripten, Chromium or npm is missing, or npm
# cannot install the package.
set -uo pipefail
node_dir=$1
page=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

tools=(emcc chromium node npm)
[ "$page" = --no-page ] && tools=(chromium node npm)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
mkdir -p "$node_dir"
# Emscripten's errors quote whole generated files: the log keeps them, the
# output shows the end of each line.
log=$node_dir/build_web.log
if [ "$page" != --no-page ] && ! "$root/scripts/build_web.sh" >"$log" 2>&1; then
  tail -n 40 "$log" | cut -c1-300
  echo "FAIL: the page did not build (the whole log: $log)"
  exit 1
fi

if ! cmp -s "$here/package-lock.json" "$node_dir/package-lock.json" ||
   [ ! -d "$node_dir/node_modules/puppeteer-core" ] || [ ! -d "$node_dir/node_modules/axe-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
  if ! (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error); then
    rm -f "$node_dir/package-lock.json"
    echo "SKIP: npm could not install puppeteer-core and axe-core"
    exit 77
  fi
fi
echo "ok (${page:+no }page built, puppeteer-core and axe-core installed)"
