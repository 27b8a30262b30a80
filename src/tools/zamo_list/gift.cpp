// GIFT: questions separated by blank lines, "//" comment lines, an optional
// name between "::", an optional text format in brackets ([moodle], the
// default, [html], [plain], [markdown]; an answer may have its own, else it
// has its question's), the answers between braces: "=" the right one, "~" the
// wrong ones, "#" their feedback. A backslash escapes ~ = # { } : and itself;
// "\n" is a line break. Each line of a text loses the blanks at its ends.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "tools/zamo_list/formats.h"
#include "tools/zamo_list/html_text.h"
#include "tools/zamo_list/message_text.h"

namespace zamolist {
namespace {

enum class TextFormat { Plain, Moodle, Html };

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Blanks and line ends at both ends of a piece of the block: the piece and
// how far it moved from its start.
std::string_view trimAll(std::string_view s, std::size_t& moved) {
    moved = 0;
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
        ++moved;
    }
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The first c at or after pos that no backslash escapes.
std::size_t findUnescaped(std::string_view s, char c, std::size_t pos = 0) {
    for (std::size_t i = pos; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == c) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::size_t findUnescaped(std::string_view s, std::string_view what, std::size_t pos = 0) {
    for (std::size_t i = pos; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s.compare(i, what.size(), what) == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::string unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char next = s[i + 1];
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (std::string_view("~=#{}:\\").find(next) != std::string_view::npos) {
                out += next;
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The lines of a text, each without blanks at its ends, joined: no blanks
// stand around a line break. The lines left blank by removed comments go.
std::string trimmedLines(std::string_view s) {
    std::string out;
    forEachLine(s, [&](const Line& line) {
        const std::string_view text = trimBlanks(line.text);
        if (text.empty()) return;
        if (!out.empty()) out += '\n';
        out.append(text);
    });
    return out;
}

// "[html]" and its kin at the start of a text: the format, and the text after it.
TextFormat takeFormat(std::string_view& text, TextFormat otherwise) {
    static constexpr std::pair<std::string_view, TextFormat> Marks[] = {
        {"[html]", TextFormat::Html},
        {"[moodle]", TextFormat::Moodle},
        {"[plain]", TextFormat::Plain},
        {"[markdown]", TextFormat::Plain},
    };
    for (const auto& [mark, format] : Marks) {
        if (text.substr(0, mark.size()) == mark) {
            text.remove_prefix(mark.size());
            return format;
        }
    }
    return otherwise;
}

// "%50%" or "%-33.3%" at the start of an answer.
bool startsWithWeight(std::string_view s) {
    if (s.size() < 3 || s[0] != '%') return false;
    const std::size_t end = s.find('%', 1);
    if (end == std::string_view::npos || end == 1) return false;
    return std::all_of(s.begin() + 1, s.begin() + static_cast<long>(end), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
}

// What a weight that starts an answer gives: all of the points ("%100%",
// "%100.0%"), none ("%0%"), or a part of them.
enum class Weight { Full, None, Partial };
Weight weightOf(std::string_view weight) {
    const std::string_view number = weight.substr(1, weight.size() - 2);
    const std::size_t point = number.find('.');
    std::string_view whole = number.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    if (fraction.find_first_not_of('0') != std::string_view::npos) return Weight::Partial;
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    if (whole == "100") return Weight::Full;
    if (whole == "0") return Weight::None;
    return Weight::Partial;
}

bool formatText(std::string_view raw, TextFormat format, std::string& out, std::string& error) {
    const std::string text = unescape(trimmedLines(raw));
    if (format == TextFormat::Plain) {
        out = text;
        return true;
    }
    return htmlToText(text, format == TextFormat::Moodle, out, error);
}

// Whether Moodle (and this reader) would read a text written as it is, in
// the format it would have, as something else than the text: a format mark
// at its start, or HTML where it is in Moodle's format. Such a text is
// written after "[plain]".
bool readsOtherwise(std::string_view text, TextFormat format) {
    std::string_view rest = text;
    takeFormat(rest, TextFormat::Plain);
    if (rest.size() != text.size()) return true;
    if (format == TextFormat::Plain) return false;
    std::string shown, error;
    return !htmlToText(text, true, shown, error) || shown != text;
}

class GiftReader {
  public:
    GiftReader(const SourceText& source, QuestionSink sink) : source_(source) {
        result_.sink = std::move(sink);
    }

    ParsedInput run() {
        // Blocks of lines between blank lines; a comment line ends no block.
        forEachLine(source_.text(), [&](const Line& line) {
            const std::string_view trimmed = trimBlanks(line.text);
            if (trimmed.substr(0, 2) == "//") {
                if (blockStart_ != NoOffset) comments_.push_back(line);
            } else if (trimmed.empty()) {
                endBlock();
            } else {
                if (blockStart_ == NoOffset) blockStart_ = line.offset;
                blockEnd_ = line.offset + line.text.size();
            }
            return !result_.stopped;
        });
        endBlock();
        return std::move(result_);
    }

  private:
    void problem(std::size_t offset, const std::string& name, std::string message) {
        result_.add(Problem{offset, name, std::move(message), false});
    }

    // The block read so far, its comment lines blanked out (their bytes
    // kept as blanks, so that offsets in the block stay offsets in the file):
    // only a block at a time is copied, never the whole file.
    void endBlock() {
        if (blockStart_ == NoOffset || result_.stopped) {
            blockStart_ = NoOffset;
            comments_.clear();
            return;
        }
        std::string text = source_.text().substr(blockStart_, blockEnd_ - blockStart_);
        for (const Line& comment : comments_) {
            if (comment.offset >= blockEnd_) break;
            std::fill_n(text.begin() + static_cast<long>(comment.offset - blockStart_),
                        comment.text.size(), ' ');
        }
        block(text, blockStart_);
        blockStart_ = NoOffset;
        comments_.clear();
    }

    void block(std::string_view b, std::size_t offset) {
        std::size_t moved = 0;
        b = trimAll(b, moved);
        offset += moved;
        // Where Moodle files the questions: nothing for us. A question may
        // follow on the next line.
        while (b.substr(0, 10) == "$CATEGORY:") {
            const std::size_t end = b.find('\n');
            if (end == std::string_view::npos) return;
            b = trimAll(b.substr(end + 1), moved);
            offset += end + 1 + moved;
        }

        std::string name;
        std::size_t pos = 0;
        if (b.substr(0, 2) == "::") {
            const std::size_t end = findUnescaped(b, "::", 2);
            if (end == std::string_view::npos) {
                problem(offset, {}, "il nome della domanda non ha i \"::\" di chiusura");
                return;
            }
            name = unescape(trimBlanks(b.substr(2, end - 2)));
            pos = end + 2;
        }
        const std::size_t open = findUnescaped(b, '{', pos);
        if (open == std::string_view::npos) {
            problem(offset, name, "non è una domanda: mancano le risposte tra { }");
            return;
        }
        const std::size_t close = findUnescaped(b, '}', open + 1);
        if (close == std::string_view::npos) {
            problem(offset, name, "manca la parentesi graffa } che chiude le risposte");
            return;
        }
        const std::string_view after = b.substr(close + 1);
        if (const std::size_t next = findUnescaped(after, '{'); next != std::string_view::npos) {
            // A second question begins on a line of its own; braces again on
            // the same line are a second set of answers of this one.
            const bool ownLine = after.substr(0, next).find('\n') != std::string_view::npos;
            problem(offset, name,
                    ownLine ? "due domande senza una riga vuota fra loro"
                            : "la domanda ha due gruppi di risposte tra { }: ne serve uno solo");
            return;
        }

        ImportedQuestion q;
        q.offset = offset;
        q.name = name;
        // The question text; answers in its middle leave a blank to fill.
        std::string whole(b.substr(pos, open - pos));
        if (!trimAll(after, moved).empty()) whole += "_____" + std::string(after);
        std::size_t textMoved = 0;
        std::string_view text = trimAll(whole, textMoved);
        q.text.offset = offset + pos + textMoved;
        // Without a mark, a text is in Moodle's own format: HTML, where a
        // line end is a line break too.
        const TextFormat format = takeFormat(text, TextFormat::Moodle);
        std::string error;
        if (!formatText(text, format, q.text.utf8, error)) {
            problem(q.text.offset, name, error);
            return;
        }
        if (answers(b.substr(open + 1, close - open - 1), offset + open + 1, format, q)) {
            result_.add(std::move(q));
        }
    }

    // The part between the braces; false after a problem was reported.
    bool answers(std::string_view part, std::size_t offset, TextFormat format,
                 ImportedQuestion& q) {
        std::size_t moved = 0;
        std::string_view body = trimAll(part, moved);
        offset += moved;
        const std::size_t general = findUnescaped(body, "####");
        if (general != std::string_view::npos) body = body.substr(0, general);
        const auto refuse = [&](const std::string& kind) {
            problem(q.offset, q.name,
                    "domanda " + kind + ": si importano solo domande a scelta multipla");
            return false;
        };
        // "{T}", also with its feedback on lines of their own ("{T\n#..\n#..}").
        const std::string lower = lowerAscii(body.substr(0, body.find('#')));
        std::size_t ignored = 0;
        const std::string_view word = trimAll(lower, ignored);
        if (body.empty()) return refuse("a risposta aperta");
        if (body[0] == '#') return refuse("numerica");
        if (word == "t" || word == "f" || word == "true" || word == "false") {
            return refuse("vero/falso");
        }
        // "->" makes a matching question only where no answer is wrong (~);
        // beside a "~" it is an answer's text.
        if (findUnescaped(body, '~') == std::string_view::npos) {
            return refuse(findUnescaped(body, "->") != std::string_view::npos ? "di abbinamento"
                                                                              : "a risposta breve");
        }

        struct Piece {
            char marker;
            std::size_t start;
            std::size_t end;
        };
        std::vector<Piece> pieces;
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (body[i] == '\\') {
                ++i;
                continue;
            }
            if (body[i] == '=' || body[i] == '~') {
                if (!pieces.empty()) pieces.back().end = i;
                // "~=": one answer, the right one, as Moodle reads it.
                const bool rightAfterTilde =
                    body[i] == '~' && i + 1 < body.size() && body[i + 1] == '=';
                if (rightAfterTilde) ++i;
                pieces.push_back({rightAfterTilde ? '=' : body[i], i + 1, body.size()});
            } else if (pieces.empty() && !isSpace(body[i])) {
                problem(offset + i, q.name, "testo prima della prima risposta (= o ~)");
                return false;
            }
        }
        if (pieces.size() != 3) {
            problem(q.offset, q.name,
                    "la domanda ha " + std::to_string(pieces.size()) +
                        " risposte: ne servono esattamente 3");
            return false;
        }
        // Each answer's text, and whether it is the right one: by its mark,
        // or by a weight of all or none of the points ("~%100%", "~%0%").
        std::array<std::string_view, 3> texts;
        std::array<std::size_t, 3> offsets{};
        int right = 0;
        bool weighted = false;
        for (std::size_t j = 0; j < 3; ++j) {
            std::string_view answer = body.substr(pieces[j].start, pieces[j].end - pieces[j].start);
            const std::size_t feedback = findUnescaped(answer, '#');
            if (feedback != std::string_view::npos) answer = answer.substr(0, feedback);
            std::size_t answerMoved = 0;
            answer = trimAll(answer, answerMoved);
            offsets[j] = offset + pieces[j].start + answerMoved;
            bool isRight = pieces[j].marker == '=';
            if (startsWithWeight(answer)) {
                const std::string_view weight = answer.substr(0, answer.find('%', 1) + 1);
                const Weight points = weightOf(weight);
                if (points == Weight::Partial) {
                    problem(offsets[j], q.name,
                            "la risposta " + std::to_string(j + 1) + " ha un punteggio parziale (" +
                                quotedStart(weight) + "), che ZAMO non conosce");
                    return false;
                }
                isRight = points == Weight::Full;
                weighted = weighted || isRight;
                answer.remove_prefix(weight.size());
                std::size_t blanks = 0;
                answer = trimAll(answer, blanks);
                offsets[j] += weight.size() + blanks;
            }
            texts[j] = answer;
            if (isRight) {
                ++right;
                q.correctAnswer = static_cast<int>(j) + 1;
            }
        }
        if (right != 1) {
            const std::string marks = weighted ? "(= o %100%)" : "(=)";
            problem(q.offset, q.name,
                    right == 0 ? "nessuna risposta esatta " + marks + ": ne serve una"
                               : std::to_string(right) + " risposte esatte " + marks +
                                     ": ne serve una sola");
            return false;
        }
        for (std::size_t j = 0; j < 3; ++j) {
            std::string_view answer = texts[j];
            const std::size_t answerOffset = offsets[j];
            const TextFormat answerFormat = takeFormat(answer, format);
            std::string error;
            if (!formatText(answer, answerFormat, q.answers[j].utf8, error)) {
                problem(answerOffset, q.name, error);
                return false;
            }
            q.answers[j].offset = answerOffset;
        }
        return true;
    }

    const SourceText& source_;
    ParsedInput result_;
    std::size_t blockStart_ = NoOffset;  // of the block being read, NoOffset between blocks
    std::size_t blockEnd_ = 0;
    std::vector<Line> comments_;  // the comment lines since the block began
};

std::string escape(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (std::string_view("~=#{}:\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

ParsedInput readGift(const SourceText& source, QuestionSink sink) {
    return GiftReader(source, std::move(sink)).run();
}

std::string writeGift(const std::vector<ExportQuestion>& questions,
                      std::vector<ExportNote>& notes) {
    std::string out;
    for (const ExportQuestion& q : questions) {
        bool readable = true;
        for (const std::string& answer : q.answers) {
            if (startsWithWeight(trimBlanks(answer))) readable = false;
        }
        if (!readable) {
            notes.push_back({q.number,
                             "una risposta comincia con un punteggio (%N%), che GIFT leggerebbe "
                             "in un altro modo: domanda non esportata",
                             true});
            continue;
        }
        if (!checkEdgeBlanks(q, "GIFT", notes)) continue;
        const std::string_view text = trimBlanks(q.text);
        const bool plain = readsOtherwise(text, TextFormat::Moodle);
        out += "::Domanda " + std::to_string(q.number) + "::" + (plain ? "[plain]" : "") +
               escape(text) + " {\n";
        for (int j = 0; j < 3; ++j) {
            const std::string_view answer = trimBlanks(q.answers[j]);
            out += j + 1 == q.correctAnswer ? "  =" : "  ~";
            if (readsOtherwise(answer, plain ? TextFormat::Plain : TextFormat::Moodle)) {
                out += "[plain]";
            }
            out += escape(answer);
            out += '\n';
        }
        out += "}\n\n";
    }
    return out;
}

}  // namespace zamolist
