/*
 * Moves question files between the disk and the list in memory, with an Italian reason for a
 * failure. loadQuestionFile checks the type of the opened file, reads at most ReadableBytes into a
 * buffer and only then passes it to loadQuestionBytes, so a failed open or read leaves
 * listInMemory as it was. saveQuestionFile first looks for names that differ only in case, then
 * has saveHostQuestionFile write the file and finally gives it the name as typed.
 */
#include "tools/zamo_list/zmo_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "list/question_file.h"
#include "list/question_list.h"
#include "platform/dos.h"

namespace zamolist {
namespace {

namespace fs = std::filesystem;

// The header and MaxQuestions questions: the largest file the list can take.
constexpr std::size_t ReadableBytes = (MaxQuestions + 1) * QuestionRecordSize;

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
    // Negative when the open failed. The struct must not be copied, as both copies would close the
    // same descriptor.
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The names in path's directory that are path's name in another case.
std::vector<fs::path> otherCases(const fs::path& path) {
    // A directory error goes to ec and ends the loop, so the result then holds only the names
    // found so far.
    std::vector<fs::path> found;
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string upper = dos::upperName(path.filename().string());
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != path.filename().string() && dos::upperName(name) == upper) {
            found.push_back(it->path());
        }
    }
    return found;
}

}  // namespace

bool loadQuestionFile(const std::string& path, ZmoFacts& facts, std::string& reason) {
    // Without blocking: a FIFO would wait for a writer before it is refused.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        // errno is read at once, before another call can change it.
        reason = openFailure(errno);
        return false;
    }
    struct stat info {};
    // The descriptor is asked, not the path, so the type checked is that of the very file read
    // below, even if the path is replaced meanwhile.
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
    while (got < bytes.size()) {
        // read may deliver less than asked, so it is repeated until the buffer is full or 0 marks
        // the end of the file.
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = "errore di lettura";
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Drops the unused zero bytes, which would otherwise be handed over as part of a short file.
    bytes.resize(got);
    loadQuestionBytes(bytes, listInMemory);
    // What lies beyond is told by the file's size, never read.
    const auto size = std::max<std::uintmax_t>(got, static_cast<std::uintmax_t>(info.st_size));
    // The header counts as one record: a file of MaxQuestions + 3 whole records gives
    // recordsAfterLast 2. A partial record at the end shows only in extraBytes.
    const std::uintmax_t records = size / QuestionRecordSize;
    facts.hasHeader = records > 0;
    facts.recordsAfterLast =
        records > MaxQuestions + 1u ? static_cast<int>(records - (MaxQuestions + 1u)) : 0;
    facts.extraBytes = static_cast<long>(size % QuestionRecordSize);
    return true;
}

bool isListableName(const std::string& path) {
    const std::string name = dos::upperName(fs::path(path).filename().string());
    // The length test asks for at least one character before the extension.
    return dos::isShortName(name) && name.size() > 4 && name.substr(name.size() - 4) == ".ZMO";
}

bool saveQuestionFile(const std::string& path, std::string& written, std::string& reason) {
    const fs::path typed(path);
    std::error_code ec;
    const std::vector<fs::path> others = otherCases(typed);
    const bool typedExists = fs::exists(typed, ec);
    // With quiz.zmo typed, QUIZ.ZMO alone in the folder is accepted; QUIZ.ZMO beside quiz.zmo or
    // Quiz.zmo is refused before anything is written.
    if ((typedExists && !others.empty()) || others.size() > 1) {
        // Names the program does not tell apart: which one it shows under
        // this name is not the user's choice, so none is replaced.
        const fs::path& second = typedExists ? others.front() : others[1];
        reason = "nella cartella ci sono sia " +
                 (typedExists ? typed : others.front()).filename().string() + " sia " +
                 second.filename().string() + ", che ZAMO non distingue: uno dei due va rinominato";
        return false;
    }
    std::string saved;
    if (!saveHostQuestionFile(path, saved, reason)) return false;
    written = path;
    if (fs::path(saved).filename() != typed.filename()) {
        fs::rename(saved, typed, ec);
        if (ec) {
            // The list is already on disk under the other name, so false does not mean here that
            // nothing was written.
            written = saved;
            reason = "scritto come " + fs::path(saved).filename().string() +
                     ", ma non si può rinominare in " + typed.filename().string();
            return false;
        }
    }
    return true;
}

}  // namespace zamolist
