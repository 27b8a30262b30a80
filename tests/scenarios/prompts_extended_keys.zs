# The yes/no prompts take an extended key as one key and ignore it: Del
# (0, 83) and Ctrl+Left (0, 115) are no "S", so "SICURO ?" keeps the list and
# neither back prompt leaves.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
text Da tenere
key Esc
until D O M A N D E
# "Crea  Elenco Nuovo": Del and Ctrl+Left wait on, n keeps the list.
key 2 Enter
until SICURO ?
key Del Ctrl+Left
expect 13 35 [S/N]
key n
key 1 Enter
until DOMANDA NUMERO: 1
expect 3 1 Testo: Da tenere
key Esc
until D O M A N D E
key Esc
until C R E A   M E N U
# "Fine Creazione", then the main menu's "Fine": the same.
key 8 Enter
until TO MAIN?
key Del Ctrl+Left
expect 13 38 [s/n]
key s
until Z A M O   M E N U
key 3 Enter
until TO DOS ?
key Del Ctrl+Left
expect 13 38 [s/n]
key s
end 0
