#include "hosts/common/crash_recovery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/dos.h"
#include "shell/program.h"

namespace hosts {
namespace {

constexpr int kDrives = 2;  // A:, then D:
char driveDirs[kDrives][PATH_MAX] = {};
char message[2 * PATH_MAX + 128] = {};
char tempPath[PATH_MAX + 64] = {};
char finalPath[PATH_MAX + 64] = {};

// Appends src to dst (capacity size); false when it does not fit.
bool append(char* dst, std::size_t size, const char* src) {
    const std::size_t have = std::strlen(dst), add = std::strlen(src);
    if (have + add + 1 > size) return false;
    std::memcpy(dst + have, src, add + 1);
    return true;
}

bool writeAll(const void* data, std::size_t size, void* context) {
    const int fd = *static_cast<int*>(context);
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The list into a hidden file of dir, linked to the first free recovery name.
bool writeInto(const char* dir) {
    tempPath[0] = '\0';
    if (!append(tempPath, sizeof tempPath, dir) ||
        !append(tempPath, sizeof tempPath, "/.zamo-recovery.tmp")) {
        return false;
    }
    ::unlink(tempPath);
    const int fd = ::open(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeQuestionsForCrash(writeAll, const_cast<int*>(&fd)) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    bool linked = false;
    for (int i = 0; ok && i < MaxRecoveryFileNames && !linked; ++i) {
        finalPath[0] = '\0';
        if (!append(finalPath, sizeof finalPath, dir) ||
            !append(finalPath, sizeof finalPath, "/") ||
            !append(finalPath, sizeof finalPath, recoveryFileNameForCrash(i))) {
            break;
        }
        // link() never replaces a name that is there: an older file stays.
        if (::link(tempPath, finalPath) == 0) {
            linked = true;
        } else if (errno != EEXIST) {
            break;
        }
    }
    ::unlink(tempPath);
    return linked;
}

}  // namespace

void prepareCrashRecovery() {
    const char letters[kDrives] = {'A', 'D'};
    for (int d = 0; d < kDrives; ++d) {
        const std::string dir = dos::driveHostDirectory(letters[d]);
        driveDirs[d][0] = '\0';
        if (dir.size() < PATH_MAX) std::memcpy(driveDirs[d], dir.c_str(), dir.size() + 1);
    }
}

const char* keepQuestionsAfterCrash() {
    if (!questionsNeedKeeping()) return nullptr;
    message[0] = '\0';
    for (const char* dir : driveDirs) {
        if (dir[0] != '\0' && writeInto(dir)) {
            append(message, sizeof message, "zamo: the questions in memory were saved to ");
            append(message, sizeof message, finalPath);
            append(message, sizeof message, "\n");
            return message;
        }
    }
    append(message, sizeof message, "zamo: the questions in memory could not be saved\n");
    return message;
}

}  // namespace hosts
