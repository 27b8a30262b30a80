#!/usr/bin/env bash
# Runs one scenario script in a fresh scratch directory.
#   run_scenario.sh ZAMO_SCRIPT SCRIPT WORKDIR
# Header lines of the script (before any command) configure the run:
#   #! args ARGS...      extra zamo-script arguments (e.g. --clock "1994-03-05 10:00:00")
#   #! fixture DIR       copies tests/data/DIR/* into the work directory
# Variables $WORK and $DATA in args expand to the work and fixture directories.
# A file SCRIPT with .check.sh instead of .zs, if present, runs afterwards in
# the work directory and must exit 0.
set -euo pipefail
runner=$1 script=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
DATA=$here/data
WORK=$work
rm -rf "$work" && mkdir -p "$work"
args=()
while IFS= read -r line; do
  case "$line" in
    '#! args '*) eval "args+=(${line#'#! args '})" ;;
    '#! fixture '*) cp -r "$DATA/${line#'#! fixture '}/." "$work/" ;;
    '#'*|'') ;;
    *) break ;;
  esac
done < "$script"
cd "$work"
"$runner" "${args[@]}" "$script"
check=${script%.zs}.check.sh
if [[ -f $check ]]; then
  WORK=$work DATA=$DATA bash "$check"
fi
