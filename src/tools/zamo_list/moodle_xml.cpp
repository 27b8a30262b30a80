// Moodle XML: <quiz> holding <question type="..."> elements; a multiple-choice
// question has its <name>, its <questiontext format="..."><text>, its
// <answer fraction="..."> elements (100 the right one, 0 the others) and
// <single>true</single>. Texts may stand in CDATA sections.
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "tools/zamo_list/formats.h"
#include "tools/zamo_list/html_text.h"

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

// The text of an element: its character data and CDATA sections, joined.
std::string textOf(pugi::xml_node node, std::size_t& offset) {
    std::string text;
    offset = NoOffset;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) continue;
        if (offset == NoOffset && child.offset_debug() >= 0) {
            offset = static_cast<std::size_t>(child.offset_debug());
        }
        text += child.value();
    }
    return text;
}

// A <questiontext> or <answer>: its <text> child read by its format.
bool formattedText(pugi::xml_node holder, TextField& field, std::string& error) {
    const std::string format = holder.attribute("format").as_string("moodle_auto_format");
    const std::string raw = textOf(holder.child("text"), field.offset);
    if (format == "plain_text" || format == "markdown") {
        field.utf8 = raw;
        return true;
    }
    if (format == "html" || format == "moodle_auto_format") {
        return htmlToText(raw, format == "moodle_auto_format", field.utf8, error);
    }
    error = "formato di testo sconosciuto: \"" + format + "\"";
    return false;
}

// fraction="100", "100.0000000", "0" ...; false for text that is no number.
bool fractionValue(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

class XmlReader {
  public:
    explicit XmlReader(const SourceText& source) : source_(source) {}

    ParsedInput run() {
        pugi::xml_document doc;
        const std::string& text = source_.text();
        const pugi::xml_parse_result parsed = doc.load_buffer(
            text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
            pugi::encoding_utf8);
        if (!parsed) {
            result_.problems.push_back({static_cast<std::size_t>(parsed.offset),
                                        {},
                                        "XML non valido: " + parseStatusText(parsed.status),
                                        true});
            result_.unreadable = true;
            return std::move(result_);
        }
        const pugi::xml_node quiz = doc.child("quiz");
        if (!quiz) {
            result_.problems.push_back(
                {NoOffset, {}, "non è un file Moodle XML: manca l'elemento <quiz>", false});
            result_.unreadable = true;
            return std::move(result_);
        }
        for (pugi::xml_node question : quiz.children("question")) read(question);
        return std::move(result_);
    }

  private:
    void problem(std::size_t offset, const std::string& name, std::string message) {
        result_.problems.push_back({offset, name, std::move(message), false});
    }

    void read(pugi::xml_node question) {
        const std::string type = question.attribute("type").as_string();
        if (type == "category") return;  // where Moodle files the questions: nothing for us
        const std::size_t offset = question.offset_debug() >= 0
                                       ? static_cast<std::size_t>(question.offset_debug())
                                       : NoOffset;
        std::size_t ignored = 0;
        const std::string name = textOf(question.child("name").child("text"), ignored);
        if (type != "multichoice") {
            problem(offset, name,
                    "domanda di tipo \"" + type + "\": si importano solo quelle \"multichoice\"");
            return;
        }
        const std::string single = question.child_value("single");
        if (!single.empty() && single != "true" && single != "1") {
            problem(offset, name,
                    "domanda a più risposte esatte (<single>" + single +
                        "</single>): ZAMO ne vuole una sola");
            return;
        }
        ImportedQuestion q;
        q.offset = offset;
        q.name = name;
        std::string error;
        if (!question.child("questiontext")) {
            problem(offset, name, "manca il testo della domanda (<questiontext>)");
            return;
        }
        if (!formattedText(question.child("questiontext"), q.text, error)) {
            problem(q.text.offset != NoOffset ? q.text.offset : offset, name, error);
            return;
        }
        int count = 0;
        int right = 0;
        for (pugi::xml_node answer : question.children("answer")) {
            ++count;
            if (count > 3) continue;
            double fraction = 0;
            const char* fractionText = answer.attribute("fraction").as_string("0");
            if (!fractionValue(fractionText, fraction) ||
                (std::fabs(fraction) > 1e-9 && std::fabs(fraction - 100) > 1e-9)) {
                problem(offset, name,
                        "la risposta " + std::to_string(count) + " ha il punteggio " +
                            fractionText + ": ZAMO conosce solo 100 (esatta) e 0 (sbagliata)");
                return;
            }
            if (fraction > 50) {
                ++right;
                q.correctAnswer = count;
            }
            TextField& field = q.answers[static_cast<std::size_t>(count - 1)];
            if (!formattedText(answer, field, error)) {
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
        result_.questions.push_back(std::move(q));
    }

    const SourceText& source_;
    ParsedInput result_;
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

ParsedInput readMoodleXml(const SourceText& source) {
    return XmlReader(source).run();
}

std::string writeMoodleXml(const std::vector<ExportQuestion>& questions, std::vector<ExportNote>&) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node quiz = doc.append_child("quiz");
    for (const ExportQuestion& q : questions) {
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
