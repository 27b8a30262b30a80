/*
 * Reads and writes files of fixed-size records and reports failures through one pending error code
 * instead of return values. A RecordFile gets its name from assign, is opened by reset for input
 * or by rewrite for output, and ends with close. Output goes to a temporary file beside the
 * target, and close alone puts it in place, so until then an existing file keeps its old content.
 * Everything that gives up a file without finishing it, the destructor included, goes through
 * abandon, which deletes that temporary file.
 */
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos_errors.h"
#include "platform/dos_names.h"
#include "platform/dos_paths.h"
#include "platform/new_name.h"

namespace dos {
namespace {

// Shared by all files, and most steps overwrite it, with 0 on success, so a caller must fetch it
// after the step it cares about.
int pendingIo = 0;
unsigned temporaryCounter = 0;

void setIo(int code) {
    pendingIo = code;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the entry of a DOS name stands: its directory's listing and the entry
// (nullptr when there is none). error is set when the directory is not reached.
struct Lookup {
    int error = 0;
    paths::Location loc;
    std::vector<paths::Entry> entries;
    // An index stays right when a Lookup is copied; a stored pointer would still refer to the
    // other object's vector.
    std::size_t index = 0;  // of the entry, when found
    bool found = false;
    const paths::Entry* entry() const { return found ? &entries[index] : nullptr; }
};

// "X:\" and the names down to the file's, with their separators.
std::size_t fullPathLength(const paths::Location& loc) {
    // C:\GAMES\SCORE.DAT counts 3 for the drive and root, 9 for the file name and 6 for GAMES with
    // its separator, 18 in all.
    std::size_t length = 3 + loc.name.size();
    for (const std::string& dir : loc.dosDirs) length += dir.size() + 1;
    return length;
}

// Resolves the path, then lists the directory and searches it. A missing entry is no error here,
// because rewrite may create it; reset turns it into FileNotFound itself.
Lookup lookUp(std::string_view dosName) {
    Lookup l;
    l.loc = paths::locate(dosName, true);
    if (!l.loc.error && fullPathLength(l.loc) > MaxPathLength) l.loc.error = PathNotFound;
    if (l.loc.error) {
        l.error = l.loc.error;
        return l;
    }
    l.entries = paths::readDirectory(l.loc.dirReal, l.loc.rootReal, l.error);
    if (l.error) return l;
    if (const paths::Entry* e = paths::findEntry(l.entries, l.loc.name)) {
        l.index = static_cast<std::size_t>(e - l.entries.data());
        l.found = true;
    }
    return l;
}

bool isDotName(const std::string& name) {
    return name == "." || name == "..";
}

// pwrite may take fewer bytes than asked, so the loop goes on with the rest, and an interrupted
// call is repeated.
bool writeAll(int fd, const unsigned char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // A write of zero bytes sets no errno, yet the caller translates errno into a DOS
            // code, so one is supplied.
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Reads exactly size bytes; false with errno 0 when the file ends first.
bool readAll(int fd, unsigned char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = 0;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Division drops an incomplete last record: 300 bytes in records of 128 count as 2. The size is
// asked anew on each call, and recordSize is nonzero because reset and rewrite replace 0 by 128.
std::int64_t wholeRecords(int fd, std::size_t recordSize) {
    struct stat s {};
    if (::fstat(fd, &s) != 0) return 0;
    return static_cast<std::int64_t>(s.st_size) / static_cast<std::int64_t>(recordSize);
}

}  // namespace

namespace paths {
void setIoResult(int code) {
    setIo(code);
}
void resetFiles() {
    pendingIo = 0;
}
}  // namespace paths

// Fetching the code also clears it, so a second call returns 0; ioPending looks without clearing.
int ioResult() {
    const int code = pendingIo;
    pendingIo = 0;
    return code;
}

int ioPending() {
    return pendingIo;
}

RecordFile::~RecordFile() {
    abandon(*this);
}

// Safe to repeat, since a closed file has neither descriptor nor temporary path. The name and
// record size stay, so the file can be opened again without a new assign.
void abandon(RecordFile& f) {
    if (f.fd_ >= 0) ::close(f.fd_);
    if (f.mode_ == RecordFile::Mode::Output && !f.tempPath_.empty()) ::unlink(f.tempPath_.c_str());
    f.fd_ = -1;
    f.mode_ = RecordFile::Mode::Closed;
    f.tempPath_.clear();
    f.targetPath_.clear();
    f.writeFailed_ = false;
    f.writeError_ = 0;
    f.recordLost_ = false;
    f.newNameOnly_ = false;
    f.failedRecord_.clear();
}

void assign(RecordFile& f, std::string_view dosName) {
    abandon(f);
    f.name_ = std::string(dosName);
    setIo(0);
}

void reset(RecordFile& f, std::size_t recordSize) {
    abandon(f);
    f.recordSize_ = recordSize ? recordSize : 128;
    const Lookup l = lookUp(f.name_);
    if (l.error) return setIo(l.error);
    if (isDotName(l.loc.name)) return setIo(AccessDenied);
    if (!l.entry()) return setIo(FileNotFound);
    if (l.entry()->kind != paths::Kind::Regular) return setIo(AccessDenied);
    // Never blocks: a name that turned into a FIFO meanwhile opens at once and is refused.
    const int fd = ::open(l.entry()->realPath.c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    // ELOOP means that the last part of the path is a symbolic link, which O_NOFOLLOW refuses.
    if (fd < 0) return setIo(errno == ELOOP ? AccessDenied : errorFromErrno(errno));
    struct stat s {};
    // Checks the opened descriptor rather than the path, since the name may have changed hands
    // after the listing.
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        return setIo(AccessDenied);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    f.fd_ = fd;
    f.mode_ = RecordFile::Mode::Input;
    f.position_ = 0;
    setIo(0);
}

void rewrite(RecordFile& f, std::size_t recordSize, Creation creation) {
    abandon(f);
    f.recordSize_ = recordSize ? recordSize : 128;
    const Lookup l = lookUp(f.name_);
    if (l.error) return setIo(l.error);
    if (isDotName(l.loc.name)) return setIo(AccessDenied);

    std::string target;
    mode_t mode = 0666;
    bool replacing = false;
    if (l.entry()) {
        if (l.entry()->kind != paths::Kind::Regular) return setIo(AccessDenied);
        if (creation == Creation::NewNameOnly) return setIo(FileExists);
        target = l.entry()->realPath;  // through a link on the drive: its target is replaced
        struct stat s {};
        if (::stat(target.c_str(), &s) != 0) return setIo(errorFromErrno(errno));
        // Replacing by rename needs write permission on the directory alone, so a read-only file
        // has to be refused here.
        if (::access(target.c_str(), W_OK) != 0) return setIo(errorFromErrno(errno));
        mode = s.st_mode & 07777;
        replacing = true;
    } else {
        const std::string upper = upperName(l.loc.name);
        if (!isShortName(upper)) return setIo(PathNotFound);
        target = l.loc.dirReal == "/" ? "/" + upper : l.loc.dirReal + "/" + upper;
    }

    // The new file is written beside the target under a name no listing shows.
    const std::string dir = directoryOf(target);
    int fd = -1;
    std::string temp;
    // O_EXCL makes open fail on a name already taken; the counter then gives the next one, up to
    // 100 times. Any other error ends the search at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir + (dir == "/" ? "" : "/") + ".zamo-" + std::to_string(::getpid()) + "-" +
               std::to_string(++temporaryCounter) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return setIo(errno == ENOENT ? PathNotFound : errorFromErrno(errno));
    // open applied the umask to its mode, so the old file's permissions are set explicitly.
    if (replacing) ::fchmod(fd, mode);
    f.fd_ = fd;
    f.mode_ = RecordFile::Mode::Output;
    f.position_ = 0;
    f.tempPath_ = temp;
    f.targetPath_ = target;
    f.newNameOnly_ = !replacing && creation == Creation::NewNameOnly;
    setIo(0);
}

void readRecord(RecordFile& f, void* record) {
    if (f.mode_ == RecordFile::Mode::Closed) return setIo(FileNotOpen);
    if (f.mode_ != RecordFile::Mode::Input) return setIo(FileNotOpenForInput);
    if (f.position_ >= wholeRecords(f.fd_, f.recordSize_)) return setIo(ReadPastEnd);
    // Reading into a buffer first leaves the caller's record untouched when the read fails.
    std::vector<unsigned char> buffer(f.recordSize_);
    const off_t offset = static_cast<off_t>(f.position_) * static_cast<off_t>(f.recordSize_);
    if (!readAll(f.fd_, buffer.data(), buffer.size(), offset)) {
        return setIo(errno == 0 ? ReadPastEnd : errorFromErrno(errno));
    }
    std::memcpy(record, buffer.data(), buffer.size());
    ++f.position_;
    setIo(0);
}

std::int64_t filePos(RecordFile& f) {
    return f.position_;
}

void seek(RecordFile& f, std::int64_t record) {
    if (f.mode_ == RecordFile::Mode::Closed) return setIo(FileNotOpen);
    if (f.mode_ != RecordFile::Mode::Input) return setIo(FileNotOpenForInput);
    // A negative record number becomes 0, while one past the end is accepted and shows up as
    // ReadPastEnd at the next read.
    f.position_ = std::max<std::int64_t>(record, 0);
    setIo(0);
}

// Position advances only on success, so a failed record can be written again at the same offset.
// If the caller goes on with different bytes instead, recordLost_ stays set and close will refuse
// to put the file in place.
void writeRecord(RecordFile& f, const void* record) {
    if (f.mode_ == RecordFile::Mode::Closed) return setIo(FileNotOpen);
    if (f.mode_ != RecordFile::Mode::Output) return setIo(FileNotOpenForOutput);
    const auto* bytes = static_cast<const unsigned char*>(record);
    if (f.writeFailed_) {
        // The same bytes again repeat the failed write; other bytes go on without it.
        if (std::memcmp(bytes, f.failedRecord_.data(), f.recordSize_) != 0) f.recordLost_ = true;
        f.writeFailed_ = false;
    }
    const off_t offset = static_cast<off_t>(f.position_) * static_cast<off_t>(f.recordSize_);
    if (!writeAll(f.fd_, bytes, f.recordSize_, offset)) {
        // Taken before ftruncate, which may change errno.
        const int code = errorFromErrno(errno);
        if (::ftruncate(f.fd_, offset) != 0) {
            // The partial record stays; the next write at this offset covers it.
        }
        f.writeFailed_ = true;
        f.writeError_ = code;
        f.failedRecord_.assign(bytes, bytes + f.recordSize_);
        return setIo(code);
    }
    ++f.position_;
    setIo(0);
}

bool eof(RecordFile& f) {
    switch (f.mode_) {
        case RecordFile::Mode::Closed:
            // Returning true as well as setting an error lets a loop that runs until eof come to
            // an end.
            setIo(FileNotOpen);
            return true;
        case RecordFile::Mode::Output:
            return true;
        case RecordFile::Mode::Input:
            return f.position_ >= wholeRecords(f.fd_, f.recordSize_);
    }
    return true;
}

std::int64_t fileSize(RecordFile& f) {
    switch (f.mode_) {
        case RecordFile::Mode::Closed:
            setIo(FileNotOpen);
            return 0;
        case RecordFile::Mode::Output:
            // Output is strictly sequential, as seek refuses it, so the position equals the number
            // of records written.
            return f.position_;
        case RecordFile::Mode::Input:
            return wholeRecords(f.fd_, f.recordSize_);
    }
    return 0;
}

void close(RecordFile& f) {
    if (f.mode_ == RecordFile::Mode::Closed) return setIo(FileNotOpen);
    if (f.mode_ == RecordFile::Mode::Input) {
        ::close(f.fd_);
        f.fd_ = -1;
        f.mode_ = RecordFile::Mode::Closed;
        return setIo(0);
    }
    // A failed write that was not repeated leaves the new file incomplete: the old one stays.
    if (f.writeFailed_ || f.recordLost_) {
        // Read before abandon, which resets writeError_.
        const int code = f.writeError_;
        abandon(f);
        return setIo(code);
    }
    int code = 0;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(f.fd_) != 0) code = errorFromErrno(errno);
    const int fd = f.fd_;
    // Cleared first, so that abandon cannot close the same descriptor number a second time.
    f.fd_ = -1;
    if (::close(fd) != 0 && code == 0) code = errorFromErrno(errno);
    if (code == 0) {
        // A new name is taken only while it is free; otherwise the old file is replaced.
        int failure = 0;
        if (f.newNameOnly_) {
            failure = platform::giveNewName(f.tempPath_.c_str(), f.targetPath_.c_str());
        } else if (::rename(f.tempPath_.c_str(), f.targetPath_.c_str()) != 0) {
            failure = errno;
        }
        // The name was free at rewrite but has been taken since, which gets its own code so the
        // caller can choose another.
        if (failure == EEXIST && f.newNameOnly_) {
            code = FileExists;
        } else if (failure != 0) {
            code = failure == ENOENT ? PathNotFound : errorFromErrno(failure);
        }
    }
    if (code != 0) {
        // tempPath_ is still set, so this deletes the temporary file and leaves the target as it
        // was.
        abandon(f);
        return setIo(code);
    }
    // The rename is on disk once the directory is.
    const int dirFd =
        ::open(directoryOf(f.targetPath_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the directory is not reported, because the file already stands under
    // its final name.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // The mode is still Output, so abandon would otherwise try to delete the temporary name.
    f.tempPath_.clear();
    abandon(f);
    setIo(0);
}

}  // namespace dos
