set -e
test "$(ls -A PROTETTO)" = ARTE.ZMO
cmp PROTETTO/ARTE.ZMO "$DATA/lists/ARTE.ZMO"
