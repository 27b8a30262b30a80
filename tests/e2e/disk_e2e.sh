#!/usr/bin/env bash
# Runs zamo in a detached 80×25 tmux session with drive E: mapped to a folder
# of question lists written by tests/data/make_question_files.py.
#   disk_e2e.sh ZAMO WORKDIR CASE
# CASE: load           "Gioca": the drive choice, the picker moved by a letter,
#                      Tab into the browser and back, the file loaded, the menu again
#       missing_drive  the folder is taken away while the picker shows it: opening
#                      the file gives the I/O error prompt, R asks again, A gives up
# Exits 77 (skipped) when tmux is not installed.
set -u
zamo=$1 work=$2 case=$3
here=$(cd "$(dirname "$0")/.." && pwd)

e2e_lib=$(cd "$(dirname "$0")" && pwd)/tmux_lib.sh
rm -rf "$work" && mkdir -p "$work/lists" && cd "$work" || exit 1
cp -r "$here/data/lists/." lists/
. "$e2e_lib"
e2e_init "disk-$case"
start_zamo "$zamo" ZAMO_DRIVE_E="$work/lists" ZAMO_DRIVE_D=

wait_for_menu
keys Enter
wait_for "UTILIZZO SUONO (SPEAKER)"
keys Space
wait_for "CAMBIO DISK DRIVE DI LAVORO:"
expect_shown "Disk Drive operativi: A,B,C,E"
keys e
wait_for "Dir:E:"
# The names follow the title line; on a busy machine a moment later.
wait_for "->ARTE.ZMO"
wait_for "  ZOOLOGIA.ZMO"

case $case in
  load)
    keys z
    wait_for "->ZOOLOGIA.ZMO"
    keys Tab
    wait_for "Cambia Dir da:E:"
    wait_for "D>ALTRI"
    keys Enter
    wait_for "Dir:E:\\ALTRI"
    wait_for "->SCIENZE.ZMO"
    keys Enter
    # A terminal shows no graphics: the adapter choice says so, Escape skips the game.
    wait_for "Scegli la scheda grafica in uso..."
    keys Enter
    wait_for "1-CGAErrore Grafico: scheda gra"
    wait_for "Scegli la scheda grafica in uso..."
    keys Escape
    wait_for "Z A M O   M E N U"
    # The browser's choice stays: "Gioca" again starts in E:\ALTRI.
    keys Enter
    wait_for "UTILIZZO SUONO (SPEAKER)"
    keys Space
    wait_for "CAMBIO DISK DRIVE DI LAVORO:"
    keys e
    wait_for "Dir:E:\\ALTRI"
    keys Escape
    wait_for "Z A M O   M E N U"
    ;;
  missing_drive)
    rm -rf "$work/lists"
    keys Enter
    wait_for "ERRORE N. 152 !!!  [R]iprova, [A]bort, [I]gnora"
    keys x r
    sleep 0.3
    wait_for "ERRORE N. 152 !!!"
    # Back after R: the same step failed again and asks again.
    keys a
    # Nothing was read, so there is nothing to play: the main menu comes back.
    wait_for "Z A M O   M E N U"
    screen | grep -qF "Scegli la scheda grafica" && fail "a game of nothing was offered"
    screen | grep -qF "ERRORE N." && fail "the prompt stayed"
    ;;
  *)
    fail "unknown case"
    ;;
esac
quit_from_main_menu
echo "ok ($case)"
