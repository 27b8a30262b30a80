# The disk menu: "Carica Domande" loads STORIA (10 questions), "Accoda a Dom
# Attuali" adds SCIENZE (50) from a subdirectory; the information screen
# counts 60 questions under the loaded file's name.
#! fixture lists
#! args --drive E=$WORK --drive D=
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key s Enter
until D I S C O
# The picker's screen stays beneath the disk menu, with the load's message.
expect 5 3 STORIA.ZMO:Elenco Domande Caricato!
key 4 Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e Tab
until Cambia Dir da:E:
expect 2 1 D>ALTRI
key Enter
until Dir:E:\ALTRI
expect 2 1 ->SCIENZE.ZMO
key Enter
until D I S C O
expect 2 3 SCIENZE.ZMO:Elenco Domande Caricato!
key 6 Enter
until C R E A   M E N U
key 7 Enter
until Numero Domande Attuale
expect 9 29 Nome del Zamo-File: E:\STORIA.ZMO
expect 10 33 Creato in Data:  5/ 3/1994
expect 15 25 Numero Domande Attuale: 60
expect 17 23 Numero Domande Effettivo: 60
