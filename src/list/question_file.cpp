#include "list/question_file.h"

#include <algorithm>

#include "list/io_error.h"
#include "platform/clock.h"

namespace {

std::string twoPlaces(int value) {
    std::string digits = std::to_string(value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), ' ');
    return digits;
}

template <std::size_t N>
void trimLength(PString<N>& s) {
    if (s.length > N) s.length = static_cast<std::uint8_t>(N);
}

}  // namespace

std::string dateText(int day, int month, int year) {
    return "Data: " + twoPlaces(day) + "/" + twoPlaces(month) + "/" + std::to_string(year);
}

void buildHeaderRecord(Question& header) {
    clearQuestion(header);
    header.text.assign(std::to_string(answerTime));
    header.answers[0].assign(programBanner);
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    dos::getDate(year, month, day, dayOfWeek);
    header.answers[1].assign(dateText(day, month, year));
    // Answer 3 stays empty; the last byte carries the questions per game.
    header.correctAnswer = static_cast<std::uint8_t>(askCount);
}

long timeTextValue(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) return 0;  // nothing, or a sign alone
    long value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        if (value > 65535) return 0;  // more than an answer time can hold
    }
    if (negative && value != 0) return 0;
    return value;
}

void trimRecordLengths(Question& record) {
    trimLength(record.text);
    for (PString<30>& answer : record.answers) trimLength(answer);
}

void applyHeaderLoad(const Question& header) {
    answerTime = static_cast<std::uint16_t>(timeTextValue(header.text.view()));
    askCount = header.correctAnswer;
    listCreator = header.answers[0].str();
    listDate = header.answers[1].str();
}

void applyHeaderAppend(const Question& header) {
    askCount = static_cast<std::int16_t>(askCount + header.correctAnswer);
    const long time = timeTextValue(header.text.view());
    if (time < answerTime) answerTime = static_cast<std::uint16_t>(time);
}

namespace {

enum class RecordRead { Read, Skipped, Abandoned };

// One record with the I/O error idiom. A record that could not be read and
// was ignored is skipped: the file goes on with the next record, and the
// record keeps what it held before (a blank slot, a blank header).
RecordRead readRecordStep(dos::RecordFile& file, Question& record) {
    const std::int64_t at = dos::filePos(file);
    if (!ioStep([&] { dos::readRecord(file, &record); })) return RecordRead::Abandoned;
    if (dos::filePos(file) != at) return RecordRead::Read;
    dos::seek(file, at + 1);
    return RecordRead::Skipped;
}

}  // namespace

ReadOutcome readQuestionFile(dos::RecordFile& file, HeaderUse use) {
    if (!dos::eof(file)) {
        Question header;
        clearQuestion(header);
        const RecordRead read = readRecordStep(file, header);
        if (read == RecordRead::Abandoned) return ReadOutcome::Abandoned;
        trimRecordLengths(header);
        // A header that could not be read changes no setting.
        if (read == RecordRead::Read && use == HeaderUse::Load) applyHeaderLoad(header);
        if (read == RecordRead::Read && use == HeaderUse::Append) applyHeaderAppend(header);
    }
    if (use == HeaderUse::Load) questionCount = 0;
    while (!dos::eof(file) && questionCount < MaxQuestions) {
        ++questionCount;
        Question& slot = questions[questionCount];
        clearQuestion(slot);
        // Retry reads into the same slot again; Abort keeps the slot counted.
        const RecordRead read = readRecordStep(file, slot);
        trimRecordLengths(slot);
        if (read == RecordRead::Abandoned) return ReadOutcome::Abandoned;
    }
    return dos::eof(file) ? ReadOutcome::Complete : ReadOutcome::Partial;
}

void fitListToGame() {
    questionCount = std::clamp<std::int16_t>(questionCount, 0, MaxQuestions);
    if (askCount > questionCount) askCount = questionCount;
    if (askCount < 1) askCount = 1;
}

bool listPlayable() {
    return questionCount >= 1 && askCount >= 1 && askCount <= questionCount;
}
