#include "tools/zamo_list/html_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/cp437.h"

namespace zamolist {
namespace {

// Tags whose content stays, without any mark of theirs.
constexpr std::array<std::string_view, 24> StyleTags = {
    "a",   "abbr", "b", "big",  "cite",  "code", "del",    "dfn",    "em", "font", "i",   "ins",
    "kbd", "mark", "s", "samp", "small", "span", "strike", "strong", "tt", "u",    "var", "nobr"};
// Tags that stand between lines.
constexpr std::array<std::string_view, 24> BlockTags = {
    "p",      "div",     "h1",      "h2",     "h3",     "h4",      "h5",         "h6",
    "li",     "ul",      "ol",      "dl",     "dt",     "dd",      "blockquote", "pre",
    "center", "section", "article", "header", "footer", "address", "hr",         "body"};

// The entities of HTML 4 for Latin-1 and a few more; numeric ones are decoded too.
constexpr std::pair<std::string_view, char32_t> Entities[] = {
    {"amp", U'&'},     {"lt", U'<'},      {"gt", U'>'},      {"quot", U'"'},     {"apos", U'\''},
    {"nbsp", 0xA0},    {"iexcl", 0xA1},   {"cent", 0xA2},    {"pound", 0xA3},    {"curren", 0xA4},
    {"yen", 0xA5},     {"brvbar", 0xA6},  {"sect", 0xA7},    {"uml", 0xA8},      {"copy", 0xA9},
    {"ordf", 0xAA},    {"laquo", 0xAB},   {"not", 0xAC},     {"shy", 0xAD},      {"reg", 0xAE},
    {"macr", 0xAF},    {"deg", 0xB0},     {"plusmn", 0xB1},  {"sup2", 0xB2},     {"sup3", 0xB3},
    {"acute", 0xB4},   {"micro", 0xB5},   {"para", 0xB6},    {"middot", 0xB7},   {"cedil", 0xB8},
    {"sup1", 0xB9},    {"ordm", 0xBA},    {"raquo", 0xBB},   {"frac14", 0xBC},   {"frac12", 0xBD},
    {"frac34", 0xBE},  {"iquest", 0xBF},  {"Agrave", 0xC0},  {"Aacute", 0xC1},   {"Acirc", 0xC2},
    {"Atilde", 0xC3},  {"Auml", 0xC4},    {"Aring", 0xC5},   {"AElig", 0xC6},    {"Ccedil", 0xC7},
    {"Egrave", 0xC8},  {"Eacute", 0xC9},  {"Ecirc", 0xCA},   {"Euml", 0xCB},     {"Igrave", 0xCC},
    {"Iacute", 0xCD},  {"Icirc", 0xCE},   {"Iuml", 0xCF},    {"ETH", 0xD0},      {"Ntilde", 0xD1},
    {"Ograve", 0xD2},  {"Oacute", 0xD3},  {"Ocirc", 0xD4},   {"Otilde", 0xD5},   {"Ouml", 0xD6},
    {"times", 0xD7},   {"Oslash", 0xD8},  {"Ugrave", 0xD9},  {"Uacute", 0xDA},   {"Ucirc", 0xDB},
    {"Uuml", 0xDC},    {"Yacute", 0xDD},  {"THORN", 0xDE},   {"szlig", 0xDF},    {"agrave", 0xE0},
    {"aacute", 0xE1},  {"acirc", 0xE2},   {"atilde", 0xE3},  {"auml", 0xE4},     {"aring", 0xE5},
    {"aelig", 0xE6},   {"ccedil", 0xE7},  {"egrave", 0xE8},  {"eacute", 0xE9},   {"ecirc", 0xEA},
    {"euml", 0xEB},    {"igrave", 0xEC},  {"iacute", 0xED},  {"icirc", 0xEE},    {"iuml", 0xEF},
    {"eth", 0xF0},     {"ntilde", 0xF1},  {"ograve", 0xF2},  {"oacute", 0xF3},   {"ocirc", 0xF4},
    {"otilde", 0xF5},  {"ouml", 0xF6},    {"divide", 0xF7},  {"oslash", 0xF8},   {"ugrave", 0xF9},
    {"uacute", 0xFA},  {"ucirc", 0xFB},   {"uuml", 0xFC},    {"yacute", 0xFD},   {"thorn", 0xFE},
    {"yuml", 0xFF},    {"euro", 0x20AC},  {"lsquo", 0x2018}, {"rsquo", 0x2019},  {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"hellip", 0x2026}, {"bull", 0x2022},
    {"alpha", 0x03B1}, {"beta", 0x03B2},  {"pi", 0x03C0},    {"Sigma", 0x03A3},  {"sigma", 0x03C3},
    {"mu", 0x03BC},    {"Omega", 0x03A9}, {"infin", 0x221E}, {"le", 0x2264},     {"ge", 0x2265},
    {"ne", 0x2260},    {"asymp", 0x2248}, {"radic", 0x221A}, {"larr", 0x2190},   {"rarr", 0x2192},
    {"uarr", 0x2191},  {"darr", 0x2193},
};

bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f';
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The text as it builds up: blanks collapse into one, line breaks wait until
// more text follows, so none stands at the start or the end; blanks at the
// edges of a line go (a browser shows none there).
class Builder {
  public:
    void character(char32_t cp) {
        flush();
        cp437::appendUtf8(out_, cp);
    }
    void collapsibleSpace() {
        if (pendingBreaks_ == 0) pendingSpace_ = true;
    }
    // &nbsp;: a blank that stays, however many follow each other.
    void hardSpace() {
        flush();
        out_ += ' ';
    }
    // <br>: two in a row give an empty line.
    void lineBreak() {
        ++pendingBreaks_;
        pendingSpace_ = false;
    }
    // Between blocks: one line break, not more.
    void blockEdge() {
        if (pendingBreaks_ == 0) pendingBreaks_ = 1;
        pendingSpace_ = false;
    }
    std::string finish() {
        std::string text;
        std::size_t start = 0;
        while (start <= out_.size()) {
            std::size_t end = out_.find('\n', start);
            if (end == std::string::npos) end = out_.size();
            std::size_t a = start, b = end;
            while (a < b && out_[a] == ' ') ++a;
            while (b > a && out_[b - 1] == ' ') --b;
            if (start > 0) text += '\n';
            text.append(out_, a, b - a);
            start = end + 1;
        }
        // Nor do empty lines stand at the start or the end.
        const std::size_t first = text.find_first_not_of('\n');
        if (first == std::string::npos) return {};
        return text.substr(first, text.find_last_not_of('\n') - first + 1);
    }

  private:
    void flush() {
        if (!out_.empty()) {
            if (pendingBreaks_ > 0) {
                out_.append(static_cast<std::size_t>(pendingBreaks_), '\n');
            } else if (pendingSpace_) {
                out_ += ' ';
            }
        }
        pendingBreaks_ = 0;
        pendingSpace_ = false;
    }
    std::string out_;
    bool pendingSpace_ = false;
    int pendingBreaks_ = 0;
};

bool decodeEntity(std::string_view body, char32_t& cp) {
    if (!body.empty() && body[0] == '#') {
        std::string_view digits = body.substr(1);
        int base = 10;
        if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
            base = 16;
            digits.remove_prefix(1);
        }
        if (digits.empty() || digits.size() > 8) return false;
        char32_t value = 0;
        for (const char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) return false;
            value = value * base + static_cast<char32_t>(d);
        }
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        cp = value;
        return true;
    }
    for (const auto& [name, value] : Entities) {
        if (name == body) {
            cp = value;
            return true;
        }
    }
    return false;
}

}  // namespace

bool htmlToText(std::string_view html, bool newlinesBreak, std::string& text, std::string& error) {
    Builder out;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            if (html.compare(i, 4, "<!--") == 0) {
                const std::size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            std::size_t j = i + 1;
            const bool closing = j < html.size() && html[j] == '/';
            if (closing) ++j;
            const std::size_t nameStart = j;
            while (j < html.size() && std::isalnum(static_cast<unsigned char>(html[j]))) ++j;
            if (j == nameStart) {  // "a < b": a plain character
                out.character(U'<');
                ++i;
                continue;
            }
            const std::string name = lowerAscii(html.substr(nameStart, j - nameStart));
            const std::size_t end = html.find('>', j);
            if (end == std::string_view::npos) {
                error = "tag HTML <" + name + "> non chiuso";
                return false;
            }
            i = end + 1;
            if (name == "br") {
                out.lineBreak();
            } else if (among(BlockTags, name)) {
                out.blockEdge();
            } else if (!among(StyleTags, name)) {
                error = "il tag HTML <" + name + "> non si può rendere in una domanda";
                return false;
            }
            continue;
        }
        if (c == '&') {
            const bool entityStart =
                i + 1 < html.size() &&
                (html[i + 1] == '#' || std::isalpha(static_cast<unsigned char>(html[i + 1])));
            if (!entityStart) {  // "A & B": a plain character
                out.character(U'&');
                ++i;
                continue;
            }
            const std::size_t semicolon = html.find(';', i + 1);
            const bool closed = semicolon != std::string_view::npos && semicolon - i <= 10;
            char32_t cp = 0;
            if (!closed || !decodeEntity(html.substr(i + 1, semicolon - i - 1), cp)) {
                const std::size_t shown = closed ? semicolon - i + 1 : 10;
                error = "entità HTML sconosciuta: " + std::string(html.substr(i, shown));
                return false;
            }
            if (cp == 0xA0) {
                out.hardSpace();
            } else {
                out.character(cp);
            }
            i = semicolon + 1;
            continue;
        }
        if (c == '\n' && newlinesBreak) {
            out.lineBreak();
            ++i;
            continue;
        }
        if (isHtmlSpace(c)) {
            out.collapsibleSpace();
            ++i;
            continue;
        }
        const char32_t cp = cp437::decodeUtf8(html, i);  // well formed: checked on reading
        if (cp == 0xA0) {
            out.hardSpace();
        } else {
            out.character(cp);
        }
    }
    text = out.finish();
    return true;
}

}  // namespace zamolist
