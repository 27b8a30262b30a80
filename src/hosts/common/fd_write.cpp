/*
 * Repeats the write until every byte is taken, since one call may accept only part.
 */
#include "hosts/common/fd_write.h"

#include <unistd.h>

#include <cerrno>

namespace hosts {

bool writeAllToFd(const void* data, std::size_t size, void* fdPointer) {
    const int fd = *static_cast<int*>(fdPointer);
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so a reason is supplied here.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace hosts
