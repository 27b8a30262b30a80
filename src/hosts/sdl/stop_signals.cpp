#include "hosts/sdl/stop_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "hosts/common/crash_recovery.h"
#include "hosts/common/end_by_signal.h"

namespace sdlhost {
namespace {

volatile std::sig_atomic_t caught = 0;
// A byte for each stop signal caught, for whoever sleeps until one comes;
// made once and kept for the process.
int wakeRead = -1, wakeWrite = -1;
bool catching = false;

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
    if (wakeWrite >= 0) {
        const int savedErrno = errno;
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &byte, 1);  // full: one is there
        errno = savedErrno;
    }
}

}  // namespace

void catchStopSignals() {
    if (catching) return;
    if (wakeRead < 0) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
            wakeRead = fds[0];
            wakeWrite = fds[1];
        }
    }
    // A window opened anew starts with no signal seen (none could be caught
    // meanwhile: the signals had their own actions).
    caught = 0;
    char bytes[64];
    while (wakeRead >= 0 && ::read(wakeRead, bytes, sizeof bytes) > 0) {
    }
    hosts::catchEndingSignals(onStopSignal, onCrashSignal, 0);
    catching = true;
}

int stopSignalFd() {
    return wakeRead;
}

void releaseStopSignals() {
    hosts::releaseEndingSignals();
    catching = false;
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
