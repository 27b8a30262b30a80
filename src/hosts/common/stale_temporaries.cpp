/*
 * Walks the host directories behind drive letters A to Z and unlinks regular files whose names
 * carry the process id of a writer that no longer exists. The name alone supplies the id, and a
 * signal-0 kill asks the system about it. Whatever fails along the way leaves the file where it is
 * and is not reported.
 */
#include "hosts/common/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "platform/dos.h"

namespace hosts {
namespace {

// The process id in ".zamo-PID-N.tmp", or 0 for any other name.
pid_t writerOf(std::string_view name) {
    constexpr std::string_view kPrefix = ".zamo-", kSuffix = ".tmp";
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix)) {
        return 0;
    }
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = name.find('-');
    // Both numbers must be there: "12-3" goes on, "-3" and "12-" do not.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return 0;
    if (name.find_first_not_of("0123456789-") != std::string_view::npos) return 0;
    if (name.find('-', dash + 1) != std::string_view::npos) return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    // An id too large for pid_t makes from_chars report an error, so such a name counts as
    // foreign.
    return error == std::errc{} && end == name.data() + dash ? pid : 0;
}

bool processGone(pid_t pid) {
    // ESRCH alone proves the process gone; EPERM would mean it runs under another user, so its
    // file stays.
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

void removeStaleIn(const std::string& dir) {
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return;
    const int dirFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t pid = writerOf(entry->d_name);
        if (pid <= 0 || !processGone(pid)) continue;
        struct stat s {};
        if (::fstatat(dirFd, entry->d_name, &s, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(s.st_mode)) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

}  // namespace

void removeStaleTemporaries() {
    std::set<std::string> seen;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string dir = dos::driveHostDirectory(letter);
        // Two letters may share one directory; the set has it scanned once.
        if (!dir.empty() && seen.insert(dir).second) removeStaleIn(dir);
    }
}

}  // namespace hosts
