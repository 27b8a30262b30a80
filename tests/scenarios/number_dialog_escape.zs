# Esc leaves each number dialog of the create menu as an empty line does:
# what was typed before it is dropped, and the next key is the menu's.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 1 Enter
until N U M E R O   D O M A N D E
text 5
key Esc
# A "3" read by the dialog would make 53 questions and open no time dialog.
key 3 Enter
until M O D I F I C A   T E M P O
expect 16 40 │         Attuale:20
text 7
key Esc
key 4 Enter
until N . D O M .   D A   F A R E
expect 15 40 │       (Numero tra 1 e 1)
expect 16 40 │         Attuale:1
key Esc
key 3 Enter
until M O D I F I C A   T E M P O
expect 16 40 │         Attuale:20
key Esc
key 1 Enter
until N U M E R O   D O M A N D E
expect 16 40 │         Attuale:1
