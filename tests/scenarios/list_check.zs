# "Controllo Elenco": the information screen, then the check. Question 3 lacks
# its second answer and its correct answer; once completed, the list has no errors.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 1 Enter
until N U M E R O   D O M A N D E
text 4
key Enter
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
text Quanto fa 1+1?
key Down
text due
key Down
text tre
key Down
text quattro
key Down 1 F10
text Quanto fa 2+2?
key Down
text quattro
key Down
text cinque
key Down
text sei
key Down 1 F10
text Quanto fa 3+3?
key Down
text sei
key Down Down
text otto
key F10
text Quanto fa 4+4?
key Down
text otto
key Down
text nove
key Down
text dieci
key Down 1
expect 11 1 Risposta Corretta: 1
key Esc
until D O M A N D E
key 3 Enter
until C R E A   M E N U
key 7 Enter
until Premi un tasto per la diagnostica
expect 15 23   Numero Domande Attuale: 4
expect 17 23 Numero Domande Effettivo: 4
key x
until Premi un tasto per iniziare
key x
until Premi Enter per tornare al menu
expect 10 19 ┌───────────────DOMANDA  3────────────────┐
expect 11 19 │ Manca la risposta  2                    │
expect 12 19 │ Manca il numero della risposta corretta │
expect 13 19 └─────────────────────────────────────────┘
expect 14 27 >>> ELENCO TERMINATO <<<
key Enter
until C R E A   M E N U
# Complete question 3 and check again.
key 2 Enter
until D O M A N D E
key 1 Enter
until DOMANDA NUMERO: 1
key F10 F10 Down Down
text sette
key Down Down 2 Esc
until D O M A N D E
key Esc
until C R E A   M E N U
key 7 Enter
until Premi un tasto per la diagnostica
key x
until Premi un tasto per iniziare
key x
until Premi Enter per tornare al menu
expect 10 17 *** NESSUN ERRORE NELLE DOMANDE DA 1 A 4 ***
key Enter
until C R E A   M E N U
