#!/usr/bin/env bash
# Runs one browser test, tests/web/NAME.test.js (or the script NAME names
# when it is a path), with the npm package that setup.sh installed into
# NODE_DIR.
#   run.sh NODE_DIR NAME [ARGS...]
# Exits 77 (skipped) when the setup did not install it.
set -uo pipefail
node_dir=$1 name=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
[ -d "$node_dir/node_modules/puppeteer-core" ] || { echo "SKIP: puppeteer-core is not installed"; exit 77; }
script=$here/$name.test.js
[[ $name == */* ]] && script=$name
NODE_PATH="$node_dir/node_modules" exec node "$script" "$@"
