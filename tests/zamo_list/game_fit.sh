#!/usr/bin/env bash
# A long question imported by zamo-list, played on the VGA and on the CGA:
# its lines, as the import broke them, and its longest answer stay inside
# their boxes on the game screen, every word shown.
#   game_fit.sh ZAMO_LIST ZAMO_SCRIPT WORKDIR
set -euo pipefail
zl=$1 script_runner=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/drive" && cd "$work"

cat > lunga.gift <<'G'
::Fiume::Quale di questi fiumi, che nasce sul Monte Falterona nell'Appennino, attraversa le città di Firenze e di Pisa prima di sfociare nel Mar Tirreno, poco a sud di Marina di Pisa? {
  =l'Arno, fiume di Pisa
  ~il Tevere
  ~il Po
}
G
"$zl" import lunga.gift --out drive/FIUME.ZMO --time 60 >/dev/null
# The question's lines as stored: those between "Domanda 1" and its answers.
lines=$("$zl" show drive/FIUME.ZMO | awk '/^Domanda 1/ { on = 1; next } /^  1\)/ { on = 0 } on' |
  grep -c .)
[ "$lines" -ge 5 ] || { echo "the question was not broken into lines: $lines"; exit 1; }

for adapter in vga cga; do
  keys=Enter
  [ "$adapter" = vga ] && keys="Down Down Down Enter"
  cat > "play_$adapter.zs" <<Z
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Esc
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key Enter
until Scegli la scheda grafica in uso...
key $keys
# The question and its answers are typed well within 20 s; the answer time is 60 s.
wait 20000
png typed_$adapter.png
key V
wait 100
png empty_$adapter.png
key Esc
until Z A M O   M E N U
Z
  "$script_runner" --drive "E=$work/drive" "play_$adapter.zs"
  python3 "$here/inside_box.py" "typed_$adapter.png" "empty_$adapter.png" "$lines"
done
echo ok
