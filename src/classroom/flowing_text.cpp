#include "classroom/flowing_text.h"

#include "classroom/quiz.h"

namespace classroom {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == NoBreakSpace;
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    return line;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The marks that start an item on their own: - * + and CP437's • ∙ · ■ ► →.
bool isBullet(char c) {
    static constexpr std::string_view Bullets = "-*+\x07\xF9\xFA\xFE\x10\x1A";
    return Bullets.find(c) != std::string_view::npos;
}

// The length of the list mark the line starts with, 0 for none: a bullet,
// one or two digits with ")" or ".", or one letter with ")"; a blank
// follows it, so that "-5 gradi" or "3.14" starts no item.
std::size_t listMarkLength(std::string_view line) {
    std::size_t length = 0;
    if (!line.empty() && isBullet(line[0])) {
        length = 1;
    } else if (line.size() >= 2 && isLetter(line[0]) && line[1] == ')') {
        length = 2;
    } else {
        std::size_t digits = 0;
        while (digits < line.size() && digits < 3 && isDigit(line[digits])) ++digits;
        if (digits >= 1 && digits <= 2 && digits < line.size() &&
            (line[digits] == ')' || line[digits] == '.')) {
            length = digits + 1;
        }
    }
    return length > 0 && length < line.size() && isBlank(line[length]) ? length : 0;
}

// A short last word of the line that starts at from is bound to the word
// before it: the blanks between them become one no-break space.
void bindShortLastWord(std::string& text, std::size_t from) {
    const std::size_t space = text.rfind(' ');
    if (space == std::string::npos || space < from) return;
    if (text.size() - space - 1 > static_cast<std::size_t>(ShortLastWordChars)) return;
    std::size_t runStart = space;
    while (runStart > from && text[runStart - 1] == ' ') --runStart;
    if (runStart == from) return;  // nothing before the blanks to bind it to
    text.replace(runStart, space + 1 - runStart, 1, NoBreakSpace);
}

}  // namespace

std::string flowingText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t lineStart = 0;  // where the line being made begins in out
    bool blankLineBefore = false;
    std::size_t from = 0;
    for (bool more = true; more;) {
        const std::size_t at = text.find(LineBreak, from);
        more = at != std::string_view::npos;
        const std::string_view line = trimmed(text.substr(from, more ? at - from : text.size()));
        from = at + 1;
        if (line.empty()) {
            blankLineBefore = !out.empty();
            continue;
        }
        if (!out.empty()) {
            const bool newLine = blankLineBefore || listMarkLength(line) > 0;
            if (newLine) {
                bindShortLastWord(out, lineStart);
                out += LineBreak;
                if (blankLineBefore) out += LineBreak;
                lineStart = out.size();
            } else {
                out += ' ';
            }
        }
        out += line;
        blankLineBefore = false;
    }
    bindShortLastWord(out, lineStart);
    return out;
}

}  // namespace classroom
