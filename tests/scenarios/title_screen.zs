# The title screen passes by itself: 21 blinks of the credit (1 s each),
# then the box of the making times for 61 waits of 100 ms.
until V 5.0
# The large box (columns 6-73, rows 3-22) opened in 180 ms after the start
# message (3,988 ms) and the memory box (40 ms).
time 4208 4208
expect 5 18  ▓▓▓▓▓▓▓▓    ▓▓    ▓▓      ▓▓  ▓▓▓▓▓▓      
expect 6 18       ▓▓    ▓▓▓▓   ▓▓▓    ▓▓▓ ▓▓    ▓▓    
expect 7 18      ▒▒    ▒▒  ▒▒  ▒▒▒▒  ▒▒▒▒ ▒▒    ▒▒   
expect 8 18    ▒▒     ▒▒▒▒▒▒▒▒ ▒▒ ▒▒▒▒ ▒▒ ▒▒    ▒▒ 
expect 9 18   ░░      ░░    ░░ ░░  ░░  ░░ ░░    ░░
expect 10 18  ░░░░░░░░ ░░    ░░ ░░      ░░  ░░░░░░      
expect 11 38 V 5.0
expect 13 15 Programma per la creazione e risoluzione di zamo
expect 15 12 ZAMO nasce a scuola, per scrivere quiz a scelta multipla
expect 16 12 e giocarli in classe, contro il tempo che scorre veloce.
expect 17 18 Pensato, scritto e provato in tante serate da:
expect 19 30 I RAGAZZI DI ZAMO
expect 21 31 Idee? Scriveci!
# The credit blinks: inverse for half a second, then the box's colours.
colour 19 30 15 0
colour 17 18 0 7
wait 600
colour 19 30 0 7
until Tempo di Ideazione: 2 h circa
# 21 blinks and the small box (20 ms); the virtual clock counts 1 ms for each
# look at the keyboard.
time 25249 25249
expect 12 28 Tempo di Ideazione: 2 h circa
expect 13 23 Tempo di Programmazione: 65 h 00 min
colour 12 28 15 5
# The credit line ends in the box's normal colours.
colour 19 30 0 7
until Z A M O   M E N U
time 31470 31477
