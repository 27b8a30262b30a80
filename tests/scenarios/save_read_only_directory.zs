# Saving where the user may not write: drive A: is a read-only directory
# holding ARTE.ZMO, and E:\BOTANICA.ZMO is a read-only file. Loading from them
# works; saving over them, or a new file in A:, shows 5 (access denied):
# Abort comes back to the disk menu, Ignore goes through every step (each
# record write then says 103, file not open). A copy on E: is saved, and no
# file that was there before has changed (checked afterwards). Run as root,
# the program runs without root's power over permission bits.
#! fixture lists
#! unprivileged
#! args --drive A=$WORK/SOLA --drive E=$WORK --drive D=
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key a
until Dir:A:
key Enter
until ARTE.ZMO:Elenco Domande Caricato!
# "Salva Domande" writes the list's own file at once: refused.
key 2 Enter
until ERRORE N. 5 !!!
expect 25 5 ERRORE N. 5 !!!  [R]iprova, [A]bort, [I]gnora
key r
wait 1100
expect 25 5 ERRORE N. 5 !!!
key a
until Salva l'elenco di domande in memoria su disco
# A new name in the same directory: refused; Ignore goes on to the end.
key 3 Enter
until Inserisci il nome del file da salvare.
text nuovo
key Enter
until ERRORE N. 5 !!!
key i
until SALVANDO NUOVO NOME: A:\NUOVO.ZMO
until ERRORE N. 103 !!!
key i i i i i
until Salva l'elenco di domande in memoria su disco con un nome diverso
# The program goes on: the copy on E: is written.
key 3 Enter
until Inserisci il nome del file da salvare.
text e:copia
key Enter
until SALVANDO NUOVO NOME: E:\COPIA.ZMO
until Salva l'elenco di domande in memoria su disco con un nome diverso
# A read-only file in a writable directory: loaded, then refused.
key 1 Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key b Down Enter
until BOTANICA.ZMO:Elenco Domande Caricato!
key 2 Enter
until ERRORE N. 5 !!!
key a
until Salva l'elenco di domande in memoria su disco
key 6 Enter
until C R E A   M E N U
key 7 Enter
until Numero Domande Attuale
expect 9 29 Nome del Zamo-File: E:\BOTANICA.ZMO
expect 15 25 Numero Domande Attuale: 2
