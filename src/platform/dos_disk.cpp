/*
 * Answers questions about disk space from the Linux file system behind a drive's directory, and
 * reports a fixed DOS version. Free and total space share one path through measure and differ just
 * in the block count it picks.
 */
#include "platform/dos_disk.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <limits>
#include <string>

#include "platform/dos_paths.h"

namespace dos {
namespace {

enum class Measure { Free, Total };

std::int32_t measure(int driveNumber, Measure what) {
    if (driveNumber < 0 || driveNumber > 26) return -1;
    const int index = driveNumber == 0 ? paths::currentDriveIndex() : driveNumber - 1;
    const std::string root = paths::driveRoot(index);
    struct stat dir {};
    struct statvfs fs {};
    // statvfs would also succeed on a plain file, so the root must first prove to be a directory.
    if (root.empty() || ::stat(root.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode) ||
        ::statvfs(root.c_str(), &fs) != 0) {
        return -1;
    }
    const unsigned long long blocks = what == Measure::Free ? fs.f_bavail : fs.f_blocks;
    const unsigned long long bytes = blocks * static_cast<unsigned long long>(fs.f_frsize);
    // Clamps before narrowing: 3,000,000 blocks of 4,096 bytes are 12,288,000,000 and come back as
    // 2,147,483,647.
    constexpr auto Max = static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(bytes > Max ? Max : bytes);
}

}  // namespace

std::int32_t diskFree(int driveNumber) {
    return measure(driveNumber, Measure::Free);
}

std::int32_t diskSize(int driveNumber) {
    return measure(driveNumber, Measure::Total);
}

void dosVersion(int& major, int& minor) {
    major = DosMajor;
    minor = DosMinor;
}

}  // namespace dos
