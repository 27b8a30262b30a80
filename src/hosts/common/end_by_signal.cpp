#include "hosts/common/end_by_signal.h"

#include <pthread.h>
#include <signal.h>

#include <csignal>

namespace hosts {

void endBySignal(int sig) {
    if (sig == 0) return;
    std::signal(sig, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    std::raise(sig);
}

}  // namespace hosts
