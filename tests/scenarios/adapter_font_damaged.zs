# The drivers are sound but GOTH.CHR is empty: the adapter choice says so as
# for a damaged driver (the game would draw its stroked texts in the 8×8
# font), the line stays 1.5 s and the choice comes back. Escape then goes
# back to the main menu.
#! fixture game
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
key Down Down Down Enter
until Errore Grafico:
expect 8 4              4-VGAErrore Grafico: font non v
expect 9 2 alido (GOTH.CHR)
until Gioca con il video grafico settato per la scheda CGA
expect 8 4              4-VGA                         │
key Esc
until Z A M O   M E N U
