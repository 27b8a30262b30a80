// CSV: a header row naming the columns, then one row per question. The
// columns are text, answer1, answer2, answer3 and correct (1, 2 or 3), or
// their Italian names (Domanda, Risposta 1 or Opzione A ..., Risposta
// corretta), in any order; or Domanda, Corretta, Errata1, Errata2: the right
// answer and two wrong ones. Quoted cells may hold separators, quotes
// (doubled) and line breaks. The separator is the one that makes the header
// (a comma, or a semicolon as spreadsheets set to Italian write, or a tab),
// or the one an "sep=;" line before it names.
#include <csv.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/zamo_list/formats.h"
#include "tools/zamo_list/message_text.h"

namespace zamolist {
namespace {

// The most columns a header names.
constexpr std::size_t MaxColumns = 5;

// The English header, as export writes it.
constexpr std::array<std::string_view, MaxColumns> EnglishHeader = {"text", "answer1", "answer2",
                                                                    "answer3", "correct"};

// What a column holds: the question's text, one of its answers (1-3), the
// number of the right one (or its letter, or its text), or, in a header of
// right and wrong answers, the right one's text or a wrong one's (1-2).
enum class Role { Text, Answer, Correct, Wrong };

struct ColumnName {
    std::string_view key;  // the name in lower case, without blanks, "_", "-" and "."
    Role role;
};
constexpr ColumnName Names[] = {
    {"text", Role::Text},
    {"question", Role::Text},
    {"domanda", Role::Text},
    {"testo", Role::Text},
    {"testodelladomanda", Role::Text},
    {"quesito", Role::Text},
    {"correct", Role::Correct},
    {"corretta", Role::Correct},
    {"rispostacorretta", Role::Correct},
    {"esatta", Role::Correct},
    {"rispostaesatta", Role::Correct},
    {"giusta", Role::Correct},
    {"rispostagiusta", Role::Correct},
    {"soluzione", Role::Correct},
};
// Answers are these followed by 1-3 or a-c ("Opzione A", "risposta_2"), or
// the letters alone; wrong answers these followed by 1 or 2 ("Errata1").
constexpr std::string_view AnswerNames[] = {"answer", "risposta", "opzione", "scelta",
                                            "alternativa"};
constexpr std::string_view WrongNames[] = {"errata", "sbagliata", "rispostaerrata",
                                           "rispostasbagliata", "distrattore"};

std::string keyOf(std::string_view name) {
    std::string key;
    for (const char c : lowerAscii(trimBlanks(name))) {
        if (c != ' ' && c != '_' && c != '-' && c != '.') key += c;
    }
    return key;
}

struct Column {
    Role role;
    int number = 0;         // of an answer (1-3) or a wrong answer (1-2)
    bool lettered = false;  // an answer named by its letter
};

std::optional<Column> columnOf(std::string_view name) {
    const std::string key = keyOf(name);
    for (const ColumnName& row : Names) {
        if (row.key == key) return Column{row.role};
    }
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'c') {
        return Column{Role::Answer, key[0] - 'a' + 1, true};
    }
    const auto suffixed = [&](std::string_view prefix, char last) -> std::optional<Column> {
        if (key.size() != prefix.size() + 1 || key.compare(0, prefix.size(), prefix) != 0) {
            return std::nullopt;
        }
        const char c = key.back();
        if (c >= '1' && c <= last) return Column{Role::Answer, c - '0'};
        if (last == '3' && c >= 'a' && c <= 'c') return Column{Role::Answer, c - 'a' + 1, true};
        return std::nullopt;
    };
    for (const std::string_view prefix : AnswerNames) {
        if (const auto column = suffixed(prefix, '3')) return column;
    }
    for (const std::string_view prefix : WrongNames) {
        if (auto column = suffixed(prefix, '2'); column && !column->lettered) {
            column->role = Role::Wrong;
            return column;
        }
    }
    return std::nullopt;
}

// The header as read: where each part of a question stands.
struct Layout {
    std::vector<std::string> names;  // as written, without the empty ones at the end
    char separator = ',';
    std::size_t text = 0;
    std::array<std::size_t, 3> answers{};  // the three answers, or the right one and two wrong
    std::size_t correct = 0;               // the number of the right answer (not rightAndWrong)
    bool rightAndWrong = false;            // the right answer's text and two wrong ones
    bool lettered = false;                 // the answers are named by letters

    std::size_t columns() const { return names.size(); }
    std::string header() const {
        std::string text;
        for (const std::string& name : names) {
            if (!text.empty()) text += separator;
            text += name;
        }
        return text;
    }
    bool english() const {
        return std::equal(names.begin(), names.end(), EnglishHeader.begin(), EnglishHeader.end(),
                          [](const std::string& a, std::string_view b) { return keyOf(a) == b; });
    }
};

// The header's layout, or the reason it is none.
std::optional<Layout> layoutOf(std::vector<std::string> cells, char separator,
                               std::string& unknown) {
    while (!cells.empty() && trimBlanks(cells.back()).empty()) cells.pop_back();
    if (cells.size() > MaxColumns) return std::nullopt;
    Layout layout;
    layout.separator = separator;
    std::vector<std::optional<Column>> columns;
    int wrong = 0;
    for (const std::string& cell : cells) {
        columns.push_back(columnOf(cell));
        if (!columns.back()) {
            if (unknown.empty()) unknown = std::string(trimBlanks(cell));
            return std::nullopt;
        }
        if (columns.back()->role == Role::Wrong) ++wrong;
        layout.names.emplace_back(trimBlanks(cell));
    }
    layout.rightAndWrong = wrong > 0;
    // Each part exactly once: a flag per part.
    std::array<int, 6> seen{};  // text, answers 1-3 (or right, wrong 1-2), correct
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const Column& c = *columns[k];
        int part = 0;
        switch (c.role) {
            case Role::Text:
                layout.text = k;
                part = 0;
                break;
            case Role::Answer:
                if (layout.rightAndWrong) return std::nullopt;
                layout.answers[static_cast<std::size_t>(c.number - 1)] = k;
                layout.lettered = layout.lettered || c.lettered;
                part = c.number;
                break;
            case Role::Wrong:
                layout.answers[static_cast<std::size_t>(c.number)] = k;
                part = c.number + 1;
                break;
            case Role::Correct:
                if (layout.rightAndWrong) {
                    layout.answers[0] = k;
                    part = 1;
                } else {
                    layout.correct = k;
                    part = 4;
                }
                break;
        }
        ++seen[static_cast<std::size_t>(part)];
    }
    const int parts = layout.rightAndWrong ? 4 : 5;
    for (int part = 0; part < parts; ++part) {
        if (seen[static_cast<std::size_t>(part)] != 1) return std::nullopt;
    }
    return layout;
}

// What the messages say the header must be.
std::string wantedHeader(char separator, const std::string& unknown) {
    const std::string sep(1, separator == '\t' ? ',' : separator);
    std::string text = "la prima riga deve essere l'intestazione text" + sep + "answer1" + sep +
                       "answer2" + sep + "answer3" + sep + "correct (o in italiano Domanda" + sep +
                       "Risposta 1" + sep + "Risposta 2" + sep + "Risposta 3" + sep +
                       "Risposta corretta, oppure Domanda" + sep + "Corretta" + sep + "Errata1" +
                       sep + "Errata2)";
    if (!unknown.empty()) {
        text += ": la colonna \"" + quotedStart(unknown) + "\" non è fra queste";
    }
    return text;
}

// The cells of one line as libcsv reads them with a separator.
std::vector<std::string> cellsOf(std::string_view line, char separator) {
    std::vector<std::string> cells;
    csv_parser parser;
    if (csv_init(&parser, CSV_APPEND_NULL) != 0) return cells;
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    const auto cell = [](void* data, std::size_t size, void* self) {
        static_cast<std::vector<std::string>*>(self)->emplace_back(
            data ? static_cast<const char*>(data) : "", data ? size : 0);
    };
    csv_parse(&parser, line.data(), line.size(), cell, nullptr, &cells);
    csv_fini(&parser, cell, nullptr, &cells);
    csv_free(&parser);
    return cells;
}

// The first separator that makes the line a header, or the reason none does
// (said of the most likely one).
std::optional<Layout> findLayout(std::string_view line, std::optional<char> named,
                                 std::string& unknown) {
    // No header is longer; a longer line is no header at all.
    constexpr std::size_t MaxHeaderBytes = 4096;
    if (line.size() > MaxHeaderBytes) return std::nullopt;
    for (const char separator : {',', ';', '\t'}) {
        if (named && *named != separator) continue;
        std::string ignored;
        if (auto layout = layoutOf(cellsOf(line, separator), separator, ignored)) return layout;
    }
    for (const char separator : {',', ';', '\t'}) {
        if (line.find(separator) != std::string_view::npos && (!named || *named == separator)) {
            layoutOf(cellsOf(line, separator), separator, unknown);
            break;
        }
    }
    return std::nullopt;
}

// Where the right answer goes when a row gives it apart from the wrong ones:
// a place of 1, 2 or 3 that its question's text decides, so the same file
// gives the same list and the right answer is not always the first one (the
// game shows the answers in the order of the list).
int rightPlace(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash % 3) + 1;
}

// The notes on how the file was read, where it was not the plain English
// header separated by commas.
void addNotes(const Layout& layout, ParsedInput& result) {
    if (layout.separator != ',') {
        result.notes.push_back(layout.separator == ';'
                                   ? "celle separate da \";\" (come le scrive un foglio di calcolo "
                                     "in italiano)"
                                   : "celle separate da tabulazioni");
    }
    if (layout.english()) return;
    const auto name = [&](std::size_t k) { return layout.names[k]; };
    std::string note = "colonne lette così: " + name(layout.text) + " = il testo, ";
    if (layout.rightAndWrong) {
        note += name(layout.answers[0]) + " = la risposta esatta, " + name(layout.answers[1]) +
                " e " + name(layout.answers[2]) +
                " = le sbagliate; la risposta esatta va al posto 1, 2 o 3 secondo il testo della "
                "domanda (il gioco mostra le risposte nell'ordine dell'elenco)";
    } else {
        note += name(layout.answers[0]) + ", " + name(layout.answers[1]) + " e " +
                name(layout.answers[2]) + " = le risposte 1, 2 e 3, " + name(layout.correct) +
                " = quale è esatta (1, 2, 3" + (layout.lettered ? ", A, B, C" : "") +
                " o il suo testo)";
    }
    result.notes.push_back(note);
}

// Takes the rows as the parser hands them over, one at a time: each becomes
// a question or a problem at once, so that no more than one row is held
// however long the file (and of a row no more than the cells a question has;
// the others are only counted).
class RowReader {
  public:
    RowReader(ParsedInput& result, std::optional<Layout> layout, char separator,
              std::string unknown)
        : result_(result),
          layout_(std::move(layout)),
          separator_(separator),
          unknown_(std::move(unknown)) {}

    std::size_t position = 0;  // of the byte being fed
    std::size_t rowStart = NoOffset;
    std::size_t cellStart = 0;
    bool refused = false;  // the header is not the one wanted: the rest is not read
    bool sawHeader() const { return headerSeen_; }

    static void cell(void* data, std::size_t size, void* self) {
        auto* r = static_cast<RowReader*>(self);
        const std::string_view value(data ? static_cast<const char*>(data) : "", data ? size : 0);
        if (r->cellCount_ < r->columns()) {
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
    std::size_t columns() const { return layout_ ? layout_->columns() : MaxColumns; }

    void row() {
        if (refused) return;
        if (!headerSeen_) {
            headerSeen_ = true;
            if (!layout_) {
                result_.addFileProblem(rowStart, wantedHeader(separator_, unknown_), false);
                refused = true;
            }
            return;
        }
        const Layout& layout = *layout_;
        const std::size_t kept = std::min(cellCount_, columns());
        if (std::all_of(cells_.begin(), cells_.begin() + static_cast<long>(kept),
                        [](const std::string& c) { return trimBlanks(c).empty(); }) &&
            !filledBeyond_) {
            return;  // a spreadsheet's empty rows
        }
        if (cellCount_ < columns() || filledBeyond_) {
            result_.add(Problem{rowStart,
                                {},
                                "la riga ha " + std::to_string(cellCount_) + " celle: ne servono " +
                                    std::to_string(columns()) + " (" + layout.header() + ")",
                                false});
            return;
        }
        ImportedQuestion q;
        q.offset = rowStart;
        const auto field = [&](std::size_t k) {
            return TextField{std::move(cells_[k]), cellOffsets_[k]};
        };
        if (layout.rightAndWrong) {
            const int place = rightPlace(trimBlanks(cells_[layout.text]));
            std::size_t wrong = 1;
            for (int j = 1; j <= 3; ++j) {
                q.answers[static_cast<std::size_t>(j - 1)] =
                    field(layout.answers[j == place ? 0 : wrong++]);
            }
            q.correctAnswer = place;
        } else {
            const int correct = correctAnswer();
            if (correct <= 0) return;
            for (std::size_t j = 0; j < 3; ++j) q.answers[j] = field(layout.answers[j]);
            q.correctAnswer = correct;
        }
        q.text = field(layout.text);
        result_.add(std::move(q));
    }

    // The right answer, 1-3, as the correct column names it: by its number,
    // by its letter where the answers are named by letters ("B", "b)", "B.
    // Roma"), by the answer column's own name ("Opzione B"), or by its text.
    // 0 after a problem.
    int correctAnswer() {
        const Layout& layout = *layout_;
        const std::string_view value = trimBlanks(cells_[layout.correct]);
        if (value == "1" || value == "2" || value == "3") return value[0] - '0';
        const std::string lower = lowerAscii(value);
        if (layout.lettered && !lower.empty() && lower[0] >= 'a' && lower[0] <= 'c' &&
            (lower.size() == 1 ||
             std::string_view(").:").find(lower[1]) != std::string_view::npos)) {
            return lower[0] - 'a' + 1;
        }
        for (int j = 1; j <= 3; ++j) {
            const std::string& name = layout.names[layout.answers[static_cast<std::size_t>(j - 1)]];
            if (!value.empty() && keyOf(value) == keyOf(name)) return j;
        }
        int found = 0, matches = 0;
        for (int j = 1; j <= 3; ++j) {
            if (!value.empty() &&
                trimBlanks(cells_[layout.answers[static_cast<std::size_t>(j - 1)]]) == value) {
                found = j;
                ++matches;
            }
        }
        if (matches == 1) return found;
        const std::string column = "la colonna " + quotedStart(layout.names[layout.correct]) +
                                   " vale \"" + quotedStart(value) + "\"";
        result_.add(Problem{
            cellOffsets_[layout.correct],
            {},
            matches > 1
                ? column + ", il testo di più risposte: va scritto il numero (1, 2 o 3)"
                : column + ": deve essere 1, 2 o 3" + (layout.lettered ? ", A, B o C" : "") +
                      ", o il testo di una delle risposte",
            true});
        return 0;
    }

    ParsedInput& result_;
    std::optional<Layout> layout_;
    char separator_;
    std::string unknown_;  // a header's first column that names no part
    bool headerSeen_ = false;
    std::array<std::string, MaxColumns> cells_;
    std::array<std::size_t, MaxColumns> cellOffsets_{};
    std::size_t cellCount_ = 0;
    bool filledBeyond_ = false;  // a cell after the header's last holds something
};

char separatorOf(std::string_view firstLine) {
    if (firstLine.find(',') != std::string_view::npos) return ',';
    if (firstLine.find(';') != std::string_view::npos) return ';';
    if (firstLine.find('\t') != std::string_view::npos) return '\t';
    return ',';
}

}  // namespace

ParsedInput readCsv(const SourceText& source, QuestionSink sink) {
    ParsedInput result;
    result.sink = std::move(sink);
    const std::string& text = source.text();
    // A spreadsheet's "sep=;" line names the separator of the rows after it.
    std::size_t begin = 0;
    std::optional<char> named;
    if (text.size() >= 5 && text.compare(0, 4, "sep=") == 0 &&
        (text.size() == 5 || text[5] == '\n')) {
        named = text[4];
        begin = std::min(text.size(), std::size_t{6});
    }
    // The header: the first line with something on it.
    std::size_t headerStart = begin;
    while (headerStart < text.size() && text[headerStart] == '\n') ++headerStart;
    const std::string_view firstLine =
        std::string_view(text).substr(headerStart, text.find('\n', headerStart) - headerStart);
    std::string unknown;
    std::optional<Layout> layout = findLayout(firstLine, named, unknown);
    const char separator = layout ? layout->separator : named.value_or(separatorOf(firstLine));
    if (layout) addNotes(*layout, result);

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
        result.addFileProblem(NoOffset, "memoria esaurita", false);
        return result;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    // With tabs between cells, only blanks are trimmed around unquoted cells.
    if (separator == '\t')
        csv_set_space_func(&parser, [](unsigned char b) { return b == ' ' ? 1 : 0; });
    RowReader rows(result, std::move(layout), separator, unknown);
    // Runs of bytes that end no cell go to the parser at once, each byte
    // that may end one (a separator, a line end, a quote) on its own: every
    // cell handed back is then known by where it began.
    const char specials[] = {separator, '\n', '"', '\0'};
    std::size_t brokenAt = NoOffset;
    bool atCharacter = true;  // a byte the parser refused, or only the row left open
    for (std::size_t i = begin;
         i < text.size() && brokenAt == NoOffset && !rows.refused && !result.stopped;) {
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
    if (brokenAt == NoOffset && !rows.refused && !result.stopped &&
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
    if (!rows.sawHeader() && !result.stopped) {
        result.addFileProblem(NoOffset, wantedHeader(separator, unknown), false);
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
