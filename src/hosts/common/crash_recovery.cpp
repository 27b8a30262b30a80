#include "hosts/common/crash_recovery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "hosts/common/fd_write.h"
#include "platform/dos.h"
#include "platform/new_name.h"
#include "shell/program.h"

namespace hosts {
namespace {

constexpr int Drives = 2;
constexpr char Letters[Drives] = {'A', 'D'};
char driveDirs[Drives][PATH_MAX] = {};
char message[2 * PATH_MAX + 128] = {};
char tempPath[PATH_MAX + 64] = {};
char finalPath[PATH_MAX + 64] = {};
constexpr int TemporaryAttempts = 100;
unsigned temporaryCounter = 0;
// A write under way (a crash inside it must not write over its buffers), and
// one done (the list is in a file now).
volatile std::sig_atomic_t writing = 0;
volatile std::sig_atomic_t kept = 0;

// Appends src to dst (capacity size); false when it does not fit.
bool append(char* dst, std::size_t size, const char* src) {
    const std::size_t have = std::strlen(dst), add = std::strlen(src);
    if (have + add + 1 > size) return false;
    std::memcpy(dst + have, src, add + 1);
    return true;
}

bool appendNumber(char* dst, std::size_t size, unsigned long value) {
    char digits[24];
    char* at = digits + sizeof digits;
    *--at = '\0';
    do {
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return append(dst, size, at);
}

// A new hidden file of this process in dir, named like the program's own
// temporary files so that listings never show it: its descriptor, or -1.
int createTemporary(const char* dir) {
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        tempPath[0] = '\0';
        if (!append(tempPath, sizeof tempPath, dir) ||
            !append(tempPath, sizeof tempPath, "/.zamo-") ||
            !appendNumber(tempPath, sizeof tempPath, static_cast<unsigned long>(::getpid())) ||
            !append(tempPath, sizeof tempPath, "-") ||
            !appendNumber(tempPath, sizeof tempPath, ++temporaryCounter) ||
            !append(tempPath, sizeof tempPath, ".tmp")) {
            return -1;
        }
        const int fd = ::open(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Where the file system can neither link nor rename without replacing: the
// name taken by creating it (O_EXCL: never over a file there), and the list
// written into it again. 0, or the errno (EEXIST: the name is taken); a file
// that could not be written whole is removed.
int writeInPlace() {
    const int fd = ::open(finalPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int context = fd;
    errno = 0;
    bool ok = writeQuestionsForCrash(writeAllToFd, &context) && ::fsync(fd) == 0;
    int failure = ok ? 0 : (errno != 0 ? errno : ENOSPC);
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok) return 0;
    ::unlink(finalPath);
    return failure == EEXIST ? EIO : failure;
}

// The finished temporary file under finalPath, never over a file there: 0,
// or the errno (EEXIST: the name is taken).
int takeName() {
    const int refused = platform::linkAsNewName(tempPath, finalPath);
    return refused == EOPNOTSUPP ? writeInPlace() : refused;
}

void syncDirectory(const char* dir) {
    const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The list into a temporary file of dir, linked to the first free recovery
// name; the index of that name, or -1.
int writeInto(const char* dir) {
    const int fd = createTemporary(dir);
    if (fd < 0) return -1;
    int context = fd;
    bool ok = writeQuestionsForCrash(writeAllToFd, &context) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    int taken = -1;
    for (int i = 0; ok && i < MaxRecoveryFileNames && taken < 0; ++i) {
        finalPath[0] = '\0';
        if (!append(finalPath, sizeof finalPath, dir) ||
            !append(finalPath, sizeof finalPath, "/") ||
            !append(finalPath, sizeof finalPath, recoveryFileNameForCrash(i))) {
            break;
        }
        // An older file, or the one another instance took a moment ago, stays.
        const int refused = takeName();
        if (refused == 0) {
            taken = i;
        } else if (refused != EEXIST) {
            break;
        }
    }
    ::unlink(tempPath);
    if (taken >= 0) syncDirectory(dir);
    return taken;
}

}  // namespace

void prepareCrashRecovery() {
    kept = 0;
    for (int d = 0; d < Drives; ++d) {
        const std::string dir = dos::driveHostDirectory(Letters[d]);
        driveDirs[d][0] = '\0';
        if (dir.size() < PATH_MAX) std::memcpy(driveDirs[d], dir.c_str(), dir.size() + 1);
    }
}

const char* keepQuestionsInRecoveryFile() {
    if (writing || kept || !questionsNeedKeeping()) return nullptr;
    writing = 1;
    message[0] = '\0';
    for (int d = 0; d < Drives; ++d) {
        const char* dir = driveDirs[d];
        const int taken = dir[0] != '\0' ? writeInto(dir) : -1;
        if (taken < 0) continue;
        const char dosPrefix[] = {' ', '(', Letters[d], ':', '\\', '\0'};
        append(message, sizeof message, "zamo: the questions in memory were saved to ");
        append(message, sizeof message, finalPath);
        append(message, sizeof message, dosPrefix);
        append(message, sizeof message, recoveryFileNameForCrash(taken));
        append(message, sizeof message, ")\n");
        kept = 1;
        writing = 0;
        return message;
    }
    append(message, sizeof message, "zamo: the questions in memory could not be saved\n");
    writing = 0;
    return message;
}

}  // namespace hosts
