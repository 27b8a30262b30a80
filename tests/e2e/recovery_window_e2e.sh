#!/usr/bin/env bash
# Questions typed in the window's editor, then an end the program did not
# choose: the list is in A:\ZAMO-REC.ZMO (the folder zamo was started from).
#   recovery_window_e2e.sh ZAMO ZAMO_SCRIPT SLOW_WRITE_SHIM WORKDIR CASE
# CASE: close    the window manager's close request (zamo ends with 0)
#       display  the X server killed under the window
#       second_signal  SIGTERM, then SIGHUP while the file is being written
#                on a slowed disk: the file is whole, and the only one
# Exits 77 (skipped) when Xvfb, openbox, xdotool, wmctrl or ImageMagick are missing.
set -u
zamo=$1 ZAMO_SCRIPT=$2 shim=$3 work=$4 case=$5
here=$(cd "$(dirname "$0")/.." && pwd)

rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$here/e2e/xvfb_lib.sh"
xvfb_init "recovery-window-$case"

headless_refs "until Z A M O   M E N U" "png menu.png" "key 2 Enter" "until C R E A   M E N U" \
  "png create.png" "key 2 Enter" "until D O M A N D E" "png questions.png" "key Enter" \
  "until DOMANDA NUMERO: 1" "png editor.png" "text Nella finestra?" "png typed.png"
rm -f ZAMO-REC.ZMO
slow=()
[[ $case == second_signal ]] && slow=(LD_PRELOAD="$shim" ZAMO_SLOW_WRITE_NAME='.zamo-*.tmp'
  ZAMO_SLOW_WRITE_MS=700 ZAMO_SLOW_WRITE_NOTE="$work/writing")
start_window "$zamo" ZAMO_HOST=sdl ZAMO_DRIVE_D= "${slow[@]}"
wait_for_menu menu.png
keys 2 Return
wait_screen create.png 5
keys 2 Return
wait_screen questions.png 5
keys Return
wait_screen editor.png 5
xdotool type --delay 60 "Nella finestra?"
wait_screen typed.png 10

case $case in
  close)
    wmctrl -c ZAMO || fail "wmctrl could not ask the window to close"
    wait_exit
    [[ $STATUS == 0 ]] || fail "exit status $STATUS after the close request"
    ;;
  display)
    kill -KILL "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
    wait_exit
    ;;
  second_signal)
    kill -TERM "$ZAMO_PID"
    for ((i = 0; i < 100; ++i)); do [[ -e writing ]] && break; sleep 0.05; done
    [[ -e writing ]] || fail "the recovery file was never written"
    kill -HUP "$ZAMO_PID"
    wait_exit
    [[ $STATUS == 143 || $STATUS == 129 ]] || fail "exit status $STATUS after SIGTERM and SIGHUP"
    [[ -z $(ls -A | grep -e '^\.zamo-' -e '^ZAMO-RE[1-9]') ]] ||
      fail "a temporary or a second recovery file: $(ls -A)"
    ;;
esac
[[ -f ZAMO-REC.ZMO ]] || fail "no recovery file: $(ls)"
python3 - <<'PY' || fail "ZAMO-REC.ZMO does not hold the list"
data = open("ZAMO-REC.ZMO", "rb").read()
assert len(data) == 2 * 350, len(data)
text = data[350:350 + 256]
assert text[1:1 + text[0]] == b"Nella finestra?", text
PY
grep -q "the questions in memory were saved to $work/ZAMO-REC.ZMO" zamo.err ||
  fail "stderr does not say where the questions went: $(cat zamo.err)"
echo ok
