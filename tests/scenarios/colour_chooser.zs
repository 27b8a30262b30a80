# The colour chooser: sixteen samples, the "<==" mark on the slot's value,
# arrows that Up and Down move with wrapping, Enter to take the colour; each
# chooser already draws with the slots chosen before it.
until Z A M O   M E N U
key 2 Enter
until C R E A   M E N U
key 5 Enter
until S E T - U P
expect 12 34 ║    S E T - U P    ║
key Enter
until M O N I T O R
expect 12 34 ║   M O N I T O R   ║
expect 14 35       Colori
expect 15 35    Monocromatico
expect 16 35  Ritorno SetUp Menu
key Enter
until Scegli il colore per il Colore Carattere 1
expect 17 1  CaratVideo
expect 20 1 Scegli il colore per il Colore Carattere 1
# Row c + 1 shows colour c: five blocks in ink c (on the paper of the row
# above, hidden by the blocks), five blanks on paper c.
expect 1 2 █████     
colour 1 2 0 0
colour 5 2 4 3
colour 5 7 4 4
colour 15 2 14 5
colour 15 11 14 6
# The slot holds 15: the mark on row 16, blinking, and the arrows there.
expect 16 1 ►█████     ◄<==
colour 16 13 143 0
colour 16 1 15 0
# Down from 15 wraps to 0; the mark stays where it was.
key Down
expect 1 1 ►
expect 1 12 ◄
expect 16 1  █████      <==
# Up from 0 wraps to 15; other keys move nothing.
key Up Esc Left x F1
expect 16 1 ►█████     ◄<==
expect 1 1  
# Yellow (14) for the first character colour.
key Up Enter
until Colore Carattere 2
# The next chooser draws in the new colour, its mark on its own slot (14).
colour 20 1 14 0
colour 15 13 142 0
expect 15 1 ►█████     ◄<==
# Enter keeps every other slot as it is.
key Enter Enter Enter Enter Enter Enter Enter
until M O N I T O R
colour 15 35 0 7
# Monochrome: every screen drawn afterwards uses white on black.
key 2 Enter
wait 200
expect 25 26 Setta il video monocromatico
colour 12 34 15 0
colour 25 1 15 0
key 3 Enter
until S E T - U P
colour 12 34 15 0
key 5 Enter
until C R E A   M E N U
colour 6 21 15 0
colour 1 1 0 0
key 8 Enter
until TO MAIN?
colour 12 37 15 0
key s
until Z A M O   M E N U
colour 11 26 15 0
colour 25 1 15 0
# On the road to a game: the sound prompt, then the drive choice in its own
# white on red, then back (no file chosen) to the menu, still monochrome.
key 1 Enter
until UTILIZZO SUONO (SPEAKER)
key Space
until CAMBIO DISK DRIVE DI LAVORO:
colour 2 27 15 4
key C
until Dir:C:
key Esc
until Z A M O   M E N U
colour 11 26 15 0
# "Colori Default" brings the default colours back, from the next screen on.
key 2 Enter
until C R E A   M E N U
key 5 Enter
until S E T - U P
key 3 Enter
wait 300
expect 25 32 Opzioni di Set-Up
colour 6 21 0 7
colour 1 1 5 4
