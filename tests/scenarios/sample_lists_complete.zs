# The three sample lists of drive C: (geography, history, science) load
# through the disk menu and pass the list check with no error.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key c
until Dir:C:
expect 2 1 ->ESEMPIO.ZMO
expect 3 3 GEOGRAFI.ZMO
expect 4 3 SCIENZE.ZMO
expect 5 3 STORIA.ZMO
key g Enter
until Elenco Domande Caricato!
key 6 Enter 7 Enter
until Numero Domande Attuale
expect 15 25 Numero Domande Attuale: 22
key Space Space
until Premi Enter per tornare al menu
expect 10 17 *** NESSUN ERRORE NELLE DOMANDE DA 1 A 22 ***
key Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key c
until Dir:C:
key s Enter
until Elenco Domande Caricato!
key 6 Enter 7 Enter
until Numero Domande Attuale
expect 9 29 Nome del Zamo-File: C:\SCIENZE.ZMO
expect 15 25 Numero Domande Attuale: 21
key Space Space
until Premi Enter per tornare al menu
expect 10 17 *** NESSUN ERRORE NELLE DOMANDE DA 1 A 21 ***
key Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key c
until Dir:C:
key s Down Enter
until Elenco Domande Caricato!
key 6 Enter 7 Enter
until Numero Domande Attuale
expect 9 29 Nome del Zamo-File: C:\STORIA.ZMO
expect 15 25 Numero Domande Attuale: 21
key Space Space
until Premi Enter per tornare al menu
expect 10 17 *** NESSUN ERRORE NELLE DOMANDE DA 1 A 21 ***
