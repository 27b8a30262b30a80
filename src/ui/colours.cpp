/*
 * Holds the colours and device flags as plain globals; the colours' starting values equal those of
 * setDefaultColours, so both must be changed together.
 */
#include "ui/colours.h"

int videoColour1 = 0;
int videoColour2 = 4;
int videoColour3 = 5;
int videoColour4 = 15;
int charColour1 = 15;
int charColour2 = 14;
int charColour3 = 7;
int charColour4 = 0;

bool joystickOn = false;
bool mouseOn = false;
bool soundOn = true;

void setDefaultColours() {
    videoColour1 = 0;   // black
    videoColour2 = 4;   // red
    videoColour3 = 5;   // magenta
    videoColour4 = 15;  // white, light grey as paper
    charColour1 = 15;
    charColour2 = 14;
    charColour3 = 7;
    charColour4 = 0;
}

// Ink 15 on paper 0 in every slot; the device flags stay untouched.
void setMonochromeColours() {
    videoColour1 = videoColour2 = videoColour3 = videoColour4 = 0;
    charColour1 = charColour2 = charColour3 = charColour4 = 15;
}
