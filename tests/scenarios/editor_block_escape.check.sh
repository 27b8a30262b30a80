# The beeps that take time: three block boxes (150 Hz 100 ms), then F9 on
# question 1 and F10 on question 3 (150 Hz 200 ms each); the key clicks take none.
python3 - <<'PY'
tones = [tuple(map(int, l.split())) for l in open("editor_block_escape.tones")]
beeps = [(hz, length) for _, hz, length in tones if length > 0 and hz in (150,)]
assert beeps == [(150, 100)] * 4 + [(150, 200)] * 2, beeps
PY
