#include "hosts/sdl/stop_signals.h"

#include <pthread.h>

#include <array>
#include <csignal>

namespace sdlhost {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, kStopSignals.size()> oldActions{};
volatile std::sig_atomic_t caught = 0;
bool catching = false;

void onStopSignal(int sig) {
    if (caught == 0) caught = sig;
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
    catching = true;
}

void releaseStopSignals() {
    if (!catching) return;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        sigaction(kStopSignals[i], &oldActions[i], nullptr);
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
    std::signal(sig, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    std::raise(sig);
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
