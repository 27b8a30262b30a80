# A bad sector under question 2 of ARTE.ZMO (three questions): the read fails
# once, the I/O error prompt comes, and Ignore goes on with question 3. The
# list keeps three slots: question 1, a blank question 2, question 3.
#! fixture lists
#! args --drive E=$WORK
#! env LD_PRELOAD=$EIO_SHIM ZAMO_FAULT_FILE=ARTE.ZMO ZAMO_FAULT_OFFSET=700 ZAMO_FAULT_TIMES=1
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
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
expect 3 1 Testo: Arte domanda 1?
key F10
until DOMANDA NUMERO: 2
expect 3 1 Testo: ▒              
expect 8 1 Risposta  1:                 
key F10
until DOMANDA NUMERO: 3
expect 3 1 Testo: Arte domanda 3?
expect 8 1 Risposta  1: Arte 3 uno
# F10 on the last question stays there: the list holds three.
key F10
expect 1 3 DOMANDA NUMERO: 3
