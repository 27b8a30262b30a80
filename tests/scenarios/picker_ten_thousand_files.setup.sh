# Drive E: holds 10,000 files under long names ("Domanda numero 1.zmo" ...
# "Domanda numero 9999.zmo", empty, and one list, "Arte e storia.zmo"): each
# needs an alias.
set -e
mkdir MOLTI
cp "$DATA/lists/ARTE.ZMO" "MOLTI/Arte e storia.zmo"
python3 - <<'PY'
for n in range(1, 10000):
    open(f"MOLTI/Domanda numero {n}.zmo", "wb").close()
PY
