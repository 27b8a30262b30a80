// The eight colour slots every screen draws with, and the three device flags.
// Slots hold 0-15 of the text palette; screens pass them as ink and paper (as
// paper only 0-7 show, and ink + 128 blinks).
#pragma once

extern int videoColour1;
extern int videoColour2;
extern int videoColour3;
extern int videoColour4;
extern int charColour1;
extern int charColour2;
extern int charColour3;
extern int charColour4;

void setDefaultColours();
void setMonochromeColours();

// Which devices the menus read besides the keyboard, and whether the speaker sounds.
extern bool joystickOn;
extern bool mouseOn;
extern bool soundOn;
