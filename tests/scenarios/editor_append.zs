# F3 in the editor appends STORIA (10 questions) to a list of two: the editor
# stays on question 2 with its cursor, redrawn with its key help, and the
# appended questions follow from number 3.
#! fixture lists
#! args --drive E=$WORK --drive D=
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 1 Enter
until N U M E R O   D O M A N D E
text 2
key Enter
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
text uno
key F10
text due
key F3
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key s Enter
until DOMANDA NUMERO: 2
expect 3 1 Testo: due▒
expect 18 12 Tasti: Cursore - sposta cursore (Home,End,Ctrl+Left/Right)
expect 25 1     Tasti di I/O: F2=Salva domande; ^F2=Salva come..; F3=Accoda a Dom Attuali
key F10
expect 1 3 DOMANDA NUMERO: 3
expect 3 1 Testo: Storia domanda 1?
key F10 F10 F10 F10 F10 F10 F10 F10 F10
expect 1 3 DOMANDA NUMERO: 12
key F10
expect 1 3 DOMANDA NUMERO: 12
key Esc
until D O M A N D E
key Esc
until C R E A   M E N U
key 7 Enter
until Premi un tasto per la diagnostica
expect 15 23   Numero Domande Attuale: 12
