#!/usr/bin/env bash
# Runs zamo in its SDL window on a private X server with a window manager,
# drives it with xdotool and checks the window's screenshots against the
# screens zamo-script draws for the same keys.
#   window_e2e.sh ZAMO ZAMO_SCRIPT WORKDIR CASE
# CASE: menu       chosen without ZAMO_HOST (a display, no terminal); the main
#                  menu in its colours, Down moves the bar, a window of another
#                  shape shows the same picture at 4:3 between black bands;
#                  the window manager's close request ends zamo with 0; with
#                  no audio device, not a word on stderr
#       keys       accented letters, Home, Ctrl+Right and Shift with the
#                  keypad's 8 (Num Lock off) in the editor, the list saved as
#                  the scripted run saves it;
#                  Alt+Enter switches full screen and back, the program sees nothing
#       sigterm    SIGTERM in full screen: the window goes, zamo ends by the signal
#       idle       the CPU used over 10 s in the main menu, and the time from
#                  a key to its frame (printed; the CPU checked against a bound);
#                  how often the window's threads wake over 10 s in the main
#                  menu and in the editor, with an audio device (SDL's dummy):
#                  not for the silent speaker, nor to look for signals, only
#                  for the editor's blinking cursor
#       mouse      the mouse enabled in the device menu; the pointer moved over
#                  the window moves the main menu's bar, a left click chooses
#       speaker    "M" in the main menu (the access code's first letter) beeps
#                  1000 Hz for 100 ms; SDL's disk audio driver records it, sox
#                  measures it; a second one, after the device has slept
#                  through seconds of silence (the recording holds far less
#                  than the time that passed), lasts its 100 ms too
#       size       a 1366x768 desktop: the window and its title bar fit the
#                  screen, the picture 4:3 and whole; the window's icon is
#                  ZAMO's (the desktop entry's 64-pixel PNG, pixel for pixel)
#       game_vga, game_cga   a one-question game: the game screen fills the
#                  4:3 picture between black bands; answered, the score pages
#                  turned, the main menu comes back
# Exits 77 (skipped) when Xvfb, openbox, xdotool, wmctrl or ImageMagick are missing.
set -u
zamo=$1 ZAMO_SCRIPT=$2 work=$3 case=$4
here=$(cd "$(dirname "$0")/.." && pwd)

rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$here/e2e/xvfb_lib.sh"
. "$here/e2e/thread_runs.sh"
screen=1600x1200
[[ $case == size ]] && screen=1366x768
xvfb_init "window-$case" "$screen"

case $case in
  menu)
    headless_refs "until Z A M O   M E N U" "png menu.png" "key Down" "png menu-down.png"
    # No audio device at all: the speaker is silent and nothing is said.
    start_window "$zamo" -u ZAMO_HOST SDL_AUDIODRIVER=none
    read -r w h < <(window_size)
    [[ "$w $h" == "1280 960" ]] || fail "the window is ${w}x${h}, not 1280x960"
    wait_for_menu menu.png
    keys Down
    wait_screen menu-down.png 5
    # The bar's colours: the window's picture and zamo-script's agree cell for cell.
    shows_screen menu.png && fail "the bar did not move"
    # Another shape: the picture stays 4:3, centred, with black at the sides.
    xdotool windowsize "$WID" 1500 900
    for ((i = 0; i < 40; ++i)); do
      [[ $(window_size) == "1500 900" ]] && break
      sleep 0.1
    done
    [[ $(window_size) == "1500 900" ]] || fail "the window was not resized"
    wait_screen menu-down.png 5
    [[ $(brightest 148x900+0+0) == 0 && $(brightest 148x900+1352+0) == 0 ]] ||
      fail "the bands beside the picture are not black"
    [[ $(brightest 1200x900+150+0) -gt 0 ]] || fail "the picture is black"
    # The window manager's close button: zamo ends at once, with 0.
    wmctrl -c ZAMO || fail "wmctrl could not ask the window to close"
    wait_exit
    [[ $STATUS == 0 ]] || fail "exit status $STATUS after the close request"
    xdotool search --name '^ZAMO$' >/dev/null 2>&1 && fail "the window is still there"
    [[ -s zamo.err ]] && fail "zamo wrote to stderr"
    ;;
  keys)
    headless_refs "until Z A M O   M E N U" "png menu.png" "key 2 Enter" "until C R E A   M E N U" \
      "png create.png" "key 2 Enter" "until D O M A N D E" "png questions.png" "key Enter" \
      "until DOMANDA NUMERO: 1" "png editor.png" "text Però àèéìòù E'" "png typed.png" \
      "key Home Ctrl+Right" "png word.png" "key Shift+Kp8" "key F2" \
      "until Inserisci il nome del file da salvare." "png name.png" "text tasti" "key Enter" \
      "wait 2000"
    mkdir a
    start_window "$zamo" ZAMO_HOST=sdl ZAMO_DRIVE_A="$PWD/a"
    wait_for_menu menu.png
    keys 2 Return
    wait_screen create.png 5
    keys 2 Return
    wait_screen questions.png 5
    keys Return
    wait_screen editor.png 5
    # È has no CP437 code: the window types it as E'. (xdotool types a capital
    # letter of no key of the layout as the small one: È goes with Shift.)
    xdotool type --delay 120 "Però àèéìòù "
    keys shift+Egrave
    wait_screen typed.png 5
    keys Home ctrl+Right
    wait_screen word.png 5
    # Alt+Enter: full screen, then back; nothing reaches the program.
    keys alt+Return
    for ((i = 0; i < 40; ++i)); do
      [[ $(window_size) == "1600 1200" ]] && break
      sleep 0.1
    done
    [[ $(window_size) == "1600 1200" ]] || fail "Alt+Enter did not make the window full screen"
    wait_screen word.png 5
    keys alt+Return
    for ((i = 0; i < 40; ++i)); do
      [[ $(window_size) == "1280 960" ]] && break
      sleep 0.1
    done
    [[ $(window_size) == "1280 960" ]] || fail "Alt+Enter did not bring the window back"
    wait_screen word.png 5
    # Shift with the keypad's 8 while Num Lock is off: SDL sends KP_8 and no
    # text, and the PC types 8. The list saved holds what the scripted run's has.
    keys shift+KP_Up F2
    wait_screen name.png 5
    xdotool type --delay 120 tasti
    keys Return
    for ((i = 0; i < 100; ++i)); do
      [[ -s a/TASTI.ZMO ]] && break
      sleep 0.1
    done
    sleep 0.5
    # The questions (the header holds the time of the save).
    cmp -s <(tail -c +351 TASTI.ZMO) <(tail -c +351 a/TASTI.ZMO) ||
      fail "the window's TASTI.ZMO is not the scripted run's"
    ;;
  sigterm)
    headless_refs "until Z A M O   M E N U" "png menu.png"
    start_window "$zamo" ZAMO_HOST=sdl
    wait_for_menu menu.png
    # From full screen: the desktop is put back as the program ends.
    keys alt+Return
    for ((i = 0; i < 40; ++i)); do
      [[ $(window_size) == "1600 1200" ]] && break
      sleep 0.1
    done
    kill -TERM "$ZAMO_PID"
    wait_exit
    [[ $STATUS == $((128 + 15)) ]] || fail "exit status $STATUS, not $((128 + 15))"
    xdotool search --name '^ZAMO$' >/dev/null 2>&1 && fail "the window is still there"
    ;;
  idle)
    headless_refs "until Z A M O   M E N U" "png menu.png" "key Down" "png menu-down.png" \
      "key Up" "png menu-up.png" "key 2 Enter" "until C R E A   M E N U" "png create.png" \
      "key 2 Enter" "until D O M A N D E" "png questions.png" "key Enter" \
      "until DOMANDA NUMERO: 1" "png editor.png"
    start_window "$zamo" ZAMO_HOST=sdl ZAMO_SDL_STATS="$work/stats.txt"
    wait_for_menu menu.png
    sleep 1
    before=$(cpu_ticks) runs_before=$(thread_runs "$ZAMO_PID")
    sleep 10
    after=$(cpu_ticks) runs_after=$(thread_runs "$ZAMO_PID")
    ticks_per_second=$(getconf CLK_TCK)
    percent=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" 'BEGIN {printf "%.1f", 100 * t / hz / 10}')
    echo "CPU over 10 s idle in the main menu: $percent% of one core"
    awk -v p="$percent" 'BEGIN {exit !(p < 10)}' || fail "the idle menu used $percent% of a core"
    # Asleep but for SDL's look for joysticks plugged in (every 3 s): the
    # audio device, a look for signals or a sleep bounded to a second would
    # each wake it at least ten times in 10 s.
    menu_runs=$((runs_after - runs_before))
    echo "the window's threads ran $menu_runs times in 10 s idle in the main menu"
    ((menu_runs <= 8)) || fail "idle in the main menu, the window woke $menu_runs times in 10 s"
    for ((n = 0; n < 5; ++n)); do
      keys Down
      wait_screen menu-down.png 5
      keys Up
      wait_screen menu-up.png 5
    done
    keys 2 Return
    wait_screen create.png 5
    keys 2 Return
    wait_screen questions.png 5
    keys Return
    wait_screen editor.png 5
    sleep 1
    runs_before=$(thread_runs "$ZAMO_PID")
    sleep 10
    editor_runs=$(($(thread_runs "$ZAMO_PID") - runs_before))
    # The cursor changes 8.75 times a second: a wake for each, and one more
    # while SDL waits for the X server to take the frame.
    echo "the window's threads ran $editor_runs times in 10 s idle in the editor"
    ((editor_runs <= 210)) || fail "idle in the editor, the window woke $editor_runs times in 10 s"
    wmctrl -c ZAMO
    wait_exit
    [[ $STATUS == 0 ]] || fail "exit status $STATUS"
    [[ -s stats.txt ]] || fail "no figures were written"
    cat stats.txt
    grep -q '^keys_timed [1-9]' stats.txt || fail "no key was timed to its frame"
    ;;
  speaker)
    command -v sox >/dev/null 2>&1 || { echo "SKIP: sox is not installed"; exit 77; }
    headless_refs "until Z A M O   M E N U" "png menu.png"
    start_window "$zamo" ZAMO_HOST=sdl SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw"
    wait_for_menu menu.png
    started=$(date +%s.%N)
    # "M", then another letter (the access code starts again: a click), "M" again.
    keys m
    sleep 2
    keys x
    sleep 2
    keys m
    sleep 1
    wmctrl -c ZAMO
    wait_exit
    ran=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", b - a}')
    [[ $STATUS == 0 ]] || fail "exit status $STATUS"
    [[ -s speaker.raw ]] || fail "nothing was recorded"
    # The device sleeps while the speaker is silent: the recording holds the
    # sounds and a little around each, not the seconds between them.
    recorded=$(awk -v n="$(stat -c %s speaker.raw)" 'BEGIN {printf "%.1f", n / 2 / 48000}')
    echo "recorded ${recorded} s of sound over the ${ran} s from the menu to the end"
    awk -v r="$recorded" -v t="$ran" 'BEGIN {exit !(r < t / 2)}' ||
      fail "the device did not sleep: ${recorded} s recorded over ${ran} s"
    # The 1000 Hz parts: the runs of cycles 48 samples long (48 kHz) of 40 ms
    # or more, and the longest one, which sox measures once its square wave
    # is filtered down to the fundamental.
    read -r start length beeps < <(python3 - speaker.raw <<'PY'
import array, sys
s = array.array("h", open(sys.argv[1], "rb").read())
rises = [i for i in range(1, len(s)) if s[i - 1] <= 0 < s[i]]
runs, run = [], 0
for k in range(1, len(rises)):
    if abs((rises[k] - rises[k - 1]) - 48) <= 1:
        run += 1
        continue
    if run:
        runs.append((rises[k - 1 - run], run))
    run = 0
if run:
    runs.append((rises[len(rises) - 1 - run], run))
beeps = [n * 48 for _, n in runs if n * 48 >= 48 * 40]
best = max(runs, key=lambda r: r[1]) if runs else (0, 0)
print(best[0], best[1] * 48, ",".join(str(b // 48) for b in beeps) or "none")
PY
    )
    echo "the beeps of 1000 Hz: $beeps ms"
    ((length >= 48 * 60)) || fail "no 1000 Hz tone of 60 ms or more was recorded (longest $length samples)"
    # Each heard whole (the program holds it 100 ms; the cycles counted here
    # are whole ones, so one may fall short at either end).
    [[ $beeps =~ ^[0-9]+,[0-9]+$ ]] || fail "not two beeps of 1000 Hz but: $beeps"
    for ms in ${beeps/,/ }; do
      ((ms >= 97 && ms <= 112)) || fail "a beep of 100 ms lasted $ms ms"
    done
    hz=$(sox -t raw -r 48000 -e signed -b 16 -c 1 speaker.raw -n \
      trim "${start}s" "${length}s" lowpass 1500 lowpass 1500 stat 2>&1 |
      awk '/Rough +frequency/ {print $3}')
    echo "the beep's fundamental: $hz Hz over $((length / 48)) ms"
    [[ -n $hz ]] && ((hz >= 990 && hz <= 1010)) || fail "the beep's fundamental is ${hz:-unknown} Hz"
    ;;
  mouse)
    # The mouse enabled in the device menu, then the desktop's pointer over
    # the window moves the main menu's bar (a text row of travel: 8 mickeys,
    # one entry) and a left click chooses.
    headless_refs "until Z A M O   M E N U" "png menu.png" "key 2 Enter" "until C R E A   M E N U" \
      "png create.png" "key 5 Enter" "until S E T - U P" "png setup.png" "key 2 Enter" \
      "until D E V I C E" "png device.png" "key 2 Enter" "until UTILIZZO MOUSE" "png ask.png" \
      "key Space" "until Mouse      (on)" "png on.png" "key Esc" \
      "until Definizione dei device per scelta opzioni nel menù" "key Esc" \
      "until Opzioni di Set-Up" "key 8 Enter" "until TO MAIN?" "png back.png" "key s" \
      "until Crea un elenco di domande su disco" "png on-creazione.png" \
      "mouse 0 8 0" "until Ritorno al DOS" "png on-fine.png" \
      "mouse 0 -16 0" "until Gioca con un elenco" "png on-gioca.png"
    start_window "$zamo" ZAMO_HOST=sdl
    wait_for_menu menu.png
    keys 2 Return
    wait_screen create.png 5
    keys 5 Return
    wait_screen setup.png 5
    keys 2 Return
    wait_screen device.png 5
    keys 2 Return
    wait_screen ask.png 5
    keys space
    wait_screen on.png 5
    keys Escape
    sleep 0.5
    keys Escape
    sleep 0.5
    keys 8 Return
    wait_screen back.png 5
    keys s
    wait_screen on-creazione.png 5
    read -r w h < <(window_size)
    xdotool mousemove --window "$WID" $((w / 2)) $((h / 2))
    sleep 0.3
    # 40 pixels of a 960-pixel picture: 8.3 mickeys, one entry down.
    xdotool mousemove_relative -- 0 40
    wait_screen on-fine.png 5
    # 80 up: two entries.
    xdotool mousemove_relative -- 0 -80
    wait_screen on-gioca.png 5
    xdotool mousemove_relative -- 0 40
    wait_screen on-creazione.png 5
    xdotool click 1
    wait_screen create.png 5
    wmctrl -c ZAMO
    wait_exit
    [[ $STATUS == 0 ]] || fail "exit status $STATUS"
    ;;
  size)
    headless_refs "until Z A M O   M E N U" "png menu.png"
    start_window "$zamo" ZAMO_HOST=sdl
    # The window is made to fit once the window manager has framed it.
    for ((i = 0; i < 40; ++i)); do
      read -r x y < <(xwininfo -id "$WID" |
        awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
      read -r w h < <(window_size)
      read -r left right top bottom < <(xprop -id "$WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
      ((${top:-0} > 0 && x - left >= 0 && y - top >= 0 && x + w + right <= 1366 &&
        y + h + bottom <= 768)) && break
      sleep 0.1
    done
    ((${top:-0} > 0)) || fail "the window manager told no frame extents"
    ((x - left >= 0 && y - top >= 0 && x + w + right <= 1366 && y + h + bottom <= 768)) ||
      fail "the window ${w}x${h} at $x,$y with its frame ($left $right $top $bottom) leaves the 1366x768 screen"
    # No smaller than the decorations make it, and 4:3.
    ((h + top + bottom >= 760)) || fail "the window is ${w}x${h}: smaller than the screen allows"
    ((w * 3 - h * 4 <= 4 && h * 4 - w * 3 <= 4)) || fail "the window is ${w}x${h}, not 4:3"
    wait_for_menu menu.png
    xprop -id "$WID" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/,/ /g' >icon.txt
    convert "$(dirname "$zamo")/icon/zamo-64.png" rgba:icon.rgba || fail "no icon PNG was built"
    python3 - icon.txt icon.rgba <<'PY' || fail "the window's icon is not ZAMO's"
import sys
shown = [int(v) for v in open(sys.argv[1]).read().split()]
raw = open(sys.argv[2], "rb").read()
drawn = [raw[i + 3] << 24 | raw[i] << 16 | raw[i + 1] << 8 | raw[i + 2] for i in range(0, len(raw), 4)]
sys.exit(0 if shown == [64, 64] + drawn else 1)
PY
    wmctrl -c ZAMO
    wait_exit
    [[ $STATUS == 0 ]] || fail "exit status $STATUS"
    ;;
  game_vga | game_cga)
    # A list of one question on drive E:, played as a person would: "Gioca",
    # sound on, drive E:, the list, the adapter, the answer.
    mkdir -p lists
    python3 - lists/UNA.ZMO <<'PY'
import sys
def p(t, n): return bytes([len(t)]) + t + b" " * (n - len(t))
def rec(t, a, b, c, k): return p(t, 255) + p(a, 30) + p(b, 30) + p(c, 30) + bytes([k])
data = rec(b"1500", b"ZAMO V5.0 - Edizione per Linux", b"Data:  5/ 3/1994", b"", 1)
data += rec(b"Quanto fa due per due?", b"quattro", b"tre", b"cinque", 1)
open(sys.argv[1], "wb").write(data)
PY
    REF_ARGS=(--drive "E=$work/lists" --drive D=)
    if ! "$ZAMO_SCRIPT" "${REF_ARGS[@]}" /dev/stdin >refs.log 2>&1 <<'ZS'
until Z A M O   M E N U
png menu.png
key Enter
until UTILIZZO SUONO (SPEAKER)
png sound.png
key Space
until CAMBIO DISK DRIVE DI LAVORO:
png drives.png
key E
until Dir:E:
png picker.png
key Enter
until Scegli la scheda grafica in uso...
png adapter.png
ZS
    then
      echo "SKIP: the game is not built yet (no sound prompt or adapter choice on the way to it)"
      exit 77
    fi
    start_window "$zamo" ZAMO_HOST=sdl ZAMO_DRIVE_E="$work/lists" ZAMO_DRIVE_D=
    wait_for_menu menu.png
    keys Return
    wait_screen sound.png 5
    keys space
    wait_screen drives.png 5
    keys e
    wait_screen picker.png 5
    keys Return
    wait_screen adapter.png 5
    if [[ $case == game_vga ]]; then keys 4 Return; else keys 1 Return; fi
    # The adapter is proved (graphics on and off), then the game screen comes.
    sleep 4
    # It fills the 4:3 picture: its frame runs along the picture's edges, and
    # the bands beside it, in a window of another shape, are black.
    xdotool windowsize "$WID" 1500 900
    sleep 1
    shot now.png
    [[ $(brightest 148x900+0+0) == 0 && $(brightest 148x900+1352+0) == 0 ]] ||
      fail "the bands beside the game screen are not black"
    for edge in 3x900+150+0 3x900+1347+0 1200x3+150+0 1200x3+150+897; do
      [[ $(brightest "$edge") -gt 0 ]] || fail "no frame along the game screen's edge $edge"
    done
    shows_screen adapter.png && fail "the window still shows the adapter choice"
    # The right answer, the closing curtain, the two score pages (a blank
    # turns each; in the main menu it moves nothing): back in text mode.
    keys 1
    deadline=$((SECONDS + 60))
    until shows_screen menu.png; do
      ((SECONDS < deadline)) || fail "the main menu did not come back after the game"
      keys space
      sleep 1
    done
    wmctrl -c ZAMO
    wait_exit
    [[ $STATUS == 0 ]] || fail "exit status $STATUS"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok ($case)"
