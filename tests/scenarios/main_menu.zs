# Start-up reaches the main menu; arrows, numbers and Escape move the bar.
until Z A M O   M E N U
expect 10 26 ╔═══════════════════════════╗
expect 11 26 ║     Z A M O   M E N U     ║
expect 13 27           Gioca
expect 14 27         Creazione
expect 15 27           Fine
expect 25 3 Gioca con un elenco di domande residente su disco (creato con "creazione")
key Down
expect 25 10 Crea un elenco di domande su disco (da utilizzare in "gioca")
key Up Up
expect 25 33 Ritorno al DOS
key 1
expect 25 3 Gioca con un elenco
# Escape keeps the menu open and puts the bar back on the first entry.
key Down Esc
expect 11 26 ║     Z A M O   M E N U     ║
expect 25 3 Gioca con un elenco
# "Gioca" asks about the sound, then for a drive and a file; Escape in the
# picker comes back.
key Enter
until UTILIZZO SUONO (SPEAKER)
key Space
until CAMBIO DISK DRIVE DI LAVORO:
key C
until Dir:C:
key Esc
until Z A M O   M E N U
expect 11 26 ║     Z A M O   M E N U     ║
tones main_menu.tones
# "Creazione" opens the create menu; "Fine Creazione" confirmed comes back.
key 2 Enter
until C R E A   M E N U
key 8 Enter s
until Z A M O   M E N U
expect 25 10 Crea un elenco di domande su disco
