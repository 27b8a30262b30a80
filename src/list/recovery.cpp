#include "list/recovery.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "list/question_file.h"
#include "platform/clock.h"
#include "platform/dos.h"

namespace {

constexpr std::array<std::string_view, MaxRecoveryFiles> kNames = {
    "ZAMO-REC.ZMO", "ZAMO-RE1.ZMO", "ZAMO-RE2.ZMO", "ZAMO-RE3.ZMO", "ZAMO-RE4.ZMO",
    "ZAMO-RE5.ZMO", "ZAMO-RE6.ZMO", "ZAMO-RE7.ZMO", "ZAMO-RE8.ZMO", "ZAMO-RE9.ZMO"};

// The list as a file would hold it, reduced to 64 bits (FNV-1a): the three
// numbers and the records of the questions it counts.
std::uint64_t listFingerprint() {
    std::uint64_t hash = 1469598103934665603ull;
    const auto add = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    add(&questionCount, sizeof questionCount);
    add(&askCount, sizeof askCount);
    add(&answerTime, sizeof answerTime);
    for (int n = 1; n <= questionCount && n <= MaxQuestions; ++n)
        add(&questions[n], sizeof(Question));
    return hash;
}

std::uint64_t savedFingerprint = 0;
bool anythingSaved = false;

// The date text of a crash's header, noted while allocating is still allowed.
std::array<char, 31> crashDate{};
std::size_t crashDateLength = 0;

// One file with the program's writer, without a prompt: false at the first
// step that fails (the writer then keeps no partial file).
bool writeSilently(const std::string& dosPath) {
    dos::RecordFile file;
    dos::assign(file, dosPath);
    dos::rewrite(file, QuestionRecordSize);
    if (dos::ioResult() != 0) return false;
    const bool written = writeListRecords(file, [](auto write) {
        write();
        return dos::ioResult() == 0;
    });
    if (!written) {
        dos::abandon(file);
        return false;
    }
    dos::close(file);
    return dos::ioResult() == 0;
}

// The outcome of opening a file for reading: 0 when one is there.
int openError(const std::string& dosPath) {
    dos::RecordFile file;
    dos::assign(file, dosPath);
    dos::reset(file, QuestionRecordSize);
    const int code = dos::ioResult();
    if (code == 0) dos::close(file);
    dos::ioResult();
    return code;
}

}  // namespace

void noteListSaved() {
    savedFingerprint = listFingerprint();
    anythingSaved = true;
}

bool listChangedSinceSaved() {
    return !anythingSaved || listFingerprint() != savedFingerprint;
}

std::string_view recoveryFileName(int index) {
    return kNames[static_cast<std::size_t>(index)];
}

std::string saveRecoveryList(bool& failed) {
    failed = false;
    if (!listChangedSinceSaved()) return {};
    for (const char drive : {'A', 'D'}) {
        for (const std::string_view name : kNames) {
            const std::string path = std::string(1, drive) + ":\\" + std::string(name);
            const int probe = openError(path);
            // Whatever stands under a name already (a file, a directory) stays.
            if (probe == 0 || probe == dos::kAccessDenied) continue;
            if (probe == dos::kFileNotFound && writeSilently(path)) return path;
            break;  // this drive cannot take it
        }
    }
    failed = true;
    return {};
}

void noteRecoveryDate() {
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    dos::getDate(year, month, day, dayOfWeek);
    const std::string text = dateText(day, month, year);
    crashDateLength = std::min(text.size(), crashDate.size());
    std::copy_n(text.data(), crashDateLength, crashDate.data());
}

bool forEachRecoveryRecord(RecordSink sink, void* context) {
    Question header;
    fillHeaderRecord(header, std::string_view(crashDate.data(), crashDateLength));
    if (!sink(&header, sizeof header, context)) return false;
    for (int n = 1; n <= questionCount && n <= MaxQuestions; ++n) {
        if (!sink(&questions[n], sizeof(Question), context)) return false;
    }
    return true;
}
