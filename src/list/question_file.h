// The question file: a plain sequence of 350-byte records, the header first
// (time text, writing program, date, questions per game), then one record per
// question exactly as it stands in memory. No magic number, no stored count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "list/disk_step.h"
#include "list/question_list.h"
#include "platform/dos.h"

inline constexpr std::size_t QuestionRecordSize = sizeof(Question);  // 350

// "Data: dd/mm/yyyy" with day and month right-aligned in two places, padded
// with blanks: "Data:  5/ 3/1994", "Data: 25/12/1993". Always 16 characters
// for a four-digit year.
std::string dateText(int day, int month, int year);
// The same text without allocating (a recovery file written in a signal
// handler is dated with it), cut to the 30 characters a header's date holds.
struct DateChars {
    std::array<char, 30> chars{};
    std::size_t length = 0;
    void append(char c);
    std::string_view view() const { return {chars.data(), length}; }
};
DateChars dateChars(int day, int month, int year);

// The header record of list: every position blank, the decimal digits of
// its answerTime as the text, programBanner as answer 1, today's date text as
// answer 2, answer 3 empty, its askCount in the last byte.
void buildHeaderRecord(Question& header, const QuestionList& list);
// The same with a given date text, without allocating (a crash's recovery
// file is written with it).
void fillHeaderRecord(Question& header, std::string_view date, const QuestionList& list);

// The questions a file of list holds after its header: 1..questionCount, none
// for a count below 1, never more than the list's slots.
int fileQuestionCount(const QuestionList& list);

// A file's records in order, each handed to put (taking a const Question&),
// which returns false to stop there: the header given, then questions
// 1..fileQuestionCount(list). The one order of every writer: a save, a
// recovery file, a file's bytes.
template <class Put>
bool forEachFileRecord(const QuestionList& list, const Question& header, Put put) {
    if (!put(header)) return false;
    const int count = fileQuestionCount(list);
    for (int n = 1; n <= count; ++n) {
        if (!put(list.questions[n])) return false;
    }
    return true;
}

// The bytes of list's file, byte for byte what a save of it writes today:
// the header (buildHeaderRecord), then its questions.
std::string questionFileBytes(const QuestionList& list);

// The number a header's time text stands for: leading blanks skipped, an
// optional sign, then decimal digits running to the end of the text; any
// other text (empty, a letter among the digits, trailing blanks) gives 0, and
// so does a number outside 0..65535, which no answer time can hold.
long timeTextValue(std::string_view text);

// Whether bytes are a question file as this program writes one, whole: the
// header and at most MaxQuestions questions in whole records, the header's
// text the digits of an answer time, no answer's length beyond its field.
bool isWholeQuestionFile(std::string_view bytes);

// Cuts every length byte above its field's capacity down to the capacity, so
// no string of a record read from disk reaches beyond its field.
void trimRecordLengths(Question& record);

// A header read by "Carica": the answer time, the questions per game, the
// creator and the date of list are taken from it.
void applyHeaderLoad(const Question& header, QuestionList& list);
// A header read by "Accoda": list's questions per game grow by the header's
// count, its answer time becomes the header's time when that is smaller.
void applyHeaderAppend(const Question& header, QuestionList& list);

// Writes list to a file just created for 350-byte records, in the order of
// forEachFileRecord with today's header. Every write goes through
// step(write), which performs it and returns false to stop there (the
// program's I/O error idiom, or a plain check of the pending error); the
// caller then closes or abandons the file.
template <class Step>
bool writeListRecords(dos::RecordFile& file, const QuestionList& list, Step step) {
    Question header;
    buildHeaderRecord(header, list);
    return forEachFileRecord(list, header, [&](const Question& record) {
        return step([&] { dos::writeRecord(file, &record); });
    });
}

// Reading an open question file into list, every record read a step of
// policy. The header (when the file holds a record) is applied as by
// applyHeaderLoad or applyHeaderAppend; Load then starts the questions at
// slot 1, Append after the list's last question. Records are read until the
// end of the file (its last whole record) or until the list holds
// MaxQuestions. A record whose read failed and that the policy went on from
// (Ignore) is skipped and leaves its slot blank.
enum class HeaderUse { Load, Append };
enum class ReadOutcome {
    Complete,   // the end of the file was met
    Partial,    // the list was full first
    Abandoned,  // the policy stopped (Abort); what was read stays
};
ReadOutcome readQuestionFile(dos::RecordFile& file, HeaderUse use, const StepPolicy& policy,
                             QuestionList& list);
// The same from a file's bytes, into list: the whole records in order, what
// follows the last whole record unread. Never Abandoned.
ReadOutcome readQuestionBytes(std::string_view bytes, HeaderUse use, QuestionList& list);

// After a load or an append: brings list within what a game needs. Its
// askCount is lowered to its questionCount and raised to at least 1; a list
// without any question (questionCount 0) is not playable at all.
void fitListToGame(QuestionList& list);
bool listPlayable(const QuestionList& list);
