// At start-up: the graphics driver and font files must be in the current directory.
#pragma once

// Returns only when all eight files are present; otherwise the program ends.
void checkGraphicsFiles();
