#!/usr/bin/env bash
# Runs zamo in a detached 80×25 tmux session and checks what the terminal shows.
#   terminal_e2e.sh ZAMO WORKDIR CASE
# CASE: menu     the main menu, a highlight move, the back prompt answered n then s,
#                the end message; the terminal left as found
#       sigterm  SIGTERM in the main menu: the terminal left as found, zamo
#                ended by the signal
#       sighup, sigint, sigquit, sigsegv, sigabrt   the same with those signals
#       suspend  SIGTSTP leaves the screen, fg brings the menu back
#       suspend_orphaned  SIGTSTP without job control: the menu stays usable
#       resize   a terminal made too small asks to be enlarged, then the menu returns
#       idle     with an audio device (SDL's dummy): idle in the main menu and
#                in the editor (the terminal blinks its cursor itself), zamo's
#                threads do not wake
# Exits 77 (skipped) when tmux is not installed.
set -u
zamo=$1 work=$2 case=$3

e2e_dir=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$e2e_dir/tmux_lib.sh"
. "$e2e_dir/thread_runs.sh"
e2e_init "$case"


# The terminal as it was before zamo: normal screen, cursor shown, no mouse
# reporting, no bracketed paste, the same stty settings.
expect_restored() {
  local flags
  flags=$(tm display -p -t e2e '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag}')
  [[ $flags == "0 1 0 0" ]] || fail "terminal flags (alternate cursor mouse sgr) are $flags"
  for ((i = 0; i < 50; ++i)); do [[ -s stty.after ]] && break; sleep 0.1; done
  cmp -s stty.before stty.after || fail "stty settings differ: $(cat stty.before) / $(cat stty.after)"
}

if [[ $case == suspend ]]; then
  # Stopping needs a shell with job control: an interactive bash, as a person has.
  tm new-session -d -s e2e -x 80 -y 25 "env -i TERM=tmux-256color HOME='$work' PS1='$ ' bash --norc --noprofile -i" ||
    fail "tmux did not start"
  sleep 0.5
  tm send-keys -t e2e "stty -g > stty.before; '$zamo'; echo \$? > status; stty -g > stty.after" Enter
  tm set -t e2e remain-on-exit on >/dev/null
elif [[ $case == idle ]]; then
  start_zamo "$zamo" SDL_AUDIODRIVER=dummy
else
  start_zamo "$zamo"
fi

# How often zamo's threads run over 10 s: at most twice (the audio device's
# thread for a silent speaker, a sleep bounded to a second, would each wake
# it ten times or more).
expect_asleep() {
  local pid before runs
  pid=$(zamo_pid) || fail "no zamo process"
  sleep 1
  before=$(thread_runs "$pid")
  sleep 10
  runs=$(($(thread_runs "$pid") - before))
  echo "zamo's threads ran $runs times in 10 s idle in $1"
  ((runs <= 2)) || fail "idle in $1, zamo woke $runs times in 10 s"
}

case $case in
  menu)
    wait_for_menu
    for text in "╔═══════════════════════════╗" "║     Z A M O   M E N U     ║" \
                "          Gioca" "        Creazione" "          Fine" \
                'Gioca con un elenco di domande residente su disco (creato con "creazione")'; do
      expect_shown "$text"
    done
    [[ $(tm display -p -t e2e '#{alternate_on} #{cursor_flag}') == "1 0" ]] ||
      fail "the menu is not on the alternate screen with the cursor hidden"
    keys Down
    wait_for 'Crea un elenco di domande su disco (da utilizzare in "gioca")'
    keys Down Enter
    wait_for "BACK◄≡≡"
    expect_shown "TO DOS ?"
    expect_shown "[s/n]"
    keys n
    wait_gone "TO DOS ?"
    wait_for "Ritorno al DOS"
    expect_shown "Z A M O   M E N U"
    keys Enter
    wait_for "TO DOS ?"
    keys s
    wait_for "Programma ZAMO terminato!"
    status=$(wait_for_status)
    [[ $status == 0 ]] || fail "exit status $status"
    expect_restored
    # The program's last screen stays on the normal screen, as on the PC.
    expect_shown "Programma ZAMO terminato!"
    ;;
  sigterm | sighup | sigint | sigquit | sigsegv | sigabrt)
    wait_for_menu
    pid=$(zamo_pid) || fail "no zamo process"
    signal=${case#sig}
    kill -"${signal^^}" "$pid"
    status=$(wait_for_status)
    want=$((128 + $(kill -l "${signal^^}")))
    [[ $status == "$want" ]] || fail "exit status $status, not $want"
    expect_restored
    ;;
  idle)
    wait_for_menu
    expect_asleep "the main menu"
    open_editor
    expect_asleep "the editor"
    keys Escape
    wait_for "Edita Elenco Attuale"
    ;;
  suspend)
    wait_for_menu
    pid=$(zamo_pid) || fail "no zamo process"
    kill -TSTP "$pid"
    for ((i = 0; i < 50; ++i)); do
      [[ $(tm display -p -t e2e '#{alternate_on} #{cursor_flag}') == "0 1" ]] && break
      sleep 0.1
    done
    [[ $(tm display -p -t e2e '#{alternate_on} #{cursor_flag}') == "0 1" ]] ||
      fail "the screen was not left on SIGTSTP"
    read -r _ _ state _ < "/proc/$pid/stat"
    [[ $state == T ]] || fail "zamo is not stopped (state $state)"
    keys "fg" Enter
    wait_for "Z A M O   M E N U"
    [[ $(tm display -p -t e2e '#{alternate_on}') == 1 ]] || fail "not back on the alternate screen"
    keys Down
    wait_for 'Crea un elenco di domande su disco (da utilizzare in "gioca")'
    kill -TERM "$pid"
    wait_for_status >/dev/null
    expect_restored
    ;;
  suspend_orphaned)
    # No shell with job control above zamo: the kernel drops the stop, and the
    # program must carry on on its own screen.
    wait_for_menu
    pid=$(zamo_pid) || fail "no zamo process"
    kill -TSTP "$pid"
    sleep 0.5
    [[ $(tm display -p -t e2e '#{alternate_on}') == 1 ]] || fail "not back on the alternate screen"
    expect_shown "Z A M O   M E N U"
    keys Down
    wait_for 'Crea un elenco di domande su disco (da utilizzare in "gioca")'
    kill -TERM "$pid"
    wait_for_status >/dev/null
    expect_restored
    ;;
  resize)
    wait_for_menu
    tm resize-window -t e2e -x 60 -y 20
    wait_for "enlarge to 80×25"
    expect_shown "(now 60×20)"
    keys Down  # typed while frozen: dropped
    sleep 0.3
    tm resize-window -t e2e -x 100 -y 30
    wait_for "Z A M O   M E N U"
    wait_gone "enlarge"
    expect_shown 'Gioca con un elenco di domande residente su disco (creato con "creazione")'
    keys Down
    wait_for 'Crea un elenco di domande su disco (da utilizzare in "gioca")'
    pid=$(zamo_pid) || fail "no zamo process"
    kill -TERM "$pid"
    wait_for_status >/dev/null
    expect_restored
    ;;
  *)
    echo "unknown case $case"
    exit 2
    ;;
esac
echo "PASS ($case)"
