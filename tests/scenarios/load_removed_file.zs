# "Gioca": STORIA.ZMO is listed, then removed by someone else at the moment
# the program opens it. The prompt says 2 (file not found), Retry says it
# again, Ignore comes back to the main menu with nothing to play; the next
# listing no longer shows it, and the other lists are untouched.
#! fixture lists
#! args --drive E=$WORK --drive D=
#! env LD_PRELOAD=$VANISH_SHIM ZAMO_VANISH_FILE=STORIA.ZMO
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
expect 5 3 STORIA.ZMO
key s Enter
until ERRORE N. 2 !!!
expect 5 3 STORIA.ZMO◄──Caricando
key r
wait 1100
expect 25 5 ERRORE N. 2 !!!  [R]iprova, [A]bort, [I]gnora
key i
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
expect 5 3 ZOOLOGIA.ZMO
expect 6 3             
key Esc
until Z A M O   M E N U
