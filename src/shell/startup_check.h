// At start-up: the graphics driver and font files must be in the current directory.
#pragma once

// True when all eight files are present. Otherwise it shows "Programma ZAMO
// CORROTTO !!!" and "Programma Terminato a Causa di Files Mancanti", and the
// program must end at once (exit code 0).
[[nodiscard]] bool checkGraphicsFiles();
