# The header of ARTE.ZMO cannot be read once: after Ignore the list keeps the
# settings of a cleared memory (no date, no program taken from the file) and
# the file's three questions follow from the next record.
#! fixture lists
#! args --drive E=$WORK
#! env LD_PRELOAD=$EIO_SHIM ZAMO_FAULT_FILE=ARTE.ZMO ZAMO_FAULT_OFFSET=0 ZAMO_FAULT_TIMES=1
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
key 6 Enter
until C R E A   M E N U
key 7 Enter
until Premi un tasto per la diagnostica
expect 10 33 Creato in Data: oggi
expect 11 34 Dal Programma: ZAMO V5.0
expect 15 25 Numero Domande Attuale: 3
