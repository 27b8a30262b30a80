# A list made by zamo-list import (tests/zamo_list/cli_test.sh writes
# QUIZ.ZMO into the directory of drive E:) loads through the disk menu and the
# picker; the information screen, the check and the editor show it as imported.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
expect 2 1 ->QUIZ.ZMO
key Enter
until Elenco Domande Caricato!
key 6 Enter 7 Enter
until Numero Domande Attuale
expect 9 29 Nome del Zamo-File: E:\QUIZ.ZMO
expect 10 33 Creato in Data:
expect 11 34 Dal Programma: ZAMO V5.0
expect 15 25 Numero Domande Attuale: 3
expect 17 23 Numero Domande Effettivo: 3
key Space Space
until Premi Enter per tornare al menu
expect 10 17 *** NESSUN ERRORE NELLE DOMANDE DA 1 A 3 ***
key Enter
until C R E A   M E N U
# The questions menu shows the three numbers the import set.
key 2 Enter Enter
until DOMANDA NUMERO: 1
expect 3 1 Testo: Qual è la capitale d'Italia?
expect 8 1 Risposta  1: Milano
expect 9 1 Risposta  2: Roma
expect 11 1 Risposta Corretta: 2
key F10
until DOMANDA NUMERO: 2
expect 3 1 Testo: Il fiume più lungo║è il _____.
expect 10 1 Risposta  3: Tevere
expect 11 1 Risposta Corretta: 1
key F10
until DOMANDA NUMERO: 3
expect 3 1 Testo: Quanto fa 42 ÷ 6?
expect 8 1 Risposta  1: 7
key Esc
until D O M A N D E
