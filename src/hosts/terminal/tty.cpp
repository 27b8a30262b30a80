#include "hosts/terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "hosts/common/crash_recovery.h"
#include "hosts/common/end_by_signal.h"

namespace term::tty {
namespace {

constexpr int In = STDIN_FILENO;
constexpr int Out = STDOUT_FILENO;

constexpr std::string_view EnterModes =
    "\x1b[?1049h"  // alternate screen (the normal one is kept with its cursor)
    "\x1b[?7l"     // no auto-wrap: the last column never scrolls
    "\x1b[?2004h"  // bracketed paste
    "\x1b[?25l";   // cursor hidden until the first frame shapes it

// The keys as a PC's, where the terminal knows how (the others ignore both):
// Alt sends Esc before the key (xterm's default sets the eighth bit, and
// Alt+a comes as á), the terminal's own setting saved first to be put back;
// and xterm's modifyOtherKeys reports a key with Ctrl or Alt whole (Ctrl+2,
// Ctrl+- and Ctrl+Enter, which come as NUL, "-" and Enter otherwise), put
// back at the end to the terminal's own setting. The Linux console sends Esc
// before Alt's keys already and knows neither.
constexpr std::string_view KeysOn = "\x1b[?1036s\x1b[?1036h\x1b[>4;2m";
constexpr std::string_view KeysOff = "\x1b[>4m\x1b[?1036r";

constexpr std::string_view MouseOn = "\x1b[?1003h\x1b[?1006h";
constexpr std::string_view MouseOff = "\x1b[?1006l\x1b[?1003l";

// Everything the session may have changed, reversed. It starts with CAN so that
// a sequence cut short by a signal is abandoned before these are read.
constexpr std::string_view LeaveStart = "\x18\x1b[?1003l\x1b[?1006l\x1b[?2004l\x1b[0m";
constexpr std::string_view LeaveEnd = "\x1b[?7h\x1b[?25h\x1b[?1049l";

// State shared with the signal handlers: written only while the handled
// signals are blocked, read by the handlers.
struct Session {
    volatile std::sig_atomic_t active = 0;    // the terminal is in our modes
    volatile std::sig_atomic_t wakeFlag = 0;  // a signal wrote to the wake pipe
    volatile std::sig_atomic_t mouseOn = 0;
    volatile std::sig_atomic_t pcKeys = 0;     // KeysOn is sent with the modes
    volatile std::sig_atomic_t endSignal = 0;  // SIGINT, SIGTERM or SIGHUP asked to end
    bool installed = false;                    // handlers, pipe, stderr capture set up
    termios saved{};
    // LeaveStart + KeysOff + image reset + cursor default + LeaveEnd
    std::array<char, 256> leave{};
    std::size_t leaveLength = 0;
    int wakeRead = -1, wakeWrite = -1;
    int savedStderr = -1;  // the real stderr while ours goes to captured
    int captured = -1;     // memory file holding what was written to stderr
};
Session s;

constexpr std::array<int, 3> WakeSignals = {SIGWINCH, SIGCONT, SIGTSTP};
std::array<struct sigaction, WakeSignals.size()> oldWake{};
std::array<char, 64 * 1024> altStack{};

void blockSignals(sigset_t& old) {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
}
void unblockSignals(const sigset_t& old) {
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Async-signal-safe: plain write(2) in a loop.
void writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

// Async-signal-safe: stderr back to the real one, and what was held back
// copied there.
void releaseStderr() {
    if (s.savedStderr < 0) return;
    ::dup2(s.savedStderr, STDERR_FILENO);
    if (s.captured < 0) return;
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(s.captured, buffer, sizeof buffer, offset);
        if (n <= 0) break;
        writeAll(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
        offset += n;
    }
}

void holdStderr() {
    if (s.captured < 0 || s.savedStderr < 0) return;
    if (::ftruncate(s.captured, 0) != 0) return;
    ::lseek(s.captured, 0, SEEK_SET);
    ::dup2(s.captured, STDERR_FILENO);
}

// Async-signal-safe: the terminal as found.
void leaveModes(int when) {
    if (!s.active) return;
    s.active = 0;
    writeAll(Out, s.leave.data(), s.leaveLength);
    ::tcsetattr(In, when, &s.saved);
    releaseStderr();
}

// Raw mode, and with withScreen the alternate screen and the other modes
// (mouse reporting as last asked for).
bool enterModes(bool withScreen) {
    termios raw = s.saved;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(In, TCSANOW, &raw) != 0) return false;
    holdStderr();
    if (withScreen) {
        writeAll(Out, EnterModes.data(), EnterModes.size());
        if (s.pcKeys) writeAll(Out, KeysOn.data(), KeysOn.size());
    }
    if (s.mouseOn) writeAll(Out, MouseOn.data(), MouseOn.size());
    s.active = 1;
    return true;
}

void wake(char why) {
    const int saved = errno;
    s.wakeFlag = 1;
    if (s.wakeWrite >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(s.wakeWrite, &why, 1);
    }
    errno = saved;
}

void onFatalSignal(int sig) {
    // The questions in memory first, while nothing else is touched.
    const char* said = hosts::keepQuestionsInRecoveryFile();
    leaveModes(TCSANOW);
    if (said) writeAll(STDERR_FILENO, said, std::strlen(said));
    // Then the signal's own action: the process ends (with a core where due).
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// The first signal asking to end is noted and wakes the host; a second one,
// while the first is still being seen to, ends the process at once.
void onEndSignal(int sig) {
    if (s.endSignal != 0 || !s.active) return onFatalSignal(sig);
    s.endSignal = sig;
    wake('E');
}

void onStopSignal(int) {
    const int saved = errno;
    leaveModes(TCSANOW);
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    std::raise(SIGTSTP);
    // Stops here until SIGCONT; in an orphaned process group (no shell with
    // job control above us) the kernel drops the stop and we go on at once.
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    struct sigaction again {};
    again.sa_handler = onStopSignal;
    sigfillset(&again.sa_mask);
    again.sa_flags = SA_ONSTACK;
    sigaction(SIGTSTP, &again, nullptr);
    wake('C');  // either way the screen comes back
    errno = saved;
}

void onWakeSignal(int sig) {
    wake(sig == SIGWINCH ? 'W' : 'C');
}

void installHandlers() {
    stack_t stack{};
    stack.ss_sp = altStack.data();
    stack.ss_size = altStack.size();
    sigaltstack(&stack, nullptr);

    // Ends asked for: the program ends at its next poll, so what it holds can
    // be kept. Crashes (and SIGQUIT, asked for a core): at once, in the handler.
    hosts::catchEndingSignals(onEndSignal, onFatalSignal, SA_ONSTACK);
    struct sigaction wakeAction {};
    wakeAction.sa_handler = onWakeSignal;
    sigfillset(&wakeAction.sa_mask);
    wakeAction.sa_flags = SA_ONSTACK | SA_RESTART;
    struct sigaction stopAction = wakeAction;
    stopAction.sa_handler = onStopSignal;
    stopAction.sa_flags = SA_ONSTACK;
    for (std::size_t i = 0; i < WakeSignals.size(); ++i) {
        sigaction(WakeSignals[i], WakeSignals[i] == SIGTSTP ? &stopAction : &wakeAction,
                  &oldWake[i]);
    }
}

void restoreHandlers() {
    hosts::releaseEndingSignals();
    for (std::size_t i = 0; i < WakeSignals.size(); ++i) {
        sigaction(WakeSignals[i], &oldWake[i], nullptr);
    }
}

void appendLeave(std::string_view part) {
    const std::size_t n = std::min(part.size(), s.leave.size() - s.leaveLength);
    std::memcpy(s.leave.data() + s.leaveLength, part.data(), n);
    s.leaveLength += n;
}

CursorStyle leaveStyle = CursorStyle::Decscusr;
std::array<char, 64> imageReset{};
std::size_t imageResetLength = 0;

// Called with the handled signals blocked (or before they are handled).
void buildLeave() {
    s.leaveLength = 0;
    appendLeave(LeaveStart);
    if (s.pcKeys) appendLeave(KeysOff);
    appendLeave(std::string_view(imageReset.data(), imageResetLength));
    appendLeave(defaultCursorBytes(leaveStyle));
    appendLeave(LeaveEnd);
}

void endAtExit() {
    end();
}

}  // namespace

bool stdioIsTerminal() {
    return ::isatty(In) && ::isatty(Out);
}

bool begin(CursorStyle style, std::string& error) {
    if (s.installed) return true;
    if (!stdioIsTerminal()) {
        error = "standard input and output are not a terminal";
        return false;
    }
    if (::tcgetattr(In, &s.saved) != 0) {
        error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
        return false;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    s.wakeRead = pipeFds[0];
    s.wakeWrite = pipeFds[1];
    leaveStyle = style;
    s.pcKeys = style != CursorStyle::LinuxConsole;
    imageResetLength = 0;
    buildLeave();
    s.captured = ::memfd_create("zamo-stderr", MFD_CLOEXEC);
    if (s.captured >= 0) s.savedStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);

    sigset_t old;
    blockSignals(old);
    installHandlers();
    const bool entered = enterModes(true);
    s.installed = true;
    unblockSignals(old);
    static const bool registered = std::atexit(endAtExit) == 0;
    (void)registered;
    if (!entered) {
        error = std::string("cannot put the terminal in raw mode: ") + std::strerror(errno);
        end();
        return false;
    }
    return true;
}

void end() {
    if (!s.installed) return;
    sigset_t old;
    blockSignals(old);
    leaveModes(TCSAFLUSH);  // input typed but never read does not reach the shell
    s.mouseOn = 0;
    restoreHandlers();
    s.installed = false;
    s.wakeFlag = 0;
    unblockSignals(old);
    for (int* fd : {&s.wakeRead, &s.wakeWrite, &s.captured, &s.savedStderr}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

bool active() {
    return s.active != 0;
}

bool write(std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t length = bytes.size();
    while (length > 0) {
        const ssize_t n = ::write(Out, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd p{Out, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return false;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

Size size() {
    winsize ws{};
    if (::ioctl(Out, TIOCGWINSZ, &ws) != 0) return {};
    return {ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

void setImageReset(std::string_view bytes) {
    sigset_t old;
    blockSignals(old);
    imageResetLength = std::min(bytes.size(), imageReset.size());
    std::memcpy(imageReset.data(), bytes.data(), imageResetLength);
    buildLeave();
    unblockSignals(old);
}

void setMouseReporting(bool on) {
    sigset_t old;
    blockSignals(old);
    s.mouseOn = on;
    const std::string_view bytes = on ? MouseOn : MouseOff;
    if (s.active) writeAll(Out, bytes.data(), bytes.size());
    unblockSignals(old);
}

int inputFd() {
    return In;
}
int wakeFd() {
    return s.wakeRead;
}

int endSignal() {
    return s.endSignal;
}

bool wakePending() {
    return s.wakeFlag != 0;
}

Wake takeWake() {
    Wake w;
    s.wakeFlag = 0;
    if (s.wakeRead < 0) return w;
    char buffer[64];
    for (;;) {
        const ssize_t n = ::read(s.wakeRead, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == 'W') w.resized = true;
            if (buffer[i] == 'C') w.resumed = true;
        }
    }
    return w;
}

void resume() {
    if (!s.installed) return;
    sigset_t old;
    blockSignals(old);
    if (!s.active) {
        enterModes(true);  // left on SIGTSTP
    } else {
        // Stopped by SIGSTOP, still on our screen: the shell may have changed
        // the terminal's settings meanwhile.
        s.active = 0;
        enterModes(false);
    }
    unblockSignals(old);
}

}  // namespace term::tty
