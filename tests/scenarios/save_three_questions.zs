#! args --drive A=$WORK --drive B=$WORK --clock "1994-03-05 10:00:00"
# A list of three questions typed in the editor, saved with F2 as A:TEST,
# copied with Ctrl+F2 as B:COPIA, changed and saved again with F2 (straight to
# its own file). The check compares both files byte for byte with the layout.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 1 Enter
until N U M E R O   D O M A N D E
text 3
key Enter
until C R E A   M E N U
key 4 Enter
until N . D O M .   D A   F A R E
expect 15 40 │       (Numero tra 1 e 3)
text 2
key Enter
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
text Qual è la capitale d'Italia?
key Down
text Roma
key Down
text Milano
key Down
text Napoli
key Down 1 F10
text Prima riga
key Enter
text seconda riga
key Down
text uno
key Down
text due
key Down
text tre
key Down 2 F10
text Cane
key Home
text Il 
key Down
text gatto
key Down
text topo
key Down
text cane
key Down 3
expect 3 1 Testo: Il Cane
# F2: the list has no file yet, so the name is asked.
key F2
until Inserisci il nome del file da salvare.
text test
key Enter
until DOMANDA NUMERO: 3
expect 25 1     Tasti di I/O: F2=Salva domande; ^F2=Salva come..; F3=Accoda a Dom Attuali
# Ctrl+F2: a copy under another name.
key Ctrl+F2
until Inserisci il nome del file da salvare.
text b:copia
key Enter
until DOMANDA NUMERO: 3
# A change (the cursor is still in the correct-answer field), then F2 writes
# the list's own file at once: no name is asked.
key 2 F2
wait 1000
expect 1 3 DOMANDA NUMERO: 3
expect 11 1 Risposta Corretta: 2
expect 21 17 Caratteri - inserimento nelle righe
key Esc
until D O M A N D E
key Esc
until C R E A   M E N U
key 7 Enter
until Premi un tasto per la diagnostica
expect 9 23       Nome del Zamo-File: A:\TEST.ZMO
expect 10 23           Creato in Data: oggi
expect 15 23   Numero Domande Attuale: 3
