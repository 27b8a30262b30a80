# Emptying the question under a cursor at the end of a full answer, then
# typing the answer again, three times over: the cursor stays on the cell
# after the answer's 30th character, never past it, and nothing is drawn
# below the correct-answer row.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
key Down
text abcdefghijklmnopqrstuvwxyzABCD
expect 8 1 Risposta  1: abcdefghijklmnopqrstuvwxyzABCD░
key Ctrl+E
until ELIMINA: Sorgente
key Enter
expect 8 1 Risposta  1:                               ░
text abcdefghijklmnopqrstuvwxyzABCD
expect 8 1 Risposta  1: abcdefghijklmnopqrstuvwxyzABCD░
key Ctrl+E
until ELIMINA: Sorgente
key Enter
text abcdefghijklmnopqrstuvwxyzABCD
expect 8 1 Risposta  1: abcdefghijklmnopqrstuvwxyzABCD░
# Row 12 stays blank (two blanks follow the column).
expect 12 1   
