# A one-question game on the Hercules from the main menu and back (UNA.ZMO,
# 10 seconds). "V" during the wait draws the empty game screen; "G" then
# Escape goes on in the detected VGA mode, and the score pages follow there.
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
key Down Enter
# The wait begins at 6540 ms.
wait 4687
key V
png empty_hercules.png
# "G" leaves the game for the adapter choice; Escape there comes back in the
# mode the library detects by itself, the VGA's, and the wait goes on.
key g
until Scegli la scheda grafica in uso...
key Esc
png detected.png
wait 500
key 2
wait 8000
png score1_detected.png
key Enter
wait 15000
png score2_detected.png
key Enter
until Z A M O   M E N U
