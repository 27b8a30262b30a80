#include "classroom/server/results_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "classroom/results_csv.h"
#include "platform/replace_file.h"

namespace classroom::server {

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
    // On the disk itself before it returns: a computer that goes off just
    // after keeps every question played.
    if (!platform::replaceFile(path_, csv, platform::ReplaceFlush::ToDisk)) {
        error = "non si può scrivere " + path_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace classroom::server
