// Asking for a disk drive, white on red.
#pragma once

// Probes the drives C..Z (A and B are always offered), lists those in working
// order and waits for the letter of one of them; returns it in upper case.
// There is no way out but a letter.
char chooseWorkingDrive();

// "Batti la lettera del drive voluto." at the cursor; waits for a letter A..F
// and returns its number (1 = A … 6 = F).
int askDriveLetter();
