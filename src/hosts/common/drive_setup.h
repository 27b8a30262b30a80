// The machine's drives at start, the same for every host: C: the data
// directory beside the executable, A: the directory the program was started
// from, D: the home directory; ZAMO_DRIVE_<L> in the environment may change them.
#pragma once

namespace hosts {
void setUpDefaultDrives(const char* argv0);
}
