# A wait that passes midnight: the game starts at 23:59:56, its 10-second wait
# times out after midnight, and the clock set back runs on into the next day.
# The list saved afterwards carries the new date (the check reads its header).
#! fixture game
#! args --drive E=$WORK --clock "1994-03-05 23:59:50"
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Esc
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key u Enter
until Scegli la scheda grafica in uso...
key Down Down Down Enter
wait 30000
key Enter
wait 15000
key Enter
until Z A M O   M E N U
# F2 in the editor writes the list back to E:\UNA.ZMO, with today's date.
key 2 Enter
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
key F2
wait 1000
key Esc
until D O M A N D E
