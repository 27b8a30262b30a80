# The start and end messages: the block blinks on the trailing blank for 3,988 ms.
until █
expect 2 1 Programma ZAMO caricato!█
time 0 0
until Z A M O   M E N U
# 3,988 ms of blinking, the memory box (40 ms) and the menu box (60 ms).
time 4088 4095
key Up Enter s
until Programma ZAMO terminato!█
time 4180 4200
end 0
time 8168 8188
expect 2 1 Programma ZAMO terminato!  
