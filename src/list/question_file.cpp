/*
 * Turns a question list into fixed-size records and back. The first record is a header that reuses
 * the fields of a question for the list's settings, and the list's questions follow from slot 1.
 * Both readers, from a DOS file and from bytes in memory, run the same loop in readRecords and
 * differ only in how a record is fetched and whether a fetch can fail. Lengths are trimmed as
 * records come in, before the header's settings are applied.
 */
#include "list/question_file.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"

namespace {

// A length byte read from a file may claim more than the field holds; left alone, it would go out
// again in the next record written.
template <std::size_t N>
void trimLength(PString<N>& s) {
    if (s.length > N) s.length = static_cast<std::uint8_t>(N);
}

// The decimal digits of value (a "-" before a negative one), right-aligned in
// at least width places padded with blanks.
void appendNumber(DateChars& out, long value, std::size_t width) {
    char digits[24];
    std::size_t count = 0;
    // Negated as unsigned, because the lowest long has no positive counterpart.
    unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // Digits come out lowest first and are appended in reverse; the body runs once even for 0,
    // which gives "0".
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[count++] = '-';
    for (std::size_t pad = count; pad < width; ++pad) out.append(' ');
    while (count > 0) out.append(digits[--count]);
}

}  // namespace

// What does not fit is dropped without a sign to the caller.
void DateChars::append(char c) {
    if (length < chars.size()) chars[length++] = c;
}

// Day and month take two places, padded with a blank: 5, 3, 2024 gives "Data:  5/ 3/2024".
DateChars dateChars(int day, int month, int year) {
    DateChars out;
    for (const char c : std::string_view("Data: ")) out.append(c);
    appendNumber(out, day, 2);
    out.append('/');
    appendNumber(out, month, 2);
    out.append('/');
    appendNumber(out, year, 1);
    return out;
}

std::string dateText(int day, int month, int year) {
    return std::string(dateChars(day, month, year).view());
}

void buildHeaderRecord(Question& header, const QuestionList& list) {
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    dos::getDate(year, month, day, dayOfWeek);
    fillHeaderRecord(header, dateText(day, month, year), list);
}

// Takes the date as text and reads no clock itself; buildHeaderRecord is the one that asks for
// today's.
void fillHeaderRecord(Question& header, std::string_view date, const QuestionList& list) {
    clearQuestion(header);
    char digits[5];  // answerTime has at most five
    std::size_t count = 0;
    unsigned value = list.answerTime;
    // Filled from the end backwards: 1500 occupies digits[1] to digits[4], and the text starts at
    // 5 - 4 = 1. A time of 0 still writes one digit, as isWholeQuestionFile refuses an empty time.
    do {
        digits[sizeof digits - 1 - count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    header.text.assign(std::string_view(digits + sizeof digits - count, count));
    header.answers[0].assign(programBanner);
    header.answers[1].assign(date);
    // Answer 3 stays empty; the last byte carries the questions per game.
    header.correctAnswer = static_cast<std::uint8_t>(list.askCount);
}

// Keeps loops over the slots inside the array whatever questionCount holds; a negative count means
// no questions.
int fileQuestionCount(const QuestionList& list) {
    return std::clamp<int>(list.questionCount, 0, MaxQuestions);
}

std::string questionFileBytes(const QuestionList& list) {
    Question header;
    buildHeaderRecord(header, list);
    std::string bytes;
    bytes.reserve(QuestionRecordSize * static_cast<std::size_t>(1 + fileQuestionCount(list)));
    forEachFileRecord(list, header, [&](const Question& record) {
        // The record's bytes in memory are the file's bytes, so a change to Question's layout
        // changes the file format.
        bytes.append(reinterpret_cast<const char*>(&record), QuestionRecordSize);
        return true;
    });
    return bytes;
}

// Accepts leading blanks and one sign, then digits to the very end: "  1500" gives 1500, while
// "1500 ", "-5" and "65536" give 0. A result of 0 therefore does not tell a bad text from a
// written zero.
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
        // Tested at every digit, so that a long run of digits cannot overflow value.
        if (value > 65535) return 0;  // more than an answer time can hold
    }
    if (negative && value != 0) return 0;
    return value;
}

// Stricter than the readers, which cut excessive lengths and leave a partial last record unread:
// here either one refuses the whole file.
bool isWholeQuestionFile(std::string_view bytes) {
    const std::size_t records = bytes.size() / QuestionRecordSize;
    if (records == 0 || records > MaxQuestions + 1u || bytes.size() % QuestionRecordSize != 0) {
        return false;
    }
    for (std::size_t r = 0; r < records; ++r) {
        Question record;
        std::memcpy(&record, bytes.data() + r * QuestionRecordSize, QuestionRecordSize);
        for (const PString<30>& answer : record.answers) {
            if (answer.length > answer.capacity()) return false;
        }
        if (r > 0) continue;
        // The header's text is the answer time's digits.
        const std::string_view time = record.text.view();
        // Unlike timeTextValue, no blank or sign is allowed. Five digits can still exceed 16 bits,
        // as 99999 does, hence the test after the sum.
        if (time.empty() || time.size() > 5 ||
            time.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
        long value = 0;
        for (const char c : time) value = value * 10 + (c - '0');
        if (value > 65535) return false;
    }
    return true;
}

void trimRecordLengths(Question& record) {
    trimLength(record.text);
    for (PString<30>& answer : record.answers) trimLength(answer);
}

void applyHeaderLoad(const Question& header, QuestionList& list) {
    list.answerTime = static_cast<std::uint16_t>(timeTextValue(header.text.view()));
    list.askCount = header.correctAnswer;
    list.creator = header.answers[0].str();
    list.date = header.answers[1].str();
}

// Appending merges the settings: the questions per game add up and the shorter time wins, so 1500
// in the list and 1000 in the file leave 1000. Creator and date stay the list's.
void applyHeaderAppend(const Question& header, QuestionList& list) {
    list.askCount = static_cast<std::int16_t>(list.askCount + header.correctAnswer);
    const long time = timeTextValue(header.text.view());
    if (time < list.answerTime) list.answerTime = static_cast<std::uint16_t>(time);
}

namespace {

enum class RecordRead { Read, Skipped, Abandoned };

// An open DOS file, each read a step of the policy. A record that could not
// be read and that the policy went on from is skipped: the file goes on with
// the next record, and the record keeps what it held before (a blank slot, a
// blank header).
struct DosRecords {
    dos::RecordFile& file;
    const StepPolicy& policy;

    bool atEnd() { return dos::eof(file); }
    RecordRead read(Question& record) {
        const std::int64_t at = dos::filePos(file);
        if (!policy([&] { dos::readRecord(file, &record); })) return RecordRead::Abandoned;
        // A read that worked has moved the position on. If it has not moved, the policy chose to
        // go on after an error, and without the seek the next slot would meet the same record
        // again.
        if (dos::filePos(file) != at) return RecordRead::Read;
        dos::seek(file, at + 1);
        return RecordRead::Skipped;
    }
};

// A file's bytes: its whole records, the rest unread.
struct ByteRecords {
    std::string_view bytes;

    bool atEnd() const { return bytes.size() < QuestionRecordSize; }
    // Call only when atEnd is false, since a full record is copied without a check.
    RecordRead read(Question& record) {
        std::memcpy(static_cast<void*>(&record), bytes.data(), QuestionRecordSize);
        bytes.remove_prefix(QuestionRecordSize);
        return RecordRead::Read;
    }
};

// Appending goes on at questionCount + 1, so the count must not be negative. With 178 questions in
// the list and 5 in the file, slots 179 and 180 are filled and the outcome is Partial.
template <class Records>
ReadOutcome readRecords(Records& records, HeaderUse use, QuestionList& list) {
    if (!records.atEnd()) {
        Question header;
        clearQuestion(header);
        const RecordRead read = records.read(header);
        if (read == RecordRead::Abandoned) return ReadOutcome::Abandoned;
        trimRecordLengths(header);
        // A header that could not be read changes no setting.
        if (read == RecordRead::Read && use == HeaderUse::Load) applyHeaderLoad(header, list);
        if (read == RecordRead::Read && use == HeaderUse::Append) applyHeaderAppend(header, list);
    }
    // Done after the header, so a load abandoned there leaves the old count.
    if (use == HeaderUse::Load) list.questionCount = 0;
    while (!records.atEnd() && list.questionCount < MaxQuestions) {
        // Counted before the read, so a skipped record still takes a number, as a blank question.
        ++list.questionCount;
        Question& slot = list.questions[list.questionCount];
        clearQuestion(slot);
        // Retry reads into the same slot again; Abort keeps the slot counted.
        const RecordRead read = records.read(slot);
        // Trimmed before the outcome is looked at, because an abandoned slot stays in the list
        // too.
        trimRecordLengths(slot);
        if (read == RecordRead::Abandoned) return ReadOutcome::Abandoned;
    }
    return records.atEnd() ? ReadOutcome::Complete : ReadOutcome::Partial;
}

}  // namespace

ReadOutcome readQuestionFile(dos::RecordFile& file, HeaderUse use, const StepPolicy& policy,
                             QuestionList& list) {
    DosRecords records{file, policy};
    return readRecords(records, use, list);
}

// Fetching from memory cannot fail, so the outcome is never Abandoned.
ReadOutcome readQuestionBytes(std::string_view bytes, HeaderUse use, QuestionList& list) {
    ByteRecords records{bytes};
    return readRecords(records, use, list);
}

// The order matters: the count is settled first, then askCount is cut to it, then raised to 1. An
// empty list ends with 0 questions and askCount 1, which listPlayable refuses.
void fitListToGame(QuestionList& list) {
    list.questionCount = std::clamp<std::int16_t>(list.questionCount, 0, MaxQuestions);
    if (list.askCount > list.questionCount) list.askCount = list.questionCount;
    if (list.askCount < 1) list.askCount = 1;
}

bool listPlayable(const QuestionList& list) {
    return list.questionCount >= 1 && list.askCount >= 1 && list.askCount <= list.questionCount;
}
