#!/usr/bin/env bash
# Before a run beside the peer: the npm package ws (package-lock.json)
# installed into NODE_DIR of the build tree, again only when the lock file
# changed.
#   setup.sh NODE_DIR
# Exits 77 (skipped) when node or npm is missing, or npm cannot install it.
set -uo pipefail
node_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
mkdir -p "$node_dir"
if ! cmp -s "$here/package-lock.json" "$node_dir/package-lock.json" ||
   [ ! -d "$node_dir/node_modules/ws" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
  if ! (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error); then
    rm -f "$node_dir/package-lock.json"
    echo "SKIP: npm could not install ws"
    exit 77
  fi
fi
echo "ok (ws installed)"
