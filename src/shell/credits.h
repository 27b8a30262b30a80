// The title screen at start-up and the hidden credits panel of the access code.
#pragma once

void showTitleScreen();
// Returns as soon as a key is waiting, without reading it.
void showCreditsPanel();
