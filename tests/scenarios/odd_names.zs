# Odd entries of a directory. The picker lists the long names under their
# aliases and neither the FIFO CODA.ZMO nor the directory CARTELLA.ZMO; the
# browser lists the directory. A list under an alias loads in "Gioca" and in
# the disk menu, and "Salva Domande" writes it back under its own long name.
# Saving over the FIFO or the directory says 5 (access denied), never blocks;
# typed names with an accent or longer than 10 characters are refused.
#! fixture lists
#! args --drive E=$WORK --drive D= --clock "1995-06-07 10:00:00"
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
expect 2 1 ->ARTE.ZMO    
expect 3 3 BIOLOGIA.ZMO
expect 4 3 BOTANICA.ZMO
expect 5 3 CITT_D~1.ZMO
expect 6 3 STORIA.ZMO  
expect 7 3 STORIA~1.ZMO
expect 8 3 ZOOLOGIA.ZMO
expect 9 1               
key Tab
until Cambia Dir da:E:
expect 2 1 D>ALTRI       
expect 3 3 CARTELLA.ZMO
expect 4 1               
key Esc
until Dir:E:
key c Enter
until CITT_D~1.ZMO◄──Selezionato
until Scegli la scheda grafica in uso...
key Esc
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key s Down Enter
until STORIA~1.ZMO:Elenco Domande Caricato!
key 2 Enter
until SALVANDO: E:\STORIA~1.ZMO
until Salva l'elenco di domande in memoria su disco
# Over the FIFO: refused at once.
key 3 Enter
until Inserisci il nome del file da salvare.
text coda
key Enter
until ERRORE N. 5 !!!
key a
until Salva l'elenco di domande in memoria su disco con un nome diverso
# Over the directory: refused too, Retry as well.
key 3 Enter
until Inserisci il nome del file da salvare.
text e:cartella
key Enter
until ERRORE N. 5 !!!
key r
wait 1100
expect 25 5 ERRORE N. 5 !!!
key a
until Salva l'elenco di domande in memoria su disco con un nome diverso
# Names a DOS disk cannot hold, typed: an accent is refused with a message,
# eleven characters without one; nothing typed gives up.
key 3 Enter
until Inserisci il nome del file da salvare.
text città
key Enter
until Nome file non accettabile!
expect 8 1       >città
expect 9 1 Nome file non accettabile!
text storiaantica
key Enter
expect 17 1       >storiaantica
expect 18 1                   Inserisci il nome del file da salvare.
key Enter
until Operazione abortita!
until Salva l'elenco di domande in memoria su disco con un nome diverso
