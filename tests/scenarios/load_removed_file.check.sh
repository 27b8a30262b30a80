# STORIA.ZMO is gone; every other list is as the fixture wrote it.
set -e
test ! -e STORIA.ZMO
for f in ARTE BIOLOGIA BOTANICA ZOOLOGIA; do cmp "$f.ZMO" "$DATA/lists/$f.ZMO"; done
cmp ALTRI/SCIENZE.ZMO "$DATA/lists/ALTRI/SCIENZE.ZMO"
