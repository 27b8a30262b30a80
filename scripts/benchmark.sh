#!/usr/bin/env bash
# Measures the whole program against its limits and prints the table
# (figure | goal | measured | met): installs missing Debian packages, builds
# into build/ (as test.sh does), builds the page and its browser driver, then
# runs the benchmarks of bench/ and the measurements of scripts/measure/ (the
# window under Xvfb, the terminal in tmux and on a pseudo-terminal, zamo-script
# on the real and the virtual clock, the page in headless Chromium). About four
# minutes; best on a machine that does nothing else.
#   --quick      short runs, only to show that every measurement works
#   --only PART  one part (repeatable): headless timing timing-loaded session
#                frames terminal window web
#   --rows FILE  the rows also as tab-separated lines
set -euo pipefail
ZAMO_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ZAMO_ROOT/scripts/deps.sh"
zamo_install_missing "${ZAMO_BUILD_PACKAGES[@]}" "${ZAMO_TEST_PACKAGES[@]}"
zamo_install_missing_commands "${ZAMO_WEB_TEST_COMMANDS[@]}" ||
  echo "benchmark.sh: Emscripten, Chromium or npm could not be installed: the page is not measured" >&2
zamo_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2  # the table alone on standard output
"$ZAMO_ROOT/tests/web/setup.sh" "$ZAMO_ROOT/build/web-node" >/dev/null ||
  echo "benchmark.sh: the page or its browser driver could not be made: the page is not measured" >&2
exec python3 "$ZAMO_ROOT/scripts/measure/measure.py" --build "$ZAMO_ROOT/build" "$@"
