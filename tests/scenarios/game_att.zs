# A one-question game on the AT&T 400-line screen from the main menu and back (UNA.ZMO,
# 10 seconds). "V" during the wait draws the empty game screen; the answer
# after 3 s is right and earns 7 units.
#! fixture game
#! args --drive E=$WORK
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key u Enter
until Scegli la scheda grafica in uso...
key Down Down Enter
# The wait begins at 6570 ms.
wait 4687
key V
png empty_att.png
wait 500
key 2
# The feedback, the curtain, then the score pages.
wait 8000
png score1_att.png
key Enter
wait 15000
png score2_att.png
key Enter
until Z A M O   M E N U
