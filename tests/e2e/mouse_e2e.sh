#!/usr/bin/env bash
# Runs zamo in a detached 80×25 tmux session: the mouse enabled in the device
# menu turns the terminal's mouse reporting on; motion and clicks sent into
# the pane (SGR mouse reports) then move the main menu's highlight, choose an
# entry and answer the back prompt; at the end the reporting is off again.
#   mouse_e2e.sh ZAMO WORKDIR
# Exits 77 (skipped) when tmux is not installed.
set -u
zamo=$1 work=$2

e2e_lib=$(cd "$(dirname "$0")" && pwd)/tmux_lib.sh
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$e2e_lib"
e2e_init mouse

mouse_flags() { tm display -p -t e2e '#{mouse_any_flag} #{mouse_sgr_flag}'; }
# An SGR report: button code, column, row; M for a press or motion, m for a release.
report() { tm send-keys -t e2e -l $'\e'"[<$1;$2;$3$4"; }
move_to() { report 35 "$1" "$2" M; }

start_zamo "$zamo"
wait_for_menu
[[ $(mouse_flags) == "0 0" ]] || fail "mouse reporting is on before the mouse is enabled"
keys 2 Enter
wait_for "C R E A   M E N U"
keys 5 Enter
wait_for "S E T - U P"
keys 2 Enter
wait_for "D E V I C E"
keys 2 Enter
wait_for "UTILIZZO MOUSE"
keys Space
wait_for "Mouse      (on)"
for ((i = 0; i < 50; ++i)); do [[ $(mouse_flags) == "1 1" ]] && break; sleep 0.1; done
[[ $(mouse_flags) == "1 1" ]] || fail "mouse reporting is not on after the mouse was enabled"
# Back to the main menu by the keyboard; its highlight is on "Creazione".
keys Escape
wait_for "Definizione dei device per scelta opzioni nel menù"
keys Escape
wait_for "Opzioni di Set-Up"
keys 8 Enter
wait_for "TO MAIN?"
keys s
wait_for 'Crea un elenco di domande su disco (da utilizzare in "gioca")'

# One cell of motion is 8 mickeys: one entry.
move_to 40 12
move_to 40 13
wait_for "Ritorno al DOS"
move_to 40 11
wait_for "Gioca con un elenco di domande residente su disco"
move_to 40 12
wait_for 'Crea un elenco di domande su disco (da utilizzare in "gioca")'
# A left click chooses "Creazione".
report 0 40 12 M
report 0 40 12 m
wait_for "C R E A   M E N U"
keys 8 Enter
wait_for "TO MAIN?"
keys s
wait_for 'Crea un elenco di domande su disco (da utilizzare in "gioca")'
# Down to "Fine" and a left click: the back prompt comes, and the button
# still held from the click answers it with yes.
move_to 40 13
wait_for "Ritorno al DOS"
report 0 40 13 M
sleep 0.3
report 0 40 13 m
wait_for "Programma ZAMO terminato!"
status=$(wait_for_status)
[[ $status == 0 ]] || fail "exit status $status"
[[ $(mouse_flags) == "0 0" ]] || fail "mouse reporting is still on after the end"
echo "ok (mouse)"
