# The ticks (125 Hz for 60 ms, then 200 Hz for 30 ms) come one a second from
# the first second's end; the time-out's first tone sounds 1 s after the limit.
python3 - <<'PY'
tones = [tuple(map(int, l.split())) for l in open("game_timeout.tones")]
ticks = [t[0] for t in tones if t[1] == 125 and t[2] == 60]
high = [t[0] for t in tones if t[1] == 200 and t[2] == 30]
timeouts = [t[0] for t in tones if t[1] == 1000 and t[2] == 500]
assert len(timeouts) == 2, timeouts
first = [t for t in ticks if t < timeouts[0]]
second = [t for t in ticks if timeouts[0] < t < timeouts[1]]
# The first wait: 20 ticks, the first at its first second's end.
assert len(first) == 20, first
start = first[0] - 1001
assert first == [start + 1000 * k + 1 for k in range(1, 21)], first
assert high[:20] == [t + 60 for t in first], high[:20]
# It times out at 20.98 s; the time-out's tones follow a second's pause.
assert timeouts[0] - start == 20980 + 1000 + 1, timeouts[0] - start
# The second wait: no ticks at 6 and 7 s, 18 in all, and the time-out sounds.
start2 = second[0] - 1001
expected = [start2 + 1000 * k + 1 for k in range(1, 21) if k not in (6, 7)]
assert second == expected, (second, expected)
assert timeouts[1] - start2 == 20980 + 1000 + 1, timeouts[1] - start2
PY
