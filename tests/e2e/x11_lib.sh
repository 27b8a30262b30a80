# Shared by the end-to-end tests that run real terminals under Xvfb: sourced
# after `set -u`, with the work directory made and entered and $case set.
#   x11_terminal NAME       the command line that runs a program in terminal NAME
#                           (xterm as a VT340, mlterm, kitty) at 80×25, at the
#                           screen's top-left, into the array $terminal
#   start_display           a Xvfb of our own (1024×768): DISPLAY set, killed on exit;
#                           exits 77 when it cannot run
#   start_terminal CMD…     runs CMD in the terminal (pid in $terminal_pid);
#                           exits 77 when the terminal cannot run here
#   shot NAME               the whole screen as NAME.png and raw RGB NAME.rgb
#   check_shot MODE NAME [BEFORE]   check_screenshot.py on NAME.rgb (game, text,
#                           or same as BEFORE.rgb)
#   wait_file NAME SECONDS  waits until a file exists
# fail MESSAGE and skip MESSAGE end the test (1, 77) with the logs.
x11_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export LC_ALL=C.UTF-8
# Under the sanitizers: what libdbus keeps (lsan.supp) is not ours.
export LSAN_OPTIONS="suppressions=$x11_here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
terminal_pid=
xvfb=

fail() {
  echo "FAIL ($case): $*"
  for f in program.err terminal.err result; do
    [[ -s $f ]] && { echo "--- $f:"; tail -20 "$f"; }
  done
  exit 1
}
skip() {
  echo "SKIP ($case): $*"
  exit 77
}
wait_file() {
  local i
  for ((i = 0; i < $2 * 10; ++i)); do
    [[ -e $1 ]] && return 0
    sleep 0.1
  done
  return 1
}

x11_terminal() {
  case $1 in
    xterm) terminal=(xterm -ti vt340 -fa "DejaVu Sans Mono" -fs 10 -geometry 80x25+0+0 -e) ;;
    mlterm) terminal=(mlterm -g 80x25+0+0 -e) ;;
    kitty)
      terminal=(kitty --config NONE -o initial_window_width=80c -o initial_window_height=25c
                -o remember_window_size=no -o placement_strategy=top-left)
      ;;
    *) echo "unknown terminal $1"; exit 2 ;;
  esac
}

start_display() {
  local tool i
  for tool in Xvfb import convert python3 "${terminal[0]}"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display 2>xvfb.err &
  xvfb=$!
  trap 'kill $terminal_pid $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
  for ((i = 0; i < 100; ++i)); do
    [[ $(cat display) == [0-9]* ]] && break
    kill -0 "$xvfb" 2>/dev/null || skip "Xvfb did not start: $(tail -3 xvfb.err)"
    sleep 0.1
  done
  [[ $(cat display) == [0-9]* ]] || skip "Xvfb gave no display: $(tail -3 xvfb.err)"
  export DISPLAY=:$(head -1 display)
  # The terminals keep their settings and caches here, not in a home directory.
  export HOME=$PWD XDG_CONFIG_HOME=$PWD/config XDG_CACHE_HOME=$PWD/cache XDG_RUNTIME_DIR=$PWD/run
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  export LIBGL_ALWAYS_SOFTWARE=1  # kitty draws with OpenGL: Mesa's software renderer
}

start_terminal() {
  "${terminal[@]}" "$@" >terminal.out 2>terminal.err &
  terminal_pid=$!
  sleep 1
  kill -0 "$terminal_pid" 2>/dev/null || skip "${terminal[0]} cannot run here: $(tail -3 terminal.err)"
}

shot() {
  import -window root "$1.png" 2>/dev/null && convert "$1.png" -depth 8 "rgb:$1.rgb" ||
    fail "no screenshot"
}

check_shot() {
  python3 "$x11_here/check_screenshot.py" "$1" "$2.rgb" 1024 768 ${3:+"$3.rgb"}
}
