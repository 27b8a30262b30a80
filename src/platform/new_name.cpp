#include "platform/new_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

int linkAsNewName(const char* from, const char* to) {
    if (::link(from, to) == 0) {
        ::unlink(from);
        return 0;
    }
    // Whatever else refused the link (no hard links here: EPERM, EOPNOTSUPP,
    // ENOSYS), the rename may still work.
    if (errno == EEXIST) return EEXIST;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    const int refused = errno;
    // A file system that knows no such rename says EINVAL (FUSE), EOPNOTSUPP or ENOSYS.
    if (refused != EINVAL && refused != EOPNOTSUPP && refused != ENOSYS) return refused;
#endif
    return EOPNOTSUPP;
}

int giveNewName(const char* from, const char* to) {
    const int linked = linkAsNewName(from, to);
    if (linked != EOPNOTSUPP) return linked;
    const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ::close(fd);
    // The name is this program's now: the finished file takes the empty one's place.
    if (::rename(from, to) != 0) {
        const int failure = errno;
        ::unlink(to);
        return failure;
    }
    return 0;
}

}  // namespace platform
