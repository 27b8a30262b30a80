# The create menu: its box and entries, Escape only brings the bar back to the
# first entry, the bar stays on the entry just used, and "Fine Creazione"
# answered no keeps the menu with the bar on it.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
expect 5 21 ╔═══════════════════════════╗
expect 6 21 ║     C R E A   M E N U     ║
expect 7 21 ╚═══════════════════════════╝
expect 8 22   Numero Domande In Elenco
expect 9 22       Elenco Domande
expect 10 22     Tempo Di Risposta
expect 11 22   Numero Domande Da Fare
expect 12 22          Set Up
expect 13 22          Disco
expect 14 22     Controllo Elenco
expect 15 22      Fine Creazione
expect 25 4 Definisce il numero di domande in elenco (quelle in memoria, da salvare)
key Down Down Esc
expect 6 21 ║     C R E A   M E N U     ║
expect 25 4 Definisce il numero di domande in elenco
# Back from the time dialog (an empty line): the bar is on "Tempo Di Risposta".
key 3 Enter
until M O D I F I C A   T E M P O
key Enter
until C R E A   M E N U
expect 25 2 Definisce il tempo massimo da dare al giocatore per risondere ad ogni domanda
# "Fine Creazione", then no: the menu again, the bar on its last entry.
key 8 Enter
until TO MAIN?
key n
until C R E A   M E N U
expect 25 13 Termina sezione di creazione e torna al menù principale
key Enter
until TO MAIN?
key s
until Z A M O   M E N U
