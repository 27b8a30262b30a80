#include "tools/zamo_list/html_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "tools/zamo_list/formats.h"
#include "tools/zamo_list/html_entities.h"
#include "tools/zamo_list/message_text.h"

namespace zamolist {
namespace {

// Tags whose content stays, without any mark of theirs.
constexpr std::array<std::string_view, 31> StyleTags = {
    "a",     "abbr", "acronym", "b",      "bdi",  "bdo", "big",   "cite", "code", "data", "del",
    "dfn",   "em",   "font",    "i",      "ins",  "kbd", "label", "mark", "nobr", "s",    "samp",
    "small", "span", "strike",  "strong", "time", "tt",  "u",     "var",  "wbr"};
// Tags that stand between lines (lists and their items, and <pre>, are
// taken apart).
constexpr std::array<std::string_view, 20> BlockTags = {
    "p",       "div",    "h1",     "h2",      "h3",         "h4",     "h5",
    "h6",      "dl",     "dt",     "dd",      "blockquote", "center", "section",
    "article", "header", "footer", "address", "hr",         "body"};

bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f';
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
    // A blank of preformatted text: it stays, at the start of a line too.
    void keptSpace() {
        hardSpace();
        kept_.resize(out_.size());
        kept_.back() = true;
    }
    // A tab of preformatted text: blanks up to the next column of eight.
    void keptTab() {
        flush();
        const std::size_t lineStart = out_.rfind('\n') + 1;  // 0 when there is none
        std::size_t column = 0;
        for (std::size_t i = lineStart; i < out_.size(); ++i) {
            if ((static_cast<unsigned char>(out_[i]) & 0xC0) != 0x80) ++column;
        }
        do {
            keptSpace();
        } while (++column % 8 != 0);
    }
    // An ordered list's number ("1."): a blank follows it, however many the
    // item's text begins with.
    void listMarker(const std::string& marker) {
        flush();
        out_ += marker;
        pendingSpace_ = true;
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
            while (a < b && out_[a] == ' ' && !kept(a)) ++a;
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
    bool kept(std::size_t at) const { return at < kept_.size() && kept_[at]; }
    std::string out_;
    std::vector<bool> kept_;  // by byte of out_: a blank of preformatted text
    bool pendingSpace_ = false;
    int pendingBreaks_ = 0;
};

bool decodeEntity(std::string_view body, char32_t& cp) {
    const std::optional<char32_t> named =
        !body.empty() && body[0] == '#' ? numberedEntity(body, true) : namedEntity(body);
    if (named) cp = *named;
    return named.has_value();
}

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '-' || c == '_';
}

// The length of a character reference's body at html[at] ("eacute", "#233",
// "#xE9") when a ";" closes it, else 0: "AT&T" or "R&D" is plain text.
std::size_t referenceLength(std::string_view html, std::size_t at) {
    std::size_t end = at;
    if (end < html.size() && html[end] == '#') {
        ++end;
        if (end < html.size() && (html[end] == 'x' || html[end] == 'X')) ++end;
        while (end < html.size() && std::isxdigit(static_cast<unsigned char>(html[end]))) ++end;
    } else {
        while (end < html.size() && std::isalnum(static_cast<unsigned char>(html[end]))) ++end;
    }
    return end > at && end < html.size() && html[end] == ';' ? end - at : 0;
}

// The number an attribute of a tag gives (<ol start="3">), or fallback.
int numberAttribute(std::string_view tag, std::string_view name, int fallback) {
    const std::string lower = lowerAscii(tag);
    for (std::size_t at = lower.find(name); at != std::string::npos;
         at = lower.find(name, at + 1)) {
        if (at == 0 || !isHtmlSpace(lower[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < lower.size() && isHtmlSpace(lower[i])) ++i;
        if (i >= lower.size() || lower[i] != '=') continue;
        ++i;
        while (i < lower.size() && (isHtmlSpace(lower[i]) || lower[i] == '"' || lower[i] == '\'')) {
            ++i;
        }
        int value = 0, digits = 0;
        while (i < lower.size() && std::isdigit(static_cast<unsigned char>(lower[i])) &&
               digits < 6) {
            value = value * 10 + (lower[i++] - '0');
            ++digits;
        }
        return digits > 0 ? value : fallback;
    }
    return fallback;
}

// Tags of a word processor's own vocabulary (Word's <o:p>): nothing to show.
bool isOfficeTag(std::string_view name) {
    return name.substr(0, 2) == "o:" || name.substr(0, 2) == "w:";
}

}  // namespace

bool htmlToText(std::string_view html, bool newlinesBreak, std::string& text, std::string& error) {
    Builder out;
    std::vector<int> lists;  // per open list: the last item's number, -1 for <ul>
    int preformatted = 0;    // <pre> elements open: blanks and line ends stay
    int quotes = 0;          // <q> elements open
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            if (html.compare(i, 4, "<!--") == 0) {
                const std::size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            if (i + 1 < html.size() && (html[i + 1] == '!' || html[i + 1] == '?')) {
                // A declaration or a word processor's <![if ...]>: nothing shows.
                const std::size_t end = html.find('>', i);
                i = end == std::string_view::npos ? html.size() : end + 1;
                continue;
            }
            std::size_t j = i + 1;
            const bool closing = j < html.size() && html[j] == '/';
            if (closing) ++j;
            if (j >= html.size() || !isNameStart(html[j])) {  // "a < b": a plain character
                out.character(U'<');
                ++i;
                continue;
            }
            const std::size_t nameStart = j;
            while (j < html.size() && isNameChar(html[j])) ++j;
            const std::string name = lowerAscii(html.substr(nameStart, j - nameStart));
            const std::size_t end = html.find('>', j);
            if (end == std::string_view::npos) {
                error = "tag HTML <" + quotedStart(name) + "> non chiuso";
                return false;
            }
            const std::string_view attributes = html.substr(j, end - j);
            i = end + 1;
            if (name == "br") {
                out.lineBreak();
            } else if (name == "pre") {
                out.blockEdge();
                preformatted = std::max(0, preformatted + (closing ? -1 : 1));
                // A line end just after the tag is no line of the text.
                if (!closing && i < html.size() && html[i] == '\n') ++i;
            } else if (name == "q") {
                // A quotation, between the marks a browser gives it.
                if (!closing || quotes > 0) {
                    if (closing) --quotes;
                    out.character(quotes % 2 == 0 ? U'"' : U'\'');
                    if (!closing) ++quotes;
                }
            } else if (name == "ol" || name == "ul") {
                out.blockEdge();
                if (closing) {
                    if (!lists.empty()) lists.pop_back();
                } else {
                    lists.push_back(name == "ol" ? numberAttribute(attributes, "start", 1) - 1
                                                 : -1);
                }
            } else if (name == "li") {
                out.blockEdge();
                if (!closing && !lists.empty() && lists.back() >= 0) {
                    out.listMarker(std::to_string(++lists.back()) + ".");
                }
            } else if (among(BlockTags, name)) {
                out.blockEdge();
            } else if (!among(StyleTags, name) && !isOfficeTag(name)) {
                error = "il tag HTML <" + quotedStart(name) + "> non si può rendere in una domanda";
                return false;
            }
            continue;
        }
        if (c == '&') {
            const std::size_t length = referenceLength(html, i + 1);
            if (length == 0) {  // "A & B", "AT&T": a plain character
                out.character(U'&');
                ++i;
                continue;
            }
            char32_t cp = 0;
            if (!decodeEntity(html.substr(i + 1, length), cp)) {
                error = "entità HTML sconosciuta: " + quotedStart(html.substr(i, length + 2));
                return false;
            }
            if (cp == 0xA0) {
                out.hardSpace();
            } else {
                out.character(cp);
            }
            i += length + 2;
            continue;
        }
        if (c == '\n' && (newlinesBreak || preformatted > 0)) {
            out.lineBreak();
            ++i;
            continue;
        }
        if ((c == ' ' || c == '\t') && preformatted > 0) {
            if (c == ' ') {
                out.keptSpace();
            } else {
                out.keptTab();
            }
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
