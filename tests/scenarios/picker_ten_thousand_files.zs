# A directory of 10,000 question files: the picker lists the first 120 names
# in order (the aliases ~1 to ~9, ~10 to ~99, then ~100 and on) and nothing
# else; End stops on the 119th. The chosen list loads, and a new file is
# saved beside them. Each listing takes milliseconds (tests/unit: LoadList's
# ADirectoryOfTenThousandFilesStaysQuick holds it to a time).
#! fixture lists
#! args --drive E=$WORK/MOLTI --drive D=
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
expect 2 1 ->ARTEES~1.ZMO
expect 3 3 DOMAND~1.ZMO
expect 11 3 DOMAND~9.ZMO
expect 12 3 DOMAN~10.ZMO
expect 25 3 DOMAN~23.ZMO
expect 2 18 DOMAN~24.ZMO
expect 5 63 DOMAN~99.ZMO
expect 6 63 DOMA~100.ZMO
expect 25 63 DOMA~119.ZMO
key End
expect 24 61 ->DOMA~118.ZMO
expect 25 63 DOMA~119.ZMO
key Home Enter
until ARTEES~1.ZMO◄──Selezionato
until Scegli la scheda grafica in uso...
key Esc
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key 3 Enter
until Inserisci il nome del file da salvare.
text e:nuovo
key Enter
until SALVANDO NUOVO NOME: E:\NUOVO.ZMO
until Salva l'elenco di domande in memoria su disco con un nome diverso
