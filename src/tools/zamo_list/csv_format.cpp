// CSV: a header row "text,answer1,answer2,answer3,correct", then one row per
// question; "correct" is 1, 2 or 3. Quoted cells may hold commas, quotes
// (doubled) and line breaks. A header separated by semicolons (as spreadsheets
// set to Italian write it) or tabs makes that the separator of the file.
#include <csv.h>

#include <array>
#include <string>

#include "tools/zamo_list/formats.h"

namespace zamolist {
namespace {

constexpr std::array<std::string_view, 5> Columns = {"text", "answer1", "answer2", "answer3",
                                                     "correct"};

struct Row {
    std::size_t offset = NoOffset;
    std::vector<std::string> cells;
    std::vector<std::size_t> cellOffsets;
};

// The parser is fed one byte at a time, so that every cell it hands back is
// known by where it began.
struct Collector {
    std::size_t position = 0;  // of the byte being fed
    std::size_t rowStart = NoOffset;
    std::size_t cellStart = 0;
    Row row;
    std::vector<Row> rows;

    static void cell(void* data, std::size_t size, void* self) {
        auto* c = static_cast<Collector*>(self);
        c->row.cells.emplace_back(data ? static_cast<const char*>(data) : "", data ? size : 0);
        c->row.cellOffsets.push_back(c->cellStart);
        c->cellStart = c->position + 1;
    }
    static void rowEnd(int, void* self) {
        auto* c = static_cast<Collector*>(self);
        c->row.offset = c->rowStart;
        c->rows.push_back(std::move(c->row));
        c->row = Row{};
        c->rowStart = NoOffset;
        c->cellStart = c->position + 1;
    }
};

char separatorOf(std::string_view firstLine) {
    if (firstLine.find(',') != std::string_view::npos) return ',';
    if (firstLine.find(';') != std::string_view::npos) return ';';
    if (firstLine.find('\t') != std::string_view::npos) return '\t';
    return ',';
}

std::string lower(std::string_view s) {
    std::string out(trimBlanks(s));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool allEmpty(const Row& row) {
    for (const std::string& cell : row.cells) {
        if (!trimBlanks(cell).empty()) return false;
    }
    return true;
}

}  // namespace

ParsedInput readCsv(const SourceText& source) {
    ParsedInput result;
    const std::string& text = source.text();
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
        result.problems.push_back({NoOffset, {}, "memoria esaurita", false});
        result.unreadable = true;
        return result;
    }
    const char separator = separatorOf(std::string_view(text).substr(0, text.find('\n')));
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    // With tabs between cells, only blanks are trimmed around unquoted cells.
    if (separator == '\t')
        csv_set_space_func(&parser, [](unsigned char b) { return b == ' ' ? 1 : 0; });
    Collector c;
    std::size_t brokenAt = NoOffset;
    bool atCharacter = true;  // a byte the parser refused, or only the row left open
    for (std::size_t i = 0; i < text.size() && brokenAt == NoOffset; ++i) {
        c.position = i;
        if (c.rowStart == NoOffset && text[i] != '\n') {
            c.rowStart = i;
            c.cellStart = i;
        }
        if (csv_parse(&parser, &text[i], 1, Collector::cell, Collector::rowEnd, &c) != 1) {
            brokenAt = i;
        }
    }
    c.position = text.size();
    if (brokenAt == NoOffset && csv_fini(&parser, Collector::cell, Collector::rowEnd, &c) != 0) {
        brokenAt = c.rowStart != NoOffset ? c.rowStart : text.size();
        atCharacter = false;
    }
    if (brokenAt != NoOffset) {
        result.problems.push_back(
            {brokenAt,
             {},
             "CSV non valido: virgolette fuori posto o non chiuse (una cella con virgolette "
             "comincia e finisce con esse; dentro, una virgoletta si scrive doppia)",
             atCharacter});
        result.unreadable = true;
        csv_free(&parser);
        return result;
    }
    csv_free(&parser);

    if (c.rows.empty() || c.rows[0].cells.size() != Columns.size() || [&] {
            for (std::size_t k = 0; k < Columns.size(); ++k) {
                if (lower(c.rows[0].cells[k]) != Columns[k]) return true;
            }
            return false;
        }()) {
        result.problems.push_back(
            {c.rows.empty() ? NoOffset : c.rows[0].offset,
             {},
             "la prima riga deve essere l'intestazione text,answer1,answer2,answer3,correct",
             false});
        result.unreadable = true;
        return result;
    }
    for (std::size_t r = 1; r < c.rows.size(); ++r) {
        const Row& row = c.rows[r];
        if (allEmpty(row)) continue;  // a spreadsheet's empty rows
        if (row.cells.size() != Columns.size()) {
            result.problems.push_back({row.offset,
                                       {},
                                       "la riga ha " + std::to_string(row.cells.size()) +
                                           " celle: ne servono 5 (" +
                                           "text,answer1,answer2,answer3,correct)",
                                       false});
            continue;
        }
        const std::string_view correct = trimBlanks(row.cells[4]);
        if (correct != "1" && correct != "2" && correct != "3") {
            result.problems.push_back(
                {row.cellOffsets[4],
                 {},
                 "la colonna correct vale \"" + std::string(correct) + "\": deve essere 1, 2 o 3",
                 true});
            continue;
        }
        ImportedQuestion q;
        q.offset = row.offset;
        q.text = {row.cells[0], row.cellOffsets[0]};
        for (std::size_t j = 0; j < 3; ++j)
            q.answers[j] = {row.cells[j + 1], row.cellOffsets[j + 1]};
        q.correctAnswer = correct[0] - '0';
        result.questions.push_back(std::move(q));
    }
    return result;
}

namespace {

void appendCell(std::string& out, const std::string& cell) {
    std::string quoted(cell.size() * 2 + 2, '\0');
    const std::size_t size = csv_write(quoted.data(), quoted.size(), cell.data(), cell.size());
    quoted.resize(size);
    out += quoted;
}

}  // namespace

std::string writeCsv(const std::vector<ExportQuestion>& questions, std::vector<ExportNote>&) {
    // Rows end in CR LF, as spreadsheets write them; a break inside a cell is LF.
    std::string out = "text,answer1,answer2,answer3,correct\r\n";
    for (const ExportQuestion& q : questions) {
        appendCell(out, q.text);
        for (const std::string& answer : q.answers) {
            out += ',';
            appendCell(out, answer);
        }
        out += ',' + std::to_string(q.correctAnswer) + "\r\n";
    }
    return out;
}

}  // namespace zamolist
