# Every graphics file is there but damaged (empty): the start the adapter
# choice proves fails, the error line stays 1.5 s, and the choice comes back
# with entry 1 highlighted (the VGA's detection code 9 is no entry). Escape
# then goes back to the main menu.
#! fixture graphics_damaged
#! args --drive C=$WORK
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key c
until Dir:C:
key u Enter
until Scegli la scheda grafica in uso...
expect 25 14 Gioca con il video grafico settato per la scheda CGA
key Down Down Down Enter
until Errore Grafico:
time 31825 31825
expect 8 4              4-VGAErrore Grafico: driver non
expect 9 2  valido (EGAVGA.BGI)
# 1.5 s later the box is drawn anew (6 rings of 20 ms) with the bar on entry 1.
until Gioca con il video grafico settato per la scheda CGA
time 33445 33445
expect 8 4              4-VGA                         │
expect 25 14 Gioca con il video grafico settato per la scheda CGA
# CGA fails the same way, then Escape gives up.
key Enter
until Errore Grafico:
expect 5 4              1-CGAErrore Grafico: driver non
expect 6 2  valido (CGA.BGI)
until Gioca con il video grafico settato per la scheda CGA
key Esc
until Z A M O   M E N U
