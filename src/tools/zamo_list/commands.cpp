#include "tools/zamo_list/commands.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "list/missing_parts.h"
#include "list/question_list.h"
#include "platform/cp437.h"
#include "tools/zamo_list/source_text.h"
#include "tools/zamo_list/text_convert.h"
#include "tools/zamo_list/zmo_file.h"

namespace zamolist {
namespace {

constexpr const char* Tool = "zamo-list: ";

bool load(const std::string& path, ZmoFacts& facts, std::ostream& err) {
    std::string reason;
    if (loadQuestionFile(path, facts, reason)) return true;
    err << Tool << "impossibile leggere " << path << ": " << reason << '\n';
    return false;
}

void reportUnread(const std::string& path, const ZmoFacts& facts, std::ostream& err) {
    if (facts.recordsAfterLast > 0) {
        err << path << ": dopo la domanda " << MaxQuestions << " il file ne contiene altre "
            << facts.recordsAfterLast << ", che ZAMO non legge\n";
    }
}

std::string seconds(std::uint16_t hundredths) {
    const int whole = hundredths / 100;
    const int rest = hundredths % 100;
    std::string text = std::to_string(whole);
    if (rest != 0) text += (rest < 10 ? ",0" : ",") + std::to_string(rest);
    return text + (hundredths == 100 ? " secondo" : " secondi");
}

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

std::string where(const SourceText& source, const Problem& p) {
    std::string text = source.name();
    if (p.offset != NoOffset) {
        const Position at = source.positionOf(p.offset);
        text += ", riga " + std::to_string(at.line);
        if (p.withColumn) text += ", colonna " + std::to_string(at.column);
    }
    if (!p.name.empty()) text += " (domanda \"" + p.name + "\")";
    return text;
}

// One imported question into a record; a problem instead when a text does not
// fit the record's rules. A character at fault is looked for in the file before
// limit, where the next question begins.
bool convert(const ImportedQuestion& in, const SourceText& source, std::size_t limit, Question& out,
             std::vector<Problem>& problems) {
    clearQuestion(out);
    const auto field = [&](const TextField& f, FieldKind kind, int number, auto& target) {
        std::string cp437Text;
        ConversionError error;
        if (toCp437(f.utf8, kind, number, cp437Text, error)) {
            target.assign(cp437Text);
            return true;
        }
        Problem p{f.offset != NoOffset ? f.offset : in.offset, in.name, error.message, false};
        if (error.character != 0) {
            // The character itself, when it stands in the file as written.
            const std::size_t at = source.find(error.character, f.offset, limit);
            if (at != NoOffset) p = {at, in.name, error.message, true};
        }
        problems.push_back(std::move(p));
        return false;
    };
    if (!field(in.text, FieldKind::QuestionText, 0, out.text)) return false;
    for (int j = 0; j < 3; ++j) {
        if (!field(in.answers[j], FieldKind::Answer, j + 1, out.answers[j])) return false;
    }
    out.correctAnswer = static_cast<std::uint8_t>(in.correctAnswer);
    return true;
}

}  // namespace

int runShow(const std::string& path, std::ostream& out, std::ostream& err) {
    ZmoFacts facts;
    if (!load(path, facts, err)) return ExitDataProblem;
    out << "File:                " << path << '\n';
    if (!facts.hasHeader) {
        out << "Il file è vuoto: non ha intestazione né domande.\n";
        return ExitOk;
    }
    out << "Tempo per risposta:  " << seconds(answerTime) << '\n';
    out << "Domande per partita: " << askCount << '\n';
    out << "Creato in:           " << cp437::toUtf8(listDate) << '\n';
    out << "Dal programma:       " << cp437::toUtf8(listCreator) << '\n';
    out << "Domande in elenco:   " << questionCount << '\n';
    for (int n = 1; n <= questionCount; ++n) {
        const Question& q = questions[n];
        out << "\nDomanda " << n << '\n';
        if (q.text.empty()) out << "  (manca il testo della domanda)\n";
        std::string_view text = q.text.view();
        while (!text.empty()) {
            const std::size_t mark = text.find(LineBreakMark);
            out << "  " << cp437::toUtf8(text.substr(0, mark)) << '\n';
            if (mark == std::string_view::npos) break;
            text.remove_prefix(mark + 1);
            if (text.empty()) out << "  \n";  // a break at the very end: an empty last line
        }
        for (int j = 1; j <= 3; ++j) {
            const PString<30>& answer = q.answers[j - 1];
            out << "  " << j << ") "
                << (answer.empty() ? std::string("(manca)") : cp437::toUtf8(answer.view()))
                << (q.correctAnswer == j ? "   <- esatta" : "") << '\n';
        }
        if (q.correctAnswer == 0) out << "  (manca il numero della risposta corretta)\n";
        if (q.correctAnswer > 3) {
            out << "  (numero della risposta corretta non valido: " << int{q.correctAnswer}
                << ")\n";
        }
    }
    reportUnread(path, facts, err);
    return ExitOk;
}

int runCheck(const std::string& path, std::ostream& out, std::ostream& err) {
    ZmoFacts facts;
    if (!load(path, facts, err)) return ExitDataProblem;
    int incomplete = 0;
    for (int n = 1; n <= questionCount; ++n) {
        const MissingParts missing = missingParts(questions[n]);
        if (!missing.any()) continue;
        ++incomplete;
        for (const std::string& part : missingTexts(missing)) {
            out << "domanda " << n << ": " << part << '\n';
        }
    }
    reportUnread(path, facts, err);
    if (incomplete == 0) {
        out << "Nessun errore nelle domande da 1 a " << questionCount << '\n';
        return ExitOk;
    }
    out << (incomplete == 1 ? "1 domanda incompleta"
                            : std::to_string(incomplete) + " domande incomplete")
        << " su " << questionCount << '\n';
    return ExitDataProblem;
}

int runExport(const std::string& path, Format format, std::ostream& out, std::ostream& err) {
    ZmoFacts facts;
    if (!load(path, facts, err)) return ExitDataProblem;
    std::vector<ExportNote> notes;
    std::vector<ExportQuestion> complete;
    for (int n = 1; n <= questionCount; ++n) {
        const Question& q = questions[n];
        const MissingParts missing = missingParts(q);
        if (missing.any()) {
            notes.push_back(
                {n, "incompleta (" + join(missingTexts(missing)) + "): non esportata", true});
            continue;
        }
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
    out << writeFormat(format, complete, notes);
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ExportNote& a, const ExportNote& b) { return a.number < b.number; });
    bool leftOut = facts.recordsAfterLast > 0;
    for (const ExportNote& note : notes) {
        err << path << ", domanda " << note.number << ": " << (note.leftOut ? "" : "avviso: ")
            << note.message << '\n';
        leftOut = leftOut || note.leftOut;
    }
    reportUnread(path, facts, err);
    return leftOut ? ExitDataProblem : ExitOk;
}

int runImport(const ImportRequest& request, std::ostream& out, std::ostream& err) {
    std::string bytes;
    std::string reason;
    const std::string shownName = request.input == "-" ? "(standard input)" : request.input;
    if (!readInputFile(request.input, bytes, reason)) {
        err << Tool << "impossibile leggere " << shownName << ": " << reason << '\n';
        return ExitDataProblem;
    }
    const SourceText source(shownName, bytes);
    const std::string notWritten = request.output + " non è stato scritto";
    if (const std::size_t bad = source.firstInvalidUtf8(); bad != NoOffset) {
        err << where(source, {bad, {}, {}, true})
            << ": il testo non è in UTF-8 (va salvato con la codifica UTF-8); " << notWritten
            << '\n';
        return ExitDataProblem;
    }
    ParsedInput parsed = readFormat(request.format, source);
    std::vector<Question> taken;
    for (std::size_t k = 0; k < parsed.questions.size(); ++k) {
        const std::size_t limit =
            k + 1 < parsed.questions.size() ? parsed.questions[k + 1].offset : NoOffset;
        Question record;
        if (convert(parsed.questions[k], source, limit, record, parsed.problems)) {
            taken.push_back(record);
        }
    }
    std::stable_sort(parsed.problems.begin(), parsed.problems.end(),
                     [](const Problem& a, const Problem& b) {
                         // The file's own problems first, then in the order of the file.
                         return (a.offset == NoOffset ? 0 : a.offset + 1) <
                                (b.offset == NoOffset ? 0 : b.offset + 1);
                     });
    for (const Problem& p : parsed.problems) err << where(source, p) << ": " << p.message << '\n';
    const std::size_t skipped = parsed.problems.size();
    if (parsed.unreadable) {
        err << Tool << notWritten << '\n';
        return ExitDataProblem;
    }
    if (taken.size() > static_cast<std::size_t>(MaxQuestions)) {
        err << Tool << shownName << " ha " << taken.size()
            << " domande, ma un elenco ne tiene al massimo " << MaxQuestions << ": " << notWritten
            << '\n';
        return ExitDataProblem;
    }
    if (taken.empty()) {
        err << Tool << "nessuna domanda da importare: " << notWritten << '\n';
        return ExitDataProblem;
    }
    const int count = static_cast<int>(taken.size());
    if (request.askCount && *request.askCount > count) {
        err << Tool << "--ask " << *request.askCount << ", ma le domande importate sono " << count
            << ": " << notWritten << '\n';
        return ExitDataProblem;
    }
    clearList();
    questionCount = static_cast<std::int16_t>(count);
    askCount = static_cast<std::int16_t>(request.askCount.value_or(count));
    answerTime = static_cast<std::uint16_t>(request.answerSeconds * 100);
    for (int n = 1; n <= count; ++n) questions[n] = taken[static_cast<std::size_t>(n - 1)];
    std::string written;
    if (!saveQuestionFile(request.output, written, reason)) {
        err << Tool << "impossibile scrivere " << request.output << ": " << reason << '\n';
        return ExitDataProblem;
    }
    out << (count == 1 ? "1 domanda importata" : std::to_string(count) + " domande importate")
        << " in " << written;
    if (skipped > 0) {
        out << " (escluse quelle "
            << (skipped == 1 ? "del problema segnalato"
                             : "dei " + std::to_string(skipped) + " problemi segnalati")
            << ")";
    }
    out << '\n';
    return skipped > 0 ? ExitDataProblem : ExitOk;
}

}  // namespace zamolist
