# Drive A: is a directory nobody may write in, holding a list; on drive E:
# a list that may not be written.
set -e
mkdir SOLA
cp "$DATA/lists/ARTE.ZMO" SOLA/
chmod 555 SOLA
chmod 444 BOTANICA.ZMO
