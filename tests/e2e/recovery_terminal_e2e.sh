#!/usr/bin/env bash
# Questions typed in the editor, then an end the program did not choose: the
# list is in A:\ZAMO-REC.ZMO (the folder zamo was started from), whole, and
# the terminal says where; a second such end takes ZAMO-RE1.ZMO and leaves
# the first file as it was.
#   recovery_terminal_e2e.sh ZAMO WORKDIR CASE
# CASE: sigterm, sighup, sigint (the program ends at its next poll, then by
#       the signal), sigsegv (a crash: the handler writes the file)
# Exits 77 (skipped) when tmux is not installed.
set -u
zamo=$1 work=$2 case=$3

e2e_lib=$(cd "$(dirname "$0")" && pwd)/tmux_lib.sh
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$e2e_lib"
e2e_init "recovery-$case"
signal=${case#sig}
signal=${signal^^}


# One session: the editor, a question typed, the signal; the exit status.
session() {
  local text=$1 status pid
  rm -f status
  start_zamo "$zamo" ZAMO_DRIVE_D=
  wait_for_menu
  open_editor
  typed "$text"
  wait_for "Testo: $text"
  pid=$(zamo_pid) || fail "no zamo process"
  kill -"$signal" "$pid"
  status=$(wait_for_status)
  [[ $status == $((128 + $(kill -l "$signal"))) ]] || fail "exit status $status after SIG$signal"
  # The line may wrap on the pane: joined, it says where the questions went.
  local i
  for ((i = 0; i < 100; ++i)); do
    tm capture-pane -p -J -t e2e | grep -qF "the questions in memory were saved to $work/$2" && break
    sleep 0.1
  done
  ((i < 100)) || fail "the terminal does not say the questions went to $work/$2"
  tm kill-session -t e2e
}

# The file holds the header and the typed question, as a save would write it.
holds() {
  python3 - "$1" "$2" <<'PY' || fail "$1 does not hold the list"
import sys
data = open(sys.argv[1], "rb").read()
assert len(data) == 2 * 350, len(data)
text = data[350:350 + 256]
assert text[1:1 + text[0]].decode("cp437") == sys.argv[2], text
assert data[256:287][1:31] == b"ZAMO V5.0 - Edizione per Linux", data[256:287]
PY
}

session "Domanda salvata?" ZAMO-REC.ZMO
holds ZAMO-REC.ZMO "Domanda salvata?"
ls -a | grep -q '^\.zamo-recovery' && fail "a temporary file was left"
[[ $case == sigterm ]] || { echo ok; exit 0; }
cp ZAMO-REC.ZMO first.zmo
session "Seconda volta?" ZAMO-RE1.ZMO
holds ZAMO-RE1.ZMO "Seconda volta?"
cmp -s ZAMO-REC.ZMO first.zmo || fail "the first recovery file was changed"
echo ok
