# The access code, typed in mixed case with an arrow between two letters,
# opens the hidden panel over the main menu; the key that closes it ends the
# menu as Enter would, and is then read by the next screen.
until Z A M O   M E N U
key m E Down r L o
until Hai trovato il segreto!
expect 4 4 ┌──────────────────────────┐
expect 5 6 Hai trovato il segreto!
expect 6 13 Saluti da:
expect 8 10 il gruppo ZAMO.
expect 9 4 └──────────────────────────┘
# Lines 1 and 2 in charColour2, line 3 in charColour1, on videoColour3.
colour 5 6 14 5
colour 8 10 15 5
# The main menu is still there below it.
expect 11 26 ║     Z A M O   M E N U     ║
# Enter closes the panel: the menu returns "Creazione" (the highlighted
# entry), and the create menu takes the same Enter for its first entry.
key Enter
until N U M E R O   D O M A N D E
key Esc
until C R E A   M E N U
# In another menu a wrong letter sends the code back to its start: no panel.
key 5 Enter
until S E T - U P
key M E R x L O Down
expect 25 15 Definizione dei device per scelta opzioni nel menù
# A number key between letters keeps the progress; the panel's Esc ends the
# set-up menu on "Colori Default" (back to the create menu), where the same
# Esc only puts the bar back on the first entry.
key M E 3 R L O
until Hai trovato il segreto!
key Esc
until Definisce il numero di domande in elenco (quelle in memoria, da salvare)
expect 6 21 ║     C R E A   M E N U     ║
