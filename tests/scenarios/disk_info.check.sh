# The free and total bytes shown are those of the file system that holds the
# drive's directory, at most 2,147,483,647. Free space may move a little while
# other tests run: it is checked within a margin.
python3 - "$WORK/ALTRI" <<'PY'
import os, re, sys
fs = os.statvfs(sys.argv[1])
cap = 2**31 - 1

def shown(name, label):
    text = open(name, encoding="utf-8").read()
    m = re.search(label + r":(-?\d+) *\n", text)
    assert m, text
    return int(m.group(1))

total = min(fs.f_blocks * fs.f_frsize, cap)
assert shown("total.txt", "Bytes totali") == total, (shown("total.txt", "Bytes totali"), total)
free = min(fs.f_bavail * fs.f_frsize, cap)
have = shown("free.txt", "Bytes liberi")
assert abs(have - free) <= 64 * 2**20, (have, free)
PY
