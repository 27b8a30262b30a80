/*
 * Turns a text file's bytes into question records and one-line messages. importQuestions checks
 * the encoding, then lets the format's reader push questions into a sink, where each waits until
 * the next one arrives, so that Converter knows where its search for a faulty character must end.
 * Converter collects its problems in a ParsedInput of its own, merged with the reader's once
 * reading is over. The merged problems are sorted by position, turned into messages and counted,
 * and the last step decides whether the file is refused.
 */
#include "tools/zamo_list/importer.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "platform/plain_forms.h"
#include "tools/zamo_list/formats.h"
#include "tools/zamo_list/message_text.h"
#include "tools/zamo_list/screen_fit.h"
#include "tools/zamo_list/source_text.h"
#include "tools/zamo_list/text_convert.h"

namespace zamolist {
namespace {

// Says where a problem stands, as in: verifica.gift, riga 3, colonna 7 (domanda "Q"). Without an
// offset only the file's name is left of the position. The column is given only when the offset is
// the character's own place; otherwise it would point at the start of a text or question as if the
// fault were there.
std::string where(const SourceText& source, const Problem& p) {
    std::string text = source.name();
    if (p.offset != NoOffset) {
        const Position at = source.positionOf(p.offset);
        text += ", riga " + std::to_string(at.line);
        if (p.withColumn) text += ", colonna " + std::to_string(at.column);
    }
    if (!p.name.empty()) text += " (domanda \"" + quotedStart(p.name) + "\")";
    return text;
}

// The question text's lines made to fit the game's screen, within the
// record's field and its marks.
bool wrapText(std::string& text, ConversionError& error) {
    std::string wrapped;
    const auto box = [] {
        return " (il riquadro della domanda su " + std::string(narrowestAdapterName()) + ")";
    };
    if (!wrapQuestionText(text, wrapped)) {
        // Breaks separate lines, so 8 breaks allow 9 lines.
        error = {"il testo della domanda non sta in " + std::to_string(MaxLineBreaks + 1) +
                 " righe di al massimo " + std::to_string(questionLineLimit(true)) + " caratteri" +
                 box() + ": va accorciato"};
        return false;
    }
    // The field's limit is applied to the wrapped text, since that is what gets stored and
    // checkField ran before the breaking: 255 characters pass, 256 do not.
    if (wrapped.size() > 255) {
        error = {"il testo della domanda, diviso in righe di al massimo " +
                 std::to_string(questionLineLimit(true)) + " caratteri" + box() +
                 ", supera i 255 caratteri del campo: va accorciato"};
        return false;
    }
    text = std::move(wrapped);
    return true;
}

// Keeps references to the source, the options and the ParsedInput it reports to, so all three must
// outlive it. The counts of replaced characters add up over all the questions it converts.
class Converter {
  public:
    Converter(const SourceText& source, const ImportOptions& options, ParsedInput& parsed)
        : source_(source), options_(options), parsed_(parsed) {}

    // One imported question into a record; a problem instead when a text does
    // not fit the record's rules. A character at fault is looked for in the
    // file before limit, where the next question begins.
    bool convert(const ImportedQuestion& in, std::size_t limit, Question& out) {
        clearQuestion(out);
        Replacements replaced;
        const auto field = [&](const TextField& f, FieldKind kind, int number, auto& target) {
            std::string cp437Text;
            ConversionError error;
            // The order matters: checkField and wrapText work on the CP437 text that the first
            // step makes, and the first failure stops the chain, so error describes that one
            // alone. Answers are never wrapped.
            const bool ok =
                toCp437Characters(f.utf8, kind, number, options_.strict, cp437Text, error,
                                  replaced) &&
                checkField(cp437Text, kind, number, error) &&
                (kind != FieldKind::QuestionText || !options_.wrap || wrapText(cp437Text, error));
            if (ok) {
                target.assign(cp437Text);
                return true;
            }
            // The fallback place is the field's start, or the question's when the field has none.
            Problem p{f.offset != NoOffset ? f.offset : in.offset, in.name, error.message, false};
            if (error.character != 0) {
                // The character itself, when it stands in the file as written.
                const std::size_t at = source_.find(error.character, f.offset, limit);
                if (at != NoOffset) p = {at, in.name, error.message, true};
            }
            // convert gives up at the first field that fails, so a question left out adds one
            // problem, not one for each bad field.
            parsed_.add(std::move(p));
            return false;
        };
        if (!field(in.text, FieldKind::QuestionText, 0, out.text)) return false;
        for (int j = 0; j < 3; ++j) {
            if (!field(in.answers[j], FieldKind::Answer, j + 1, out.answers[j])) return false;
        }
        out.correctAnswer = static_cast<std::uint8_t>(in.correctAnswer);
        // Reached only when all four texts have passed: the replacements made in a question that
        // is left out do not count in the note.
        for (const auto& [cp, count] : replaced) replaced_[cp] += count;
        // These are warnings (the last true): the question is taken all the same, and they do not
        // add to the count of problems.
        for (const FitNote& note : fitNotes(out)) {
            parsed_.add(Problem{in.offset, in.name, fitMessage(note), false, true});
        }
        return true;
    }

    // "caratteri che la code page 437 non ha ...", or nothing.
    std::string replacementNote() const {
        if (replaced_.empty()) return {};
        std::string note = source_.name() +
                           ": caratteri che la code page 437 non ha, scritti nella loro forma "
                           "semplice:";
        bool first = true;
        for (const auto& [cp, count] : replaced_) {
            // An empty plain form and a blank would be invisible in the message, so they are
            // spelled out as "niente" and "spazio".
            const std::string_view plain = cp437::plainForm(cp).value_or("");
            note += first ? " " : ", ";
            note += plainCharacter(cp) + " → " +
                    (plain.empty()  ? "niente"
                     : plain == " " ? "spazio"
                                    : std::string(plain)) +
                    " (" + std::to_string(count) + (count == 1 ? " volta)" : " volte)");
            first = false;
        }
        return note;
    }

  private:
    const SourceText& source_;
    const ImportOptions& options_;
    ParsedInput& parsed_;
    Replacements replaced_;
};

}  // namespace

ImportResult importQuestions(const std::string& name, std::string bytes,
                             const ImportOptions& options) {
    ImportResult result;
    const SourceText source(name, std::move(bytes));
    const auto say = [&](const std::string& line) {
        result.messages.push_back(cp437::visibleUtf8(line));
    };
    // Checked before any reader runs: a file with one invalid byte is refused whole, with that
    // byte's line and column as the only message.
    if (const std::size_t bad = source.firstInvalidUtf8(); bad != NoOffset) {
        say(where(source, {bad, {}, {}, true}) +
            ": il testo non è in UTF-8 (va salvato con la codifica UTF-8)");
        result.problems = 1;
        result.refused = true;
        return result;
    }
    // Each question is made a record as it is read, one question late: a
    // character at fault is looked for before the next question begins. A
    // list holds no more than MaxQuestions: once one more is taken, the
    // file is refused and the rest of it is not read.
    ParsedInput converted;
    Converter converter(source, options, converted);
    std::optional<ImportedQuestion> pending;
    // Converts the question held back and empties pending. limit is the offset at which the search
    // for a faulty character stops, so that the same character in a later question is not blamed.
    // A record that fails is dropped here, its problem being already in converted.
    const auto convertPending = [&](std::size_t limit) {
        Question record;
        if (converter.convert(*pending, limit, record)) result.questions.push_back(record);
        pending.reset();
    };
    // The first question only fills pending; from the second on, each arrival converts the one
    // before it, with its own offset as the limit.
    ParsedInput parsed = formatRow(options.format).read(source, [&](ImportedQuestion&& q) {
        if (pending) convertPending(q.offset);
        pending = std::move(q);
        // Records are counted, not questions read: those left out take no room. The answer turns
        // false at MaxQuestions + 1 records, one more than fits, which is how the end of this
        // function can tell a full list from an overfull file.
        return result.questions.size() <= static_cast<std::size_t>(MaxQuestions);
    });
    // The last question has no successor to trigger its conversion, and no limit to its search.
    // After a stop the pending one is left alone, as the file is already to be refused.
    if (pending && !parsed.stopped) convertPending(NoOffset);
    // The problems go through add, which keeps to MaxKeptProblems and counts the overflow. What
    // converted itself could not keep is added to the counts apart.
    for (Problem& p : converted.problems) parsed.add(std::move(p));
    parsed.problemsNotKept += converted.problemsNotKept;
    parsed.warningsNotKept += converted.warningsNotKept;
    // The key is 0 for a problem of the whole file and offset + 1 for the others, so a problem at
    // offset 0 gets key 1 and still comes after. Stability keeps the reader's problems before the
    // converter's where the offsets are equal.
    std::stable_sort(parsed.problems.begin(), parsed.problems.end(),
                     [](const Problem& a, const Problem& b) {
                         // The file's own problems first, then in the order of the file.
                         return (a.offset == NoOffset ? 0 : a.offset + 1) <
                                (b.offset == NoOffset ? 0 : b.offset + 1);
                     });
    for (const std::string& note : parsed.notes) say(name + ": " + note);
    if (const std::string note = converter.replacementNote(); !note.empty()) say(note);
    for (const Problem& p : parsed.problems) {
        say(where(source, p) + (p.warning ? ": avviso: " : ": ") + p.message);
        if (!p.warning) ++result.problems;
    }
    if (parsed.problemsNotKept + parsed.warningsNotKept > 0) {
        say(name + ": altri " + std::to_string(parsed.problemsNotKept) + " problemi e " +
            std::to_string(parsed.warningsNotKept) + " avvisi, non mostrati");
        // Problems not shown still count in the total; warnings do not, as in the loop above.
        result.problems += static_cast<int>(parsed.problemsNotKept);
    }
    const std::size_t found = result.questions.size();
    // An unreadable file sets no refusal text, because its problem is already among the messages.
    if (parsed.unreadable) {
        result.refused = true;
    } else if (found > static_cast<std::size_t>(MaxQuestions)) {
        result.refused = true;
        result.refusal = name + " ha più di " + std::to_string(MaxQuestions) +
                         " domande, ma un elenco ne tiene al massimo " +
                         std::to_string(MaxQuestions);
    } else if (found == 0) {
        result.refused = true;
        result.refusal = "nessuna domanda da importare";
    }
    // The refusal does not pass through say, and it may hold the file's name, so its control
    // characters are made visible here.
    result.refusal = cp437::visibleUtf8(result.refusal);
    return result;
}

}  // namespace zamolist
