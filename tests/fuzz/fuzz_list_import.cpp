// Any bytes as a text file of each format, imported as zamo-list and the page
// import them (importToZmo): every question taken fits its record (a text of
// 1 to 255 characters with at most eight breaks, each line within the game's
// question box unless wrapping is off; three answers of 1 to 30 characters;
// the right one 1, 2 or 3), every message is one line without a control
// character, of a length that does not grow with the file, and a file taken
// gives a whole question file that reads back as the questions taken.
//
// Input: one byte (the format: the byte modulo the number of formats, so
// every row of the table is fuzzed; --no-wrap in bit 2, --strict in bit 3),
// then the file's bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "list/question_file.h"
#include "list/question_list.h"
#include "tools/zamo_list/formats.h"
#include "tools/zamo_list/import_to_zmo.h"
#include "tools/zamo_list/screen_fit.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkQuestion(const Question& q, bool wrapped) {
    check(!q.text.empty() && q.text.size() <= 255);
    check(countChar(q.text.view(), LineBreakMark) <= MaxLineBreaks);
    for (const auto& answer : q.answers) {
        check(!answer.empty() && answer.size() <= 30);
        check(answer.view().find('\0') == std::string_view::npos);
    }
    check(q.text.view().find('\0') == std::string_view::npos);
    check(q.correctAnswer >= 1 && q.correctAnswer <= 3);
    if (!wrapped) return;
    for (const zamolist::FitNote& note : zamolist::fitNotes(q)) {
        check(note.part != zamolist::FitNote::Part::QuestionLine);
    }
}

void checkMessage(std::string_view line) {
    // What the file holds is quoted by its start; the rest is the message's own.
    check(line.size() < 1000);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        check(b >= 0x20 && b != 0x7F);
        // No C1 control, written in UTF-8 as C2 80 … C2 9F.
        if (b == 0xC2 && i + 1 < line.size()) {
            const auto next = static_cast<unsigned char>(line[i + 1]);
            check(next < 0x80 || next > 0x9F);
        }
    }
}

// The question file made reads back, record for record, as the list taken:
// every question as imported, all of them asked, the default time.
void checkFile(const zamolist::ZmoImport& made) {
    const std::vector<Question>& taken = made.import.questions;
    check(isWholeQuestionFile(made.fileBytes));
    check(made.fileBytes.size() == QuestionRecordSize * (taken.size() + 1));
    auto back = std::make_unique<QuestionList>();
    readQuestionBytes(made.fileBytes, HeaderUse::Load, *back);
    check(back->questionCount == static_cast<int>(taken.size()));
    check(back->askCount == back->questionCount);
    check(back->answerTime == zamolist::DefaultAnswerSeconds * 100);
    for (std::size_t n = 0; n < taken.size(); ++n) {
        check(std::memcmp(&back->questions[n + 1], &taken[n], sizeof(Question)) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    zamolist::ZmoOptions options;
    options.import.format = zamolist::Formats[data[0] % std::size(zamolist::Formats)].format;
    options.import.wrap = (data[0] & 4) == 0;
    options.import.strict = (data[0] & 8) != 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const zamolist::ZmoImport made = zamolist::importToZmo("fuzz.txt", std::move(bytes), options);
    const zamolist::ImportResult& result = made.import;
    // A list and one question more at most: the reading stops there.
    check(result.questions.size() <= static_cast<std::size_t>(MaxQuestions) + 1);
    for (const Question& q : result.questions) checkQuestion(q, options.import.wrap);
    for (const std::string& line : result.messages) checkMessage(line);
    checkMessage(result.refusal);
    // A file refused gives no list; one taken gives its file.
    check(result.refused == !made.list);
    if (made.list) checkFile(made);
    return 0;
}
