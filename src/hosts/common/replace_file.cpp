/*
 * Replaces a file by writing a temporary one in the same directory and renaming it, which keeps
 * both on one file system as rename needs.
 */
#include "hosts/common/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace hosts {
namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // An interrupted write is repeated; a short one continues with the bytes left.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = path.substr(directory.size());
    // A path ending in a slash names no file.
    if (name.empty()) return false;
    // A name no other process and no earlier attempt holds.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For out/a.txt in process 42 the first try is out/.a.txt.42-0.tmp.
        const std::string temporary = directory + "." + name + "." + std::to_string(::getpid()) +
                                      "-" + std::to_string(attempt) + ".tmp";
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Only a taken name is worth another number; any other error would recur.
            if (errno == EEXIST) continue;
            return false;
        }
        bool ok = writeAll(fd, bytes);
        // Closed even after a failed write, so the descriptor never leaks.
        ok = ::close(fd) == 0 && ok;
        ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
        if (!ok) ::unlink(temporary.c_str());
        return ok;
    }
    return false;
}

}  // namespace hosts
