# "Gioca": the drive choice, then the picker on a drive mapped to a folder of
# lists, moved by letters and End, with Tab into the directory browser and back.
#! fixture lists
#! args --drive E=$WORK --drive D=
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
expect 5 10 Disk Drive operativi: A,B,C,E 
expect 7 20 Scegli il drive su cui lavorare
# D is not there, Escape does nothing.
key d Esc e
until Dir:E:
expect 1 63 (Crsr,Tab,◄┘,Esc)
expect 2 1 ->ARTE.ZMO
expect 3 3 BIOLOGIA.ZMO
expect 4 3 BOTANICA.ZMO
expect 5 3 STORIA.ZMO
expect 6 3 ZOOLOGIA.ZMO
expect 7 1                    
key b
expect 2 1   ARTE.ZMO
expect 3 1 ->BIOLOGIA.ZMO
# No name begins with C: the bar stays.
key c
expect 3 1 ->BIOLOGIA.ZMO
key End
expect 6 1 ->ZOOLOGIA.ZMO
key Tab
until Cambia Dir da:E:
expect 1 67 (Crsr,◄┘,Esc)
expect 2 1 D>ALTRI
key Enter
until Dir:E:\ALTRI
expect 2 1 ->SCIENZE.ZMO
key Tab
until Cambia Dir da:E:\ALTRI
expect 2 1 D>..
# Escape in the browser lists the same directory again.
key Esc
until Dir:E:\ALTRI
key Tab
until Cambia Dir da:E:\ALTRI
key Enter
until Dir:E: 
expect 2 1 ->ARTE.ZMO
key s Enter
until STORIA.ZMO◄──Selezionato
# The list is loaded: the adapter choice follows; Escape there skips the game.
until Scegli la scheda grafica in uso...
key Esc
until Z A M O   M E N U
# Gioca again: the browser left E:\ as the current directory; Escape gives up.
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key Esc
until Z A M O   M E N U
