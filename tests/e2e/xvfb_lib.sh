# Shared by the window's end-to-end tests: sourced after `set -u`, with the
# work directory made and entered. Runs its own X server (Xvfb, 1600×1200 unless
# told otherwise) and
# a window manager (openbox), so it needs no display of its own; exits 77
# (skipped) when they are not installed.
#   xvfb_init NAME [WxH]  names the failure messages; starts Xvfb (a screen of
#                         WxH, 1600x1200 by default) and openbox
#   headless_refs SCRIPT_LINES   the same screens by zamo-script, as PNGs
#   start_window ZAMO [ENV=VALUE...]   runs zamo in the background, waits for its window
#   wait_screen REF.png [SECONDS]      until the window's picture shows that screen
#   wait_for_menu MENU.png             the same for the main menu, passing the title screen
for tool in Xvfb openbox xdotool wmctrl import convert compare xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
export LC_ALL=C.UTF-8
# The speaker plays into nothing, unless a case says otherwise.
export SDL_AUDIODRIVER=dummy
# Under the sanitizers: the desktop's libraries that SDL loads (D-Bus, X, GL)
# keep allocations until the process ends, which the leak checker would call
# leaks. Every other error is still caught here, and the window host's own
# leaks by its unit tests on SDL's dummy video driver.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

XVFB_PID="" WM_PID="" ZAMO_PID="" WID=""

xvfb_cleanup() {
  local pid
  for pid in $ZAMO_PID $WM_PID $XVFB_PID; do kill -KILL "$pid" 2>/dev/null; done
  for pid in $ZAMO_PID $WM_PID $XVFB_PID; do wait "$pid" 2>/dev/null; done
}

fail() {
  echo "FAIL ($E2E_NAME): $*"
  if [[ -n $WID ]] && xwininfo -id "$WID" >/dev/null 2>&1 &&
    timeout 10 import -window "$WID" failed.png 2>/dev/null; then
    echo "--- the window as it was: $PWD/failed.png"
  fi
  [[ -s zamo.err ]] && { echo "--- zamo's stderr:"; cat zamo.err; }
  exit 1
}

xvfb_init() {
  E2E_NAME=$1
  trap xvfb_cleanup EXIT
  local i screen=${2:-1600x1200}
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${screen}x24" 3>display.txt \
    >xvfb.log 2>&1 &
  XVFB_PID=$!
  for ((i = 0; i < 100; ++i)); do [[ -s display.txt ]] && break; sleep 0.1; done
  [[ -s display.txt ]] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 display.txt)"
  unset WAYLAND_DISPLAY
  openbox --sm-disable >openbox.log 2>&1 &
  WM_PID=$!
  for ((i = 0; i < 100; ++i)); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "openbox did not start"
}

# Writes the screens a script reaches as PNGs with zamo-script (the headless
# host under its virtual clock): the pictures the window must show.
headless_refs() {
  local script=refs.zs
  printf '%s\n' "$@" >"$script"
  "$ZAMO_SCRIPT" "$script" >refs.log 2>&1 || { cat refs.log; fail "zamo-script could not make the reference screens"; }
}

# Starts zamo (its standard input not a terminal, so the display decides).
start_window() {
  local zamo=$1 i
  shift
  env "$@" "$zamo" </dev/null >zamo.out 2>zamo.err &
  ZAMO_PID=$!
  for ((i = 0; i < 100; ++i)); do
    WID=$(xdotool search --name '^ZAMO$' 2>/dev/null | head -n1)
    [[ -n $WID ]] && break
    sleep 0.1
  done
  [[ -n $WID ]] || fail "no window came"
  # Shown on the screen (a busy window manager maps it a moment later).
  for ((i = 0; i < 100; ++i)); do
    xwininfo -id "$WID" 2>/dev/null | grep -q 'Map State: IsViewable' && break
    sleep 0.1
  done
  xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
}

# The window's size: "W H".
window_size() {
  xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'
}

# The 4:3 picture in a window of that size: "W H X Y".
picture_rect() {
  local w=$1 h=$2 pw ph
  if ((w * 3 <= h * 4)); then pw=$w ph=$((w * 3 / 4)); else ph=$h pw=$((h * 4 / 3)); fi
  echo "$pw $ph $(((w - pw) / 2)) $(((h - ph) / 2))"
}

# (import asks for a click when the window is gone: never without a window.)
shot() {
  local try
  for try in 1 2 3 4 5; do
    xwininfo -id "$WID" >/dev/null 2>&1 || break
    timeout 10 import -window "$WID" "$1" 2>/dev/null && return 0
    sleep 0.5
  done
  kill -0 "$ZAMO_PID" 2>/dev/null || fail "zamo has ended"
  fail "no screenshot of the window"
}

# The window's picture brought back to the mode's own pixels (SIZE, e.g. 640x400).
picture_of() {
  local shot=$1 out=$2 size=$3 w h pw ph px py
  read -r w h < <(identify -format '%w %h' "$shot")
  read -r pw ph px py < <(picture_rect "$w" "$h")
  convert "$shot" -crop "${pw}x${ph}+${px}+${py}" +repage -filter box -resize "${size}!" "$out"
}

# How many pixels of two pictures differ clearly.
differing_pixels() {
  compare -metric AE -fuzz 25% "$1" "$2" null: 2>&1 | awk '{print int($1)}'
}

# The window shows the screen of REF (a 640×400 text screen from zamo-script):
# at most 1% of its pixels differ.
shows_screen() {
  shot now.png
  picture_of now.png now-640.png 640x400
  local diff
  diff=$(differing_pixels now-640.png "$1")
  LAST_DIFF=$diff
  ((diff < 2560))
}

WAIT_STEP=0
wait_screen() {
  local ref=$1 limit=${2:-15}
  local deadline=$((SECONDS + limit))
  ((++WAIT_STEP))
  while ((SECONDS < deadline)); do
    shows_screen "$ref" && return 0
    sleep 0.2
  done
  cp now.png "not-$(basename "$ref")"
  fail "the window never showed $(basename "$ref") (wait $WAIT_STEP; $LAST_DIFF pixels differ)"
}

# The main menu (REF) after the start message and the title screen; a blank,
# which moves nothing in the menu, passes the title screen sooner.
wait_for_menu() {
  local ref=$1 start=$SECONDS next=$((SECONDS + 5))
  while ((SECONDS < start + 60)); do
    shows_screen "$ref" && return 0
    if ((SECONDS >= next)); then
      keys space
      next=$((SECONDS + 2))
    fi
    sleep 0.2
  done
  cp now.png "not-$(basename "$ref")"
  fail "the main menu never came ($LAST_DIFF pixels differ)"
}

# The largest value of any channel in a part of the last screenshot (0: all black).
brightest() { convert now.png -crop "$1" +repage -format '%[fx:int(255*maxima)]' info:; }

keys() { xdotool key --delay 80 "$@"; }

# Waits for zamo to end; its exit status goes to STATUS.
wait_exit() {
  local i
  for ((i = 0; i < 100; ++i)); do
    if ! kill -0 "$ZAMO_PID" 2>/dev/null; then
      wait "$ZAMO_PID"
      STATUS=$?
      ZAMO_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "zamo did not end"
}

# CPU time (user + system, in clock ticks) zamo has used so far.
cpu_ticks() {
  local stat
  read -r -a stat <"/proc/$ZAMO_PID/stat"
  echo $((stat[13] + stat[14]))
}
