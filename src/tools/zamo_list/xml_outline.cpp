#include "tools/zamo_list/xml_outline.h"

namespace zamolist {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>';
}

// Just past the first `close` at or after from, or npos.
std::size_t pastText(std::string_view text, std::size_t from, std::string_view close) {
    const std::size_t at = text.find(close, from);
    return at == npos ? npos : at + close.size();
}

}  // namespace

// Just past the '>' that ends a tag whose name ends before from; a '>' in a
// quoted value ends nothing.
std::size_t XmlOutline::tagEnd(std::size_t from) const {
    char quote = 0;
    for (std::size_t i = from; i < text_.size(); ++i) {
        const char c = text_[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return npos;
}

XmlOutline::Markup XmlOutline::markupAt(std::size_t at) const {
    Markup m;
    const std::string_view rest = text_.substr(at);
    std::size_t end = npos;
    if (rest.substr(0, 4) == "<!--") {
        end = pastText(text_, at + 4, "-->");
        m.kind = Kind::Passed;
    } else if (rest.substr(0, 9) == "<![CDATA[") {
        end = pastText(text_, at + 9, "]]>");
        m.kind = Kind::Passed;
    } else if (rest.substr(0, 2) == "<?") {
        end = pastText(text_, at + 2, "?>");
        m.kind = Kind::Passed;
    } else if (rest.substr(0, 2) == "<!") {
        // A DOCTYPE: its internal subset between brackets may hold '>' in
        // its declarations, quoted values and comments.
        m.kind = Kind::Declaration;
        int brackets = 0;
        char quote = 0;
        for (std::size_t i = at + 2; i < text_.size() && end == npos; ++i) {
            const char c = text_[i];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (text_.compare(i, 4, "<!--") == 0) {
                const std::size_t past = pastText(text_, i + 4, "-->");
                if (past == npos) break;
                i = past - 1;
            } else if (c == '>' && brackets <= 0) {
                end = i + 1;
            }
        }
    } else {
        const bool closing = rest.substr(0, 2) == "</";
        std::size_t nameEnd = at + (closing ? 2 : 1);
        while (nameEnd < text_.size() && !isNameEnd(text_[nameEnd])) ++nameEnd;
        m.name = text_.substr(at + (closing ? 2 : 1), nameEnd - at - (closing ? 2 : 1));
        end = tagEnd(nameEnd);
        m.kind = closing                                ? Kind::EndTag
                 : end != npos && text_[end - 2] == '/' ? Kind::EmptyTag
                                                        : Kind::StartTag;
    }
    if (end == npos) {
        m.kind = Kind::Unended;
        end = text_.size();
    }
    m.end = end;
    return m;
}

bool XmlOutline::findRoot() {
    for (std::size_t at = text_.find('<'); at != npos; at = text_.find('<', at)) {
        const Markup m = markupAt(at);
        switch (m.kind) {
            case Kind::Passed:
            case Kind::Declaration:
                at = m.end;
                continue;
            case Kind::StartTag:
            case Kind::EmptyTag:
                rootName_ = m.name;
                headEnd_ = cursor_ = m.end;
                rootEmpty_ = m.kind == Kind::EmptyTag;
                if (rootEmpty_) rootEnd_ = m.end;
                return true;
            case Kind::EndTag:
            case Kind::Unended:
                return false;
        }
    }
    return false;
}

bool XmlOutline::nextChild(std::size_t& begin, std::size_t& end) {
    if (rootEmpty_) return false;
    for (std::size_t at = text_.find('<', cursor_); at != npos; at = text_.find('<', at)) {
        const Markup m = markupAt(at);
        switch (m.kind) {
            case Kind::Passed:
                at = m.end;
                continue;
            case Kind::Declaration:
            case Kind::Unended:
                strayAt_ = at;
                cursor_ = text_.size();
                return false;
            case Kind::EndTag:
                rootEnd_ = at;
                cursor_ = m.end;
                return false;
            case Kind::EmptyTag:
                begin = at;
                end = cursor_ = m.end;
                return true;
            case Kind::StartTag:
                break;
        }
        // The element's own content, down to the end tag that closes it.
        begin = at;
        int depth = 1;
        std::size_t i = m.end;
        while (depth > 0) {
            i = text_.find('<', i);
            if (i == npos) break;
            const Markup inner = markupAt(i);
            if (inner.kind == Kind::StartTag) ++depth;
            if (inner.kind == Kind::EndTag) --depth;
            i = inner.end;
        }
        end = cursor_ = depth > 0 ? text_.size() : i;
        return true;
    }
    cursor_ = text_.size();
    return false;
}

std::size_t XmlOutline::strayEndTagAfterRoot() const {
    if (rootEnd_ == NoEnd) return NoEnd;
    for (std::size_t at = text_.find('<', cursor_); at != npos; at = text_.find('<', at)) {
        const Markup m = markupAt(at);
        if (m.kind == Kind::EndTag) return at;
        at = m.end;
    }
    return NoEnd;
}

}  // namespace zamolist
