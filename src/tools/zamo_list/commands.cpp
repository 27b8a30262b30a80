/*
 * Carries out the four commands of zamo-list: show, check, export and import. The first three read
 * a question file through load into a list of their own, walk questions 1 to questionCount and
 * finish with reportUnread; import goes the other way, from a text input through importToZmo to
 * saveQuestionFile. Results go to out and complaints to err, so an export can be redirected
 * without messages mixed in. The exit code is ExitOk or ExitDataProblem, and the latter does not
 * always mean that nothing was produced.
 */
#include "tools/zamo_list/commands.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "list/missing_parts.h"
#include "list/question_list.h"
#include "platform/cp437.h"
#include "tools/zamo_list/import_to_zmo.h"
#include "tools/zamo_list/input_file.h"
#include "tools/zamo_list/message_text.h"
#include "tools/zamo_list/screen_fit.h"
#include "tools/zamo_list/text_convert.h"
#include "tools/zamo_list/zmo_file.h"

namespace zamolist {
namespace {

// A plain character pointer, so it cannot be added to a literal directly. The parentheses in the
// messages below build a std::string first, and the prefix is then joined to that.
constexpr const char* Tool = "zamo-list: ";

// One message line, its control characters made visible.
void say(std::ostream& stream, const std::string& line) {
    stream << cp437::visibleUtf8(line) << '\n';
}

// The file at path read into a list of the command's own; null, said on
// err, when it cannot be read.
std::unique_ptr<QuestionList> load(const std::string& path, ZmoFacts& facts, std::ostream& err) {
    auto list = std::make_unique<QuestionList>();
    std::string reason;
    if (loadQuestionFile(path, *list, facts, reason)) return list;
    say(err, Tool + ("impossibile leggere " + path) + ": " + reason);
    return nullptr;
}

// Only tells the user; the exit code is left to the caller. runExport counts unread records as
// left out, while runShow and runCheck do not let them change their result.
void reportUnread(const std::string& path, const ZmoFacts& facts, std::ostream& err) {
    if (facts.recordsAfterLast > 0) {
        say(err, path + ": dopo la domanda " + std::to_string(MaxQuestions) +
                     " il file ne contiene altre " + std::to_string(facts.recordsAfterLast) +
                     ", che ZAMO non legge");
    }
}

// What show writes after a line or an answer that overflows its box.
std::string fitMarkOf(const std::vector<FitNote>& notes, FitNote::Part part, int number) {
    // The number is the screen line for a question's text and 1 to 3 for an answer, so both the
    // part and the number must match. The first matching note wins, and no match gives an empty
    // string that can be appended as it is.
    for (const FitNote& note : notes) {
        if (note.part == part && note.number == number) return "   <- " + fitMark(note);
    }
    return {};
}

// Writes hundredths with a decimal comma and always two decimals when there are any: 1205 gives
// "12,05 secondi", 1250 gives "12,50 secondi" and 1200 gives "12 secondi". Only exactly 100 takes
// the singular.
std::string seconds(std::uint16_t hundredths) {
    const int whole = hundredths / 100;
    const int rest = hundredths % 100;
    std::string text = std::to_string(whole);
    if (rest != 0) text += (rest < 10 ? ",0" : ",") + std::to_string(rest);
    return text + (hundredths == 100 ? " secondo" : " secondi");
}

// Shared by runCheck, which prints one line per part, and runExport, which joins the parts into
// one note. Answers are indexed from 0 but named from 1.
std::vector<std::string> missingTexts(const MissingParts& missing) {
    std::vector<std::string> parts;
    if (missing.text) parts.push_back("manca il testo della domanda");
    for (int j = 0; j < 3; ++j) {
        if (missing.answers[j]) parts.push_back("manca la risposta " + std::to_string(j + 1));
    }
    if (missing.correctAnswer) parts.push_back("manca il numero della risposta corretta");
    return parts;
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

}  // namespace

// Shows incomplete or invalid questions with remarks in place of the missing parts, and still
// returns ExitOk; only a file that cannot be loaded fails.
int runShow(const std::string& path, std::ostream& out, std::ostream& err) {
    ZmoFacts facts;
    const std::unique_ptr<QuestionList> loaded = load(path, facts, err);
    if (!loaded) return ExitDataProblem;
    const QuestionList& list = *loaded;
    say(out, "File:                " + path);
    // An empty file loads successfully but has no header, so there are no settings to print; this
    // is not treated as an error.
    if (!facts.hasHeader) {
        out << "Il file è vuoto: non ha intestazione né domande.\n";
        return ExitOk;
    }
    out << "Tempo per risposta:  " << seconds(list.answerTime) << '\n';
    out << "Domande per partita: " << list.askCount << '\n';
    out << "Creato in:           " << cp437::toUtf8(list.date) << '\n';
    out << "Dal programma:       " << cp437::toUtf8(list.creator) << '\n';
    out << "Domande in elenco:   " << list.questionCount << '\n';
    for (int n = 1; n <= list.questionCount; ++n) {
        const Question& q = list.questions[n];
        const std::vector<FitNote> notes = fitNotes(q);
        out << "\nDomanda " << n << '\n';
        if (q.text.empty()) out << "  (manca il testo della domanda)\n";
        std::string_view text = q.text.view();
        for (int line = 1; !text.empty(); ++line) {
            const std::size_t mark = text.find(LineBreakMark);
            out << "  " << cp437::toUtf8(text.substr(0, mark))
                << fitMarkOf(notes, FitNote::Part::QuestionLine, line) << '\n';
            if (mark == std::string_view::npos) break;
            text.remove_prefix(mark + 1);
            if (text.empty()) out << "  \n";  // a break at the very end: an empty last line
        }
        for (int j = 1; j <= 3; ++j) {
            const PString<30>& answer = q.answers[j - 1];
            out << "  " << j << ") "
                << (answer.empty() ? std::string("(manca)") : cp437::toUtf8(answer.view()))
                << (q.correctAnswer == j ? "   <- esatta" : "")
                << fitMarkOf(notes, FitNote::Part::Answer, j) << '\n';
        }
        if (q.correctAnswer == 0) out << "  (manca il numero della risposta corretta)\n";
        // 0 means no answer was set and 1 to 3 are valid; anything higher is shown as found. The
        // int makes the stream write digits even for a one-byte type.
        if (q.correctAnswer > 3) {
            out << "  (numero della risposta corretta non valido: " << int{q.correctAnswer}
                << ")\n";
        }
    }
    reportUnread(path, facts, err);
    return ExitOk;
}

// Fails only on missing parts. The notes about what does not fit the screen are printed as
// warnings and leave the count, and so the exit code, alone.
int runCheck(const std::string& path, std::ostream& out, std::ostream& err) {
    ZmoFacts facts;
    const std::unique_ptr<QuestionList> loaded = load(path, facts, err);
    if (!loaded) return ExitDataProblem;
    const QuestionList& list = *loaded;
    int incomplete = 0;
    for (int n = 1; n <= list.questionCount; ++n) {
        const MissingParts missing = missingParts(list.questions[n]);
        // Counts questions, not parts: one that lacks its text and its second answer prints two
        // lines but adds 1.
        if (missing.any()) ++incomplete;
        for (const std::string& part : missingTexts(missing)) {
            out << "domanda " << n << ": " << part << '\n';
        }
        // What runs off the game's screen: said, and the list still passes.
        for (const FitNote& note : fitNotes(list.questions[n])) {
            out << "domanda " << n << ": avviso: " << fitMessage(note) << '\n';
        }
    }
    reportUnread(path, facts, err);
    // A list without questions also ends here, since the loop never ran.
    if (incomplete == 0) {
        out << "Nessun errore nelle domande da 1 a " << list.questionCount << '\n';
        return ExitOk;
    }
    out << (incomplete == 1 ? "1 domanda incompleta"
                            : std::to_string(incomplete) + " domande incomplete")
        << " su " << list.questionCount << '\n';
    return ExitDataProblem;
}

// Exports what it can: a question that cannot be written is skipped with a note, and the others
// still go out. The exit code then tells whether anything was left out.
int runExport(const std::string& path, Format format, std::ostream& out, std::ostream& err) {
    ZmoFacts facts;
    const std::unique_ptr<QuestionList> loaded = load(path, facts, err);
    if (!loaded) return ExitDataProblem;
    const QuestionList& list = *loaded;
    std::vector<ExportNote> notes;
    std::vector<ExportQuestion> complete;
    for (int n = 1; n <= list.questionCount; ++n) {
        const Question& q = list.questions[n];
        const MissingParts missing = missingParts(q);
        if (missing.any()) {
            notes.push_back(
                {n, "incompleta (" + join(missingTexts(missing)) + "): non esportata", true});
            continue;
        }
        // The writers rely on a number from 1 to 3. Aiken, for one, computes the letter from it,
        // and 4 would give "ANSWER: D" for a question with three choices.
        if (q.correctAnswer > 3) {
            notes.push_back({n,
                             "il numero della risposta corretta vale " +
                                 std::to_string(q.correctAnswer) + ", non 1, 2 o 3: non esportata",
                             true});
            continue;
        }
        ExportQuestion e;
        e.number = n;
        e.correctAnswer = q.correctAnswer;
        bool ok = toUtf8(q.text.view(), FieldKind::QuestionText, e.text);
        for (int j = 0; j < 3; ++j) {
            // The conversion stands before && so that it runs for each answer even after an
            // earlier failure, and ok stays false once it has been false.
            ok = toUtf8(q.answers[j].view(), FieldKind::Answer, e.answers[j]) && ok;
        }
        if (!ok) {
            notes.push_back({n,
                             "contiene il carattere di codice 0, che un testo non può portare: "
                             "non esportata",
                             true});
            continue;
        }
        complete.push_back(std::move(e));
    }
    // The writer may add notes of its own, such as writeAiken refusing a text with a line break.
    // The notes can therefore be sorted, printed and judged only after this call.
    out << formatRow(format).write(complete, notes);
    // Notes of the loop above come before the writer's, whatever their question: 5 from the loop
    // and 2 from the writer become 2, 5. The stable sort keeps the notes of one question in the
    // order they were made.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ExportNote& a, const ExportNote& b) { return a.number < b.number; });
    // Records beyond the last readable question count as left out from the start. A note that is
    // merely a warning does not, so an export with warnings alone returns ExitOk.
    bool leftOut = facts.recordsAfterLast > 0;
    for (const ExportNote& note : notes) {
        say(err, path + ", domanda " + std::to_string(note.number) + ": " +
                     (note.leftOut ? "" : "avviso: ") + note.message);
        leftOut = leftOut || note.leftOut;
    }
    reportUnread(path, facts, err);
    return leftOut ? ExitDataProblem : ExitOk;
}

// Nothing is written until the input has been read, converted and accepted; each failure before
// that returns early and names the output as not written or the input as unreadable. The save
// comes last.
int runImport(const ImportRequest& request, std::ostream& out, std::ostream& err) {
    std::string bytes;
    std::string reason;
    const std::string shownName = request.input == "-" ? "(standard input)" : request.input;
    if (!readInputFile(request.input, bytes, reason)) {
        say(err, Tool + ("impossibile leggere " + shownName) + ": " + reason);
        return ExitDataProblem;
    }
    const ZmoImport made = importToZmo(shownName, std::move(bytes), request.options);
    const ImportResult& result = made.import;
    for (const std::string& line : result.messages) err << line << '\n';
    const std::string notWritten = request.output + " non è stato scritto";
    // The messages above are printed in either case, so the user sees the single problems before
    // the refusal. The refusal text may be empty, and then only the tool's name and the closing
    // words are shown.
    if (result.refused) {
        say(err, Tool + (result.refusal.empty() ? "" : result.refusal + ": ") + notWritten);
        return ExitDataProblem;
    }
    const int count = static_cast<int>(result.questions.size());
    // Stops before saving when more questions per game are asked for than were taken: --ask 20
    // with 12 imported questions ends here, and the message gives both numbers.
    if (made.askBeyondTaken) {
        say(err, Tool + ("--ask " + std::to_string(request.options.askCount.value_or(0))) +
                     ", ma le domande importate sono " + std::to_string(count) + ": " + notWritten);
        return ExitDataProblem;
    }
    std::string written, linkTarget;
    // On success this fills in the name to report and, for a link, its target; the summary uses
    // these rather than the requested path.
    if (!saveQuestionFile(request.output, *made.list, written, reason, &linkTarget)) {
        say(err, Tool + ("impossibile scrivere " + request.output) + ": " + reason);
        return ExitDataProblem;
    }
    std::string summary =
        (count == 1 ? "1 domanda importata" : std::to_string(count) + " domande importate") +
        " in " + written + (linkTarget.empty() ? "" : " (il collegamento a " + linkTarget + ")");
    const int skipped = result.problems;
    if (skipped > 0) {
        summary += " (escluse quelle " +
                   (skipped == 1 ? std::string("del problema segnalato")
                                 : "dei " + std::to_string(skipped) + " problemi segnalati") +
                   ")";
    }
    say(out, summary);
    // By now the file has been saved. With skipped questions the code is still ExitDataProblem, so
    // a script must not take that code to mean that no file was written.
    return skipped > 0 ? ExitDataProblem : ExitOk;
}

}  // namespace zamolist
