#include "file_system_seam.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace seam {
namespace {

FileSystem current = WithLinks;
std::function<void()> pending;

}  // namespace

FileSystemAs::FileSystemAs(const FileSystem& fs) {
    current = fs;
}

FileSystemAs::~FileSystemAs() {
    current = WithLinks;
    pending = nullptr;
}

void beforeNextLink(std::function<void()> action) {
    pending = std::move(action);
}

}  // namespace seam

// The system's calls, by their system call numbers: these definitions stand
// in for the C library's for the whole test program.
extern "C" int link(const char* from, const char* to) {
    if (auto action = std::exchange(seam::pending, nullptr)) action();
    if (seam::current.linkErrno != 0) {
        errno = seam::current.linkErrno;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to,
                         unsigned int flags) {
    if (seam::current.renameNoReplaceErrno != 0) {
        errno = seam::current.renameNoReplaceErrno;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
}
