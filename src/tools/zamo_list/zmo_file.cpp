#include "tools/zamo_list/zmo_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "list/question_file.h"
#include "list/question_list.h"
#include "platform/dos.h"

namespace zamolist {
namespace {

// The drive the output's directory is mapped to while it is written.
constexpr char OutputDrive = 'A';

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

}  // namespace

bool loadQuestionFile(const std::string& path, ZmoFacts& facts, std::string& reason) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        reason = "è una cartella, non un file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = errno == ENOENT   ? "il file non esiste"
                 : errno == EACCES ? "accesso negato"
                                   : "il file non si può aprire";
        return false;
    }
    questionCount = 0;
    askCount = 1;
    answerTime = 2000;
    clearList();
    facts = ZmoFacts{};
    Question record;
    const auto readRecord = [&] {
        in.read(reinterpret_cast<char*>(&record), sizeof record);
        if (in.gcount() == static_cast<std::streamsize>(sizeof record)) return true;
        facts.extraBytes += in.gcount();
        return false;
    };
    if (readRecord()) {
        facts.hasHeader = true;
        trimRecordLengths(record);
        applyHeaderLoad(record);
        while (readRecord()) {
            if (questionCount == MaxQuestions) {
                ++facts.recordsAfterLast;
                continue;
            }
            trimRecordLengths(record);
            questions[++questionCount] = record;
        }
    }
    if (in.bad()) {
        reason = "errore di lettura";
        return false;
    }
    return true;
}

bool isListableName(const std::string& path) {
    const std::string name = dos::upperName(std::filesystem::path(path).filename().string());
    return dos::isShortName(name) && name.size() > 4 && name.substr(name.size() - 4) == ".ZMO";
}

bool saveQuestionFile(const std::string& path, std::string& written, std::string& reason) {
    const std::filesystem::path target(path);
    const std::filesystem::path directory =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    dos::mapDrive(OutputDrive, directory.string());
    int failure = 0;
    const auto step = [&](auto write) {
        write();
        failure = dos::ioResult();
        return failure == 0;
    };
    {
        dos::RecordFile file;
        const std::string dosName =
            std::string(1, OutputDrive) + ":\\" + dos::upperName(target.filename().string());
        if (step([&] { dos::assign(file, dosName); }) &&
            step([&] { dos::rewrite(file, QuestionRecordSize); }) && writeListRecords(file, step) &&
            step([&] { dos::close(file); })) {
            written =
                std::filesystem::path(path)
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

}  // namespace zamolist
