#!/usr/bin/env bash
# The keys with Alt and Ctrl of a default xterm (under Xvfb, keys sent by
# xdotool), as the PC gave them, and xterm's own key modes put back on the
# way out.
#   terminal_keys_e2e.sh ZAMO WORKDIR
# In the editor, "x", then Alt+a, Ctrl+-, Alt+1, Alt+=, Alt+;, Ctrl+2,
# Ctrl+Enter and Ctrl+Tab, then "y": the PC gives none of them a character
# (Alt+a typed á, Ctrl+- a "-", Ctrl+2 a blank and Ctrl+Enter a new line in a
# default xterm), so F2 saves "xy" as the first question. Esc leaves the
# editor. Before zamo, after its normal end and after a SIGTERM, xterm
# reports the same Meta-sends-Esc mode and modifyOtherKeys (DECRQM, XTQMODKEYS).
# The terminal's text cannot be read here: the keys go at the pace the
# screens need, and the saved file tells what was typed.
# Exits 77 (skipped) only when xterm, xdotool or the X server cannot run here.
set -u
zamo=$1 work=$2 case=xterm
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/a" && cd "$work" || exit 1

. "$here/x11_lib.sh"
x11_terminal xterm
command -v xdotool >/dev/null || skip "xdotool is not installed"

# What runs in xterm: the key modes xterm reports, zamo to its end, the modes
# again; then zamo ended by SIGTERM, and the modes once more.
cat >session.sh <<EOF
#!/usr/bin/env bash
modes() {
  local meta= keys=
  stty raw -echo
  printf '\033[?1036\$p' >/dev/tty
  IFS= read -r -d y -t 2 meta
  printf '\033[?4m' >/dev/tty
  IFS= read -r -d m -t 2 keys
  stty sane
  printf '%q %q\n' "\$meta" "\$keys" >"\$1"
}
cd '$work/a'
modes '$work/modes.before'
ZAMO_HOST=terminal ZAMO_DRIVE_D= '$zamo' 2>'$work/program.err'
echo \$? >'$work/status'
modes '$work/modes.after'
ZAMO_HOST=terminal ZAMO_DRIVE_D= '$zamo' </dev/tty 2>>'$work/program.err' &
sleep 3
kill -TERM \$!
wait \$!
echo \$? >'$work/status.signal'
modes '$work/modes.signal'
touch '$work/done'
EOF
chmod +x session.sh

start_display
start_terminal ./session.sh
xdotool mousemove 200 150  # the pointer on the terminal gives it the keys
press() {  # press PAUSE KEY...: each key, then PAUSE seconds
  local pause=$1 key
  shift
  for key in "$@"; do
    xdotool key "$key"
    sleep "$pause"
  done
}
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

# The title screen (keys pass it sooner), then the main menu stands still.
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

step 2 "Creazione"
step Return "the create menu"
step 2 "Elenco Domande"
step Return "the questions menu"
step Return "the editor"
step x "x typed"
# Each beeps (300 ms) and types nothing.
press 0.6 alt+a ctrl+minus alt+1 alt+equal alt+semicolon ctrl+2 ctrl+Return ctrl+Tab
step y "y typed"
step F2 "the name of the file asked"
for key in t a s t i; do step "$key" "the name typed"; done
press 1 Return
wait_file a/TASTI.ZMO 10 || fail "TASTI.ZMO was not written: $(ls a)"
sleep 1
python3 - <<'PY' || fail "the first question is not \"xy\""
data = open("a/TASTI.ZMO", "rb").read()
text = data[351:351 + data[350]]
assert text == b"xy", text
PY
# Out of the editor, the create menu and the program.
step Escape "the questions menu"
step Escape "the create menu"
step 8 "Ritorno al Menu"
step Return "TO MAIN?"
step s "the main menu"
press 0.7 3 Return s  # Fine, yes
wait_file done 30 || fail "the session did not end"
[[ $(cat status) == 0 ]] || fail "exit status $(cat status)"
[[ $(cat status.signal) == $((128 + 15)) ]] ||
  fail "exit status $(cat status.signal) after SIGTERM, not $((128 + 15))"
# xterm's defaults: Meta does not send Esc (DECRQM 2: reset), modifyOtherKeys 0.
[[ $(cat modes.before) == "\$'\\E[?1036;2\$' \$'\\E[>4;0'" ]] ||
  fail "xterm's key modes before zamo: $(cat modes.before)"
cmp -s modes.before modes.after || fail "key modes after zamo: $(cat modes.after)"
cmp -s modes.before modes.signal || fail "key modes after SIGTERM: $(cat modes.signal)"
echo "PASS (keys in xterm)"
