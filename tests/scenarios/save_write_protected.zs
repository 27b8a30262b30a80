# Saving on a write-protected disk: drive A: is mounted read-only. Loading
# works; saving the list back, or under a new name, says 150 (disk
# write-protected); Abort and Ignore come back to the disk menu, and the disk
# is as it was (checked afterwards).
#! tmpfs PROTETTO 64k
#! args --drive A=$WORK/PROTETTO --drive D=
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
key 2 Enter
until ERRORE N. 150 !!!
key a
until Salva l'elenco di domande in memoria su disco
key 3 Enter
until Inserisci il nome del file da salvare.
text nuovo
key Enter
until ERRORE N. 150 !!!
key i
until SALVANDO NUOVO NOME: A:\NUOVO.ZMO
until ERRORE N. 103 !!!
key i i i i i
until Salva l'elenco di domande in memoria su disco con un nome diverso
