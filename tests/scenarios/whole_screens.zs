# Whole screens, every character and every colour: the main menu, the create
# menu, the disk menu, the editor on the sample list and the question before
# leaving the creation side; a stray character or colour anywhere fails.
until Z A M O   M E N U
compare screens/main_menu.txt
compare-colours screens/main_menu.colours
key 2 Enter
until C R E A   M E N U
compare screens/create_menu.txt
compare-colours screens/create_menu.colours
key 6 Enter
until D I S C O
compare screens/disk_menu.txt
compare-colours screens/disk_menu.colours
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key c
until Dir:C:
key Enter
until Elenco Domande Caricato!
key 6 Enter
until C R E A   M E N U
key 2 Enter Enter
until DOMANDA NUMERO: 1
compare screens/editor.txt
compare-colours screens/editor.colours
key Esc Esc
until C R E A   M E N U
key 8 Enter
until TO MAIN?
compare screens/leave_creation_prompt.txt
compare-colours screens/leave_creation_prompt.colours
key s
until Z A M O   M E N U
key 3 Enter
until [s/n]
key s
end 0
