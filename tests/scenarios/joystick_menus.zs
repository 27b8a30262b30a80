# The joystick: calibrated from the device menu (top-left, then bottom-right),
# a stick held south or north steps the highlight, the first button chooses,
# and Esc at the first joystick box turns the calibrated joystick off.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 5 Enter
until S E T - U P
key 2 Enter
until D E V I C E
# No stick plugged in yet: the box comes, but nothing answers.
key Enter
until UTILIZZO JOYSTICK
expect 10 31 UTILIZZO JOYSTICK
expect 12 22 Inserisci il JOYSTICK nella PORTA 1
expect 13 22 e premi un tasto per la calibrazione
expect 14 22 oppure Esc per non usare il joystick
key Space
until D E V I C E
expect 14 35   Joystick   (off)
# Plugged in at the top-left.
joystick 0 0 0
key Enter
until UTILIZZO JOYSTICK
key Space
until CALIBRAZIONE JOYSTICK
expect 10 29 CALIBRAZIONE JOYSTICK
expect 12 18 Metti il Joy in ALTO-SINISTRA e premi un tasto
key Space
until Metti il Joy in BASSO-DESTRA e premi un tasto
expect 13 18 Metti il Joy in BASSO-DESTRA e premi un tasto
joystick 255 255 0
key Space
joystick 128 128 0
until D E V I C E
expect 14 35   Joystick   (on)
expect 25 14 Utilizzo Joystick nella scelta delle opzioni dei menù
# Held south, the highlight steps down until the stick is let go.
joystick 128 255 0
until Abilita/Disabilita i Suoni nel proramma
joystick 128 128 0
wait 500
expect 25 21 Abilita/Disabilita i Suoni nel proramma
# Held north-east it steps up too (the first letter counts); east alone does not.
joystick 255 0 0
until Utilizzo Joystick nella scelta delle opzioni dei menù
joystick 255 128 0
wait 500
expect 25 14 Utilizzo Joystick nella scelta delle opzioni dei menù
# The first button chooses "Joystick"; Esc at its box turns it off.
joystick 128 128 1
until UTILIZZO JOYSTICK
joystick 128 128 0
key Esc
until D E V I C E
expect 14 35   Joystick   (off)
# Off, the stick moves nothing.
joystick 128 255 0
wait 500
expect 25 14 Utilizzo Joystick nella scelta delle opzioni dei menù
