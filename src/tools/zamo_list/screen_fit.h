// Question texts and answers against the game screen. The game centres each
// line of a question between the line-break marks and never wraps one, so a
// line longer than the question box runs off it; an answer longer than the
// answer box runs through the clock. The measures are the game's own, for
// each of its four adapters (list/question_layout.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "list/question_list.h"

namespace zamolist {

// Breaks a question text (CP437) into lines that fit the question box on
// every adapter: at the blanks between words (a run of blanks becomes one
// mark; a blank before ? ! : or ; is none, so the mark stays with its word),
// a word longer than a whole line at the line's end. The author's own
// marks stay where they are, and a line that fits is left as it is. False
// when the result would need more than MaxLineBreaks marks; wrapped then
// holds it all the same.
bool wrapQuestionText(std::string_view text, std::string& wrapped);

// The characters a line may have on every adapter, with a mark after it or
// without one (the last line).
int questionLineLimit(bool closingMark);
// The adapter whose question box holds the fewest characters ("VGA").
std::string_view narrowestAdapterName();

// A line of a question text, or an answer, that does not fit its box on some
// adapters.
struct FitNote {
    enum class Part { QuestionLine, Answer } part = Part::QuestionLine;
    int number = 0;  // the line (1-9) or the answer (1-3)
    int chars = 0;
    std::vector<std::string_view> adapters;  // narrowest first
    int capacity = 0;                        // on the narrowest of them
};
std::vector<FitNote> fitNotes(const Question& q);
// "la riga 2 del testo (45 caratteri) esce dal riquadro della domanda su VGA
// (ne stanno 36)"
std::string fitMessage(const FitNote& note);
// "oltre il riquadro su VGA", for show's marks.
std::string fitMark(const FitNote& note);

}  // namespace zamolist
