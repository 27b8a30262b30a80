// The play side: the adapter choice and one game.
#pragma once

// The graphics driver and mode chosen for the game: after chooseAdapter 1, 7,
// 8 or 9 (CGA, Hercules, AT&T 400, VGA) with its mode, or 0 when the user
// backed out with Escape.
extern int graphDriver;
extern int graphMode;

// Offers the four adapters in a text-mode box and proves the chosen one by
// starting and ending its graphics mode, again and again while the start
// fails. Returns in text mode.
void chooseAdapter();
// An in-game hot key: "S" switches the sound, "V" draws the game screen
// anew, "G" leaves graphics mode for the adapter choice and comes back. Any
// other key does nothing.
void gameHotKey(char key);
// One game of the loaded list, from the first question to the score screen;
// returns in text mode.
void playGame();
