// A USB stick mounted through FUSE (fusefat, exfat-fuse), for tests,
// preloaded into a run (LD_PRELOAD): every link() fails with EPERM, as
// without hard links, and every renameat2() with flags (RENAME_NOREPLACE)
// fails with EINVAL, as FUSE answers a rename it does not know. Everything
// else passes.
#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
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

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to,
                         unsigned int flags) {
    if (flags != 0) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, fromDir, from, toDir, to, 0));
}
