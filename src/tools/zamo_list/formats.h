// The four text formats: their names on the command line, the extensions
// that stand for them, and one reader and one writer each.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tools/zamo_list/imported.h"
#include "tools/zamo_list/source_text.h"

namespace zamolist {

enum class Format { Aiken, Gift, MoodleXml, Csv };

// "aiken", "gift", "moodle-xml", "csv"
std::string_view formatName(Format format);
std::optional<Format> formatFromName(std::string_view name);
// .aiken, .gift, .xml, .csv in either case; nothing for others (.txt is
// Aiken or GIFT alike).
std::optional<Format> formatFromPath(std::string_view path);

// A complete question of the list, its texts in UTF-8 ('\n' for a break).
struct ExportQuestion {
    int number = 0;  // in the list, 1-based
    std::string text;
    std::array<std::string, 3> answers;
    int correctAnswer = 1;
};

// About one question of an export: it was left out, or written with a change
// the format forces (a warning).
struct ExportNote {
    int number = 0;
    std::string message;  // Italian
    bool leftOut = false;
};

// Each reader hands its questions to sink as it reads them, and stops when
// the sink wants no more; without a sink it keeps them in its result.
ParsedInput readAiken(const SourceText& source, QuestionSink sink = {});
ParsedInput readGift(const SourceText& source, QuestionSink sink = {});
ParsedInput readMoodleXml(const SourceText& source, QuestionSink sink = {});
ParsedInput readCsv(const SourceText& source, QuestionSink sink = {});
ParsedInput readFormat(Format format, const SourceText& source, QuestionSink sink = {});

std::string writeAiken(const std::vector<ExportQuestion>& questions,
                       std::vector<ExportNote>& notes);
std::string writeGift(const std::vector<ExportQuestion>& questions, std::vector<ExportNote>& notes);
std::string writeMoodleXml(const std::vector<ExportQuestion>& questions,
                           std::vector<ExportNote>& notes);
std::string writeCsv(const std::vector<ExportQuestion>& questions, std::vector<ExportNote>& notes);
std::string writeFormat(Format format, const std::vector<ExportQuestion>& questions,
                        std::vector<ExportNote>& notes);

// Blanks (and tabs) at both ends removed: what Aiken and GIFT readers do.
std::string_view trimBlanks(std::string_view s);
// The ASCII letters in lower case, every other byte as it is: for names of
// tags, columns, extensions and marks, which the formats take in any case.
std::string lowerAscii(std::string_view s);

}  // namespace zamolist

namespace zamolist {

// For the formats whose readers drop blanks at both ends of a text (Aiken,
// GIFT; Moodle XML line breaks too, lineBreaks): a text or answer that would
// come back empty leaves the question out (false); one that would only lose
// its edges gets a warning.
bool checkEdgeBlanks(const ExportQuestion& q, std::string_view format,
                     std::vector<ExportNote>& notes, bool lineBreaks = false);

// The lines of a text: each with the offset of its first byte, one at a
// time (a large file's lines are never all held at once). An each that
// returns a bool stops the reading with false.
struct Line {
    std::string_view text;
    std::size_t offset = 0;
};
template <typename Each>
void forEachLine(std::string_view text, Each each) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const Line line{text.substr(start, end - start), start};
        if constexpr (std::is_same_v<std::invoke_result_t<Each&, const Line&>, bool>) {
            if (!each(line)) return;
        } else {
            each(line);
        }
        start = end + 1;
    }
}

}  // namespace zamolist
