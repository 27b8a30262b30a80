# The full disk holds what it held; the copy is the whole list.
set -e
test "$(ls -A PIENO | tr '\n' ' ')" = "RIEMPI STORIA.ZMO "
cmp PIENO/STORIA.ZMO "$DATA/lists/STORIA.ZMO"
test "$(stat -c %s COPIA.ZMO)" = 3850
cmp <(tail -c 3500 COPIA.ZMO) <(tail -c 3500 "$DATA/lists/STORIA.ZMO")
