# The start and end messages: the block blinks on the trailing blank for 3,988 ms.
until █
expect 2 1 Programma ZAMO caricato!█
time 0 0
until Z A M O   M E N U
# 3,988 ms of blinking, the memory box (40 ms), the title screen (27,300 ms of
# boxes and waits, and 82 ms for its 82 looks at the keyboard, which the
# virtual clock counts 1 ms each) and the menu box (60 ms).
time 31470 31477
key Up Enter s
until Programma ZAMO terminato!█
time 31562 31582
end 0
time 35550 35570
expect 2 1 Programma ZAMO terminato!  
