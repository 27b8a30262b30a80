# The installed zamo-script: start-up finds the graphics files on drive C:,
# the installed data directory, and reaches the main menu; "Fine" confirmed
# ends the program with code 0.
until Z A M O   M E N U
key 3 Enter
until [s/n]
key s
until Programma ZAMO terminato!
end 0
