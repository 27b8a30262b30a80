// A slow disk for tests, preloaded into a run (LD_PRELOAD): every write to a
// file whose last name matches the pattern ZAMO_SLOW_WRITE_NAME (fnmatch, e.g.
// ".zamo-*.tmp") first waits ZAMO_SLOW_WRITE_MS milliseconds, signals or not.
// ZAMO_SLOW_WRITE_NOTE names a file created when the first such write begins,
// so a test knows the write is under way. Every other write passes at once.
// Safe in a signal handler: the settings are read when the library loads.
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);

char pattern[256] = {};
char notePath[PATH_MAX] = {};
long delayMs = 0;
volatile int noted = 0;

__attribute__((constructor)) void readSettings() {
    const char* name = std::getenv("ZAMO_SLOW_WRITE_NAME");
    const char* ms = std::getenv("ZAMO_SLOW_WRITE_MS");
    const char* note = std::getenv("ZAMO_SLOW_WRITE_NOTE");
    if (name) std::snprintf(pattern, sizeof pattern, "%s", name);
    if (ms) delayMs = std::atol(ms);
    if (note) std::snprintf(notePath, sizeof notePath, "%s", note);
}

bool isSlowFile(int fd) {
    if (pattern[0] == '\0' || delayMs <= 0) return false;
    char link[64] = "/proc/self/fd/";
    char digits[16];
    int n = 0;
    for (unsigned v = static_cast<unsigned>(fd); n == 0 || v != 0; v /= 10)
        digits[n++] = char('0' + v % 10);
    std::size_t at = std::strlen(link);
    while (n > 0) link[at++] = digits[--n];
    link[at] = '\0';
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0) return false;
    target[length] = '\0';
    const char* base = std::strrchr(target, '/');
    return ::fnmatch(pattern, base ? base + 1 : target, 0) == 0;
}

// The whole delay, resumed after every signal.
void slowDown() {
    const int saved = errno;
    if (notePath[0] != '\0' && !noted) {
        noted = 1;
        const int fd = ::open(notePath, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }
    timespec left{delayMs / 1000, (delayMs % 1000) * 1000000};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    errno = saved;
}

template <class Fn>
Fn real(const char* symbol) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, symbol));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t count) {
    static const WriteFn next = real<WriteFn>("write");
    if (isSlowFile(fd)) slowDown();
    return next(fd, buf, count);
}
extern "C" ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    static const PwriteFn next = real<PwriteFn>("pwrite");
    if (isSlowFile(fd)) slowDown();
    return next(fd, buf, count, offset);
}
extern "C" ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    static const PwriteFn next = real<PwriteFn>("pwrite64");
    if (isSlowFile(fd)) slowDown();
    return next(fd, buf, count, offset);
}
