# Only the copy on A: was written, and E:'s directory was not made.
set -e
test "$(ls -A)" = COPIA.ZMO
test "$(stat -c %s COPIA.ZMO)" = 700
