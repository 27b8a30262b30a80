#!/usr/bin/env bash
# Draws the README's pictures with zamo-script (the headless host under its
# virtual clock, so every run draws the same pixels) into docs/screenshots/:
# the main menu, the editor on a sample list, and a question of the game on
# the VGA and on the CGA.
#   scripts/make_screenshots.sh [ZAMO_SCRIPT]   (default build/zamo-script)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runner=${1:-$root/build/zamo-script}
out=$root/docs/screenshots
work=$(mktemp -d "${TMPDIR:-/tmp}/zamo-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The road to the game from the main menu: no sound, drive C:, a sample list,
# adapter $1; the second question is shown typed out with its answers.
game() {
  cat <<ZS
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO
key Esc
until CAMBIO DISK DRIVE DI LAVORO:
key c
until Dir:C:
key g Enter
until Scegli la scheda grafica
key $1 Enter
wait 9000
key 2
wait 9000
png $2
key Esc
wait 8000
key Esc
ZS
}

cat >"$work/creation.zs" <<'ZS'
until Z A M O   M E N U
png menu.png
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key c
until Dir:C:
key s Enter
until Elenco Domande Caricato!
key 6 Enter
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
key F10 F10 F10 F10 F10 F10 F10
until DOMANDA NUMERO: 8
png editor.png
ZS
game 4 game_vga.png >"$work/vga.zs"
game 1 game_cga.png >"$work/cga.zs"
cd "$work"
for script in creation vga cga; do "$runner" "$script.zs"; done
cp menu.png editor.png game_vga.png game_cga.png "$out/"
echo "docs/screenshots: menu.png editor.png game_vga.png game_cga.png"
