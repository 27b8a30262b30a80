# The game port's plugs: a calibrated stick pulled out leaves the menus to the
# keyboard (it reads as centred, the bar stays); with the second stick alone
# plugged in the joystick is not enabled; without the game adapter the
# joystick entry shows no box at all, and with it back the box comes again.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 5 Enter
until S E T - U P
key 2 Enter
until D E V I C E
joystick 0 0 0
key Enter
until UTILIZZO JOYSTICK
key Space
until CALIBRAZIONE JOYSTICK
key Space
until Metti il Joy in BASSO-DESTRA e premi un tasto
joystick 255 255 0
key Space
joystick 128 255 0
until D E V I C E
expect 14 35   Joystick   (on)
# Held south, the stick steps the bar down; pulled out, the bar stays.
until Abilita/Disabilita i Suoni nel proramma
unplug 1
wait 1000
expect 25 21 Abilita/Disabilita i Suoni nel proramma
key Up Up
expect 25 14 Utilizzo Joystick nella scelta delle opzioni dei menù
# The second stick alone: the first box, then no calibration, and off.
plug 2
key Enter
until UTILIZZO JOYSTICK
key Space
until D E V I C E
expect 14 35   Joystick   (off)
compare screens/device_menu_joystick_off.txt
# No game adapter: Enter on "Joystick" leaves the screen as it was.
adapter off
key Enter
wait 500
compare screens/device_menu_joystick_off.txt
# The adapter back, stick 1 plugged in again: the box comes again.
adapter on
plug 1
key Enter
until UTILIZZO JOYSTICK
key Esc
until D E V I C E
expect 14 35   Joystick   (off)
