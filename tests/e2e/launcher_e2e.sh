#!/usr/bin/env bash
# The zamo launcher's host choice without a terminal and without a display:
# one clear line on stderr and a non-zero exit, never a half-started program.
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

nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY)
# Trying a display loads the desktop's libraries (X, Wayland, D-Bus), which
# keep allocations until the process ends: no leak check under the sanitizers.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
check "no terminal, no display" 1 "no display for a window, and standard input and output must be a terminal" \
  "${nodisplay[@]}" -u ZAMO_HOST "$zamo"
check "forced terminal, no terminal" 1 "standard input and output must be a terminal" \
  env ZAMO_HOST=terminal "$zamo"
check "forced window, no display" 1 "no window can be opened" \
  "${nodisplay[@]}" ZAMO_HOST=sdl "$zamo"
check "forced window, display gone" 1 "no window can be opened" \
  "${nodisplay[@]}" DISPLAY=:98765 ZAMO_HOST=sdl "$zamo"
# A display that does not answer is no display: the terminal's turn.
check "display gone, no terminal" 1 "standard input and output must be a terminal" \
  "${nodisplay[@]}" -u ZAMO_HOST DISPLAY=:98765 "$zamo"
check "unknown host" 2 "ZAMO_HOST must be terminal or sdl" env ZAMO_HOST=vga "$zamo"
check "unknown graphics" 2 "ZAMO_GRAPHICS must be sixel, kitty or none" env ZAMO_GRAPHICS=vga "$zamo"
# A value's control characters are echoed made visible: they neither retitle
# the terminal nor break the line.
check "host with an escape sequence" 2 'not "\x1b]2;owned\x07"' env ZAMO_HOST=$'\e]2;owned\a' "$zamo"
check "graphics with a line break" 2 'not "six\x0ael"' env ZAMO_GRAPHICS=$'six\nel' "$zamo"
[[ $status == 0 ]] && echo "PASS (launcher)"
exit $status
