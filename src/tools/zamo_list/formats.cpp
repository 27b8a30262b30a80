#include "tools/zamo_list/formats.h"

#include <algorithm>

namespace zamolist {
namespace {

struct FormatRow {
    Format format;
    std::string_view name;
    std::string_view extension;
};
constexpr FormatRow Formats[] = {
    {Format::Aiken, "aiken", ".aiken"},
    {Format::Gift, "gift", ".gift"},
    {Format::MoodleXml, "moodle-xml", ".xml"},
    {Format::Csv, "csv", ".csv"},
};

}  // namespace

std::string_view formatName(Format format) {
    for (const FormatRow& row : Formats) {
        if (row.format == format) return row.name;
    }
    return {};
}

std::optional<Format> formatFromName(std::string_view name) {
    for (const FormatRow& row : Formats) {
        if (row.name == name) return row.format;
    }
    return std::nullopt;
}

std::optional<Format> formatFromPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::nullopt;
    }
    const std::string extension = lowerAscii(path.substr(dot));
    for (const FormatRow& row : Formats) {
        if (row.extension == extension) return row.format;
    }
    return std::nullopt;
}

ParsedInput readFormat(Format format, const SourceText& source, QuestionSink sink) {
    switch (format) {
        case Format::Aiken:
            return readAiken(source, std::move(sink));
        case Format::Gift:
            return readGift(source, std::move(sink));
        case Format::MoodleXml:
            return readMoodleXml(source, std::move(sink));
        case Format::Csv:
            break;
    }
    return readCsv(source, std::move(sink));
}

std::string writeFormat(Format format, const std::vector<ExportQuestion>& questions,
                        std::vector<ExportNote>& notes) {
    switch (format) {
        case Format::Aiken:
            return writeAiken(questions, notes);
        case Format::Gift:
            return writeGift(questions, notes);
        case Format::MoodleXml:
            return writeMoodleXml(questions, notes);
        case Format::Csv:
            break;
    }
    return writeCsv(questions, notes);
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace zamolist

namespace zamolist {

bool checkEdgeBlanks(const ExportQuestion& q, std::string_view format,
                     std::vector<ExportNote>& notes, bool lineBreaks) {
    const std::string_view edges = lineBreaks ? " \t\n" : " \t";
    const std::string what = lineBreaks ? "gli spazi e gli a capo" : "gli spazi";
    // subject: "il testo della domanda"; of: "del testo della domanda"
    const auto check = [&](const std::string& text, const std::string& subject,
                           const std::string& of) {
        const std::size_t first = text.find_first_not_of(edges);
        const std::string_view kept =
            first == std::string::npos
                ? std::string_view()
                : std::string_view(text).substr(first, text.find_last_not_of(edges) - first + 1);
        if (kept.empty()) {
            notes.push_back({q.number,
                             subject + " contiene solo " + what.substr(4) + ", che " +
                                 std::string(format) + " non conserva: domanda non esportata",
                             true});
            return false;
        }
        if (kept.size() != text.size()) {
            notes.push_back(
                {q.number,
                 what + " all'inizio o alla fine " + of + " si perdono in " + std::string(format),
                 false});
        }
        return true;
    };
    bool ok = check(q.text, "il testo della domanda", "del testo della domanda");
    for (int j = 0; j < 3 && ok; ++j) {
        const std::string number = std::to_string(j + 1);
        ok = check(q.answers[j], "la risposta " + number, "della risposta " + number);
    }
    return ok;
}

}  // namespace zamolist
