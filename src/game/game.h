// The play side: the adapter choice and one game.
#pragma once

// The graphics driver and mode chosen for the game; 0 when the user backed out.
extern int graphDriver;
extern int graphMode;

void chooseAdapter();
void playGame();
