# KEEP.ZMO was kept with its 20 seconds; OLD.ZMO was replaced with 15.
python3 - <<'PY'
keep = open("KEEP.ZMO", "rb").read()
old = open("OLD.ZMO", "rb").read()
assert len(keep) == 700 and len(old) == 700, (len(keep), len(old))
assert keep[0:5] == b"\x042000", keep[0:5]
assert old[0:5] == b"\x041500", old[0:5]
assert keep[350:] == old[350:]
# Each warning sounds 2000 Hz while it is written, then 1500 Hz for 100 ms.
tones = [tuple(map(int, l.split())) for l in open("overwrite_warning.tones")]
hz = [t[1] for t in tones if t[1] in (2000, 1500)]
assert hz == [2000, 1500] * 3, hz
assert all(t[2] == 100 for t in tones if t[1] == 1500)
PY
