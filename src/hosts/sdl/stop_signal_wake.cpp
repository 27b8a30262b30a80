/*
 * Runs a thread that polls two pipes: a byte on the stop signals' pipe makes it call wake, and a
 * byte on a private pipe ends it. stop() writes that byte, joins, and only then closes the private
 * pipe, so the thread never polls a closed descriptor.
 */
#include "hosts/sdl/stop_signal_wake.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "hosts/sdl/stop_signals.h"

namespace sdlhost {
namespace {

// Takes every byte waiting in the pipe.
void drain(int fd) {
    char bytes[64];
    // Ends once the pipe is empty because its read end is non-blocking; several waiting bytes give
    // a single wake.
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
}

void sleepOnSignals(int signalFd, int quitFd, StopSignalWake::Wake wake) {
    for (;;) {
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {quitFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked first, so a stop arriving along with a signal ends the thread without another
        // wake.
        if (fds[1].revents != 0) return;
        if (fds[0].revents & POLLIN) {
            drain(signalFd);
            wake();
        } else if (fds[0].revents != 0) {
            return;  // the pipe is gone: nothing more to wait for
        }
    }
}

}  // namespace

StopSignalWake::~StopSignalWake() {
    stop();
}

bool StopSignalWake::start(Wake wake) {
    if (thread_.joinable()) return true;
    const int signalFd = stopSignalFd();
    if (signalFd < 0 || !wake) return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    quitRead_ = fds[0];
    quitWrite_ = fds[1];
    // Must exist before the thread does: a thread inherits its creator's mask.
    const SignalsBlockedForThreads blocked;  // the signals stay the program thread's
    thread_ = std::thread(sleepOnSignals, signalFd, quitRead_, wake);
    return true;
}

void StopSignalWake::stop() {
    if (!thread_.joinable()) return;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(quitWrite_, &byte, 1);
    thread_.join();
    ::close(quitRead_);
    ::close(quitWrite_);
    quitRead_ = quitWrite_ = -1;
}

}  // namespace sdlhost
