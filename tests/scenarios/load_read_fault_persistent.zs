# A question record that can never be read (question 2 of ARTE.ZMO): one
# Ignore goes on with question 3, so the list is not filled with blanks.
#! fixture lists
#! args --drive E=$WORK
#! env LD_PRELOAD=$EIO_SHIM ZAMO_FAULT_FILE=ARTE.ZMO ZAMO_FAULT_OFFSET=700
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key Enter
until ERRORE N. 162 !!!
key i
until D I S C O
expect 2 3 ARTE.ZMO:Elenco Domande Caricato!
key 6 Enter
until C R E A   M E N U
key 7 Enter
until Numero Domande Attuale
expect 15 25 Numero Domande Attuale: 3
