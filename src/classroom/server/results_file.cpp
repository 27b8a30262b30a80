#include "classroom/server/results_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "classroom/results_csv.h"

namespace classroom::server {
namespace {

// The whole text into a new file, on the disk itself before it returns (a
// computer that goes off just after keeps it).
bool writeDurably(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == text.size() && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

}  // namespace

void ResultsFile::beginGame() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::error_code ec;
    for (int attempt = 1;; ++attempt) {
        path_ = resultsPath(listPath_, local, attempt);
        if (!std::filesystem::exists(path_, ec)) break;
    }
}

std::string ResultsFile::fileName() const {
    return std::filesystem::path(path_).filename().string();
}

bool ResultsFile::write(const std::string& csv, std::string& error) {
    if (path_.empty()) beginGame();
    const std::filesystem::path target(path_);
    const std::string part =
        (target.parent_path() / ("." + target.filename().string() + ".part")).string();
    if (!writeDurably(part, csv) || ::rename(part.c_str(), path_.c_str()) != 0) {
        error = "non si può scrivere " + path_ + ": " + std::strerror(errno);
        ::unlink(part.c_str());
        return false;
    }
    return true;
}

}  // namespace classroom::server
