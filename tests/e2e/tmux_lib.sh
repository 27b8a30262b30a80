# Shared by the tmux end-to-end tests: sourced after `set -u`, with the work
# directory made and entered. Exits 77 (skipped) when tmux is not installed.
#   e2e_init NAME        names the tmux server and the failure messages
#   start_zamo ZAMO [ENV=VALUE...]   runs zamo in a detached 80×25 session,
#                        noting stty settings before and after and its exit status
#   zamo_pid             the process id of the zamo in the pane
#   open_editor          from the main menu to the editor on question 1
#   open_load_picker_on_a   from the create menu to the file picker of "Carica Domande" on A:
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
export LC_ALL=C.UTF-8

e2e_init() {
  E2E_NAME=$1
  E2E_SOCKET="zamo-e2e-$$-$1"
  trap 'tm kill-server >/dev/null 2>&1' EXIT
}
tm() { command tmux -u -L "$E2E_SOCKET" -f /dev/null "$@"; }

fail() {
  echo "FAIL ($E2E_NAME): $*"
  echo "--- screen:"
  tm capture-pane -p -t e2e 2>/dev/null
  exit 1
}

# The pane runs a shell that notes the terminal's settings before and after
# zamo and zamo's exit status, then stays open for the checks.
start_zamo() {
  local zamo=$1 assignments=
  shift
  (($# > 0)) && assignments="env $(printf "%q " "$@")"
  cat > run.sh <<RUN
ulimit -c 0
stty -g > stty.before
$assignments '$zamo'
echo \$? > status
stty -g > stty.after
exec sleep 600
RUN
  tm new-session -d -s e2e -x 80 -y 25 "bash run.sh" || fail "tmux did not start"
  tm set -t e2e remain-on-exit on >/dev/null
}

screen() { tm capture-pane -p -t e2e; }
keys() { tm send-keys -t e2e "$@"; }
typed() { tm send-keys -t e2e -l "$1"; }

# Waits until the screen shows a text (a fixed string), up to $2 seconds.
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; ++i)); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  fail "\"$text\" never shown"
}

wait_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; ++i)); do
    screen | grep -qF -- "$text" || return 0
    sleep 0.1
  done
  fail "\"$text\" still shown"
}

expect_shown() {
  screen | grep -qF -- "$1" || fail "\"$1\" not shown"
}

# The main menu after the start message and the title screen (keys pass the
# title screen sooner; a blank in the menu moves nothing).
wait_for_menu() {
  local i
  for ((i = 0; i < 600; ++i)); do
    screen | grep -qF "Z A M O   M E N U" && return 0
    if ((i > 50 && i % 15 == 0)); then keys Space; fi
    sleep 0.1
  done
  fail "the main menu never came"
}

# Prints zamo's exit status once it has ended.
wait_for_status() {
  local i
  for ((i = 0; i < 200; ++i)); do
    [[ -s status ]] && { cat status; return 0; }
    sleep 0.1
  done
  fail "zamo did not end"
}

# "Fine" from the main menu, answered s: the end message and exit status 0.
quit_from_main_menu() {
  local status
  keys 3 Enter
  wait_for "[s/n]"
  keys s
  wait_for "Programma ZAMO terminato!"
  status=$(wait_for_status)
  [[ $status == 0 ]] || fail "exit status $status"
}

# The zamo running in the pane (a child of its shell).
zamo_pid() {
  local parent stat pid comm rest ppid
  parent=$(tm display -p -t e2e '#{pane_pid}')
  for stat in /proc/[0-9]*/stat; do
    read -r pid comm _ ppid rest <"$stat" 2>/dev/null || continue
    if [[ $ppid == "$parent" && $comm == "(zamo)" ]]; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

# From the main menu: "Creazione", "Elenco Domande", "Edita": question 1.
open_editor() {
  keys 2 Enter
  wait_for "C R E A   M E N U"
  keys 2 Enter
  wait_for "D O M A N D E"
  keys Enter
  wait_for "DOMANDA NUMERO: 1"
}

# From the create menu: "Disco", "Carica Domande", drive A: its file picker.
open_load_picker_on_a() {
  keys 6 Enter
  wait_for "D I S C O"
  keys Enter
  wait_for "CAMBIO DISK DRIVE DI LAVORO:"
  keys a
  wait_for "Dir:A:"
}
