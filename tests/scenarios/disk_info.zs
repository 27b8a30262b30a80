# "Disco Varie": free and total bytes of a drive mapped to a fixture
# directory (as its file system reports them, checked afterwards), the DOS
# version, the date and time, the current directory of a drive, and the
# change-directory loop with its "no subdirectory" screen.
#! fixture lists
#! args --drive E=$WORK/ALTRI --clock "1994-03-06 09:04:35"
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key 5 Enter
until D I S C O   V A R I E
expect 10 36 ┌╔═══════════════════════╗┐
expect 11 36 │║ D I S C O   V A R I E ║│
expect 13 36 │  Bytes Liberi su Disco  │
expect 20 36 │  Ritorno Disco Menu     │
expect 25 23 Numero di bytes liberi su un disco
key Enter
until Batti la lettera del drive voluto.
expect 1 1                     *** BYTES LIBERI SU DISCO ***
expect 4 1 Batti la lettera del drive voluto.
expect 5 1           (Da A a F).
colour 1 21 15 4
# Only A to F answer.
key g Z e
until Bytes liberi:
expect 8 1 Drive:E
screen free.txt
# The box comes back over the lower rows, the answer stays above it, the
# highlight on the entry just used.
until Numero di bytes liberi su un disco
expect 9 1 Bytes liberi:
expect 10 36 ┌
key Down Enter
until Batti la lettera del drive voluto.
key E
until Bytes totali:
screen total.txt
# A drive with nothing behind it: -1, and its root as the directory.
key Enter
until Batti la lettera del drive voluto.
key f
until Bytes totali:
expect 9 1 Bytes totali:-1 
key 3 Enter
until Versione Dos Identificata:
expect 1 1                     *** VERSIONE DOS IN USO ***
expect 4 1 Versione Dos Identificata: 6.22 
# 6 March 1994 is a Sunday.
key 4 Enter
until La data rilevata e':
expect 1 1                        *** DATA ATTUALE ***
expect 5 1    6 Marzo 1994, Domenica 
# No leading zeros: 9:05:07 shows as 9:5:7.
key 5 Enter
until L'ora rilevata e':
expect 1 1                         *** ORA ATTUALE ***
expect 5 1    9:5:7 
key 6 Enter
until Batti la lettera del drive voluto.
expect 1 1               *** DIRECTORY ATTUALE DI UN DISCO ***
key e
until Directory Attuale:
expect 9 1 Directory Attuale:E:\ 
key Enter
until Batti la lettera del drive voluto.
key F
until Directory Attuale:
expect 9 1 Directory Attuale:F:\ 
# The loop on E:, which has no subdirectory: the browser says so and the
# loop asks below it; any key but Esc opens the browser again.
key 7 Enter
until CAMBIO DISK DRIVE DI LAVORO:
key E
until NESSUNA SOTTO-DIRECTORY IN QUESTO DISCO
expect 16 15 Premi un tasto per cambiare ancora, Esc per uscire
colour 16 15 0 7
key x
until NESSUNA SOTTO-DIRECTORY IN QUESTO DISCO
key Esc
until Cambia la directory attuale di un disco
# On A: (the fixture), into ALTRI; then the browser again from there.
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key A
until D>ALTRI
key Enter
until Premi un tasto per cambiare ancora, Esc per uscire
key Space
until Cambia Dir da:A:\ALTRI
key Esc
until Premi un tasto per cambiare ancora, Esc per uscire
key Esc
until Cambia la directory attuale di un disco
# The change outlives the loop: A:'s current directory is ALTRI.
key 6 Enter
until Batti la lettera del drive voluto.
key a
until Directory Attuale:
expect 9 1 Directory Attuale:A:\ALTRI 
# Escape leaves the menu as entry 8 does: back in the disk menu.
until Visualizza la directory corrente di un disco
key Esc
until ║       D I S C O       ║
key 5 Enter
until D I S C O   V A R I E
key 8 Enter
until ║       D I S C O       ║
