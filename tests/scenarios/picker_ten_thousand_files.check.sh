# The 10,000 files are as they were, and the list was saved beside them.
set -e
test "$(ls MOLTI | wc -l)" = 10001
cmp "MOLTI/Arte e storia.zmo" "$DATA/lists/ARTE.ZMO"
test "$(stat -c %s MOLTI/NUOVO.ZMO)" = 1400
cmp <(tail -c 1050 MOLTI/NUOVO.ZMO) <(tail -c 1050 "$DATA/lists/ARTE.ZMO")
test -z "$(find MOLTI -maxdepth 1 -type f -size +0 ! -name NUOVO.ZMO ! -name 'Arte e storia.zmo')"
