#!/usr/bin/env bash
# The zamo launcher's host choice without a terminal: one clear line on stderr
# and a non-zero exit, never a half-started program.
#   launcher_e2e.sh ZAMO
set -u
zamo=$1
status=0

check() {  # check NAME WANTED-STATUS WANTED-TEXT COMMAND...
  local name=$1 want=$2 text=$3
  shift 3
  local err rc
  err=$("$@" 2>&1 >/dev/null </dev/null)
  rc=$?
  if [[ $rc != "$want" ]]; then
    echo "FAIL ($name): exit status $rc, not $want"
    status=1
  elif [[ $(printf '%s\n' "$err" | wc -l) != 1 || $err != *"$text"* ]]; then
    echo "FAIL ($name): stderr is: $err"
    status=1
  fi
}

check "no terminal" 1 "must be a terminal" env -u ZAMO_HOST "$zamo"
check "forced terminal, no terminal" 1 "must be a terminal" env ZAMO_HOST=terminal "$zamo"
check "sdl host not built" 2 "SDL window host is not built" env ZAMO_HOST=sdl "$zamo"
check "unknown host" 2 "ZAMO_HOST must be terminal or sdl" env ZAMO_HOST=vga "$zamo"
check "unknown graphics" 2 "ZAMO_GRAPHICS must be sixel, kitty or none" env ZAMO_GRAPHICS=vga "$zamo"
[[ $status == 0 ]] && echo "PASS (launcher)"
exit $status
