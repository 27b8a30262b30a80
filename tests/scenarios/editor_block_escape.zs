# Copy, swap and empty, each left with Escape in one of its number prompts,
# change nothing and keep the question shown; F9 on question 1 beeps.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
# Three questions in the list.
key 1 Enter
until N U M E R O   D O M A N D E
text 3
key Enter
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
text Prima domanda
key F10
text Seconda domanda
key F10
text Terza domanda
key F9
expect 1 3 DOMANDA NUMERO: 2
# Copy: Escape in the first prompt.
key Ctrl+C
until COPIA: Destinazione ◄── Sorgente
expect 20 20 Numero Domanda Da Copiare (sorgente):   2
key F10
expect 1 3 DOMANDA NUMERO: 3
expect 3 8 Terza domanda
expect 20 58   3
key Esc
expect 1 3 DOMANDA NUMERO: 2
expect 3 8 Seconda domanda
expect 18 12 Tasti: Cursore - sposta cursore
# Copy: Escape in the second prompt.
key Ctrl+C Enter
until Numero Domanda Su cui Copiare (destinaz):   2
key F9 Esc
expect 1 3 DOMANDA NUMERO: 2
expect 3 8 Seconda domanda
# Swap and empty.
key Ctrl+S
until SPOSTA: Destinazione ◄──► Sorgente
expect 20 20 Numero Domanda Uno (sorgente):   2
key Enter
until Numero Domanda Due (destinazione):   2
key F10 Esc
key Ctrl+E
until ELIMINA: Sorgente
expect 20 20 Numero Domanda Da Eliminare (sorgente):   2
key Esc
expect 1 3 DOMANDA NUMERO: 2
expect 3 8 Seconda domanda
key F9
expect 3 8 Prima domanda
key F10 F10
expect 3 8 Terza domanda
# F9 on question 1, F10 on the last: the question stays, 150 Hz for 200 ms each.
key F9 F9 F9
expect 1 3 DOMANDA NUMERO: 1
key F10 F10 F10
expect 1 3 DOMANDA NUMERO: 3
tones editor_block_escape.tones
