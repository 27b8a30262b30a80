// Moodle XML: <quiz> holding <question type="..."> elements; a multiple-choice
// question has its <name>, its <questiontext format="..."><text>, its
// <answer fraction="..."> elements (100 the right one, 0 the others) and
// <single>true</single>. Texts may stand in CDATA sections; every text is
// trimmed, and one without a format is HTML (an answer's, its question's).
// The elements of <quiz> are read one at a time (xml_outline.h).
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "tools/zamo_list/formats.h"
#include "tools/zamo_list/html_text.h"
#include "tools/zamo_list/message_text.h"
#include "tools/zamo_list/xml_entities.h"
#include "tools/zamo_list/xml_outline.h"

namespace zamolist {
namespace {

std::string parseStatusText(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_unrecognized_tag:
            return "tag non riconoscibile";
        case pugi::status_bad_pi:
            return "istruzione di elaborazione (<?...?>) malformata";
        case pugi::status_bad_comment:
            return "commento malformato";
        case pugi::status_bad_cdata:
            return "sezione CDATA malformata";
        case pugi::status_bad_doctype:
            return "dichiarazione DOCTYPE malformata";
        case pugi::status_bad_pcdata:
            return "testo malformato";
        case pugi::status_bad_start_element:
            return "tag di apertura malformato";
        case pugi::status_bad_attribute:
            return "attributo malformato";
        case pugi::status_bad_end_element:
            return "tag di chiusura malformato";
        case pugi::status_end_element_mismatch:
            return "il tag di chiusura non corrisponde a quello aperto";
        case pugi::status_no_document_element:
            return "nessun elemento";
        default:
            return "documento non leggibile";
    }
}

// Blanks, tabs and line ends at both ends of a text go, as Moodle trims
// every text it reads.
std::string_view trimmed(std::string_view s) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\0';
    };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// fraction="100", "100.0000000", "0" ...; false for text that is no number.
bool fractionValue(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

class XmlReader {
  public:
    XmlReader(const SourceText& source, QuestionSink sink) : source_(source) {
        result_.sink = std::move(sink);
    }

    // The file is read an element of <quiz> at a time: only one question's
    // tree is ever held, however large the file, and the reading stops as
    // soon as no more questions are wanted.
    ParsedInput run() {
        const std::string_view text = source_.text();
        XmlOutline outline(text);
        pugi::xml_document doc;
        if (!outline.findRoot()) {
            // No element, or none that begins properly: the parser says which.
            std::string whole(text);
            if (parse(doc, whole, 0, pugi::parse_doctype)) {
                result_.addFileProblem(
                    NoOffset,
                    "XML non valido: " + parseStatusText(pugi::status_no_document_element), false);
            }
            return std::move(result_);
        }
        // The prolog and the root's start tag, the root closed so that they
        // read on their own.
        std::string head(text.substr(0, outline.headEnd()));
        if (!outline.rootIsEmpty()) head += "</" + std::string(outline.rootName()) + ">";
        if (!parse(doc, head, 0, pugi::parse_doctype)) return std::move(result_);
        for (pugi::xml_node node : doc.children()) {
            std::string reason;
            if (node.type() == pugi::node_doctype && !entities_.declare(node.value(), reason)) {
                result_.addFileProblem(offsetOf(node), reason, false);
                return std::move(result_);
            }
        }
        if (outline.rootName() != "quiz") {
            result_.addFileProblem(NoOffset, "non è un file Moodle XML: manca l'elemento <quiz>",
                                   false);
            return std::move(result_);
        }
        std::size_t begin = 0, end = 0;
        while (!result_.stopped && outline.nextChild(begin, end)) {
            piece_.assign(text.substr(begin, end - begin));
            if (!parse(doc, piece_, begin, 0)) return std::move(result_);
            for (pugi::xml_node question : doc.children("question")) {
                if (result_.stopped) break;
                read(question);
                // The file is no list, and what follows is not read; said at
                // the question where the entities ran out, unless it said so
                // itself.
                if (entities_.fileTooLarge()) {
                    const std::string reason = XmlEntities::fileTooLargeReason();
                    if (result_.problems.empty() || result_.problems.back().message != reason)
                        problem(offsetOf(question), {}, reason);
                    result_.unreadable = true;
                    return std::move(result_);
                }
            }
        }
        if (!result_.stopped) checkEnd(outline);
        return std::move(result_);
    }

  private:
    // Reads one piece of the file, which begins at base: false after
    // saying what is wrong with it.
    bool parse(pugi::xml_document& doc, std::string& piece, std::size_t base, unsigned extra) {
        // References are decoded here, not by the parser (the file's own
        // entities among them); CDATA sections stay as they are.
        const unsigned flags =
            (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata_single | extra;
        base_ = base;
        const pugi::xml_parse_result parsed =
            doc.load_buffer_inplace(piece.data(), piece.size(), flags, pugi::encoding_utf8);
        if (parsed.status == pugi::status_out_of_memory) {
            result_.addFileProblem(NoOffset, "memoria esaurita", false);
            return false;
        }
        if (!parsed) {
            // A piece without an element is wrong where it ends.
            const std::size_t at = parsed.status == pugi::status_no_document_element
                                       ? piece.size()
                                       : static_cast<std::size_t>(parsed.offset);
            result_.addFileProblem(base + at, "XML non valido: " + parseStatusText(parsed.status),
                                   true);
            return false;
        }
        return true;
    }

    // What stands after the last element of <quiz>: its end tag, and no
    // other end tag after it.
    void checkEnd(const XmlOutline& outline) {
        const std::string_view text = source_.text();
        if (const std::size_t stray = outline.strayAt(); stray != XmlOutline::NoEnd) {
            if (text.compare(stray, 4, "<!--") != 0 && text.compare(stray, 3, "<![") != 0 &&
                text.compare(stray, 2, "<!") == 0) {
                result_.addFileProblem(
                    stray, "XML non valido: " + parseStatusText(pugi::status_bad_doctype), true);
                return;
            }
            // Markup that does not end: the parser says what it lacks, read
            // where it stands (inside the root).
            const std::string open = "<" + std::string(outline.rootName()) + ">";
            std::string rest = open + std::string(text.substr(stray));
            pugi::xml_document doc;
            if (parse(doc, rest, stray - open.size(), 0)) {
                result_.addFileProblem(
                    stray, "XML non valido: " + parseStatusText(pugi::status_unrecognized_tag),
                    true);
            }
            return;
        }
        if (outline.rootEnd() == XmlOutline::NoEnd) {
            result_.addFileProblem(text.size(), "XML non valido: manca il tag di chiusura </quiz>",
                                   false);
            return;
        }
        // "</quiz" followed by the end of its name.
        const auto closesQuiz = [&](std::size_t at) {
            return text.compare(at + 2, 4, "quiz") == 0 &&
                   (at + 6 >= text.size() ||
                    std::string_view(" \t\n>").find(text[at + 6]) != std::string_view::npos);
        };
        const std::size_t mismatch = !outline.rootIsEmpty() && !closesQuiz(outline.rootEnd())
                                         ? outline.rootEnd()
                                         : outline.strayEndTagAfterRoot();
        if (mismatch != XmlOutline::NoEnd) {
            result_.addFileProblem(
                mismatch + 2,
                "XML non valido: " + parseStatusText(pugi::status_end_element_mismatch), true);
        }
    }

    std::size_t offsetOf(pugi::xml_node node) const {
        return node.offset_debug() >= 0 ? base_ + static_cast<std::size_t>(node.offset_debug())
                                        : NoOffset;
    }

    void problem(std::size_t offset, const std::string& name, std::string message) {
        result_.add(Problem{offset, name, std::move(message), false});
    }

    // The text of an element, trimmed: its character data with references
    // decoded, and its CDATA sections as they stand, joined. False for an
    // element inside it.
    bool textOf(pugi::xml_node node, std::string& text, std::size_t& offset, std::string& error) {
        std::string raw;
        offset = NoOffset;
        for (pugi::xml_node child : node.children()) {
            // HTML written as elements is no text the format knows: taken
            // as such, its words would be lost without a word.
            if (child.type() == pugi::node_element) {
                error = "il testo contiene il tag <" + quotedStart(child.name()) +
                        "> fuori da CDATA: l'HTML di un testo va scritto dentro <![CDATA[ ... ]]> "
                        "o con &lt; e &gt;";
                return false;
            }
            if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) continue;
            if (offset == NoOffset) offset = offsetOf(child);
            if (child.type() == pugi::node_cdata) {
                raw += child.value();
                continue;
            }
            std::string decoded;
            if (!entities_.decode(child.value(), decoded, error)) return false;
            raw += decoded;
        }
        text = trimmed(raw);
        return true;
    }

    std::string attribute(pugi::xml_node node, const char* name, const char* otherwise) {
        const pugi::xml_attribute a = node.attribute(name);
        if (!a) return otherwise;
        std::string value, ignored;
        if (!entities_.decode(a.value(), value, ignored)) return a.value();
        return value;
    }

    // A <questiontext> or <answer>: its <text> child read by its format, or
    // by fallback when the element names none.
    bool formattedText(pugi::xml_node holder, const std::string& fallback, TextField& field,
                       std::string& error) {
        const std::string format = attribute(holder, "format", fallback.c_str());
        std::string raw;
        if (!textOf(holder.child("text"), raw, field.offset, error)) return false;
        if (format == "plain_text" || format == "markdown") {
            field.utf8 = raw;
            return true;
        }
        if (format == "html" || format == "moodle_auto_format") {
            return htmlToText(raw, format == "moodle_auto_format", field.utf8, error);
        }
        error = "formato di testo sconosciuto: \"" + quotedStart(format) + "\"";
        return false;
    }

    // Whether the question holds a picture the old way (<image>,
    // <image_base64>): it cannot be shown, so the question is not taken.
    static bool hasOldImage(pugi::xml_node question) {
        for (const char* element : {"image", "image_base64"}) {
            const pugi::xml_node image = question.child(element);
            if (!image) continue;
            for (pugi::xml_node child : image.children()) {
                if (!trimmed(child.value()).empty() || child.type() == pugi::node_element) {
                    return true;
                }
            }
        }
        return false;
    }

    void read(pugi::xml_node question) {
        const std::string type = attribute(question, "type", "");
        if (type == "category") return;  // where Moodle files the questions: nothing for us
        const std::size_t offset = offsetOf(question);
        std::size_t ignored = 0;
        std::string name, error;
        if (!textOf(question.child("name").child("text"), name, ignored, error)) {
            problem(offset, {}, error);
            return;
        }
        if (type != "multichoice") {
            problem(offset, name,
                    "domanda di tipo \"" + quotedStart(type) +
                        "\": si importano solo quelle \"multichoice\"");
            return;
        }
        // Single unless it says "false", "0" or nothing; a question without
        // the element is single.
        if (const pugi::xml_node singleNode = question.child("single")) {
            std::string single;
            if (!textOf(singleNode, single, ignored, error)) {
                problem(offset, name, error);
                return;
            }
            if (single.empty() || single == "false" || single == "0") {
                problem(offset, name,
                        "domanda a più risposte esatte (<single>" + single +
                            "</single>): ZAMO ne vuole una sola");
                return;
            }
        }
        if (hasOldImage(question)) {
            problem(offset, name, "la domanda ha un'immagine (<image>), che ZAMO non può mostrare");
            return;
        }
        ImportedQuestion q;
        q.offset = offset;
        q.name = name;
        const pugi::xml_node questionText = question.child("questiontext");
        if (!questionText) {
            problem(offset, name, "manca il testo della domanda (<questiontext>)");
            return;
        }
        // Without a format attribute a text is HTML, as Moodle writes its
        // own; the answers take their question's format.
        const std::string format = attribute(questionText, "format", "html");
        if (!formattedText(questionText, format, q.text, error)) {
            problem(q.text.offset != NoOffset ? q.text.offset : offset, name, error);
            return;
        }
        int count = 0;
        int right = 0;
        for (pugi::xml_node answer : question.children("answer")) {
            ++count;
            if (count > 3) continue;
            double fraction = 0;
            const std::string fractionText = attribute(answer, "fraction", "0");
            if (!fractionValue(fractionText.c_str(), fraction) ||
                (std::fabs(fraction) > 1e-9 && std::fabs(fraction - 100) > 1e-9)) {
                problem(offset, name,
                        "la risposta " + std::to_string(count) + " ha il punteggio " +
                            quotedStart(fractionText) +
                            ": ZAMO conosce solo 100 (esatta) e 0 (sbagliata)");
                return;
            }
            if (fraction > 50) {
                ++right;
                q.correctAnswer = count;
            }
            TextField& field = q.answers[static_cast<std::size_t>(count - 1)];
            if (!formattedText(answer, format, field, error)) {
                problem(field.offset != NoOffset ? field.offset : offset, name, error);
                return;
            }
        }
        if (count != 3) {
            problem(
                offset, name,
                "la domanda ha " + std::to_string(count) + " risposte: ne servono esattamente 3");
            return;
        }
        if (right != 1) {
            problem(offset, name,
                    right == 0 ? "nessuna risposta esatta (fraction=\"100\"): ne serve una"
                               : std::to_string(right) +
                                     " risposte esatte (fraction=\"100\"): ne serve una sola");
            return;
        }
        result_.add(std::move(q));
    }

    const SourceText& source_;
    ParsedInput result_;
    XmlEntities entities_;
    std::string piece_;     // the element being read, parsed in place
    std::size_t base_ = 0;  // where it begins in the file
};

void addText(pugi::xml_node parent, const char* element, const std::string& text,
             const char* format) {
    pugi::xml_node node = parent.append_child(element);
    if (format) node.append_attribute("format") = format;
    node.append_child("text").text() = text.c_str();
}

// Collects what pugixml writes.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

}  // namespace

ParsedInput readMoodleXml(const SourceText& source, QuestionSink sink) {
    return XmlReader(source, std::move(sink)).run();
}

std::string writeMoodleXml(const std::vector<ExportQuestion>& questions,
                           std::vector<ExportNote>& notes) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node quiz = doc.append_child("quiz");
    for (const ExportQuestion& q : questions) {
        // Moodle trims every text it reads.
        if (!checkEdgeBlanks(q, "Moodle XML", notes, true)) continue;
        pugi::xml_node question = quiz.append_child("question");
        question.append_attribute("type") = "multichoice";
        addText(question, "name", "Domanda " + std::to_string(q.number), nullptr);
        // Plain text keeps every blank and line break exactly as in the list.
        addText(question, "questiontext", q.text, "plain_text");
        for (int j = 0; j < 3; ++j) {
            pugi::xml_node answer = question.append_child("answer");
            answer.append_attribute("fraction") = j + 1 == q.correctAnswer ? "100" : "0";
            answer.append_attribute("format") = "plain_text";
            answer.append_child("text").text() = q.answers[static_cast<std::size_t>(j)].c_str();
        }
        question.append_child("single").text() = "true";
        // The list's order is the game's order: "1, 2, 3".
        question.append_child("shuffleanswers").text() = "false";
        question.append_child("answernumbering").text() = "123";
    }
    StringWriter writer;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.out;
}

}  // namespace zamolist
