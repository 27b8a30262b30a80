# Groups the question's typing tones (20 ms each, 400 and 300 Hz for every
# small letter) between the waits and counts the letters of each question.
python3 - <<'PY'
tones = [tuple(map(int, l.split())) for l in open("game_ten.tones")]
asked, letters = [], 0
for start, hz, ms in tones:
    if ms == 20 and hz == 400:
        letters += 1
    elif hz == 1000 and ms == 500:  # a time-out ends the question
        asked.append(letters)
        letters = 0
assert len(asked) == 10, asked
assert sorted(asked) == list(range(1, 11)), asked
assert asked != list(range(1, 11)), "drawn at random, not in list order"
PY
