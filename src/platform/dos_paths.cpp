/*
 * Turns DOS paths into Linux paths one directory at a time, and Linux error numbers into DOS
 * codes. locate() picks the drive, resolves its root, then looks each name up in a fresh listing
 * from readDirectory(), because a short alias is known only from the whole directory. A symbolic
 * link is followed only while its resolved target lies under the drive's root. Failures come back
 * in Location::error or the error argument; the pending I/O error is not set here.
 */
#include "platform/dos_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/dos_drives.h"
#include "platform/dos_errors.h"
#include "platform/dos_names.h"

namespace dos {

// ENOENT gives 2 here, so code that was looking for a directory turns it into 3 itself, as
// readDirectory() does. EEXIST gives 5; code 80 never comes from this function.
int errorFromErrno(int e) {
    switch (e) {
        case 0:
            return 0;
        case ENOENT:
            return FileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return PathNotFound;
        case EMFILE:
        case ENFILE:
            return TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EEXIST:
        case ETXTBSY:
            return AccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return DiskWriteError;
        case EROFS:
            return WriteProtected;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return DriveNotReady;
        default:
            return HardwareFailure;  // EIO and whatever else the disk says
    }
}

namespace paths {
namespace {

// A temporary file of a replacement in progress: never listed, never looked up.
bool isTemporary(const std::string& hostName) {
    // The length test asks for at least one character between prefix and suffix, and keeps size()
    // - 4 from wrapping on short names.
    return hostName.size() > 10 && hostName.rfind(".zamo-", 0) == 0 &&
           hostName.compare(hostName.size() - 4, 4, ".tmp") == 0;
}

// Returns "" when the path cannot be resolved, for instance a dangling link; callers test for
// that.
std::string realPathOf(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Both paths must already be resolved. The separator check keeps /data/c2 from counting as inside
// /data/c.
bool isInside(const std::string& path, const std::string& root) {
    if (root == "/") return !path.empty() && path[0] == '/';
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            path[root.size()] == '/');
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Empty pieces are dropped, so "\A\\B\" gives A and B. The loop runs one step past the end to
// store the last name.
std::vector<std::string> splitNames(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            if (i > start) names.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return names;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

}  // namespace

std::vector<Entry> readDirectory(const std::string& dirReal, const std::string& rootReal,
                                 int& error) {
    error = 0;
    std::vector<Entry> entries;
    DIR* dir = ::opendir(dirReal.c_str());
    if (!dir) {
        error = errno == ENOENT ? PathNotFound : errorFromErrno(errno);
        return entries;
    }
    const int dirFd = ::dirfd(dir);
    while (const dirent* d = ::readdir(dir)) {
        const std::string hostName = d->d_name;
        if (hostName == "." || hostName == ".." || isTemporary(hostName)) continue;
        struct stat st {};
        // The link itself is examined here, not its target. An entry that vanished since it was
        // read is skipped.
        if (::fstatat(dirFd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        Entry e;
        e.hostName = hostName;
        e.realPath = joinPath(dirReal, hostName);
        if (S_ISLNK(st.st_mode)) {
            // Followed only while it stays on the drive.
            const std::string target = realPathOf(e.realPath);
            // The stat() refills st from the target, so kind, size and readOnly below describe the
            // target. An Outside entry stays in the list and still takes a DOS name, which can
            // affect its neighbours' aliases.
            if (target.empty() || !isInside(target, rootReal) || ::stat(target.c_str(), &st) != 0) {
                e.kind = Kind::Outside;
                e.realPath.clear();
                entries.push_back(std::move(e));
                continue;
            }
            e.realPath = target;
        }
        e.kind = S_ISDIR(st.st_mode)   ? Kind::Directory
                 : S_ISREG(st.st_mode) ? Kind::Regular
                                       : Kind::Other;
        e.size = e.kind == Kind::Regular ? static_cast<std::int64_t>(st.st_size) : 0;
        // True only when nobody has a write bit (0444, not 0644); it does not tell whether this
        // process may write.
        e.readOnly = (st.st_mode & 0222) == 0;
        entries.push_back(std::move(e));
    }
    ::closedir(dir);

    // Aliases depend on the complete set of names, so they are given after the loop, and before
    // the sort while the indices still match.
    std::vector<std::string> hostNames;
    hostNames.reserve(entries.size());
    for (const Entry& e : entries) hostNames.push_back(e.hostName);
    const std::vector<std::string> dosNames = shortNames(hostNames);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].dosName = dosNames[i];
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.dosName < b.dosName; });
    return entries;
}

// The result points into entries and is valid only while that vector lives unchanged.
const Entry* findEntry(const std::vector<Entry>& entries, std::string_view name) {
    const std::string wanted = upperName(name);
    for (const Entry& e : entries) {
        if (e.dosName == wanted) return &e;
    }
    return nullptr;
}

Location locate(std::string_view dosPath, bool lastIsName) {
    Location loc;
    std::string_view rest = dosPath;
    loc.drive = currentDriveIndex();
    if (rest.size() >= 2 && rest[1] == ':') {
        const char letter = static_cast<char>(upperName(rest.substr(0, 1))[0]);
        if (letter < 'A' || letter > 'Z') {
            loc.error = PathNotFound;
            return loc;
        }
        loc.drive = letter - 'A';
        rest.remove_prefix(2);
    }
    const std::string root = driveRoot(loc.drive);
    if (root.empty()) {
        loc.error = unmappedDriveError(loc.drive);
        return loc;
    }
    loc.rootReal = realPathOf(root);
    struct stat st {};
    if (loc.rootReal.empty() || ::stat(loc.rootReal.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        loc.error = DriveNotReady;
        return loc;
    }

    std::string_view dirText = rest;
    if (lastIsName) {
        // For "\A\B.TXT" cut stops at 3: the name is "B.TXT" and the directories are "\A\". The
        // name is not looked up here.
        std::size_t cut = rest.size();
        while (cut > 0 && !isSeparator(rest[cut - 1])) --cut;
        loc.name = std::string(rest.substr(cut));
        dirText = rest.substr(0, cut);
    }
    const bool absolute = !rest.empty() && isSeparator(rest[0]);
    std::vector<std::string> names;
    if (!absolute) {
        // Relative to the drive's current directory, which is looked up anew.
        const std::string cwd = currentDirectory(loc.drive + 1);
        // Skips the two-character drive prefix; substr would throw on a shorter text.
        names = splitNames(std::string_view(cwd).substr(2));
    }
    for (std::string& n : splitNames(dirText)) names.push_back(std::move(n));

    std::vector<std::string> realDirs;
    loc.dirReal = loc.rootReal;
    for (const std::string& n : names) {
        if (n == ".") continue;
        if (n == "..") {  // never above the root
            // realDirs and dosDirs grow and shrink together. Going up pops the stack instead of
            // asking Linux for the parent, so leaving a linked directory returns to the DOS
            // directory that lists it.
            if (!realDirs.empty()) {
                realDirs.pop_back();
                loc.dosDirs.pop_back();
            }
        } else {
            // May refer into realDirs, so it must not be used after the push_back below.
            const std::string& here = realDirs.empty() ? loc.rootReal : realDirs.back();
            int error = 0;
            const std::vector<Entry> entries = readDirectory(here, loc.rootReal, error);
            const Entry* e = error ? nullptr : findEntry(entries, n);
            if (!e || e->kind != Kind::Directory) {
                // A missing name, or one that is not a directory, gives 3; other listing errors,
                // such as 5, pass through. On this return dirReal is still the root and dosDirs is
                // only partly filled.
                loc.error = error && error != PathNotFound ? error : PathNotFound;
                return loc;
            }
            realDirs.push_back(e->realPath);
            loc.dosDirs.push_back(e->dosName);
        }
    }
    if (!realDirs.empty()) loc.dirReal = realDirs.back();
    return loc;
}

}  // namespace paths
}  // namespace dos
