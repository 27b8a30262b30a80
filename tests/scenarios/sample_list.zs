# The sample list on drive C: loads through the disk menu, and the editor and
# the information screen show it.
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
key Enter
until Elenco Domande Caricato!
key 6 Enter 7 Enter
until Numero Domande Attuale
expect 9 29 Nome del Zamo-File: C:\ESEMPIO.ZMO
expect 10 33 Creato in Data: 22/12/2026
expect 15 25 Numero Domande Attuale: 6
expect 17 23 Numero Domande Effettivo: 6
key Space Space
until Premi Enter per tornare al menu
expect 10 17 *** NESSUN ERRORE NELLE DOMANDE DA 1 A 6 ***
key Enter
until C R E A   M E N U
key 2 Enter Enter
until DOMANDA NUMERO: 1
expect 3 1 Testo: Qual è la capitale d'Italia?
expect 9 1 Risposta  2: Roma
expect 11 1 Risposta Corretta: 2
