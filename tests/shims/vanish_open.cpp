// A file that goes away, for tests, preloaded into a run (LD_PRELOAD): the
// file named by ZAMO_VANISH_FILE (its last name) is removed at the moment the
// program opens it, after every listing has shown it, as when someone deletes
// it from another window. Every other open passes.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

using OpenFn = int (*)(const char*, int, ...);

void removeIfNamed(const char* path) {
    const char* name = std::getenv("ZAMO_VANISH_FILE");
    if (!name || !path) return;
    const char* base = std::strrchr(path, '/');
    if (std::strcmp(base ? base + 1 : path, name) == 0) ::unlink(path);
}

int vanishingOpen(const char* symbol, const char* path, int flags, mode_t mode) {
    removeIfNamed(path);
    static OpenFn real = nullptr;
    if (!real) real = reinterpret_cast<OpenFn>(::dlsym(RTLD_NEXT, symbol));
    return real(path, flags, mode);
}

mode_t modeOf(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return vanishingOpen("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return vanishingOpen("open64", path, flags, mode);
}
