// The recovery file's writer, for every end the program did not choose: the
// window closed, the terminal gone, a signal that ends the process, a crash.
// The questions in memory are written to a recovery file only when they
// differ from what was last loaded or saved. It uses nothing but system calls
// that are safe in a signal handler (no allocation, no locks), into the
// directory of drive A or, failing that, of drive D, noted at start.
//
//   prepareCrashRecovery()         once the drives are set up (and again if they
//                                  change), before the program runs
//   keepQuestionsInRecoveryFile()  writes the list when it needs keeping: into
//                                  a hidden temporary file of this process
//                                  (".zamo-PID-N.tmp"), whole and synced, then
//                                  linked to the first free recovery name (a
//                                  link never replaces a name that is there,
//                                  so two instances ending together take two
//                                  names; without links, a rename that must
//                                  not replace; without either, the name
//                                  created exclusively and written in place);
//                                  dated with the moment of writing; returns
//                                  a line for stderr, or nullptr when nothing
//                                  needed keeping. Once written, a later call
//                                  writes nothing.
//
// Outside a signal handler, hold the ending signals while it runs
// (EndingSignalsHeld), so that a second one waits for the file to be whole.
#pragma once

namespace hosts {

void prepareCrashRecovery();
const char* keepQuestionsInRecoveryFile();

}  // namespace hosts
