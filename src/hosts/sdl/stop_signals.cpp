/*
 * Keeps one number, caught, between the signal handlers and the ordinary code. The first stop
 * signal only fills it; stopSignal() lets the program poll it, and endByStopSignal() later ends
 * the process with it.
 */
#include "hosts/sdl/stop_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "hosts/common/crash_recovery.h"
#include "hosts/common/end_by_signal.h"

namespace sdlhost {
namespace {

volatile std::sig_atomic_t caught = 0;

void onCrashSignal(int sig) {
    if (const char* said = hosts::keepQuestionsInRecoveryFile()) {
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, said, std::strlen(said));
    }
    // The default action must be back before the raise, or the signal would only reach a handler
    // again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// A second stop signal while the first is still being seen to ends at once.
void onStopSignal(int sig) {
    if (caught != 0) onCrashSignal(sig);
    caught = sig;
}

}  // namespace

void catchStopSignals() {
    hosts::catchEndingSignals(onStopSignal, onCrashSignal, 0);
}

void releaseStopSignals() {
    hosts::releaseEndingSignals();
}

int stopSignal() {
    return caught;
}

void endByStopSignal() {
    const int sig = caught;
    if (sig == 0) return;
    releaseStopSignals();
    hosts::endBySignal(sig);
}

SignalsBlockedForThreads::SignalsBlockedForThreads() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &saved_);
}

SignalsBlockedForThreads::~SignalsBlockedForThreads() {
    // Puts the earlier mask back instead of unblocking everything, so what was blocked before
    // stays blocked.
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace sdlhost
