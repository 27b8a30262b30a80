# Every key but Enter and Escape clicks (700, 250, 100 Hz); every menu end clicks 800, 450, 100 Hz.
python3 - <<'PY'
tones = [tuple(map(int, l.split())) for l in open("main_menu.tones")]
hz = [t[1] for t in tones]
move, done = [700, 250, 100], [800, 450, 100]
# Down, Up, Up, 1, Down, Esc(done), Enter(done), 2, Enter(done)
expected = move * 5 + done + done + move + done
assert hz == expected, hz
lengths = [t[2] for t in tones[:3]]
assert lengths == [10, 15, 5], lengths
PY
