# "Gioca": the header of ARTE.ZMO cannot be read once. Abort gives up with
# nothing to play, back to the main menu (no game of a blank question); the
# second try reads the whole file and the adapter choice follows.
#! fixture lists
#! args --drive E=$WORK --drive D=
#! env LD_PRELOAD=$EIO_SHIM ZAMO_FAULT_FILE=ARTE.ZMO ZAMO_FAULT_OFFSET=0 ZAMO_FAULT_TIMES=1
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key Enter
until ERRORE N. 162 !!!
expect 2 3 ARTE.ZMO◄──Caricando
key a
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key Enter
until ARTE.ZMO◄──Selezionato
until Scegli la scheda grafica in uso...
key Esc
until Z A M O   M E N U
