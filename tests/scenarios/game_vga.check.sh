# The pictures are the golden ones; the tones tell three right answers (the
# rising sweep), one wrong (the falling sweep) and one time-out.
set -e
for picture in question_vga empty_vga score1_vga score2_vga; do
  python3 "$DATA/../png_compare.py" "$picture.png" "$DATA/../golden/$picture.png"
done
python3 - <<'PY'
tones = [tuple(map(int, l.split())) for l in open("game_vga.tones")]
def count(hz, ms):
    return sum(1 for t in tones if t[1] == hz and t[2] == ms)
assert count(100, 1) == 3 and count(3000, 1) == 3, "three rising sweeps"
assert count(700, 8) == 1 and count(100, 8) == 1, "one falling sweep"
assert count(1000, 500) == 1 and count(2000, 1000) == 1 and count(3000, 1500) == 1, "one time-out"
PY
