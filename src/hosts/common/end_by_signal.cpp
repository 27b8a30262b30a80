/*
 * Installs handlers for ending and crash signals, remembers the actions they replace, and puts
 * those back on release. The tables found and caught, indexed by signal number, carry that state
 * between the two calls, while catching makes a repeated call do nothing. Holding signals for a
 * scope and ending by a signal do not use these tables.
 */
#include "hosts/common/end_by_signal.h"

#include <pthread.h>

#include <array>
#include <csignal>

namespace hosts {
namespace {

// clang-format off
constexpr int EndSignals[] = {
    SIGTERM, SIGINT, SIGHUP,
    SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int CrashSignals[] = {
    SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP,
};
// clang-format on

std::array<struct sigaction, NSIG> found{};
std::array<bool, NSIG> caught{};
bool catching = false;

// The first kind, the real-time signals included (their numbers are known
// only at run time).
template <class Each>
void forEachEndSignal(Each each) {
    for (const int sig : EndSignals) each(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
}

void catchOne(int sig, const struct sigaction& action) {
    struct sigaction now {};
    if (sig <= 0 || sig >= NSIG || sigaction(sig, nullptr, &now) != 0) return;
    // An inherited SIG_IGN stays and is not marked caught, so release skips it too.
    if (!(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN) return;
    if (sigaction(sig, &action, &found[static_cast<std::size_t>(sig)]) == 0) {
        caught[static_cast<std::size_t>(sig)] = true;
    }
}

sigset_t heldSignals() {
    sigset_t set;
    sigemptyset(&set);
    forEachEndSignal([&set](int sig) { sigaddset(&set, sig); });
    // SIGQUIT is handled as a crash but can come from the keyboard, so it is held as well.
    sigaddset(&set, SIGQUIT);
    return set;
}

}  // namespace

void catchEndingSignals(void (*onEnd)(int), void (*onCrash)(int), int flags) {
    if (catching) return;
    struct sigaction end {};
    end.sa_handler = onEnd;
    sigfillset(&end.sa_mask);
    end.sa_flags = flags;
    struct sigaction crash = end;
    crash.sa_handler = onCrash;
    forEachEndSignal([&end](int sig) { catchOne(sig, end); });
    for (const int sig : CrashSignals) catchOne(sig, crash);
    catching = true;
}

void releaseEndingSignals() {
    if (!catching) return;
    for (int sig = 1; sig < NSIG; ++sig) {
        const auto i = static_cast<std::size_t>(sig);
        if (caught[i]) sigaction(sig, &found[i], nullptr);
        caught[i] = false;
    }
    catching = false;
}

EndingSignalsHeld::EndingSignalsHeld() {
    const sigset_t held = heldSignals();
    pthread_sigmask(SIG_BLOCK, &held, &saved_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    // Puts back the whole earlier mask instead of unblocking, so nested holds and signals blocked
    // beforehand stay blocked.
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

void endBySignal(int sig) {
    if (sig == 0) return;
    std::signal(sig, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    // Inside a handler installed here every signal is blocked, so without this the raised one
    // would only stay pending.
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    std::raise(sig);
}

}  // namespace hosts
