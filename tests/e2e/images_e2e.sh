#!/usr/bin/env bash
# Graphics mode as images in real terminals, each in its own Xvfb, through
# the graphics library in the terminal host (zamo-graphics-demo).
#   images_e2e.sh DEMO WORKDIR CASE
# CASE: xterm    xterm as a VT340 (sixel, from the top-left corner)
#       mlterm   mlterm (sixel at the cursor)
#       kitty    kitty (its graphics protocol)
#       tmux     inside tmux the library finds no adapter: "Errore Grafico:"
#                and its text, and Escape ends the run
# In the terminals the demo shows a text screen, draws the game's screen,
# types a question and counts a time box down; the screenshot must show the
# picture (check_screenshot.py), and after graphics mode the text screen with
# no image left. The figures the demo measured go into the test's output.
# Exits 77 (skipped) only when the terminal or the X server cannot run here.
set -u
demo=$1 work=$2 case=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

if [[ $case == tmux ]]; then
  . "$here/tmux_lib.sh"
  e2e_init images-tmux
  tm new-session -d -s e2e -x 80 -y 25 "'$demo' '$work' 2>program.err; echo \$? > status; exec sleep 600" ||
    fail "tmux did not start"
  wait_for "Errore Grafico: scheda grafica non trovata"
  grep -qx "adapter=none" result || fail "the demo found an adapter in tmux"
  keys Escape
  for ((i = 0; i < 100; ++i)); do [[ -s status ]] && break; sleep 0.1; done
  [[ $(cat status 2>/dev/null) == 0 ]] || fail "the demo did not end with status 0 on Escape"
  echo "PASS ($case)"
  exit 0
fi

. "$here/x11_lib.sh"
x11_terminal "$case"
case $case in
  xterm) want=sixel-top-left ;;
  mlterm) want=sixel ;;
  kitty) want=kitty ;;
esac
start_display
start_terminal sh -c "'$demo' '$work' 2>'$work/program.err'; echo \$? > '$work/status'"

wait_file result 40 || fail "the demo never drew the game screen"
grep -qx "protocol=$want" result || fail "protocol is not $want"
sleep 0.5  # the terminal shows the last frame
shot game
check_shot game game || fail "game screenshot (game.png)"
touch go
wait_file text-back 10 || fail "graphics mode did not end"
sleep 0.5
shot text
check_shot text text || fail "text screenshot (text.png)"
touch go-again
wait_file status 10 || fail "the demo did not end"
[[ $(cat status) == 0 ]] || fail "exit status $(cat status)"
echo "--- figures ($case):"
cat result
echo "PASS ($case)"
