# A line longer than the number field: the field shows its end and the box
# keeps its frame; Backspace takes back the last characters typed, however
# many; a refused attempt leaves a clean field.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 1 Enter
until N U M E R O   D O M A N D E
text 1234567890123456789012345678901234567890
expect 18 40 │             >345678901234567890 │
expect 19 40 │                                 │
# The first 30 digits are too large a number: asked again.
key Enter
expect 18 40 │             >                   │
expect 19 40 │                                 │
text 12xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
expect 18 54 >xxxxxxxxxxxxxxxxxx │
key Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace
key Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace
key Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace
key Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace
expect 18 40 │             >12                 │
key Enter
until C R E A   M E N U
key 1 Enter
until N U M E R O   D O M A N D E
expect 16 40 │         Attuale:12
