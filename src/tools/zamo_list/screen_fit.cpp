/*
 * Measures the lines of a question and its answers, in characters, against the boxes of the game's
 * adapters. A text is walked from one line-break mark to the next, and whether a mark follows a
 * line is passed along, since the two cases have limits of their own. Wrapping breaks a line by
 * the narrowest limits; the notes compare it with each adapter in turn and keep those it
 * overflows, which the message functions then put into words.
 */
#include "tools/zamo_list/screen_fit.h"

#include <algorithm>
#include <functional>

#include "list/question_layout.h"

namespace zamolist {
namespace {

using gamelayout::Adapters;
using gamelayout::AdapterScreen;

int lastLineCapacity(const AdapterScreen& a) {
    return gamelayout::questionLineCapacity(a, false);
}

// The adapters narrowest first, by a capacity of theirs.
std::vector<const AdapterScreen*> narrowestFirst(int (*capacity)(const AdapterScreen&)) {
    // The pointers lead into the Adapters table itself, so an order may be kept in a static and
    // used for every later question.
    std::vector<const AdapterScreen*> order;
    for (const AdapterScreen& a : Adapters) order.push_back(&a);
    // Stable, so adapters of equal capacity keep the table's order and the names in a message do
    // not change places.
    std::stable_sort(order.begin(), order.end(),
                     [&](const AdapterScreen* a, const AdapterScreen* b) {
                         return capacity(*a) < capacity(*b);
                     });
    return order;
}

// The adapters a part of chars characters overflows, narrowest first; the
// note stays without adapters when it fits everywhere.
void overflowed(const std::vector<const AdapterScreen*>& order,
                const std::function<int(const AdapterScreen&)>& capacity, FitNote& note) {
    for (const AdapterScreen* a : order) {
        const int room = capacity(*a);
        if (note.chars <= room) continue;
        // Set once, at the first adapter overflowed: the capacity a message gives belongs to the
        // first name it lists.
        if (note.adapters.empty()) note.capacity = room;
        note.adapters.push_back(a->name);
    }
}

std::string adapterList(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Two names give "A e B", three give "A, B e C": only the last one is joined by "e".
        if (i > 0) text += i + 1 == names.size() ? " e " : ", ";
        text += names[i];
    }
    return text;
}

// One of the author's lines broken to fit; closingMark: a mark follows it.
void wrapLine(std::string_view line, bool closingMark, std::string& out) {
    // Each piece cut off here gets a mark after it, so it is measured with withMark, whatever
    // follows the line itself; only what remains at the end is measured by closingMark.
    const int withMark = questionLineLimit(true);
    while (static_cast<int>(line.size()) > questionLineLimit(closingMark)) {
        // This piece is followed by a mark of its own.
        std::size_t cut = 0;
        std::size_t next = 0;
        // Searched backwards for the last blank that leaves a piece short enough. With a limit of
        // 10, "uno due tre quattro" is searched from index 10 and breaks at the blank at 7: "uno
        // due" goes out and "tre quattro" is measured again. A blank at index 10 itself would do,
        // as the ten characters before it fit.
        for (std::size_t i = std::min<std::size_t>(withMark, line.size() - 1); i > 0; --i) {
            if (line[i] != ' ') continue;
            std::size_t end = i;
            while (end > 0 && line[end - 1] == ' ') --end;
            if (end == 0) break;  // only the line's leading blanks before it
            std::size_t after = i;
            while (after < line.size() && line[after] == ' ') ++after;
            // French spacing: the mark stays with its word ("Pourquoi ?").
            if (after < line.size() &&
                std::string_view("?!:;").find(line[after]) != std::string_view::npos) {
                // The other blanks of the same run lead to the same sign and are passed over too,
                // so the break falls before the word the sign belongs to.
                continue;
            }
            cut = end;
            next = after;
            break;
        }
        if (cut == 0) {  // a word longer than a line: cut at the line's end
            // Nothing is dropped, as next equals cut. The limit must be above zero, or the line
            // would never get shorter.
            cut = static_cast<std::size_t>(withMark);
            next = cut;
        }
        if (next >= line.size()) {  // only blanks after it: they go, and no line is added
            line = line.substr(0, cut);
            break;
        }
        out.append(line.substr(0, cut));
        // The mark stands in for the whole run of blanks, since next is already past them.
        out += LineBreakMark;
        line.remove_prefix(next);
    }
    out.append(line);
}

}  // namespace

int questionLineLimit(bool closingMark) {
    // Worked out once, at the first call, as wrapLine asks for these limits again and again.
    static const int withMark = gamelayout::narrowestQuestionLine(true);
    static const int last = gamelayout::narrowestQuestionLine(false);
    return closingMark ? withMark : last;
}

std::string_view narrowestAdapterName() {
    static const std::string_view name = narrowestFirst(lastLineCapacity).front()->name;
    return name;
}

bool wrapQuestionText(std::string_view text, std::string& wrapped) {
    // Emptied before text is read, so text must not be a view of wrapped.
    wrapped.clear();
    while (true) {
        const std::size_t mark = text.find(LineBreakMark);
        const bool closingMark = mark != std::string_view::npos;
        // Without a mark, find gives npos and substr takes all that remains. An empty text passes
        // through once and stays empty.
        wrapLine(text.substr(0, mark), closingMark, wrapped);
        if (!closingMark) break;
        wrapped += LineBreakMark;
        text.remove_prefix(mark + 1);
    }
    // The author's marks and the added ones count alike towards the limit.
    return countChar(wrapped, LineBreakMark) <= MaxLineBreaks;
}

std::vector<FitNote> fitNotes(const Question& q) {
    static const auto lineOrder = narrowestFirst(lastLineCapacity);
    static const auto answerOrder = narrowestFirst(gamelayout::answerCapacity);
    std::vector<FitNote> notes;
    std::string_view text = q.text.view();
    // A text that ends with a mark gets no note for the empty line after it; empty lines between
    // marks still count in the numbering.
    for (int line = 1; !text.empty(); ++line) {
        const std::size_t mark = text.find(LineBreakMark);
        const bool closingMark = mark != std::string_view::npos;
        FitNote note{FitNote::Part::QuestionLine,
                     line,
                     static_cast<int>(closingMark ? mark : text.size()),
                     {},
                     0};
        overflowed(
            lineOrder,
            [&](const AdapterScreen& a) {
                return gamelayout::questionLineCapacity(a, closingMark);
            },
            note);
        if (!note.adapters.empty()) notes.push_back(std::move(note));
        if (!closingMark) break;
        text.remove_prefix(mark + 1);
    }
    for (int j = 0; j < 3; ++j) {
        FitNote note{FitNote::Part::Answer, j + 1, static_cast<int>(q.answers[j].size()), {}, 0};
        overflowed(answerOrder, gamelayout::answerCapacity, note);
        // No adapters in the note means that the answer fits on all of them, so it is left out.
        if (!note.adapters.empty()) notes.push_back(std::move(note));
    }
    return notes;
}

std::string fitMessage(const FitNote& note) {
    const std::string what = note.part == FitNote::Part::QuestionLine
                                 ? "la riga " + std::to_string(note.number) + " del testo"
                                 : "la risposta " + std::to_string(note.number);
    const std::string box = note.part == FitNote::Part::QuestionLine
                                ? "dal riquadro della domanda"
                                : "dal riquadro delle risposte";
    // The note must name at least one adapter, as those from fitNotes do, or the sentence would
    // have a gap.
    return what + " (" + std::to_string(note.chars) + " caratteri) esce " + box + " su " +
           adapterList(note.adapters) + " (ne stanno " + std::to_string(note.capacity) + ")";
}

std::string fitMark(const FitNote& note) {
    return "oltre il riquadro su " + adapterList(note.adapters);
}

}  // namespace zamolist
