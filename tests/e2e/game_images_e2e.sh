#!/usr/bin/env bash
# A one-question game of zamo (ZAMO_HOST=terminal) in a real terminal under
# Xvfb, played with keys sent by xdotool; or, in tmux, the adapter choice
# that finds no graphics adapter.
#   game_images_e2e.sh ZAMO WORKDIR CASE
# CASE: xterm, mlterm, kitty   "Gioca", no sound, drive E: (one list of two
#                questions, one asked a game), the list, 4-VGA; the screenshot
#                during the question must show the game screen
#                (check_screenshot.py); then answer 1, the score pages, the
#                main menu with no image left, and "Fine"
#       tmux     "Gioca" … 4-VGA shows "Errore Grafico:" with the library's
#                text, the choice comes back, and Escape leads to the main menu
# The terminal's text cannot be read here, so the keys go at the pace the
# screens need; the game screen is waited for by its screenshot.
# Exits 77 (skipped) only when the terminal or the X server cannot run here.
set -u
zamo=$1 work=$2 case=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/lists" && cd "$work" || exit 1
cp "$here/../data/lists/BOTANICA.ZMO" lists/

if [[ $case == tmux ]]; then
  . "$here/tmux_lib.sh"
  e2e_init game-tmux
  start_zamo "$zamo" ZAMO_DRIVE_E="$work/lists" ZAMO_DRIVE_D=
  wait_for_menu
  keys Enter
  wait_for "UTILIZZO SUONO (SPEAKER)"
  keys Escape
  wait_for "CAMBIO DISK DRIVE DI LAVORO:"
  keys e
  wait_for "->BOTANICA.ZMO"
  keys Enter
  wait_for "Scegli la scheda grafica in uso..."
  keys Down Down Down Enter
  # Behind the entry, wrapped at the box's edge.
  wait_for "4-VGAErrore Grafico: scheda gra"
  expect_shown "fica non trovata"
  wait_gone "Errore Grafico:" 5
  # The choice's box opens again before its entries are written in it.
  wait_for "Scegli la scheda grafica in uso..." 5
  keys Escape
  wait_for "Z A M O   M E N U"
  quit_from_main_menu
  echo "PASS ($case)"
  exit 0
fi

. "$here/x11_lib.sh"
x11_terminal "$case"
command -v xdotool >/dev/null || skip "xdotool is not installed"
start_display
start_terminal env ZAMO_HOST=terminal ZAMO_DRIVE_E="$work/lists" ZAMO_DRIVE_D= \
  sh -c "'$zamo' 2>'$work/program.err'; echo \$? > '$work/status'"
xdotool mousemove 200 150  # the pointer on the terminal gives it the keys
press() {  # press PAUSE KEY...: each key, then PAUSE seconds
  local pause=$1 key
  shift
  for key in "$@"; do
    xdotool key "$key"
    sleep "$pause"
  done
}

# The start message and the title screen (keys pass it sooner), then the
# main menu: a space there changes nothing, so the screen stands still.
sleep 3
shot previous
menu=
for ((i = 0; i < 20; ++i)); do
  press 1.5 space
  shot before
  if cmp -s before.rgb previous.rgb; then menu=1; break; fi
  mv before.rgb previous.rgb
done
[[ -n $menu ]] || fail "the main menu never stood still (before.png)"
# Each key once the screen has answered the one before, however busy the
# machine: the screen changes with each of them.
step() {  # step KEY WHAT: the key, then until the screen is no longer the same
  local key=$1 what=$2 i
  shot step-before
  xdotool key "$key"
  for ((i = 0; i < 60; ++i)); do
    sleep 0.25
    shot step-after
    cmp -s step-before.rgb step-after.rgb || { sleep 0.3; return 0; }
  done
  fail "the screen did not change after $key ($what)"
}
step Return "Gioca: the sound prompt"
step Escape "no sound: the drive choice"
step e "drive E: the picker"
step Return "the list: the adapter choice"
step Down "CGA to Hercules"
step Down "Hercules to AT&T"
step Down "AT&T to VGA"
press 0.5 Return        # 4-VGA: the game starts
playing=
for ((i = 0; i < 30; ++i)); do
  sleep 1
  shot game
  if check_shot game game >/dev/null; then playing=1; break; fi
done
[[ -n $playing ]] || { check_shot game game; fail "no game screen (game.png)"; }
check_shot game game
# Keys read while a text is typed are lost (but for the hot keys): the answer
# once the answers are typed (again, in case), each Enter once its score page
# is typed, until the main menu is back.
press 3 1
press 6 1               # the feedback, the curtain, the score
back=
for ((i = 0; i < 8; ++i)); do
  press 3 Return
  shot menu
  if check_shot same menu before >/dev/null; then back=1; break; fi
done
[[ -n $back ]] || { check_shot same menu before; fail "the main menu did not come back as it was (menu.png)"; }
press 0.5 3 Return s    # Fine, yes
wait_file status 15 || fail "zamo did not end"
[[ $(cat status) == 0 ]] || fail "exit status $(cat status)"
echo "PASS ($case)"
