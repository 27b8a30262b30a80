# Beside the lists: a FIFO and a directory with question-file names, and two
# lists under names a DOS disk cannot hold (long, with blanks, accents).
set -e
mkfifo CODA.ZMO
mkdir CARTELLA.ZMO
cp "$DATA/lists/ZOOLOGIA.ZMO" "Città d'arte.zmo"
cp "$DATA/lists/STORIA.ZMO" "Storia antica e moderna.zmo"
