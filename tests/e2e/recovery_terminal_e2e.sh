#!/usr/bin/env bash
# Questions typed in the editor, then an end the program did not choose: the
# list is in A:\ZAMO-REC.ZMO (the folder zamo was started from), whole, and
# the terminal says where; a second such end takes ZAMO-RE1.ZMO and leaves
# the first file as it was. No hidden temporary file is left.
#   recovery_terminal_e2e.sh ZAMO SLOW_WRITE_SHIM WORKDIR CASE
# CASE: sigterm, sighup, sigint, sigusr1, sigpipe, sigxfsz
#                  the program ends at its next poll, then by the signal
#       sigsegv    a crash: the handler writes the file
#       loaded     a list loaded and not changed: no file, and nothing said
#                  (and the temporary file of a killed save is gone)
#       second_signal   a second signal while the file is being written (on a
#                  slowed disk) waits until it is whole
#       two_instances   two zamo on the same drive A ending together (both
#                  writing slowly at once) keep both lists, under two names
#       no_hard_links   drive A on a file system without hard links (a USB
#                  stick's FAT: NO_HARD_LINKS_SHIM): the file is still on A,
#                  and the second does not replace the first
#       fuse_stick drive A a USB stick through FUSE, without hard links or a
#                  rename that must not replace (FUSE_STICK_SHIM): the same
#       killed_writers  a save and a recovery file each killed (SIGKILL) as
#                  their whole file was to take its name (KILL_AT_NAMING_SHIM):
#                  the next start keeps both lists as recovery files and says so
# Exits 77 (skipped) when tmux is not installed.
set -u
zamo=$1 shim=$2 work=$3 case=$4

e2e_lib=$(cd "$(dirname "$0")" && pwd)/tmux_lib.sh
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$e2e_lib"
e2e_init "recovery-$case"
signal=${case#sig}
signal=${signal^^}
slow=(LD_PRELOAD="$shim" ZAMO_SLOW_WRITE_NAME='.zamo-*.tmp' ZAMO_SLOW_WRITE_MS=700)
# What every session's zamo runs with besides.
extra=()

# The pane, its lines joined, says where the questions went (FILE: a name in $work).
says_saved() {
  local i
  for ((i = 0; i < 100; ++i)); do
    tm capture-pane -p -J -t e2e | grep -qF "the questions in memory were saved to $work/$1" && return 0
    sleep 0.1
  done
  fail "the terminal does not say the questions went to $work/$1"
}

# One session: the editor, a question typed, the signal; the exit status is
# that of the signal.
session() {
  local text=$1 status pid
  rm -f status
  start_zamo "$zamo" ZAMO_DRIVE_D= "${extra[@]}"
  wait_for_menu
  open_editor
  typed "$text"
  wait_for "Testo: $text"
  pid=$(zamo_pid) || fail "no zamo process"
  kill -"$signal" "$pid"
  status=$(wait_for_status)
  [[ $status == $((128 + $(kill -l "$signal"))) ]] || fail "exit status $status after SIG$signal"
  says_saved "$2"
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

no_temporary_left() {
  ls -A "${1:-.}" | grep -q '^\.zamo-' && fail "a temporary file was left: $(ls -A "${1:-.}")"
  return 0
}

case $case in
  loaded)
    # A list of one question on A:, loaded with "Carica Domande" and then
    # SIGTERM; beside it, a temporary file a killed save left, which the start
    # removes.
    (exit 0) &
    gone=$!
    wait
    echo "half a list" > ".zamo-$gone-1.tmp"
    python3 - <<'PY'
header = bytes([4]) + b"2000" + b" " * 251 + bytes([30]) + b"ZAMO V5.0 - Edizione per Linux" + \
         bytes([0]) + b" " * 30 + bytes([0]) + b" " * 30 + bytes([1])
question = bytes([9]) + b"Caricata?".ljust(255) + (bytes([0]) + b" " * 30) * 3 + bytes([1])
open("LISTA.ZMO", "wb").write(header + question)
PY
    start_zamo "$zamo" ZAMO_DRIVE_D=
    wait_for_menu
    keys 2 Enter
    wait_for "C R E A   M E N U"
    open_load_picker_on_a
    keys l Enter
    wait_for "Elenco Domande Caricato!"
    kill -TERM "$(zamo_pid)"
    status=$(wait_for_status)
    [[ $status == 143 ]] || fail "exit status $status after SIGTERM"
    sleep 0.5
    [[ -z $(ls -A | grep -i 'ZAMO-RE') ]] || fail "a recovery file of an unchanged list: $(ls -A)"
    tm capture-pane -p -J -t e2e | grep -qF "the questions in memory" &&
      fail "the terminal speaks of the questions in memory"
    no_temporary_left
    ;;
  second_signal)
    start_zamo "$zamo" ZAMO_DRIVE_D= "${slow[@]}" ZAMO_SLOW_WRITE_NOTE="$work/writing"
    wait_for_menu
    open_editor
    typed "Lenta?"
    wait_for "Testo: Lenta?"
    pid=$(zamo_pid) || fail "no zamo process"
    kill -TERM "$pid"
    for ((i = 0; i < 100; ++i)); do [[ -e writing ]] && break; sleep 0.05; done
    [[ -e writing ]] || fail "the recovery file was never written"
    kill -INT "$pid"
    status=$(wait_for_status)
    [[ $status == 143 || $status == 130 ]] || fail "exit status $status after SIGTERM and SIGINT"
    says_saved ZAMO-REC.ZMO
    holds ZAMO-REC.ZMO "Lenta?"
    no_temporary_left
    ;;
  two_instances)
    # Each in a folder of its own (for the pane's notes), drive A shared.
    sockets=()
    trap 'for E2E_SOCKET in "${sockets[@]}"; do tm kill-server >/dev/null 2>&1; done' EXIT
    pids=()
    for who in uno due; do
      mkdir "$who" && cd "$who" || exit 1
      E2E_SOCKET="zamo-e2e-$$-recovery-$who"
      sockets+=("$E2E_SOCKET")
      start_zamo "$zamo" ZAMO_DRIVE_D= ZAMO_DRIVE_A="$work" "${slow[@]}"
      wait_for_menu
      open_editor
      typed "Lista $who?"
      wait_for "Testo: Lista $who?"
      pids+=("$(zamo_pid)") || fail "no zamo process"
      cd "$work" || exit 1
    done
    kill -TERM "${pids[@]}"
    for who in uno due; do
      E2E_SOCKET="zamo-e2e-$$-recovery-$who"
      cd "$work/$who" || exit 1
      status=$(wait_for_status)
      [[ $status == 143 ]] || fail "exit status $status of zamo $who after SIGTERM"
    done
    cd "$work" || exit 1
    [[ -f ZAMO-REC.ZMO && -f ZAMO-RE1.ZMO ]] || fail "not two recovery files: $(ls -A)"
    python3 - <<'PY' || fail "the two files do not hold the two lists"
texts = set()
for name in ("ZAMO-REC.ZMO", "ZAMO-RE1.ZMO"):
    data = open(name, "rb").read()
    assert len(data) == 2 * 350, (name, len(data))
    texts.add(data[351:351 + data[350]].decode("cp437"))
assert texts == {"Lista uno?", "Lista due?"}, texts
PY
    no_temporary_left
    ;;
  killed_writers)
    [[ -n ${KILL_AT_NAMING_SHIM:-} ]] || fail "KILL_AT_NAMING_SHIM is not set"
    # A save under a new name, killed as its file was to become PROVA.ZMO.
    start_zamo "$zamo" ZAMO_DRIVE_D= LD_PRELOAD="$KILL_AT_NAMING_SHIM" ZAMO_KILL_AT_NAME=PROVA.ZMO
    wait_for_menu
    open_editor
    typed "Salvata?"
    wait_for "Testo: Salvata?"
    keys F2
    wait_for "Inserisci il nome del file da salvare."
    typed prova
    keys Enter
    status=$(wait_for_status)
    [[ $status == 137 ]] || fail "exit status $status of the save killed at its rename"
    tm kill-session -t e2e
    [[ -e PROVA.ZMO ]] && fail "the killed save took its name"
    # A recovery file, on a drive A of its own, killed as it was to take its name.
    mkdir two && cd two || exit 1
    start_zamo "$zamo" ZAMO_DRIVE_D= LD_PRELOAD="$KILL_AT_NAMING_SHIM" ZAMO_KILL_AT_NAME='ZAMO-RE?.ZMO'
    wait_for_menu
    open_editor
    typed "Recuperata?"
    wait_for "Testo: Recuperata?"
    kill -TERM "$(zamo_pid)"
    status=$(wait_for_status)
    [[ $status == 137 ]] || fail "exit status $status of the recovery killed at its link"
    tm kill-session -t e2e
    cd "$work" || exit 1
    for dir in . two; do
      [[ $(ls -A "$dir" | grep -c '^\.zamo-.*\.tmp$') == 1 ]] || fail "no temporary in $dir: $(ls -A "$dir")"
    done
    # The next start, with both folders as drives, keeps both lists.
    rm -f status
    start_zamo "$zamo" ZAMO_DRIVE_D= ZAMO_DRIVE_B="$work/two"
    wait_for_menu
    quit_from_main_menu
    for kept in "$work/ZAMO-REC.ZMO (A:\\ZAMO-REC.ZMO)" "$work/two/ZAMO-REC.ZMO (B:\\ZAMO-REC.ZMO)"; do
      tm capture-pane -p -J -t e2e | grep -qF "a list whose writing was cut short was kept in $kept" ||
        fail "the start does not say it kept $kept"
    done
    holds ZAMO-REC.ZMO "Salvata?"
    holds two/ZAMO-REC.ZMO "Recuperata?"
    no_temporary_left
    no_temporary_left two
    ;;
  *)
    if [[ $case == no_hard_links || $case == fuse_stick ]]; then
      shim_variable=${case^^}_SHIM
      [[ -n ${!shim_variable:-} ]] || fail "$shim_variable is not set"
      extra=(LD_PRELOAD="${!shim_variable}")
      signal=TERM
    fi
    session "Domanda salvata?" ZAMO-REC.ZMO
    holds ZAMO-REC.ZMO "Domanda salvata?"
    no_temporary_left
    [[ $case == sigterm || $case == no_hard_links || $case == fuse_stick ]] || { echo ok; exit 0; }
    cp ZAMO-REC.ZMO first.zmo
    session "Seconda volta?" ZAMO-RE1.ZMO
    holds ZAMO-RE1.ZMO "Seconda volta?"
    cmp -s ZAMO-REC.ZMO first.zmo || fail "the first recovery file was changed"
    ;;
esac
echo ok
