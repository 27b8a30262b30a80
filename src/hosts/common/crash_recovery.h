// A crash must not lose the questions in memory either: on a crash signal the
// host's handler writes the recovery file with nothing but system calls that
// are safe there (no allocation, no locks), into the directory of drive A or,
// failing that, of drive D, noted at start.
//
//   prepareCrashRecovery()   once the drives are set up (and again if they change)
//   keepQuestionsAfterCrash()   from the signal handler: writes the list when
//                               it changed, under the first free recovery
//                               name, whole or not at all (a hidden temporary
//                               file is linked to its name only when complete);
//                               returns a line for stderr, or nullptr
#pragma once

namespace hosts {

void prepareCrashRecovery();
const char* keepQuestionsAfterCrash();

}  // namespace hosts
