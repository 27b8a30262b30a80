#!/usr/bin/env bash
# The layering checker on a tiny tree: it passes the allowed includes and
# names each one outside the table (a program folder reaching the hosts' side
# of the platform, a seam header of the wrong folder, a folder with no line).
#   check_layers_test.sh PYTHON CHECKER
set -u
python=$1 checker=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/platform" "$tree/src/ui" "$tree/src/shell" "$tree/src/game" "$tree/tools"
cat > "$tree/src/LAYERS" <<'T'
hosts-side: platform/host.h
platform: platform/host.h
ui: platform/ shell/credits.h
shell: platform/ ui/
tools: platform/
T
touch "$tree/src/platform/host.h" "$tree/src/platform/console.h" "$tree/src/shell/credits.h" \
      "$tree/src/shell/menu.h"
printf '#include "platform/console.h"\n#include "shell/credits.h"\n#include "ui/menu.h"\n' > "$tree/src/ui/menu.cpp"
printf '#include "platform/host.h"\n' > "$tree/src/platform/host.cpp"
touch "$tree/src/ui/menu.h" "$tree/tools/tool.cpp"
"$python" "$checker" "$tree" >/dev/null || { echo "FAIL: a good tree was refused"; exit 1; }

printf '#include "platform/host.h"\n#include "shell/menu.h"\n' > "$tree/src/ui/bad.cpp"
printf '#include "ui/menu.h"\n' > "$tree/src/game/game.cpp"
out=$("$python" "$checker" "$tree") && { echo "FAIL: a bad tree passed"; exit 1; }
for want in "src/ui/bad.cpp:1: ui may not include platform/host.h" \
            "src/ui/bad.cpp:2: ui may not include shell/menu.h" \
            "src/game/game.cpp: folder game has no line in src/LAYERS"; do
  grep -qF "$want" <<<"$out" || { echo "FAIL: not reported: $want"; echo "$out"; exit 1; }
done
echo ok
