// The signals that end a process by default and can be caught, as the hosts
// handle them while the program runs, and the end by one of them after all.
//
// Two kinds: those that ask the program to end (SIGTERM, SIGINT, SIGHUP and
// the rest whose default is to end the process: SIGUSR1, SIGUSR2, SIGPIPE,
// SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR, SIGSTKFLT
// and the real-time signals), which all keep the list like SIGTERM; and the
// crashes (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP, and
// SIGQUIT, asked for a core), whose handler keeps the list at once. A signal
// the process was started with ignored (nohup's SIGHUP) stays ignored.
#pragma once

#include <signal.h>

namespace hosts {

// Installs onEnd for the first kind and onCrash for the second, each running
// with every signal blocked, with the extra sigaction flags given (SA_ONSTACK).
// Calling it again while caught does nothing.
void catchEndingSignals(void (*onEnd)(int), void (*onCrash)(int), int flags);
// The actions found by catchEndingSignals, back again.
void releaseEndingSignals();

// While alive, the signals of the first kind wait in this thread (blocked,
// not lost): a file being written is finished before a second one acts.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t saved_;
};

// Restores sig's default action, unblocks it in this thread and raises it,
// so the parent sees the process ended by sig (and a core where sig makes
// one). Does nothing for 0.
void endBySignal(int sig);

}  // namespace hosts
