#include "list/host_file.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "list/disk_step.h"
#include "list/question_file.h"
#include "platform/dos.h"

namespace {

// The drive the output's directory is mapped to while it is written.
constexpr char OutputDrive = 'A';

// What the list can take: the header and MaxQuestions questions.
constexpr std::size_t ReadableBytes = (MaxQuestions + 1) * QuestionRecordSize;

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

// What a file of size bytes holds beside the list it gives.
QuestionFileFacts factsOfSize(std::uintmax_t size) {
    const std::uintmax_t records = size / QuestionRecordSize;
    QuestionFileFacts facts;
    facts.hasHeader = records > 0;
    if (records > MaxQuestions + 1u) {
        facts.recordsAfterLast = static_cast<int>(records - (MaxQuestions + 1u));
    }
    facts.extraBytes = static_cast<long>(size % QuestionRecordSize);
    return facts;
}

}  // namespace

QuestionFileFacts loadQuestionBytes(std::string_view bytes, QuestionList& list) {
    resetList(list);
    readQuestionBytes(bytes, HeaderUse::Load, list);
    return factsOfSize(bytes.size());
}

bool loadHostQuestionFile(const std::string& hostPath, QuestionList& list, QuestionFileFacts& facts,
                          std::string& reason) {
    std::error_code ec;
    if (std::filesystem::is_directory(hostPath, ec)) {
        reason = "è una cartella, non un file";
        return false;
    }
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) {
        reason = errno == ENOENT   ? "il file non esiste"
                 : errno == EACCES ? "accesso negato"
                                   : "il file non si può aprire";
        return false;
    }
    // What the list can take is kept; the rest is only counted, however long.
    std::string bytes(ReadableBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::uintmax_t unreadBytes = 0;
    char skipped[4096];
    while (in) {
        in.read(skipped, sizeof skipped);
        unreadBytes += static_cast<std::uintmax_t>(in.gcount());
    }
    if (in.bad()) {
        reason = "errore di lettura";
        return false;
    }
    loadQuestionBytes(bytes, list);
    facts = factsOfSize(bytes.size() + unreadBytes);
    return true;
}

bool saveHostQuestionFile(const std::string& hostPath, std::string& written, std::string& reason) {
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
        if (step([&] { dos::assign(file, dosName); }) &&
            step([&] { dos::rewrite(file, QuestionRecordSize); }) && writeListRecords(file, step) &&
            step([&] { dos::close(file); })) {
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
