# A key during the blinking ends it after the blink under way and is used up;
# the box of the making times then waits its 6.1 s unless a second key comes.
until V 5.0
time 4208 4208
wait 2300
key Space
until Tempo di Ideazione
# The third blink ends at 7,210 ms; the small box takes 20 ms.
time 7230 7230
# The space was used up: the box waits its 61 × 100 ms (and 61 looks at the
# keyboard), then the menu box (60 ms).
until Z A M O   M E N U
time 13451 13451
