# Nothing was written in A:, the read-only file is as it was, and the copy on
# E: holds ARTE's three questions under a header of this program.
set -e
test "$(ls -A SOLA)" = ARTE.ZMO
cmp SOLA/ARTE.ZMO "$DATA/lists/ARTE.ZMO"
cmp BOTANICA.ZMO "$DATA/lists/BOTANICA.ZMO"
test "$(stat -c %s COPIA.ZMO)" = 1400
cmp <(tail -c 1050 COPIA.ZMO) <(tail -c 1050 "$DATA/lists/ARTE.ZMO")
test -z "$(find . -name '.zamo-*')"
