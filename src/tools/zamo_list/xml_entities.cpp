/*
 * Reads the entities declared in a DOCTYPE and replaces the references in a text by their
 * characters or values. declare walks the internal subset with a SubsetReader and stores each
 * value undecoded in declared_; decode starts the count and limit of one text and hands it to
 * expand, which calls itself for the value of a declared entity. declare has to run before the
 * decode calls that rely on its entities. The output and the reference count are shared by the
 * whole recursion, while expandedInFile_ is not reset between texts.
 */
#include "tools/zamo_list/xml_entities.h"

#include <cctype>

#include "platform/cp437.h"
#include "tools/zamo_list/html_entities.h"
#include "tools/zamo_list/message_text.h"

namespace zamolist {
namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Works byte by byte: each byte of a multi-byte UTF-8 letter is at least 0x80 and so passes. The
// cast matters, as isalnum is undefined for a negative char.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' ||
           c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// Reads the internal subset one declaration at a time.
class SubsetReader {
  public:
    // Keeps only a view, and name and literal return views into it, so the subset's text must
    // outlive them all.
    explicit SubsetReader(std::string_view subset) : s_(subset) {}

    bool atEnd() {
        skipSpace();
        return i_ >= s_.size();
    }
    // compare throws when i_ lies past the end, so skip may only be given a length already matched
    // here.
    bool startsWith(std::string_view what) const { return s_.compare(i_, what.size(), what) == 0; }
    void skip(std::size_t n) { i_ += n; }
    void skipSpace() {
        while (i_ < s_.size() && isXmlSpace(s_[i_])) ++i_;
    }
    // Past the next occurrence of end; false when there is none.
    bool skipPast(std::string_view end) {
        const std::size_t at = s_.find(end, i_);
        if (at == std::string_view::npos) return false;
        i_ = at + end.size();
        return true;
    }
    // Past the declaration's closing ">", quoted text inside it passed over.
    bool skipDeclaration() {
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '>') return true;
            // A '>' between quotes does not end the declaration: with "a>b" as a default value the
            // search jumps from quote to quote and goes on behind it.
            if (c == '"' || c == '\'') {
                const std::size_t close = s_.find(c, i_);
                if (close == std::string_view::npos) return false;
                i_ = close + 1;
            }
        }
        return false;
    }
    std::string_view name() {
        const std::size_t start = i_;
        while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
        return s_.substr(start, i_ - start);
    }
    // A quoted literal; false when it does not begin here or is not closed.
    bool literal(std::string_view& value) {
        if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return false;
        // Only the same kind of quote closes the literal, so "it's" gives it's.
        const std::size_t close = s_.find(s_[i_], i_ + 1);
        if (close == std::string_view::npos) return false;
        value = s_.substr(i_ + 1, close - i_ - 1);
        i_ = close + 1;
        return true;
    }
    bool consume(char c) {
        if (i_ >= s_.size() || s_[i_] != c) return false;
        ++i_;
        return true;
    }

  private:
    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

bool XmlEntities::declare(std::string_view doctype, std::string& reason) {
    const std::size_t open = doctype.find('[');
    if (open == std::string_view::npos) return true;  // no internal subset
    // The last bracket is taken, since a ']' may also stand in a comment or a quoted value.
    const std::size_t close = doctype.rfind(']');
    if (close == std::string_view::npos || close < open) {
        reason = "DTD interno non leggibile";
        return false;
    }
    SubsetReader in(doctype.substr(open + 1, close - open - 1));
    while (!in.atEnd()) {
        if (in.startsWith("<!--")) {
            if (!in.skipPast("-->")) break;
        } else if (in.startsWith("<?")) {
            if (!in.skipPast("?>")) break;
        } else if (in.startsWith("<!ENTITY")) {
            in.skip(8);
            in.skipSpace();
            // '%' is not a name character, so it is looked for before name, which would come back
            // empty.
            if (in.consume('%')) {
                reason = "il DTD dichiara un'entità parametro (<!ENTITY %), che ZAMO non legge";
                return false;
            }
            const std::string name(in.name());
            in.skipSpace();
            // An external entity has a bare keyword where the quoted value would be. An entity
            // merely called SYSTEM does not match, its name having been consumed already.
            if (in.startsWith("SYSTEM") || in.startsWith("PUBLIC")) {
                reason = "l'entità &" + quotedStart(name) +
                         "; viene da un altro file (SYSTEM o PUBLIC), che ZAMO non legge";
                return false;
            }
            std::string_view value;
            if (name.empty() || !in.literal(value)) break;
            in.skipSpace();
            if (!in.consume('>')) break;
            // Only a literal '<' is refused; a value written with &lt; passes, and expand later
            // turns that into the character.
            if (value.find('<') != std::string_view::npos) {
                reason =
                    "l'entità &" + quotedStart(name) + "; contiene dei tag, che ZAMO non espande";
                return false;
            }
            if (value.size() > MaxEntityValueBytes || declared_.size() >= MaxDeclaredEntities) {
                reason = "il DTD dichiara entità troppo grandi o troppo numerose";
                return false;
            }
            // The value is copied because it is a view into doctype. Entities stored before a
            // later failure stay declared.
            declared_.emplace(name, std::string(value));  // the first declaration holds
        } else if (in.startsWith("<!")) {
            if (!in.skipDeclaration()) break;
        } else {
            // A parameter entity's reference (%name;) or anything else.
            reason = "DTD interno non leggibile (solo <!ENTITY nome \"valore\"> è letto)";
            return false;
        }
    }
    if (!in.atEnd()) {
        reason = "DTD interno non leggibile";
        return false;
    }
    return true;
}

std::string XmlEntities::fileTooLargeReason() {
    return "le entità del DTD fanno i testi del file troppo grandi (più di " +
           std::to_string(MaxExpandedFileBytes / (1024 * 1024)) + " MiB in tutto)";
}

// raw must not be a view of out, which is cleared first. On false, out holds what was decoded up
// to the failure.
bool XmlEntities::decode(std::string_view raw, std::string& out, std::string& reason) {
    out.clear();
    int references = 0;
    // What the entities add counts, not the text's own length: a reference
    // never decodes to more than itself.
    textLimit_ = raw.size() + MaxExpandedTextBytes;
    return expand(raw, 0, out, references, reason);
}

// What is appended to out is not scanned again: &amp;lt; gives &lt;, because the loop goes on
// behind the first semicolon and copies lt; as plain text.
bool XmlEntities::expand(std::string_view raw, int depth, std::string& out, int& references,
                         std::string& reason) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (out.size() > textLimit_) {
            reason = "le entità del DTD fanno il testo troppo grande";
            return false;
        }
        const std::size_t semicolon = raw[i] == '&' ? raw.find(';', i + 1) : std::string_view::npos;
        // An ampersand with no semicolon within 64 bytes is ordinary text: it is copied alone and
        // the scan goes on right behind it.
        if (semicolon == std::string_view::npos || semicolon - i > 64) {
            out += raw[i];
            continue;
        }
        const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
        static constexpr std::pair<std::string_view, char> Predefined[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool done = false;
        // The predefined names are tried first, so a declaration of the same name in the DTD has
        // no effect here.
        for (const auto& [predefined, c] : Predefined) {
            if (name == predefined) {
                out += c;
                done = true;
            }
        }
        if (!done && name.size() > 1 && name[0] == '#') {
            // A number that gives no character falls through. No declared name can begin with '#',
            // so the reference is then left as written.
            if (const std::optional<char32_t> cp = numberedEntity(name, false)) {
                cp437::appendUtf8(out, *cp);
                done = true;
            }
        }
        if (!done) {
            const auto entity = declared_.find(name);
            if (entity != declared_.end()) {
                // references counts over the whole text, depth along one chain only. An entity a
                // whose value is &a; is stopped at its ninth reference, when depth has reached 8.
                if (++references > MaxReferencesPerText || depth >= MaxEntityDepth) {
                    reason =
                        "le entità del DTD sono annidate troppo a fondo, o si richiamano da "
                        "sole";
                    return false;
                }
                const std::size_t before = out.size();
                if (fileTooLarge() || !expand(entity->second, depth + 1, out, references, reason)) {
                    if (fileTooLarge()) reason = fileTooLargeReason();
                    return false;
                }
                // Counted once, where the outermost entity ends.
                if (depth == 0) expandedInFile_ += out.size() - before;
                if (fileTooLarge()) {
                    reason = fileTooLargeReason();
                    return false;
                }
                done = true;
            }
        }
        if (!done) {
            out.append(raw.substr(i, semicolon - i + 1));  // as written
        }
        i = semicolon;
    }
    return true;
}

}  // namespace zamolist
