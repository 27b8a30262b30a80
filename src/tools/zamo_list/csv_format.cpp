// CSV: a header row "text,answer1,answer2,answer3,correct", then one row per
// question; "correct" is 1, 2 or 3. Quoted cells may hold commas, quotes
// (doubled) and line breaks. A header separated by semicolons (as spreadsheets
// set to Italian write it) or tabs makes that the separator of the file.
#include <csv.h>

#include <algorithm>
#include <array>
#include <string>

#include "tools/zamo_list/formats.h"
#include "tools/zamo_list/message_text.h"

namespace zamolist {
namespace {

constexpr std::array<std::string_view, 5> Columns = {"text", "answer1", "answer2", "answer3",
                                                     "correct"};

char separatorOf(std::string_view firstLine) {
    if (firstLine.find(',') != std::string_view::npos) return ',';
    if (firstLine.find(';') != std::string_view::npos) return ';';
    if (firstLine.find('\t') != std::string_view::npos) return '\t';
    return ',';
}

// Takes the rows as the parser hands them over, one at a time: each becomes
// a question or a problem at once, so that no more than one row is held
// however long the file (and of a row no more than the cells a question has;
// the others are only counted).
class RowReader {
  public:
    explicit RowReader(ParsedInput& result) : result_(result) {}

    std::size_t position = 0;  // of the byte being fed
    std::size_t rowStart = NoOffset;
    std::size_t cellStart = 0;
    bool refused = false;  // the header is not the one wanted: the rest is not read
    bool sawHeader() const { return headerSeen_; }

    static void cell(void* data, std::size_t size, void* self) {
        auto* r = static_cast<RowReader*>(self);
        const std::string_view value(data ? static_cast<const char*>(data) : "", data ? size : 0);
        if (r->cellCount_ < Columns.size()) {
            r->cells_[r->cellCount_].assign(value);
            r->cellOffsets_[r->cellCount_] = r->cellStart;
        } else if (!trimBlanks(value).empty()) {
            r->filledBeyond_ = true;
        }
        ++r->cellCount_;
        r->cellStart = r->position + 1;
    }
    static void rowEnd(int, void* self) {
        auto* r = static_cast<RowReader*>(self);
        r->row();
        r->cellCount_ = 0;
        r->filledBeyond_ = false;
        r->rowStart = NoOffset;
        r->cellStart = r->position + 1;
    }

  private:
    void row() {
        if (refused) return;
        if (!headerSeen_) {
            headerSeen_ = true;
            // Empty cells after the fifth (a column once used) are nothing.
            bool header = cellCount_ >= Columns.size() && !filledBeyond_;
            for (std::size_t k = 0; header && k < Columns.size(); ++k) {
                header = lowerAscii(trimBlanks(cells_[k])) == Columns[k];
            }
            if (!header) {
                result_.addFileProblem(
                    rowStart,
                    "la prima riga deve essere l'intestazione text,answer1,answer2,answer3,correct",
                    false);
                refused = true;
            }
            return;
        }
        const std::size_t kept = std::min(cellCount_, Columns.size());
        if (std::all_of(cells_.begin(), cells_.begin() + static_cast<long>(kept),
                        [](const std::string& c) { return trimBlanks(c).empty(); }) &&
            !filledBeyond_) {
            return;  // a spreadsheet's empty rows
        }
        if (cellCount_ < Columns.size() || filledBeyond_) {
            result_.add(Problem{rowStart,
                                {},
                                "la riga ha " + std::to_string(cellCount_) +
                                    " celle: ne servono 5 (text,answer1,answer2,answer3,correct)",
                                false});
            return;
        }
        const std::string_view correct = trimBlanks(cells_[4]);
        if (correct != "1" && correct != "2" && correct != "3") {
            result_.add(Problem{
                cellOffsets_[4],
                {},
                "la colonna correct vale \"" + quotedStart(correct) + "\": deve essere 1, 2 o 3",
                true});
            return;
        }
        ImportedQuestion q;
        q.offset = rowStart;
        q.text = {std::move(cells_[0]), cellOffsets_[0]};
        for (std::size_t j = 0; j < 3; ++j) {
            q.answers[j] = {std::move(cells_[j + 1]), cellOffsets_[j + 1]};
        }
        q.correctAnswer = correct[0] - '0';
        result_.add(std::move(q));
    }

    ParsedInput& result_;
    bool headerSeen_ = false;
    std::array<std::string, Columns.size()> cells_;
    std::array<std::size_t, Columns.size()> cellOffsets_{};
    std::size_t cellCount_ = 0;
    bool filledBeyond_ = false;  // a cell after the fifth holds something
};

}  // namespace

ParsedInput readCsv(const SourceText& source) {
    ParsedInput result;
    const std::string& text = source.text();
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
        result.addFileProblem(NoOffset, "memoria esaurita", false);
        return result;
    }
    const char separator = separatorOf(std::string_view(text).substr(0, text.find('\n')));
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    // With tabs between cells, only blanks are trimmed around unquoted cells.
    if (separator == '\t')
        csv_set_space_func(&parser, [](unsigned char b) { return b == ' ' ? 1 : 0; });
    RowReader rows(result);
    // Runs of bytes that end no cell go to the parser at once, each byte
    // that may end one (a separator, a line end, a quote) on its own: every
    // cell handed back is then known by where it began.
    const char specials[] = {separator, '\n', '"', '\0'};
    std::size_t brokenAt = NoOffset;
    bool atCharacter = true;  // a byte the parser refused, or only the row left open
    for (std::size_t i = 0; i < text.size() && brokenAt == NoOffset && !rows.refused;) {
        std::size_t end = text.find_first_of(std::string_view(specials, 3), i);
        if (end == i) end = i + 1;
        if (end == std::string::npos) end = text.size();
        rows.position = end - 1;
        if (rows.rowStart == NoOffset && text[i] != '\n') {
            rows.rowStart = i;
            rows.cellStart = i;
        }
        const std::size_t taken =
            csv_parse(&parser, &text[i], end - i, RowReader::cell, RowReader::rowEnd, &rows);
        if (taken != end - i) brokenAt = i + taken;
        i = end;
    }
    rows.position = text.size();
    if (brokenAt == NoOffset && !rows.refused &&
        csv_fini(&parser, RowReader::cell, RowReader::rowEnd, &rows) != 0) {
        brokenAt = rows.rowStart != NoOffset ? rows.rowStart : text.size();
        atCharacter = false;
    }
    const int error = csv_error(&parser);
    csv_free(&parser);
    if (brokenAt != NoOffset) {
        if (error == CSV_ENOMEM || error == CSV_ETOOBIG) {
            result.addFileProblem(NoOffset, "memoria esaurita (una cella troppo grande)", false);
        } else {
            result.addFileProblem(
                brokenAt,
                "CSV non valido: virgolette fuori posto o non chiuse (una cella con "
                "virgolette comincia e finisce con esse; dentro, una virgoletta si scrive "
                "doppia)",
                atCharacter);
        }
        return result;
    }
    if (!rows.sawHeader()) {
        result.addFileProblem(
            NoOffset,
            "la prima riga deve essere l'intestazione text,answer1,answer2,answer3,correct", false);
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
