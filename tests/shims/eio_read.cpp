// A read fault for tests, preloaded into a run (LD_PRELOAD): a pread of the
// file named by ZAMO_FAULT_FILE (its last name) at the byte offset
// ZAMO_FAULT_OFFSET fails with EIO, as a bad sector would. ZAMO_FAULT_TIMES
// says how often (a number; 0 or unset: every time). Every other read passes.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using PreadFn = ssize_t (*)(int, void*, size_t, off_t);

int failuresLeft = -1;  // -1: not read yet; 0 with "every time" means unbounded

bool isFaultyRead(int fd, off_t offset) {
    const char* name = std::getenv("ZAMO_FAULT_FILE");
    const char* at = std::getenv("ZAMO_FAULT_OFFSET");
    if (!name || !at || offset != static_cast<off_t>(std::atoll(at))) return false;
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    const char* base = std::strrchr(target, '/');
    if (std::strcmp(base ? base + 1 : target, name) != 0) return false;
    if (failuresLeft < 0) {
        const char* times = std::getenv("ZAMO_FAULT_TIMES");
        failuresLeft = times ? std::atoi(times) : 0;
        if (failuresLeft == 0) failuresLeft = INT_MAX;
    }
    if (failuresLeft == 0) return false;
    --failuresLeft;
    return true;
}

ssize_t faultyPread(const char* symbol, int fd, void* buf, size_t count, off_t offset) {
    if (isFaultyRead(fd, offset)) {
        errno = EIO;
        return -1;
    }
    static PreadFn real = nullptr;
    if (!real) real = reinterpret_cast<PreadFn>(::dlsym(RTLD_NEXT, symbol));
    return real(fd, buf, count, offset);
}

}  // namespace

extern "C" ssize_t pread(int fd, void* buf, size_t count, off_t offset) {
    return faultyPread("pread", fd, buf, count, offset);
}
extern "C" ssize_t pread64(int fd, void* buf, size_t count, off_t offset) {
    return faultyPread("pread64", fd, buf, count, offset);
}
