// SIGTERM, SIGINT, SIGHUP and the other signals that end a process by default
// (hosts/common/end_by_signal.h) while the window is open: the handler only
// notes the signal and writes a byte to a pipe; the host sees it on its next
// pump, or at once while it waits for input (stop_signal_wake.h wakes its
// wait), and ends the program, the launcher keeps the questions in memory, the window closes and
// the desktop is put back, and then the process ends by that signal after
// all, as it would have at once. A second one meanwhile ends it at once (once
// the recovery file is whole: the launcher holds the signals while it writes
// it). A crash signal (and SIGQUIT) keeps the questions in memory in the
// handler (hosts::keepQuestionsInRecoveryFile) and ends the process by the signal.
#pragma once

#include <csignal>

namespace sdlhost {

void catchStopSignals();
void releaseStopSignals();  // the signals' own actions again
// The signal caught since catchStopSignals(), or 0.
int stopSignal();
// The read end of the pipe (non-blocking) that gets a byte for each stop
// signal caught; -1 before catchStopSignals() or when no pipe could be made.
int stopSignalFd();
// Ends the process by the signal caught, with its default action (no return
// when one was caught).
void endByStopSignal();

// Blocks every signal in this thread while alive: threads started meanwhile
// (SDL's) inherit the mask, so the signals go to the program's own thread.
class SignalsBlockedForThreads {
  public:
    SignalsBlockedForThreads();
    ~SignalsBlockedForThreads();
    SignalsBlockedForThreads(const SignalsBlockedForThreads&) = delete;
    SignalsBlockedForThreads& operator=(const SignalsBlockedForThreads&) = delete;

  private:
    sigset_t saved_;
};

}  // namespace sdlhost
