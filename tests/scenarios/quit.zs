# "Fine": the back prompt answered n redraws the menu on "Fine"; s ends the program.
#! args --clock "1994-03-05 10:00:00"
until Programma ZAMO caricato!
expect 2 1 Programma ZAMO caricato!█
time 0 10
until Z A M O   M E N U
time 31400 31600
key 3 Enter
until [s/n]
expect 11 38 BACK◄≡≡
expect 12 37 TO DOS ?
expect 13 38 [s/n]
key x Enter
expect 13 38 [s/n]
key n
until Z A M O   M E N U
expect 25 33 Ritorno al DOS
key Enter
until [s/n]
key S
until Programma ZAMO terminato!
time 0 999999
end 0
expect 2 1 Programma ZAMO terminato! 
expect 1 1                                                                                 
tones quit.tones
