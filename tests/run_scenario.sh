#!/usr/bin/env bash
# Runs one scenario script in a fresh temporary directory, removed afterwards
# (kept, and named, when the run fails).
#   run_scenario.sh ZAMO_SCRIPT SCRIPT
# Header lines of the script (before any command) configure the run:
#   #! args ARGS...      extra zamo-script arguments (e.g. --clock "1994-03-05 10:00:00")
#   #! fixture DIR       copies tests/data/DIR/* into the work directory
#   #! env VAR=VALUE...  environment of the run (e.g. LD_PRELOAD=$EIO_SHIM)
# Variables $WORK and $DATA expand to the work and fixture directories, and
# $EIO_SHIM to the read-fault library the test command passes.
# A file SCRIPT with .check.sh instead of .zs, if present, runs afterwards in
# the work directory and must exit 0.
set -euo pipefail
runner=$1 script=$2
here=$(cd "$(dirname "$0")" && pwd)
DATA=$here/data
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zamo-scenario.XXXXXX")
EIO_SHIM=${EIO_SHIM:-}
keep() { echo "scenario work directory kept: $WORK" >&2; }
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$WORK"; else keep; fi' EXIT
args=() envs=()
while IFS= read -r line; do
  case "$line" in
    '#! args '*) eval "args+=(${line#'#! args '})" ;;
    '#! fixture '*) cp -r "$DATA/${line#'#! fixture '}/." "$WORK/" ;;
    '#! env '*) eval "envs+=(${line#'#! env '})" ;;
    '#'*|'') ;;
    *) break ;;
  esac
done < "$script"
cd "$WORK"
if [ ${#envs[@]} -gt 0 ]; then
  # A preloaded library comes before the sanitizers' runtime: let it.
  env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "${envs[@]}" \
    "$runner" "${args[@]}" "$script"
else
  "$runner" "${args[@]}" "$script"
fi
check=${script%.zs}.check.sh
if [[ -f $check ]]; then
  WORK=$WORK DATA=$DATA bash "$check"
fi
