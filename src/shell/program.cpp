#include "shell/program.h"

int zamoMain() { return 0; }
