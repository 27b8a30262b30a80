# A failed read changes nothing on the disk.
set -e
cmp ARTE.ZMO "$DATA/lists/ARTE.ZMO"
