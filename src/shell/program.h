// The program's entry point, whatever host shows it: the start-up steps, the
// main menu and the end. Returns the exit code (always 0). A host may end it
// early by throwing platform::StopProgram.
#pragma once

int zamoMain();
