// The hidden temporary files ".zamo-PID-N.tmp" that a save or a recovery file
// leaves behind when its process is killed while writing: listings never show
// them, so they are removed at the next start, from the directory of every
// drive, once the process that wrote one is gone.
#pragma once

namespace hosts {

void removeStaleTemporaries();

}  // namespace hosts
