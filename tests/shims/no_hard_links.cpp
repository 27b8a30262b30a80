// A file system without hard links, for tests, preloaded into a run
// (LD_PRELOAD): every link() fails with EPERM, as on FAT and exFAT (a USB
// stick). Everything else passes.
#include <unistd.h>

#include <cerrno>

extern "C" int link(const char*, const char*) {
    errno = EPERM;
    return -1;
}

extern "C" int linkat(int, const char*, int, const char*, int) {
    errno = EPERM;
    return -1;
}
