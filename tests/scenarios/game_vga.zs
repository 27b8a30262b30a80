# A whole game on the VGA from the main menu and back: QUIZ.ZMO, five questions
# of 20 seconds, answer 2 always right. The first question is answered after
# 0.5 s (20 units), the second after 4.3 s (16), the third after 19.8 s (1),
# the fourth wrongly, the fifth not at all; "V" during the last wait draws the
# empty screen. The score pages show 3700 of 10000. The times below put each
# key where it belongs: the program's timing is exact under the virtual clock
# (the question's wait begins once its text and answers are typed).
#! fixture game
# The clock starts so that the main menu draws its random numbers (and so
# the order of the questions) at 10:00:04.413, as the keys' times were measured.
#! args --drive E=$WORK --clock "1994-03-05 09:59:32.618"
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key q Enter
until Scegli la scheda grafica in uso...
key Down Down Down
time 31795 31795
key Enter
# Question 1: its wait begins at 6601 ms.
wait 2488
png question_vga.png
wait 200
key 2
# Question 2 from 14694 ms, question 3 from 26723, 4 from 54243, 5 from 65590.
wait 11893
key 2
wait 27529
key 2
wait 9720
key 1
wait 12847
key V
png empty_vga.png
# The time-out, the curtain, and the first score page, waiting for Enter.
wait 30000
png score1_vga.png
# Other keys are ignored; Enter or the space bar turn the page.
key x Esc Enter
wait 15000
png score2_vga.png
key Space
until Z A M O   M E N U
tones game_vga.tones
