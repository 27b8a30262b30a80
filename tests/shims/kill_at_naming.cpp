// A writer killed at the worst moment, for tests, preloaded into a run
// (LD_PRELOAD): when a finished hidden temporary file of the program
// (".zamo-*.tmp") is about to take a name that matches ZAMO_KILL_AT_NAME
// (fnmatch, e.g. "PROVA.ZMO" or "ZAMO-RE*.ZMO") by a rename or a link, the
// process is killed with SIGKILL, as kill -9 or the power gone would: the
// whole temporary file is left and the name is not taken. Every other call
// passes.
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Read when the library loads: the kill may come in a signal handler.
char pattern[256] = {};

__attribute__((constructor)) void readSettings() {
    if (const char* name = std::getenv("ZAMO_KILL_AT_NAME")) {
        std::snprintf(pattern, sizeof pattern, "%s", name);
    }
}

const char* baseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void killIfNaming(const char* from, const char* to) {
    if (pattern[0] != '\0' && ::fnmatch(".zamo-*.tmp", baseName(from), 0) == 0 &&
        ::fnmatch(pattern, baseName(to), 0) == 0) {
        ::kill(::getpid(), SIGKILL);
    }
}

template <class Fn>
Fn real(const char* symbol) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, symbol));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    killIfNaming(from, to);
    return next(from, to);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to,
                         unsigned int flags) {
    static const auto next =
        real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    killIfNaming(from, to);
    return next(fromDir, from, toDir, to, flags);
}

extern "C" int link(const char* from, const char* to) {
    static const auto next = real<int (*)(const char*, const char*)>("link");
    killIfNaming(from, to);
    return next(from, to);
}
