#!/usr/bin/env bash
# Runs one scenario script in a fresh temporary directory, removed afterwards
# (kept, and named, when the run fails).
#   run_scenario.sh ZAMO_SCRIPT SCRIPT
# Header lines of the script (before any command) configure the run:
#   #! args ARGS...      extra zamo-script arguments (e.g. --clock "1994-03-05 10:00:00")
#   #! fixture DIR       copies tests/data/DIR/* into the work directory
#   #! env VAR=VALUE...  environment of the run (e.g. LD_PRELOAD=$EIO_SHIM)
#   #! tmpfs DIR SIZE    mounts a tmpfs of SIZE (e.g. 64k) at the work directory's
#                        DIR, unmounted afterwards; it needs root: without it the
#                        scenario is skipped (exit 77), with it a failed mount fails
#   #! unprivileged      run as root, the program runs without root's power to pass
#                        over permission bits (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH),
#                        so a read-only directory refuses it as it refuses a user
# Variables $WORK and $DATA expand to the work and fixture directories, and
# $EIO_SHIM and $VANISH_SHIM to the fault libraries the test command passes.
# A file SCRIPT with .setup.sh instead of .zs, if present, runs first in the
# work directory (after the fixtures and mounts), with $PROGRAM_DATA the
# program's data directory (the graphics files as built); one with .check.sh runs
# afterwards there and must exit 0. ZAMO_SCENARIO_WRAPPER, when set, is a
# command the program runs under (e.g. "valgrind -q --error-exitcode=1").
set -euo pipefail
runner=$1 script=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
[[ $runner == */* ]] && runner=$(cd "$(dirname "$runner")" && pwd)/$(basename "$runner")
here=$(cd "$(dirname "$0")" && pwd)
DATA=$here/data
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zamo-scenario.XXXXXX")
EIO_SHIM=${EIO_SHIM:-}
VANISH_SHIM=${VANISH_SHIM:-}
mounts=()
cleanup() {
  local status=$? m
  for m in ${mounts[@]+"${mounts[@]}"}; do
    umount "$m" || status=1
  done
  if [ $status -eq 0 ] || [ $status -eq 77 ]; then
    chmod -R u+w "$WORK" 2>/dev/null || true  # a read-only directory of a scenario
    rm -rf "$WORK"
  else
    echo "scenario work directory kept: $WORK" >&2
  fi
  exit $status
}
trap cleanup EXIT
args=() envs=() unprivileged=0
while IFS= read -r line; do
  case "$line" in
    '#! args '*) eval "args+=(${line#'#! args '})" ;;
    '#! fixture '*) cp -r "$DATA/${line#'#! fixture '}/." "$WORK/" ;;
    '#! env '*) eval "envs+=(${line#'#! env '})" ;;
    '#! tmpfs '*)
      read -r dir size <<<"${line#'#! tmpfs '}"
      if [ "$(id -u)" -ne 0 ]; then
        echo "skipped: mounting a tmpfs needs root" >&2
        exit 77
      fi
      mkdir -p "$WORK/$dir"
      mount -t tmpfs -o "size=$size" tmpfs "$WORK/$dir"
      mounts+=("$WORK/$dir")
      ;;
    '#! unprivileged') unprivileged=1 ;;
    '#'*|'') ;;
    *) break ;;
  esac
done < "$script"
cd "$WORK"
setup=${script%.zs}.setup.sh
if [[ -f $setup ]]; then
  WORK=$WORK DATA=$DATA PROGRAM_DATA=$(dirname "$runner")/data bash "$setup"
fi
run=()
if [ $unprivileged -eq 1 ] && [ "$(id -u)" -eq 0 ]; then
  run+=(setpriv --bounding-set=-dac_override,-dac_read_search --)
fi
if [ ${#envs[@]} -gt 0 ]; then
  # A preloaded library comes before the sanitizers' runtime: let it.
  run+=(env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "${envs[@]}")
fi
# shellcheck disable=SC2206  # the wrapper is a command line, split at blanks
run+=(${ZAMO_SCENARIO_WRAPPER:-})
"${run[@]}" "$runner" "${args[@]}" "$script"
check=${script%.zs}.check.sh
if [[ -f $check ]]; then
  WORK=$WORK DATA=$DATA bash "$check"
fi
