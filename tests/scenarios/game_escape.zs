# Escape during the wait ends the game: "GAME OVER" on the clock face, the
# curtain closing over it, and the main menu again with no score pages (no
# key is pressed after the Escape).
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
key Down Down Down Enter
# The wait begins at 6600 ms; Escape 1.5 s into it.
wait 3687
key Esc
# A second later the words; 0.1 s after them the curtain is 50 outlines deep.
wait 1100
png gameover_vga.png
until Z A M O   M E N U
time 37122 37282
