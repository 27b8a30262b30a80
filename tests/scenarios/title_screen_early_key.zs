# A key pressed before the title screen starts ends the blinking after its
# first blink; a second key ends the box of the making times at its next wait.
key x
until Tempo di Ideazione
# The large box is up at 4,208 ms; one blink; the small box (20 ms).
time 5228 5228
key y
until Z A M O   M E N U
# One wait of 100 ms, then the menu box (60 ms).
time 5388 5388
