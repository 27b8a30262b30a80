# Saving on a full disk: drive A: is a full tmpfs holding STORIA.ZMO. Loading
# it works; saving it back says 101 (disk write error) at the first record
# that does not fit. Retry says it again, Abort comes back to the disk menu;
# Ignore goes on, and the close says 101 again, since the new file is not
# whole. The old file is never replaced by a part of the new one, nothing is
# left behind, and a copy on E: is saved (checked afterwards).
#! tmpfs PIENO 64k
#! args --drive A=$WORK/PIENO --drive E=$WORK --drive D=
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key a
until Dir:A:
key s Enter
until STORIA.ZMO:Elenco Domande Caricato!
key 2 Enter
until ERRORE N. 101 !!!
expect 21 28 SALVANDO: A:\STORIA.ZMO
key r
wait 1100
expect 25 5 ERRORE N. 101 !!!
key a
until Salva l'elenco di domande in memoria su disco
# Ignore at every write (the header and ten questions), then at the close.
key 2 Enter
until ERRORE N. 101 !!!
key i i i i i i i i i i i i
until Salva l'elenco di domande in memoria su disco
key 3 Enter
until Inserisci il nome del file da salvare.
text e:copia
key Enter
until SALVANDO NUOVO NOME: E:\COPIA.ZMO
until Salva l'elenco di domande in memoria su disco con un nome diverso
