/*
 * Writes the bytes to a temporary file in the target's own directory, then renames it over the
 * target, so a reader finds the old content or the new, not a mixture. Write, flush, close and
 * rename run in that order, and the first failure's errno outlives the clean-up.
 */
#include "platform/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so the caller would otherwise see an old one.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is on the disk once its directory is.
void flushDirectory(const std::string& directory) {
    const int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view bytes, ReplaceFlush flush) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = path.substr(directory.size());
    if (name.empty()) {
        errno = EISDIR;
        return false;
    }
    // A name no other process and no earlier attempt holds.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = directory + "." + name + "." + std::to_string(::getpid()) +
                                      "-" + std::to_string(attempt) + ".tmp";
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Only a taken name is worth another attempt number.
            if (errno == EEXIST) continue;
            return false;
        }
        bool ok = writeAll(fd, bytes);
        // Flushed before the rename, or a power cut could leave the final name on unfinished data.
        if (ok && flush == ReplaceFlush::ToDisk) ok = ::fsync(fd) == 0;
        int failure = ok ? 0 : errno;
        // close can report a late write error; after an earlier failure, that one's errno is kept.
        if (::close(fd) != 0 && ok) {
            ok = false;
            failure = errno;
        }
        if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
            ok = false;
            failure = errno;
        }
        if (!ok) {
            ::unlink(temporary.c_str());
            errno = failure;
            return false;
        }
        if (flush == ReplaceFlush::ToDisk) flushDirectory(directory);
        return true;
    }
    errno = EEXIST;
    return false;
}

}  // namespace platform
