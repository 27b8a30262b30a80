#!/usr/bin/env bash
# A paste of a megabyte with thousands of line breaks into the editor, then
# Escape: the paste is typed as the editor reads it, Escape drops what is left
# of it and leaves the editor at once, and the end of the run says the paste
# was cut to the host's limit.
#   paste_e2e.sh ZAMO WORKDIR
# Exits 77 (skipped) when tmux is not installed.
set -u
zamo=$1 work=$2

e2e_lib=$(cd "$(dirname "$0")" && pwd)/tmux_lib.sh
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$e2e_lib"
e2e_init paste
start_zamo "$zamo" ZAMO_DRIVE_D=

wait_for_menu
open_editor

python3 -c '
import sys
line = "riga di prova numero %06d\n"
out, n = [], 0
while sum(map(len, out)) < 1 << 20:
    out.append(line % n); n += 1
sys.stdout.write("".join(out))' > paste.txt
tm load-buffer paste.txt || fail "tmux did not take the paste"
tm paste-buffer -p -t e2e
wait_for "Testo: riga di prova numero 000000"
start=$(date +%s%N)
keys Escape
wait_for "D O M A N D E" 10
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "Escape left the editor ${elapsed_ms} ms after it was typed"

keys Escape
wait_for "C R E A   M E N U"
keys 8 Enter
wait_for "[s/n]"
keys s
wait_for_menu
quit_from_main_menu
wait_for "a paste longer than 65536 keys was cut"
echo ok
