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

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
export LC_ALL=C.UTF-8

rm -rf "$work" && mkdir -p "$work/lists" && cd "$work" || exit 1
cp -r "$here/data/lists/." lists/
socket="zamo-disk-$$-$case"
tm() { command tmux -u -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server >/dev/null 2>&1' EXIT

fail() {
  echo "FAIL ($case): $*"
  echo "--- screen:"
  tm capture-pane -p -t e2e 2>/dev/null
  exit 1
}
screen() { tm capture-pane -p -t e2e; }
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; ++i)); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  fail "\"$text\" never shown"
}
expect_shown() {
  screen | grep -qF -- "$1" || fail "\"$1\" not shown"
}
wait_for_menu() {
  local i
  for ((i = 0; i < 600; ++i)); do
    screen | grep -qF "Z A M O   M E N U" && return 0
    if ((i > 50 && i % 15 == 0)); then tm send-keys -t e2e Space; fi
    sleep 0.1
  done
  fail "the main menu never came"
}

cat > run.sh <<RUN
ulimit -c 0
ZAMO_DRIVE_E='$work/lists' ZAMO_DRIVE_D= '$zamo'
echo \$? > status
exec sleep 600
RUN
tm new-session -d -s e2e -x 80 -y 25 "sh run.sh" || fail "tmux did not start"
tm set -t e2e remain-on-exit on >/dev/null

wait_for_menu
tm send-keys -t e2e Enter
wait_for "CAMBIO DISK DRIVE DI LAVORO:"
expect_shown "Disk Drive operativi: A,B,C,E"
tm send-keys -t e2e e
wait_for "Dir:E:"
expect_shown "->ARTE.ZMO"
expect_shown "  ZOOLOGIA.ZMO"

case $case in
  load)
    tm send-keys -t e2e z
    wait_for "->ZOOLOGIA.ZMO"
    tm send-keys -t e2e Tab
    wait_for "Cambia Dir da:E:"
    wait_for "D>ALTRI"
    tm send-keys -t e2e Enter
    wait_for "Dir:E:\\ALTRI"
    wait_for "->SCIENZE.ZMO"
    tm send-keys -t e2e Enter
    wait_for "Z A M O   M E N U"
    # The browser's choice stays: "Gioca" again starts in E:\ALTRI.
    tm send-keys -t e2e Enter
    wait_for "CAMBIO DISK DRIVE DI LAVORO:"
    tm send-keys -t e2e e
    wait_for "Dir:E:\\ALTRI"
    tm send-keys -t e2e Escape
    wait_for "Z A M O   M E N U"
    ;;
  missing_drive)
    rm -rf "$work/lists"
    tm send-keys -t e2e Enter
    wait_for "ERRORE N. 152 !!!  [R]iprova, [A]bort, [I]gnora"
    tm send-keys -t e2e x r
    sleep 0.3
    wait_for "ERRORE N. 152 !!!"
    # Back after R: the same step failed again and asks again.
    tm send-keys -t e2e a
    wait_for "Z A M O   M E N U"
    screen | grep -qF "ERRORE N." && fail "the prompt stayed"
    ;;
  *)
    fail "unknown case"
    ;;
esac
tm send-keys -t e2e 3 Enter
wait_for "[s/n]"
tm send-keys -t e2e s
wait_for "Programma ZAMO terminato!"
for ((i = 0; i < 100; ++i)); do [[ -s status ]] && break; sleep 0.1; done
[[ $(cat status 2>/dev/null) == 0 ]] || fail "exit status $(cat status 2>/dev/null)"
echo "ok ($case)"
