/*
 * Turns successive views of the screen into speech by comparing each with what was last said.
 * shownScreen() takes the view, update() notes changes and decides when to speak, and sayText() or
 * sayGraphics() builds the words and then stores the screen as the new basis for comparison. The
 * seen members follow each change at once, while the said ones and the stored screens move when
 * speech is due, so changes made during the wait are said together.
 */
#include "hosts/web/narrator.h"

#include <algorithm>
#include <optional>

#include "hosts/common/text_renderer.h"
#include "hosts/web/screen_reading.h"

namespace web {
namespace {

// At least one digit is needed, so that std::stol in sayGraphics() finds a number; blanks may pad
// it.
bool isNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ' ';
    }) && text.find_first_not_of(' ') != std::string::npos;
}

bool overlaps(const graph::view::TextItem& a, const graph::view::TextItem& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool isWordCell(std::uint8_t ch) {
    return ch != ' ' && ch != 0 && !(ch >= 0xB0 && ch <= 0xDF);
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
    // Each mode has its own counter, so equal counts can belong to different screens and the mode
    // is compared too. A change restarts the quiet time: after changes at 1000 and 1200 ms, speech
    // comes at 1500 at the earliest unless the program waits for input.
    if (!seenAny_ || shown.changes != seenChanges_ || shown.graphics != seenGraphics_) {
        seenAny_ = true;
        seenChanges_ = shown.changes;
        seenGraphics_ = shown.graphics;
        changedAtMs_ = nowMs;
        pending_ = true;
    }
    if (!pending_) return {};
    if (!programWaits && nowMs - changedAtMs_ < kQuietMs) return {};
    pending_ = false;
    // A change of mode starts afresh: everything on the new screen is new.
    if (shown.graphics != saidGraphics_) {
        // Measured against the mode last spoken in: a switch to graphics and back before the
        // screen settles leaves the memory of the text screen in force.
        saidGraphics_ = shown.graphics;
        saidScreen_ = false;
        menuTitle_.clear();
        fieldRow_ = 0;
        texts_.clear();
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
        // Forgotten so that the same field is said again once the menu closes.
        fieldRow_ = 0;
        screen_ = screen;
        saidScreen_ = true;
        return out;
    }
    menuTitle_.clear();

    FieldOnScreen field;
    if (shown.cursorRow > 0) field = fieldAt(screen, shown.cursorColumn, shown.cursorRow);
    // The words that changed, row by row: each changed stretch widened to
    // whole words. The field is said apart.
    bool othersChanged = false;
    for (int row = 1; row <= crt::kRows; ++row) {
        if (field.firstRow && row >= field.firstRow && row <= field.lastRow) continue;
        int first = 0, last = 0;
        for (int column = 1; column <= crt::kColumns; ++column) {
            // Characters alone are compared, so a change of colour is silent; before a text screen
            // has been said, every cell counts as changed.
            if (saidScreen_ && screen[row - 1][column - 1].ch == screen_[row - 1][column - 1].ch)
                continue;
            if (!first) first = column;
            last = column;
        }
        if (!first) continue;
        // "cat" at columns 5-7 turned into "cut" changes column 6 alone and is widened to 5-7. A
        // changed end cell that is now blank pulls in no neighbour.
        const auto word = [&](int column) { return isWordCell(screen[row - 1][column - 1].ch); };
        while (first > 1 && word(first) && word(first - 1)) --first;
        while (last < crt::kColumns && word(last) && word(last + 1)) ++last;
        const std::string text = rowWords(screen, row, first, last);
        if (!text.empty()) othersChanged = true;
        appendSentence(out, text);
    }
    // Typing inside the field alone says nothing; the field is said when it starts on another row
    // than the last one or when other words appeared.
    if (field.firstRow && (field.firstRow != fieldRow_ || othersChanged)) {
        appendSentence(out, field.text);
    }
    fieldRow_ = field.firstRow;
    screen_ = screen;
    saidScreen_ = true;
    return out;
}

std::string Narrator::sayGraphics(const ShownScreen& shown) {
    if (!shown.texts) return {};
    std::string out;
    for (const graph::view::TextItem& item : *shown.texts) {
        const graph::view::TextItem* before = nullptr;
        for (const graph::view::TextItem& said : texts_) {
            if (overlaps(said, item)) {
                before = &said;
                break;
            }
        }
        if (before && before->text == item.text) continue;
        // A countdown going from 16 to 15 is said, from 15 to 14 it is not; the skipped 14 is
        // still stored below for the next comparison.
        if (before && isNumber(before->text) && isNumber(item.text) &&
            std::stol(item.text) % 5 != 0) {
            continue;
        }
        appendSentence(out, words(item.text));
    }
    texts_ = *shown.texts;
    return out;
}

}  // namespace web
