python3 - <<'PY'
header = open("UNA.ZMO", "rb").read()[:350]
date = header[256 + 31 + 1:256 + 31 + 1 + header[256 + 31]]
assert date == b"Data:  6/ 3/1994", date
PY
