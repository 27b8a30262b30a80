# The mouse, enabled in the device menu, moves the highlight by its vertical
# motion (one entry for every 8 to 15 counts gathered), chooses with the
# left button, cancels with the right one, and answers the yes/no prompts.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 5 Enter
until S E T - U P
key 2 Enter
until D E V I C E
expect 12 34 ║    D E V I C E    ║
expect 14 35   Joystick   (off)
expect 15 35   Mouse      (off)
expect 16 35   Suono      (on)
expect 17 35  Ritorno SetUp Menu
# Motion before the mouse is enabled is not read.
mouse 0 40 1
wait 20
mouse 0 0 0
expect 25 14 Utilizzo Joystick nella scelta delle opzioni dei menù
# Esc at the mouse box leaves it off.
key 2 Enter
until UTILIZZO MOUSE
expect 10 34 UTILIZZO MOUSE
expect 12 22 Inserisci il MOUSE nella PORTA SERIALE
expect 13 25 e premi un tasto per utilizzarlo
expect 14 24 oppure Esc per non usare il mouse
key Esc
until D E V I C E
expect 15 35   Mouse      (off)
# Any other key turns it on; the highlight is still on "Mouse".
key Enter
until UTILIZZO MOUSE
key Space
until D E V I C E
expect 15 35   Mouse      (on)
expect 25 15 Utilizzo Mouse nella scelta delle opzioni dei menù
# 7 counts move nothing; 8 more (15 gathered) move one entry.
mouse 0 7 0
wait 50
expect 25 15 Utilizzo Mouse nella scelta delle opzioni dei menù
mouse 0 8 0
wait 50
expect 25 21 Abilita/Disabilita i Suoni nel proramma
# Across is ignored; 16 up move two entries.
mouse 200 0 0
wait 50
expect 25 21 Abilita/Disabilita i Suoni nel proramma
mouse 0 -16 0
wait 50
expect 25 14 Utilizzo Joystick nella scelta delle opzioni dei menù
# A right click returns 0: back in the set-up menu, its bar on "Device".
mouse 0 0 2
wait 20
mouse 0 0 0
until S E T - U P
expect 25 15 Definizione dei device per scelta opzioni nel menù
# Two entries down, then a left click on "Reset Ambiente": the button still
# held answers the "SICURO ?" prompt with yes at once.
mouse 0 8 0
wait 50
mouse 0 12 0
wait 50
expect 25 5 Cancella tutte le domande in memoria e le altre condizioni dell'elenco
mouse 0 0 1
until  Si  
expect 11 36 SEI
expect 13 35  Si  
mouse 0 0 0
# Back in the create menu, its bar still on "Set Up": it follows the mouse
# too, and a left and right click together chooses.
until Opzioni di Set-Up
mouse 0 -9 0
wait 50
expect 25 6 Definisce il numero delle domande da fare al giocatore in una partita
mouse 0 0 3
wait 20
mouse 0 0 0
until N . D O M .   D A   F A R E
