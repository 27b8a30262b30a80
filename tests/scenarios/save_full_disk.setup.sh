# Drive A: is a small file system holding STORIA.ZMO, filled to its last byte.
set -e
cp "$DATA/lists/STORIA.ZMO" PIENO/
dd if=/dev/zero of=PIENO/RIEMPI bs=1k 2>/dev/null || true
dd if=/dev/zero of=PIENO/RIEMPI bs=1 oflag=append conv=notrunc 2>/dev/null || true
