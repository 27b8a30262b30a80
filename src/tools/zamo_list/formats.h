// The text formats as one table: a row each, with its names, its extension,
// its reader and its writer, and how a .txt of it is told.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tools/zamo_list/import_to_zmo.h"
#include "tools/zamo_list/imported.h"
#include "tools/zamo_list/source_text.h"

namespace zamolist {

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

std::string writeAiken(const std::vector<ExportQuestion>& questions,
                       std::vector<ExportNote>& notes);
std::string writeGift(const std::vector<ExportQuestion>& questions, std::vector<ExportNote>& notes);
std::string writeMoodleXml(const std::vector<ExportQuestion>& questions,
                           std::vector<ExportNote>& notes);
std::string writeCsv(const std::vector<ExportQuestion>& questions, std::vector<ExportNote>& notes);

// A file of this extension may be Aiken or GIFT alike: its text tells which.
inline constexpr std::string_view SniffedExtension = ".txt";
// Whether a line of text starts as Aiken's answer line does ("ANSWER:").
bool hasAikenAnswerLine(std::string_view text);
// For the format that takes whatever text no row before it takes.
constexpr bool anyText(std::string_view) {
    return true;
}

// One row a format. Everything said of the formats anywhere comes from this
// table: the command line's names and its help, the extensions the import
// knows, the page's accepted files and its guess for a .txt, the fuzzer's
// choice. A new format is a new row (and its enumerator of Format).
struct FormatRow {
    Format format;
    std::string_view name;       // on the command line: "moodle-xml"
    std::string_view title;      // in the help's first lines: "Moodle XML"
    std::string_view extension;  // in lower case: ".xml"
    ParsedInput (*read)(const SourceText& source, QuestionSink sink);
    std::string (*write)(const std::vector<ExportQuestion>& questions,
                         std::vector<ExportNote>& notes);
    // Whether the text of a SniffedExtension file is of this format, asked
    // row by row in order; null for a format such a file never holds.
    bool (*sniff)(std::string_view text);
};

// clang-format off
inline constexpr FormatRow Formats[] = {
    {Format::Aiken,     "aiken",      "Aiken",      ".aiken", readAiken,     writeAiken,     hasAikenAnswerLine},
    {Format::Gift,      "gift",       "GIFT",       ".gift",  readGift,      writeGift,      anyText},
    {Format::MoodleXml, "moodle-xml", "Moodle XML", ".xml",   readMoodleXml, writeMoodleXml, nullptr},
    {Format::Csv,       "csv",        "CSV",        ".csv",   readCsv,       writeCsv,       nullptr},
};
// clang-format on

constexpr bool rowsInFormatOrder() {
    for (std::size_t i = 0; i < std::size(Formats); ++i) {
        if (static_cast<std::size_t>(Formats[i].format) != i) return false;
    }
    return true;
}
static_assert(rowsInFormatOrder(), "one row per format, in the order of Format");

constexpr const FormatRow& formatRow(Format format) {
    return Formats[static_cast<std::size_t>(format)];
}

// "aiken", "gift", "moodle-xml", "csv"
std::string_view formatName(Format format);
std::optional<Format> formatFromName(std::string_view name);
// .aiken, .gift, .xml, .csv in either case; nothing for others (a
// SniffedExtension file is Aiken or GIFT alike).
std::optional<Format> formatFromPath(std::string_view path);

// The formats one after another as the help names them, each as part gives
// it (a column, &FormatRow::name, or a function of a row), the last after
// lastJoin: "aiken, gift, moodle-xml o csv".
template <typename Part>
std::string eachFormat(Part part, std::string_view lastJoin = ", ") {
    std::string text;
    for (std::size_t i = 0; i < std::size(Formats); ++i) {
        if (i > 0) text += i + 1 == std::size(Formats) ? lastJoin : std::string_view(", ");
        text += std::invoke(part, Formats[i]);
    }
    return text;
}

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
