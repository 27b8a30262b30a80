/*
 * Moves question lists between host paths and memory by two routes. Loading uses the host's own
 * calls: the path is opened, anything but a regular file is refused, and the bytes go to
 * readQuestionBytes. Saving goes through the DOS layer, with the output's directory mapped as a
 * drive while the file is written. Either way a failure comes back as an Italian reason.
 */
#include "list/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "list/disk_step.h"
#include "list/question_file.h"
#include "platform/dos.h"

namespace {

// The drive the output's directory is mapped to while it is written.
constexpr char OutputDrive = 'A';

// What the list can take: the header and MaxQuestions questions.
constexpr std::size_t ReadableBytes = (MaxQuestions + 1) * QuestionRecordSize;

// A code not listed keeps its number in the text, so that it can still be told apart.
std::string dosErrorText(int code) {
    switch (code) {
        case 2:
        case 3:
            return "la cartella non esiste";
        case 5:
            return "accesso negato";
        case 101:
            return "il disco è pieno";
        case 150:
            return "il disco è protetto da scrittura";
        case 152:
            return "la cartella non esiste";
        default:
            return "errore del disco " + std::to_string(code);
    }
}

std::string openFailure(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "il file non esiste";
        case EACCES:
        case EPERM:
            return "accesso negato";
        default:
            return "il file non si può aprire";
    }
}

// Closes the descriptor whichever way the read ends.
struct Descriptor {
    int fd;
    // Must not be copied, or two destructors would close the same descriptor; the test skips the
    // -1 of a failed open.
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// What a file of size bytes holds beside the list it gives.
QuestionFileFacts factsOfSize(std::uintmax_t size) {
    const std::uintmax_t records = size / QuestionRecordSize;
    QuestionFileFacts facts;
    facts.hasHeader = records > 0;
    // The header takes one record beside the 180 questions: a file of 183 whole records gives 183
    // - 181 = 2 here.
    if (records > MaxQuestions + 1u) {
        facts.recordsAfterLast = static_cast<int>(records - (MaxQuestions + 1u));
    }
    facts.extraBytes = static_cast<long>(size % QuestionRecordSize);
    return facts;
}

}  // namespace

bool loadHostQuestionFile(const std::string& hostPath, QuestionList& list, QuestionFileFacts& facts,
                          std::string& reason) {
    // Without blocking: a FIFO would wait for a writer before it is refused.
    Descriptor file{::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        reason = openFailure(errno);
        return false;
    }
    // Asked of the open descriptor, not of the path, so that the answer is about the very file
    // read below.
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        reason = "il file non si può aprire";
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        reason = "è una cartella, non un file";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "non è un file ma un dispositivo, una FIFO o un socket";
        return false;
    }
    std::string bytes(ReadableBytes, '\0');
    std::size_t got = 0;
    // One read may give less than was asked, so it is repeated until the buffer is full or the
    // file ends; an interrupted call is made again.
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = "errore di lettura";
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Without this cut, the zero bytes after a short file would be read as further records.
    bytes.resize(got);
    // Every refusal comes before this point, so a failed load leaves the list as it was. The
    // reader clears only the slots it fills; the reset blanks the others.
    resetList(list);
    readQuestionBytes(bytes, HeaderUse::Load, list);
    // What lies beyond is told by the file's size, never read.
    facts = factsOfSize(std::max<std::uintmax_t>(got, static_cast<std::uintmax_t>(info.st_size)));
    return true;
}

bool saveHostQuestionFile(const std::string& hostPath, const QuestionList& list,
                          std::string& written, std::string& reason) {
    const std::filesystem::path target(hostPath);
    const std::filesystem::path directory =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    dos::mapDrive(OutputDrive, directory.string());
    int failure = 0;
    const StepPolicy step = stopAtFirstError(failure);
    {
        dos::RecordFile file;
        const std::string dosName =
            std::string(1, OutputDrive) + ":\\" + dos::upperName(target.filename().string());
        // Each step runs only if the one before it worked, so failure keeps the first error's
        // code, and written is set only after a successful close.
        if (step([&] { dos::assign(file, dosName); }) &&
            step([&] { dos::rewrite(file, QuestionRecordSize); }) &&
            writeListRecords(file, list, step) && step([&] { dos::close(file); })) {
            // Asked while the drive is still mapped, since dosName leads to a host path only
            // through it.
            written =
                std::filesystem::path(hostPath)
                    .replace_filename(std::filesystem::path(dos::hostPath(dosName)).filename())
                    .string();
        }
        // A file not closed here is abandoned: the old one, if any, stays.
    }
    dos::unmapDrive(OutputDrive);
    if (failure != 0) {
        reason = dosErrorText(failure);
        return false;
    }
    return true;
}
