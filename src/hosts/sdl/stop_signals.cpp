#include "hosts/sdl/stop_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

#include "hosts/common/crash_recovery.h"
#include "hosts/common/end_by_signal.h"

namespace sdlhost {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, kStopSignals.size()> oldActions{};
// A crash (or SIGQUIT, asked for a core) ends the process in the handler,
// after the questions in memory are kept.
constexpr std::array<int, 6> kCrashSignals = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, kCrashSignals.size()> oldCrashActions{};
volatile std::sig_atomic_t caught = 0;
bool catching = false;

void onCrashSignal(int sig) {
    if (const char* said = hosts::keepQuestionsAfterCrash()) {
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, said, std::strlen(said));
    }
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
    if (catching) return;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigfillset(&action.sa_mask);
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        sigaction(kStopSignals[i], &action, &oldActions[i]);
    }
    struct sigaction crash = action;
    crash.sa_handler = onCrashSignal;
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        sigaction(kCrashSignals[i], &crash, &oldCrashActions[i]);
    }
    catching = true;
}

void releaseStopSignals() {
    if (!catching) return;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        sigaction(kStopSignals[i], &oldActions[i], nullptr);
    }
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        sigaction(kCrashSignals[i], &oldCrashActions[i], nullptr);
    }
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
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace sdlhost
