# The FIFO and the directory are as they were, no new name came up, and the
# long-named list was written back under its own name by this program (its
# date, 7 June 1995, in the header), with the same questions.
set -e
export LC_ALL=C
test -p CODA.ZMO
test -d CARTELLA.ZMO && test -z "$(ls -A CARTELLA.ZMO)"
test "$(ls | tr '\n' '|')" = "ALTRI|ARTE.ZMO|BIOLOGIA.ZMO|BOTANICA.ZMO|CARTELLA.ZMO|CODA.ZMO|Città d'arte.zmo|LEGGIMI.TXT|STORIA.ZMO|Storia antica e moderna.zmo|ZOOLOGIA.ZMO|"
cmp "Città d'arte.zmo" "$DATA/lists/ZOOLOGIA.ZMO"
saved="Storia antica e moderna.zmo"
test "$(head -c 304 "$saved" | tail -c 16)" = "Data:  7/ 6/1995"
cmp <(tail -c 3500 "$saved") <(tail -c 3500 "$DATA/lists/STORIA.ZMO")
test -z "$(find . -name '.zamo-*')"
