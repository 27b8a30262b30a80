# Drives with nothing behind them: B: (always offered, like an empty diskette
# drive), D: unmapped, E: mapped to a directory that does not exist, Z:. In
# "Gioca" B: lists nothing, its browser has nothing either, and Escape gives
# up; saving to each says its error (152 drive not ready, 15 invalid drive),
# Retry asks again and Abort gives up, and the program goes on to save on A:.
#! args --drive E=$WORK/SPARITO --drive D=
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
expect 5 10 Disk Drive operativi: A,B,C 
key e d b
until Dir:B:
until NESSUN FILE IN QUESTA SOTTO-DIRECTORY
expect 1 63   (qualsiasi,Esc)
key x
until NESSUN FILE IN QUESTA SOTTO-DIRECTORY
key Esc
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key 3 Enter
until Inserisci il nome del file da salvare.
text b:copia
key Enter
until ERRORE N. 152 !!!
key r
wait 1100
expect 25 5 ERRORE N. 152 !!!
key a
until Salva l'elenco di domande in memoria su disco con un nome diverso
key 3 Enter
until Inserisci il nome del file da salvare.
text d:copia
key Enter
until ERRORE N. 15 !!!
key a
until Salva l'elenco di domande in memoria su disco con un nome diverso
key 3 Enter
until Inserisci il nome del file da salvare.
text e:copia
key Enter
until ERRORE N. 152 !!!
key a
until Salva l'elenco di domande in memoria su disco con un nome diverso
key 3 Enter
until Inserisci il nome del file da salvare.
text z:copia
key Enter
until ERRORE N. 15 !!!
key a
until Salva l'elenco di domande in memoria su disco con un nome diverso
key 3 Enter
until Inserisci il nome del file da salvare.
text copia
key Enter
until SALVANDO NUOVO NOME: A:\COPIA.ZMO
until Salva l'elenco di domande in memoria su disco con un nome diverso
