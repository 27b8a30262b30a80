#include "hosts/web/narrator.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "hosts/common/text_renderer.h"
#include "hosts/web/screen_reading.h"

namespace web {
namespace {

// The value of a text that is a number alone (blanks around it allowed): the
// score, the time left, an answer's digit. Nothing for any other text, and for
// digits too many to count (a question of digits alone).
std::optional<long long> numberIn(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-')
        return std::nullopt;
    return value;
}

bool overlaps(const graph::view::TextItem& a, const graph::view::TextItem& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool isWordCell(std::uint8_t ch) {
    return ch != ' ' && ch != 0 && !(ch >= 0xB0 && ch <= 0xDF);
}

// A stretch of the text screen to be said.
struct Piece {
    std::string text;
    int row = 0, lastRow = 0;  // the rows it stands on
    int first = 0, last = 0;   // its columns on the first row and the last
    bool field = false;        // the cursor's field, or a label with its text ("Testo: …")
};

// The label a stretch of a row follows: the words from the row's first word
// to a ':' before the stretch, in one colour, with the text after it in
// another (a field's) or none.
struct Label {
    int firstColumn = 0, colonColumn = 0;
};
std::optional<Label> labelBefore(const crt::Screen& screen, int row, int stretchFirst) {
    const auto cell = [&](int column) { return screen[row - 1][column - 1]; };
    int start = 1;
    while (start < stretchFirst && !isWordCell(cell(start).ch)) ++start;
    if (start >= stretchFirst) return std::nullopt;
    const std::uint8_t attr = cell(start).attr;
    int colon = 0;
    for (int column = start; column < stretchFirst && cell(column).attr == attr; ++column) {
        if (cell(column).ch == ':') colon = column;
    }
    if (!colon) return std::nullopt;
    // Only blanks of the label's colour between the ':' and the field.
    for (int column = colon + 1; column < stretchFirst; ++column) {
        if (cell(column).attr == attr && cell(column).ch != ' ') return std::nullopt;
    }
    return Label{start, colon};
}

// How a piece goes on from the one before it: a word the screen's edge cut
// (the text runs through the last column into the first of the next row),
// a line of one text going on, or a new sentence.
Joint jointOf(const crt::Screen& screen, const Piece& upper, const Piece& lower) {
    if (lower.row != upper.lastRow + 1) return Joint::Sentence;
    if (upper.last == crt::Columns && lower.first == 1 &&
        isWordCell(screen[upper.lastRow - 1][crt::Columns - 1].ch) &&
        isWordCell(screen[lower.row - 1][0].ch)) {
        return Joint::Word;
    }
    if (lower.first > upper.last || upper.first > lower.last) return Joint::Sentence;
    return jointOfLines(upper.text, lower.text, LineRule::TextScreen);
}

}  // namespace

ShownScreen shownScreen() {
    ShownScreen shown;
    shown.graphics = bios::graphicsMode();
    if (shown.graphics) {
        // Only the texts count: a picture drawn (a curtain) is no reason to wait.
        shown.changes = graph::view::textChanges();
        shown.texts = &graph::view::texts();
        return shown;
    }
    shown.changes = crt::generation();
    shown.screen = &crt::screen();
    if (hosts::cursorRows(bios::cursorType()).visible) {
        shown.cursorColumn = crt::screenCursorX();
        shown.cursorRow = crt::screenCursorY();
    }
    return shown;
}

std::string Narrator::update(const ShownScreen& shown, bool programWaits, std::int64_t nowMs) {
    if (!seenAny_ || shown.changes != seenChanges_ || shown.graphics != seenGraphics_) {
        seenAny_ = true;
        seenChanges_ = shown.changes;
        seenGraphics_ = shown.graphics;
        changedAtMs_ = nowMs;
        pending_ = true;
        forgetTextsGone(shown);
    }
    if (!pending_) return {};
    if (!programWaits && nowMs - changedAtMs_ < QuietMs) return {};
    pending_ = false;
    // A change of mode starts afresh: everything on the new screen is new.
    if (shown.graphics != saidGraphics_) {
        saidGraphics_ = shown.graphics;
        saidScreen_ = false;
        menuTitle_.clear();
        fieldRow_ = 0;
        texts_.clear();
        present_.clear();
    }
    return shown.graphics ? sayGraphics(shown) : sayText(shown);
}

std::string Narrator::sayText(const ShownScreen& shown) {
    if (!shown.screen) return {};
    const crt::Screen& screen = *shown.screen;
    std::string out;
    const std::optional<MenuOnScreen> menu = findMenu(screen);
    if (menu) {
        const bool newMenu =
            menu->title != menuTitle_ || menu->frameTop != menuTop_ || menu->frameLeft != menuLeft_;
        if (newMenu) appendSentence(out, menu->title);
        if (newMenu || menu->barRow != menuBar_ || menu->entry != menuEntry_) {
            appendSentence(out, menu->entry);
            appendSentence(out, menu->help);
        }
        menuTitle_ = menu->title;
        menuTop_ = menu->frameTop;
        menuLeft_ = menu->frameLeft;
        menuBar_ = menu->barRow;
        menuEntry_ = menu->entry;
        fieldRow_ = 0;
        screen_ = screen;
        saidScreen_ = true;
        return out;
    }
    menuTitle_.clear();

    FieldOnScreen field;
    if (shown.cursorRow > 0) field = fieldAt(screen, shown.cursorColumn, shown.cursorRow);
    // The words that changed, row by row: each changed stretch widened to
    // whole words, and to the label before it ("Risposta 1: Roma"). The field
    // the cursor stands in is said whole, in its place.
    std::vector<Piece> pieces;
    bool othersChanged = false;
    for (int row = 1; row <= crt::Rows; ++row) {
        if (field.firstRow && row >= field.firstRow && row <= field.lastRow) {
            if (row == field.firstRow)
                pieces.push_back({field.text, row, field.lastRow, 1, crt::Columns, true});
            continue;
        }
        // A change of words (not only of drawing: the cursor's block gone).
        int first = 0, last = 0;
        bool wordsChanged = false;
        for (int column = 1; column <= crt::Columns; ++column) {
            const std::uint8_t now = screen[row - 1][column - 1].ch;
            const std::uint8_t then = screen_[row - 1][column - 1].ch;
            if (saidScreen_ && now == then) continue;
            if (!first) first = column;
            last = column;
            wordsChanged = wordsChanged || isWordCell(now) || (saidScreen_ && isWordCell(then));
        }
        if (!wordsChanged) continue;
        const auto word = [&](int column) { return isWordCell(screen[row - 1][column - 1].ch); };
        while (first > 1 && word(first) && word(first - 1)) --first;
        while (last < crt::Columns && word(last) && word(last + 1)) ++last;
        const std::optional<Label> label = labelBefore(screen, row, first);
        if (label) {
            first = label->firstColumn;
            last = std::max(last, label->colonColumn);
        }
        std::string text = rowWords(screen, row, first, last);
        if (text.empty()) continue;
        othersChanged = true;
        pieces.push_back({std::move(text), row, row, first, last, label.has_value()});
    }
    const bool sayField = field.firstRow && (field.firstRow != fieldRow_ || othersChanged);
    const Piece* before = nullptr;
    for (const Piece& piece : pieces) {
        if (piece.row == field.firstRow && piece.field && !sayField) continue;
        const Joint joint = before ? jointOf(screen, *before, piece) : Joint::Sentence;
        // A label with nothing after it, then another label: the first is
        // an empty field ("Testo. Risposta 1: Roma").
        if (joint == Joint::Sentence && !out.empty() && out.back() == ':' &&
            piece.text.find(':') != std::string::npos) {
            out.back() = '.';
        }
        appendJoined(out, piece.text, joint);
        before = &piece;
    }
    fieldRow_ = field.firstRow;
    screen_ = screen;
    saidScreen_ = true;
    return out;
}

namespace {

// The label a number of the picture is said with: a word of letters alone on
// the edge under its box ("Punti" under the score), the nearest across of
// those starting at most two of the number's heights below it.
const graph::view::TextItem* labelOf(const std::vector<graph::view::TextItem>& texts,
                                     const graph::view::TextItem& number) {
    const graph::view::TextItem* best = nullptr;
    int bestDistance = 0;
    const int bottom = number.top + number.height;
    const int centre = number.left + number.width / 2;
    for (const graph::view::TextItem& item : texts) {
        const bool word =
            !item.text.empty() && std::all_of(item.text.begin(), item.text.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            });
        if (!word || item.top < bottom || item.top > bottom + 2 * number.height) continue;
        const int distance = std::abs(item.left + item.width / 2 - centre);
        if (!best || distance < bestDistance) {
            best = &item;
            bestDistance = distance;
        }
    }
    return best;
}

// The next line of the one before: under it, no farther than its own height,
// and across from it.
bool stacked(const graph::view::TextItem& upper, const graph::view::TextItem& lower) {
    const int gap = lower.top - (upper.top + upper.height);
    return gap >= 0 && gap <= upper.height && lower.left < upper.left + upper.width &&
           upper.left < lower.left + lower.width;
}

bool sameItem(const graph::view::TextItem& a, const graph::view::TextItem& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
           a.text == b.text;
}

}  // namespace

void Narrator::forgetTextsGone(const ShownScreen& shown) {
    if (!shown.graphics || !shown.texts) return;
    std::erase_if(present_, [&](const graph::view::TextItem& said) {
        return std::none_of(
            shown.texts->begin(), shown.texts->end(),
            [&](const graph::view::TextItem& item) { return sameItem(item, said); });
    });
}

std::string Narrator::sayGraphics(const ShownScreen& shown) {
    if (!shown.texts) return {};
    using graph::view::TextItem;
    const std::vector<TextItem>& texts = *shown.texts;
    // What is to be said, in the order it was drawn; a number's label goes
    // with the number and not on its own.
    struct Said {
        const TextItem* item;
        std::string text;
    };
    std::vector<Said> said;
    std::vector<const TextItem*> labelsTaken;
    for (const TextItem& item : texts) {
        const bool shownSince = std::any_of(present_.begin(), present_.end(),
                                            [&](const TextItem& p) { return sameItem(p, item); });
        if (shownSince) continue;
        // What stood there when the screen was last said (a number it replaces).
        const TextItem* before = nullptr;
        for (const TextItem& old : texts_) {
            if (overlaps(old, item)) {
                before = &old;
                break;
            }
        }
        std::string text = words(item.text);
        if (const std::optional<long long> value = numberIn(item.text)) {
            // A count going down (the time left): every five.
            const std::optional<long long> was = before ? numberIn(before->text) : std::nullopt;
            if (was && *value < *was) {
                if (*value % 5 != 0) continue;
            } else if (const TextItem* label = labelOf(texts, item)) {
                text = label->text + ": " + text;
                labelsTaken.push_back(label);
            }
            // The same number again at once (the time's 0, then the answer
            // 0 of a time-out): said once.
            if (text == (said.empty() ? lastSaid_ : said.back().text)) continue;
        }
        said.push_back({&item, std::move(text)});
    }
    std::string out;
    const Said* upper = nullptr;
    for (const Said& s : said) {
        if (std::find(labelsTaken.begin(), labelsTaken.end(), s.item) != labelsTaken.end())
            continue;
        const Joint joint = upper && stacked(*upper->item, *s.item)
                                ? jointOfLines(upper->text, s.text, LineRule::Picture)
                                : Joint::Sentence;
        appendJoined(out, s.text, joint);
        upper = &s;
    }
    texts_ = texts;
    present_ = texts;
    if (!out.empty()) lastSaid_ = out;
    return out;
}

}  // namespace web
