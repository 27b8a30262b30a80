# Two questions of 20 seconds left unanswered (TEMPO20.ZMO). The first times
# out at 20.98 s, its countdown ticking once at the start of every second
# after the first, 20 ticks. During the second "s" at 5.5 s silences the
# ticks and "S" at 7.5 s brings them back: the sound is as it was, and the
# time-out still sounds. The check reads the tone log.
#! fixture game
#! args --drive E=$WORK
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key t Enter
until Scegli la scheda grafica in uso...
key Down Down Down Enter
# The first wait begins at 5634 ms, the second at 32928.
wait 34015
key s
wait 2000
key S
# The second time-out, the curtain, the score pages.
wait 25000
key Enter
wait 12000
key Enter
until Z A M O   M E N U
tones game_timeout.tones
