# Ten questions of one second, ten asked (DIECI.ZMO), none answered: every
# question is asked once. Question k is k small x's, so the typing tones in
# the log (two 20-ms tones a letter) tell which question came when.
#! fixture game
#! args --drive E=$WORK
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key d Enter
until Scegli la scheda grafica in uso...
key Down Down Down Enter
# Every question times out; the score pages come after about 80 s.
wait 90000
key Enter
wait 15000
key Enter
until Z A M O   M E N U
tones game_ten.tones
