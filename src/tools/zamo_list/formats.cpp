/*
 * Picks the format of a list from a name, a path or its content, and holds text helpers for
 * readers and writers. Lookups walk the Formats table in order and the first matching row wins, so
 * row order matters when two rows could match. The path lookup goes through extensionOf and
 * lowerAscii, which makes it blind to ASCII case. No state is kept between calls; checkEdgeBlanks
 * reports through the notes vector its caller passes.
 */
#include "tools/zamo_list/formats.h"

#include <algorithm>

namespace zamolist {
namespace {

// The extension of path's last name in lower case ("" when it has none).
std::string extensionOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: in "a.b/list" the dot is at 1 and the
    // slash at 3, so there is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return lowerAscii(path.substr(dot));
}

}  // namespace

std::string_view formatName(Format format) {
    return formatRow(format).name;
}

std::optional<Format> formatFromName(std::string_view name) {
    for (const FormatRow& row : Formats) {
        if (row.name == name) return row.format;
    }
    return std::nullopt;
}

std::optional<Format> formatFromPath(std::string_view path) {
    const std::string extension = extensionOf(path);
    if (extension.empty()) return std::nullopt;
    for (const FormatRow& row : Formats) {
        if (row.extension == extension) return row.format;
    }
    return std::nullopt;
}

// The extension decides first, and text is looked at only when the name ends in SniffedExtension;
// any other unknown extension gives nullopt.
std::optional<Format> formatOfFile(std::string_view name, std::string_view text) {
    if (const std::optional<Format> format = formatFromPath(name)) return format;
    if (extensionOf(name) != SniffedExtension) return std::nullopt;
    for (const FormatRow& row : Formats) {
        if (row.sniff && row.sniff(text)) return row.format;
    }
    return std::nullopt;
}

std::vector<std::string_view> importExtensions() {
    std::vector<std::string_view> extensions;
    bool sniffed = false;
    for (const FormatRow& row : Formats) {
        extensions.push_back(row.extension);
        sniffed = sniffed || row.sniff != nullptr;
    }
    if (sniffed) extensions.push_back(SniffedExtension);
    return extensions;
}

// The result is a view into the caller's characters, so it must not outlive them. Line breaks
// stay.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Bytes outside A-Z pass unchanged, so UTF-8 sequences stay whole and accented capitals keep their
// case.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace zamolist

namespace zamolist {

// False means the question must be left out; blanks lost at an edge only add a note and still give
// true.
bool checkEdgeBlanks(const ExportQuestion& q, std::string_view format,
                     std::vector<ExportNote>& notes, bool lineBreaks) {
    const std::string_view edges = lineBreaks ? " \t\n" : " \t";
    const std::string what = lineBreaks ? "gli spazi e gli a capo" : "gli spazi";
    // subject: "il testo della domanda"; of: "del testo della domanda"
    const auto check = [&](const std::string& text, const std::string& subject,
                           const std::string& of) {
        const std::size_t first = text.find_first_not_of(edges);
        // For " Roma ", first is 1 and the last kept index 4, so 4 characters of 6 remain and the
        // loss is noted. An empty text gives an empty view too.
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
    // Stops at the first field that rules the question out, so at most one such note is added per
    // call.
    for (int j = 0; j < 3 && ok; ++j) {
        const std::string number = std::to_string(j + 1);
        ok = check(q.answers[j], "la risposta " + number, "della risposta " + number);
    }
    return ok;
}

}  // namespace zamolist
