// Asking for a disk drive, white on red.
#pragma once

#include "disk/disk_utilities.h"

// "Batti la lettera del drive voluto." at the cursor; waits for a letter A..F
// and returns its number (1 = A … 6 = F).
int askDriveLetter();
