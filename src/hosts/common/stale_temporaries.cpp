#include "hosts/common/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>

#include "platform/dos.h"
#include "platform/new_name.h"
#include "shell/program.h"

namespace hosts {
namespace {

// Far more than any question file the program writes (a header and 180
// questions of 350 bytes): a larger file is not read, and no list of its.
constexpr std::size_t MostBytes = 1 << 20;

// The process id in ".zamo-PID-N.tmp", or 0 for any other name.
pid_t writerOf(std::string_view name) {
    constexpr std::string_view Prefix = ".zamo-", Suffix = ".tmp";
    if (name.size() <= Prefix.size() + Suffix.size() || !name.starts_with(Prefix) ||
        !name.ends_with(Suffix)) {
        return 0;
    }
    name = name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return 0;
    if (name.find_first_not_of("0123456789-") != std::string_view::npos) return 0;
    if (name.find('-', dash + 1) != std::string_view::npos) return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    return error == std::errc{} && end == name.data() + dash ? pid : 0;
}

bool processGone(pid_t pid) {
    // ESRCH alone proves the process gone; EPERM would mean it runs under another user, so its
    // file stays.
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The bytes of the regular file name in dirFd (never through a link), when it
// is no larger than a question file can be.
std::optional<std::string> readSmallFile(int dirFd, const char* name) {
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat s {};
    if (::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && s.st_size >= 0 &&
        static_cast<std::size_t>(s.st_size) <= MostBytes) {
        std::string read(static_cast<std::size_t>(s.st_size), '\0');
        std::size_t got = 0;
        while (got < read.size()) {
            const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        read.resize(got);
        bytes = std::move(read);
    }
    ::close(fd);
    return bytes;
}

// Whether a recovery file in dirFd holds these very bytes.
bool alreadyKept(int dirFd, const std::string& bytes) {
    for (int i = 0; i < MaxRecoveryFileNames; ++i) {
        const std::optional<std::string> kept = readSmallFile(dirFd, recoveryFileNameForCrash(i));
        if (kept && *kept == bytes) return true;
    }
    return false;
}

// The killed writer's file at temporary takes the first free recovery name in
// dir: the line that says so, or the one that says it stays (every name
// taken, or the directory read-only); nothing when it
// is gone meanwhile (another copy of the program starting kept it).
std::optional<std::string> keepUnderRecoveryName(const std::string& dir, char letter,
                                                 const std::string& temporary) {
    for (int i = 0; i < MaxRecoveryFileNames; ++i) {
        const std::string name = recoveryFileNameForCrash(i);
        const int refused = platform::giveNewName(temporary.c_str(), (dir + name).c_str());
        if (refused == EEXIST) continue;
        if (refused == ENOENT && ::access(temporary.c_str(), F_OK) != 0) return std::nullopt;
        if (refused != 0) break;
        return "zamo: a list whose writing was cut short was kept in " + dir + name + " (" +
               letter + ":\\" + name + ")\n";
    }
    return "zamo: a list whose writing was cut short could not take a recovery name and is "
           "still in " +
           temporary + "\n";
}

// dir ends with "/".
void lookAt(const std::string& dir, char letter, std::vector<std::string>& said) {
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return;
    const int dirFd = ::dirfd(listing);
    // The names first: a file kept under a new name changes the directory.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t pid = writerOf(entry->d_name);
        if (pid > 0 && processGone(pid)) stale.emplace_back(entry->d_name);
    }
    for (const std::string& name : stale) {
        struct stat s {};
        if (::fstatat(dirFd, name.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(s.st_mode)) {
            continue;
        }
        // A second link: the recovery file already has its name.
        const std::optional<std::string> bytes =
            s.st_nlink == 1 ? readSmallFile(dirFd, name.c_str()) : std::nullopt;
        if (bytes && isWholeQuestionFileForStart(*bytes) && !alreadyKept(dirFd, *bytes)) {
            if (auto line = keepUnderRecoveryName(dir, letter, dir + name)) said.push_back(*line);
        } else {
            ::unlinkat(dirFd, name.c_str(), 0);
        }
    }
    ::closedir(listing);
}

}  // namespace

std::vector<std::string> removeStaleTemporaries() {
    std::vector<std::string> said;
    std::set<std::string> seen;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string dir = dos::driveHostDirectory(letter);
        if (dir.empty()) continue;
        if (!dir.ends_with('/')) dir += '/';
        if (seen.insert(dir).second) lookAt(dir, letter, said);
    }
    return said;
}

}  // namespace hosts
