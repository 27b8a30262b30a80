// Ending the process by a signal it caught, as if it had never been caught.
#pragma once

namespace hosts {

// Restores sig's default action, unblocks it in this thread and raises it,
// so the parent sees the process ended by sig (and a core where sig makes
// one). Does nothing for 0.
void endBySignal(int sig);

}  // namespace hosts
