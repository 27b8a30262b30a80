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

// The header record of a list (the one in memory unless told): every
// position blank, the decimal digits of answerTime as the text, programBanner
// as answer 1, today's date text as answer 2, answer 3 empty, askCount in the
// last byte.
void buildHeaderRecord(Question& header, const QuestionList& list = listInMemory);
// The same with a given date text, without allocating (a crash's recovery
// file is written with it).
void fillHeaderRecord(Question& header, std::string_view date,
                      const QuestionList& list = listInMemory);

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
// creator and the date are taken from it.
void applyHeaderLoad(const Question& header, QuestionList& list = listInMemory);
// A header read by "Accoda": the questions per game grow by the header's
// count, the answer time becomes the header's time when that is smaller.
void applyHeaderAppend(const Question& header, QuestionList& list = listInMemory);

// Writes the list in memory to a file just created for 350-byte records: the
// header (buildHeaderRecord), then questions 1..questionCount in order. Every
// write goes through step(write), which performs it and returns false to stop
// there (the program's I/O error idiom, or a plain check of the pending
// error); the caller then closes or abandons the file.
template <class Step>
bool writeListRecords(dos::RecordFile& file, Step step) {
    Question header;
    buildHeaderRecord(header);
    if (!step([&] { dos::writeRecord(file, &header); })) return false;
    for (int n = 1; n <= questionCount; ++n) {
        if (!step([&] { dos::writeRecord(file, &questions[n]); })) return false;
    }
    return true;
}

// Reading an open question file into the list in memory, every record read a
// step of policy. The header (when the file holds a record) is applied as by
// applyHeaderLoad or applyHeaderAppend; Load then starts the questions at
// slot 1, Append after the last question in memory. Records are read until
// the end of the file (its last whole record) or until the list holds
// MaxQuestions. A record whose read failed and that the policy went on from
// (Ignore) is skipped and leaves its slot blank.
enum class HeaderUse { Load, Append };
enum class ReadOutcome {
    Complete,   // the end of the file was met
    Partial,    // the list was full first
    Abandoned,  // the policy stopped (Abort); what was read stays
};
ReadOutcome readQuestionFile(dos::RecordFile& file, HeaderUse use, const StepPolicy& policy);
// The same from a file's bytes, into list: the whole records in order, what
// follows the last whole record unread. Never Abandoned.
ReadOutcome readQuestionBytes(std::string_view bytes, HeaderUse use, QuestionList& list);

// After a load or an append: brings the list within what a game needs.
// askCount is lowered to questionCount and raised to at least 1; a list
// without any question (questionCount 0) is not playable at all.
void fitListToGame();
bool listPlayable();
