// Where the library finds its driver and font files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos.h"
#include "platform/graph/state.h"

namespace graph::detail {
namespace {

// No file of the library is anywhere near this long.
constexpr off_t MaxFileBytes = 1 << 20;

// The bytes of a regular file of this machine; nullopt when the path names
// nothing, something else than a file (a FIFO is never waited on), or a file
// that cannot be read.
std::optional<std::vector<std::uint8_t>> readHostFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxFileBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done != bytes.size()) return std::nullopt;
    return bytes;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// A file in a DOS directory: "C:\GIOCO" and "EGAVGA.BGI" make C:\GIOCO\EGAVGA.BGI.
std::string inDosDirectory(std::string_view dosDir, std::string_view name) {
    std::string path(dosDir);
    if (path.back() != '\\' && path.back() != '/' && path.back() != ':') path += '\\';
    return path + std::string(name);
}

// Where start-up found the graphics files (a DOS directory).
std::string inStartUpDirectory(std::string_view name) {
    const std::string& dir = dos::graphicsFilesDirectory();
    if (dir.empty()) return {};
    return dos::hostPath(inDosDirectory(dir, name));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readLibraryFile(std::string_view name) {
    const std::string& given = state().dosPath;
    if (!blank(given)) {
        if (auto bytes = readHostFile(dos::hostPath(inDosDirectory(given, name)))) return bytes;
    }
    if (auto bytes = readHostFile(inStartUpDirectory(name))) return bytes;
    return readHostFile(dos::hostPath(name));  // the current directory of the current drive
}

}  // namespace graph::detail
