# Drive A: is a file system mounted read-only (a write-protected diskette),
# holding ARTE.ZMO.
set -e
cp "$DATA/lists/ARTE.ZMO" PROTETTO/
mount -o remount,ro PROTETTO
