// Aiken: the question on one line, then its choices "A. text" or "A) text"
// (the blank after the letter may be missing), then "ANSWER: X". Blank lines
// between questions are optional; a question ends with its ANSWER line.
#include <cctype>
#include <string>

#include "tools/zamo_list/formats.h"

namespace zamolist {
namespace {

// "A. text", "B) text", also without the blank ("C)text"): the letter, or 0
// when the line is no choice.
char choiceLetter(std::string_view line) {
    if (line.size() < 2) return 0;
    if (line[0] < 'A' || line[0] > 'Z') return 0;
    if (line[1] != '.' && line[1] != ')') return 0;
    return line[0];
}

enum class AnswerLine { None, Proper, OtherCase };

// "ANSWER: B" ends a question; "Answer: B" is meant as one too, but only the
// capitals are the format's.
AnswerLine answerLine(std::string_view line) {
    if (line.substr(0, 7) == "ANSWER:") return AnswerLine::Proper;
    if (line.size() < 7 || line[6] != ':') return AnswerLine::None;
    for (std::size_t i = 0; i < 6; ++i) {
        if ((line[i] | 0x20) != "answer"[i]) return AnswerLine::None;
    }
    return AnswerLine::OtherCase;
}

struct Choice {
    char letter;
    TextField text;
};

// Lines are read one by one; a question that is not well formed is named and
// left out, and the reading goes on with the next question: the one after
// its ANSWER line, or the next text line once its choices have begun (or
// after a blank line).
class AikenReader {
  public:
    AikenReader(const SourceText& source, QuestionSink sink) : source_(source) {
        result_.sink = std::move(sink);
    }

    ParsedInput run() {
        forEachLine(source_.text(), [&](const Line& raw) {
            const std::string_view line = trimBlanks(raw.text);
            const std::size_t offset = raw.offset + (line.data() - raw.text.data());
            if (line.empty()) {
                blankSince_ = true;
                return true;
            }
            if (const AnswerLine kind = answerLine(line); kind != AnswerLine::None) {
                endLine(kind, line, offset);
            } else if (const char letter = choiceLetter(line)) {
                choiceLine(letter, line, offset);
            } else {
                textLine(line, offset);
            }
            blankSince_ = false;
            return !result_.stopped;
        });
        if (result_.stopped) return std::move(result_);
        if (state_ == State::Text || state_ == State::Choices) {
            problem(questionOffset_, "manca la riga ANSWER alla fine della domanda");
        }
        return std::move(result_);
    }

  private:
    enum class State { Idle, Text, Choices, Skip };

    void problem(std::size_t offset, std::string message) {
        result_.add(Problem{offset, {}, std::move(message), false});
    }

    void textLine(std::string_view line, std::size_t offset) {
        switch (state_) {
            case State::Text:
                if (blankSince_) {  // a line on its own before it: no question
                    problem(questionOffset_, "la domanda non ha risposte");
                    break;
                }
                problem(questionOffset_,
                        "la domanda occupa più righe: in Aiken sta su una riga sola");
                state_ = State::Skip;
                skippedChoices_ = false;
                return;
            case State::Choices:
                problem(questionOffset_, "manca la riga ANSWER alla fine della domanda");
                break;  // and this line begins the next question
            case State::Skip:
                // The question left out ended without its ANSWER line.
                if (skippedChoices_ || blankSince_) break;
                return;
            case State::Idle:
                break;
        }
        state_ = State::Text;
        questionOffset_ = offset;
        text_ = {std::string(line), offset};
        choices_.clear();
    }

    void choiceLine(char letter, std::string_view line, std::size_t offset) {
        if (state_ == State::Skip) {
            skippedChoices_ = true;
            return;
        }
        if (state_ == State::Idle) {
            problem(offset, "una risposta senza la sua domanda");
            state_ = State::Skip;
            skippedChoices_ = true;
            return;
        }
        const std::string_view text = trimBlanks(line.substr(2));
        choices_.push_back({letter, {std::string(text), offset + (text.data() - line.data())}});
        state_ = State::Choices;
    }

    void endLine(AnswerLine kind, std::string_view line, std::size_t offset) {
        const State was = state_;
        state_ = State::Idle;
        if (was == State::Skip) return;
        if (was == State::Idle) {
            problem(offset, "una riga ANSWER senza la sua domanda");
            return;
        }
        if (kind == AnswerLine::OtherCase) {
            problem(offset, "la riga \"" + std::string(line.substr(0, 7)) +
                                "\" va scritta in maiuscolo: \"ANSWER:\"");
            return;
        }
        if (was == State::Text) {
            problem(questionOffset_, "la domanda non ha risposte");
            return;
        }
        if (choices_.size() != 3) {
            problem(questionOffset_, "la domanda ha " + std::to_string(choices_.size()) +
                                         " risposte: ne servono esattamente 3");
            return;
        }
        for (std::size_t j = 0; j < 3; ++j) {
            if (choices_[j].letter != static_cast<char>('A' + j)) {
                problem(questionOffset_, "le risposte devono avere le lettere A, B e C, in ordine");
                return;
            }
        }
        // Read by its first letter, as Moodle reads it: "ANSWER: C." and
        // "ANSWER: B) testo" name C and B; "ANSWER: BC" names no letter.
        const std::string_view letter = trimBlanks(line.substr(7));
        const bool letterAlone =
            letter.size() == 1 ||
            (letter.size() > 1 && !std::isalnum(static_cast<unsigned char>(letter[1])));
        if (letter.empty() || letter[0] < 'A' || letter[0] > 'C' || !letterAlone) {
            problem(offset, "la riga ANSWER deve indicare una delle lettere A, B o C");
            return;
        }
        ImportedQuestion q;
        q.offset = questionOffset_;
        q.text = text_;
        for (std::size_t j = 0; j < 3; ++j) q.answers[j] = choices_[j].text;
        q.correctAnswer = letter[0] - 'A' + 1;
        result_.add(std::move(q));
    }

    const SourceText& source_;
    ParsedInput result_;
    State state_ = State::Idle;
    bool blankSince_ = false;      // a blank line since the last line of text
    bool skippedChoices_ = false;  // the question being left out has come to its choices
    std::size_t questionOffset_ = 0;
    TextField text_;
    std::vector<Choice> choices_;
};

}  // namespace

ParsedInput readAiken(const SourceText& source, QuestionSink sink) {
    return AikenReader(source, std::move(sink)).run();
}

bool hasAikenAnswerLine(std::string_view text) {
    return text.starts_with("ANSWER:") || text.find("\nANSWER:") != std::string_view::npos;
}

std::string writeAiken(const std::vector<ExportQuestion>& questions,
                       std::vector<ExportNote>& notes) {
    std::string out;
    for (const ExportQuestion& q : questions) {
        if (q.text.find('\n') != std::string::npos) {
            notes.push_back(
                {q.number,
                 "il testo va a capo, ma in Aiken la domanda sta su una riga sola "
                 "(gift, moodle-xml e csv conservano gli a capo): domanda non esportata",
                 true});
            continue;
        }
        const std::string_view text = trimBlanks(q.text);
        if (choiceLetter(text) || answerLine(text) != AnswerLine::None) {
            notes.push_back({q.number,
                             "il testo comincia come una risposta o come la riga ANSWER, e "
                             "Aiken lo rileggerebbe così: domanda non esportata",
                             true});
            continue;
        }
        if (!checkEdgeBlanks(q, "Aiken", notes)) continue;
        out.append(text);
        out += '\n';
        for (int j = 0; j < 3; ++j) {
            out += static_cast<char>('A' + j);
            out += ". ";
            out.append(trimBlanks(q.answers[j]));
            out += '\n';
        }
        out += "ANSWER: ";
        out += static_cast<char>('A' + q.correctAnswer - 1);
        out += "\n\n";
    }
    return out;
}

}  // namespace zamolist
