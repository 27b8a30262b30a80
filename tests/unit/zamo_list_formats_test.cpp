// zamo-list on the files teachers have: the typography of word processors,
// each format read as Moodle reads it, and what the messages quote. Every
// input is small and in the shape real files have.
#include <array>
#include <vector>

#include "platform/cp437.h"
#include "tools/zamo_list/importer.h"
#include "zamo_list_fixture.h"

using zamolist::Format;

namespace {

// What a question must hold after import. The strings are compared with the stored ones turned
// back into UTF-8, and correct counts from 1, so an Aiken "ANSWER: C" is 3 here.
struct Want {
    std::string text;  // UTF-8, ║ the line break
    std::array<std::string, 3> answers;
    int correct;
};

// One input and what must come of it. An empty questions list means more than "nothing to
// compare": expectRead then demands that no output file is written at all. An empty message means
// the messages are not checked. The exit status is not part of a case.
struct ReadCase {
    const char* what;
    Format format;
    std::string input;
    std::vector<Want> questions;  // taken, in order
    std::string message = {};     // in the messages, when not empty
};

std::string xmlQuiz(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + body + "</quiz>\n";
}

// The answer with fraction 100 is the right one, so this set reads as correct = 1. The answers
// carry no format attribute and therefore take the format of the question they are put in.
const std::string XmlAbc =
    "<answer fraction=\"100\"><text>a</text></answer>"
    "<answer fraction=\"0\"><text>b</text></answer>"
    "<answer fraction=\"0\"><text>c</text></answer>";

// Name and inner are pasted in raw, so a caller can put references such as &a; or &#x1b; in the
// name and have the reader expand them. Text that should hold a literal < or & must come already
// escaped.
std::string xmlQuestion(const std::string& inner, const std::string& name = "Q") {
    return "<question type=\"multichoice\"><name><text>" + name + "</text></name>" + inner +
           "</question>\n";
}

// The attributes follow the tag name directly, so they must begin with a blank, as in "
// format=\"plain_text\"". Left out, the text is read as HTML, and its tags and named entities are
// then interpreted.
std::string xmlText(const std::string& text, const std::string& attributes = "") {
    return "<questiontext" + attributes + "><text>" + text + "</text></questiontext>";
}

// The counterpart of XmlAbc and of the GIFT answers {=a ~b ~c}. The text is left empty because
// abc() fills it in on a copy.
const Want Abc = {"", {"a", "b", "c"}, 1};

Want abc(const std::string& text) {
    Want w = Abc;
    w.text = text;
    return w;
}

}  // namespace

// Adds a full round trip to the fixture: import a text, load the written file back from disk,
// compare the list in memory. Imports follow wrap_ and strict_, so a test sets these before it
// calls expectRead.
class ZamoListFormats : public ZamoList {
  protected:
    // Runs one case from start to end. The input is always named input.txt, which is why expected
    // messages can begin with "input.txt, riga 3". The messages are checked before the questions,
    // so a refused file has its reason checked too.
    void expectRead(const ReadCase& c) {
        SCOPED_TRACE(c.what);
        // A test runs many cases in one directory. A file left by the case before would make a
        // refused import look as if it had written something, or let an old list be compared with
        // the new expectations.
        std::filesystem::remove(path("OUT.ZMO"));
        const Run run = importFile("input.txt", c.input, c.format);
        if (!c.message.empty()) {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
        // No question taken means no output file, not an empty one. There is nothing to load then,
        // so the case ends here.
        if (c.questions.empty()) {
            EXPECT_FALSE(exists("OUT.ZMO")) << run.err;
            return;
        }
        // A fatal assertion leaves this function alone, not the test that called it: a loop over
        // cases goes on with the next one.
        ASSERT_TRUE(exists("OUT.ZMO")) << run.err;
        load("OUT.ZMO");
        // The count must match before the loop, since the loop runs over the expected questions: a
        // surplus question in the file would otherwise go unnoticed, and a missing one would be
        // compared with whatever its slot holds.
        ASSERT_EQ(questionCount, static_cast<int>(c.questions.size())) << run.err;
        for (std::size_t n = 0; n < c.questions.size(); ++n) {
            // The program's list counts questions from 1 while the vector counts from 0, so
            // expected question n sits in slot n + 1. The same number is printed on failure.
            const Question& q = questions[n + 1];
            // The record holds code page 437 bytes. Converting them back to UTF-8 lets the cases
            // be written with accents and with ║ for the line-break mark.
            EXPECT_EQ(cp437::toUtf8(q.text.view()), c.questions[n].text) << n + 1;
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(cp437::toUtf8(q.answers[j].view()), c.questions[n].answers[j]) << n + 1;
            }
            EXPECT_EQ(q.correctAnswer, c.questions[n].correct) << n + 1;
        }
    }
};

// --- the typography of real documents ---------------------------------------

// The same plain forms in every format, said once per file with their counts.
TEST_F(ZamoListFormats, WordProcessorCharactersTakeTheirPlainForms) {
    // Mixes characters that need a plain form with ones the code page has: the ° stays as it is
    // and is missing from the note below, while ’ “ ” … – and È are replaced.
    const std::string text = "L’acqua “bolle”… a 100 °C – È?";
    const std::string answer = "10\u202F€";  // a narrow no-break space
    // The expected note lists the characters by rising code point, from È (U+00C8) to € (U+20AC),
    // not in the order they are met in the text. U+202F is given by its number, as it would show
    // as a mere blank. Each count is 1 because each input holds the character once.
    const std::string note =
        ": caratteri che la code page 437 non ha, scritti nella loro forma semplice: È → E' (1 "
        "volta), – → - (1 volta), ’ → ' (1 volta), “ → \" (1 volta), ” → \" (1 volta), … → ... "
        "(1 volta), U+202F → spazio (1 volta), € → EUR (1 volta)\n";
    // The same question in four notations, with the first answer right in each. The XML one is
    // marked plain_text, so that its text is taken as written like the others and not as HTML.
    const std::pair<Format, std::string> inputs[] = {
        {Format::Aiken, text + "\nA. sì\nB. no\nC. " + answer + "\nANSWER: A\n"},
        {Format::Gift, text + " {=sì ~no ~" + answer + "}\n"},
        {Format::MoodleXml, xmlQuiz(xmlQuestion(xmlText(text, " format=\"plain_text\"") +
                                                "<answer fraction=\"100\"><text>sì</text></answer>"
                                                "<answer fraction=\"0\"><text>no</text></answer>"
                                                "<answer fraction=\"0\"><text>" +
                                                answer + "</text></answer>"))},
        {Format::Csv,
         "text,answer1,answer2,answer3,correct\n\"" + text + "\",sì,no," + answer + ",1\n"},
    };
    for (const auto& [format, input] : inputs) {
        SCOPED_TRACE(zamolist::formatName(format));
        const Run run = importFile("input.txt", input, format);
        // Replacing characters is worth a note but is no failure: the status stays 0.
        EXPECT_EQ(run.status, 0) << run.err;
        // Compared whole, not searched: the note must be the one message, so a second one, such as
        // a warning about a long line, would fail the test too.
        EXPECT_EQ(run.err, path("input.txt") + note);
        load("OUT.ZMO");
        EXPECT_EQ(cp437::toUtf8(questions[1].text.view()), "L'acqua \"bolle\"... a 100 °C - E'?");
        EXPECT_EQ(cp437::toUtf8(questions[1].answers[2].view()), "10 EUR");
    }
}

// --strict keeps the refusal, with line and column; a character without a
// plain form is refused either way.
TEST_F(ZamoListFormats, StrictRefusesWhatCodePage437Lacks) {
    // importFile copies this into the request at each call, so it holds for the following imports
    // until it is set back.
    strict_ = true;
    Run run = importFile("a.aiken", "Quale?\nA. l’acqua\nB. b\nC. c\nANSWER: A\n", Format::Aiken);
    EXPECT_EQ(run.status, 1);
    // Columns count characters from 1: in "A. l’acqua" the A is 1, the point 2, the blank 3, the l
    // 4 and the apostrophe 5.
    EXPECT_NE(run.err.find("a.aiken, riga 2, colonna 5: il carattere \"’\" (U+2019) non ha un "
                           "codice nella code page 437"),
              std::string::npos)
        << run.err;
    strict_ = false;
    run =
        importFile("b.aiken", "Quale? 🙂 – ’\nA. a\nB. b\nC. c\nANSWER: A\n", Format::Aiken);
    EXPECT_EQ(run.status, 1);
    // The dash and the apostrophe on the same line have plain forms, so the message must name the
    // 🙂 instead. It is the eighth character, after the six of "Quale?" and a blank.
    EXPECT_NE(run.err.find("b.aiken, riga 1, colonna 8: il carattere \"🙂\" (U+1F642) non ha un "
                           "codice nella code page 437"),
              std::string::npos)
        << run.err;
    // The non-breaking blank is code page 437's own (255), and stays one.
    run = importFile("c.aiken", "10\u00A0km?\nA. a\nB. b\nC. c\nANSWER: A\n", Format::Aiken);
    // Silence is the point here: a character the code page has itself is not a replacement, so no
    // note may appear.
    EXPECT_EQ(run.err, "");
    load("OUT.ZMO");
    // Compared as raw bytes, so that byte 255 cannot be mistaken for an ordinary blank. The escape
    // \xFF ends at the k, which is not a hexadecimal digit.
    EXPECT_EQ(questions[1].text.view(), "10\xFFkm?");
}

// --- every imported question fits the game screen ----------------------------

TEST_F(ZamoListFormats, LongTextsAreBrokenIntoLinesThatFitTheQuestionBox) {
    // The text has 129 characters. Broken at blanks it gives lines of 36, 36, 29 and 25: the first
    // two fill the 36 allowed before a mark exactly, and the third stops at 29 because " sfociare"
    // would bring it to 38.
    const std::string text =
        "Quale di questi fiumi, che nasce dal Monte Falterona, attraversa le città di Firenze "
        "e di Pisa prima di sfociare nel Mar Tirreno?";
    expectRead({"wrapped",
                Format::Gift,
                text + " {=l'Arno ~il Tevere ~il Po}\n",
                {{"Quale di questi fiumi, che nasce dal║Monte Falterona, attraversa le città║di "
                  "Firenze e di Pisa prima di║sfociare nel Mar Tirreno?",
                  {"l'Arno", "il Tevere", "il Po"},
                  1}}});
    wrap_ = false;
    // Without wrapping the question is still taken, unchanged, and a warning takes the place of
    // the breaks. The limit quoted is 37, not 36, because a text of one line has no mark after it.
    expectRead({"--no-wrap",
                Format::Gift,
                text + " {=l'Arno ~il Tevere ~il Po}\n",
                {{text, {"l'Arno", "il Tevere", "il Po"}, 1}},
                "riga 1: avviso: la riga 1 del testo (129 caratteri) esce dal riquadro della "
                "domanda su VGA, CGA, AT&T e Hercules (ne stanno 37)"});
    wrap_ = true;
    std::string ten;
    // Ten different words of 19 letters. Two of them with a blank make 39, more than a line holds,
    // so each word needs its own line and the tenth has none. The text is 199 characters long,
    // under the 255 a question may have, so the number of lines alone refuses it.
    for (int n = 0; n < 10; ++n) ten += (n ? " " : "") + std::string(19, 'a' + n);
    // The faulty row is the third line of the file, after the header and the question "x". That
    // question is still written: a text that cannot be broken up costs its own question and no
    // other.
    expectRead({"too long for nine lines",
                Format::Csv,
                "text,answer1,answer2,answer3,correct\nx,a,b,c,1\n" + ten + ",a,b,c,2\n",
                {abc("x")},
                "input.txt, riga 3: il testo della domanda non sta in 9 righe di al massimo 36 "
                "caratteri (il riquadro della domanda su VGA): va accorciato"});
    // Answers are not wrapped. One of 24 characters, over the VGA's 21, is kept whole and brings a
    // warning that names the question by its GIFT title.
    expectRead({"an answer that runs through the clock",
                Format::Gift,
                "::Lunga::Quale? {=una risposta di ventidue ~b ~c}\n",
                {{"Quale?", {"una risposta di ventidue", "b", "c"}, 1}},
                "riga 1 (domanda \"Lunga\"): avviso: la risposta 1 (24 caratteri) esce dal "
                "riquadro delle risposte su VGA (ne stanno 21)"});
}

// --- Aiken --------------------------------------------------------------------

TEST_F(ZamoListFormats, AikenAsMoodleReadsIt) {
    const std::string good = "Quanto fa 1+1?\nA. uno\nB. due\nC. tre\nANSWER: B\n\n";
    const Want two = {"Quanto fa 1+1?", {"uno", "due", "tre"}, 2};
    // clang-format off
    const ReadCase cases[] = {
        {"choices without a blank after the letter", Format::Aiken,
         "Quale?\nA)uno\nB.due\nC) tre\nANSWER: C\n", {{"Quale?", {"uno", "due", "tre"}, 3}}},
        {"an answer line in lower case loses only its question", Format::Aiken,
         "Quale?\nA. a\nB. b\nC. c\nAnswer: B\n\n" + good, {two},
         "input.txt, riga 5: la riga \"Answer:\" va scritta in maiuscolo: \"ANSWER:\""},
        {"an answer line in lower case without a blank line after it", Format::Aiken,
         "Quale?\nA. a\nB. b\nC. c\nanswer: B\n" + good, {two}, "riga 5"},
        {"a line on its own before a question", Format::Aiken, "Verifica di aritmetica\n\n" + good,
         {two}, "input.txt, riga 1: la domanda non ha risposte"},
        {"no ANSWER line before the next question", Format::Aiken,
         "Quale?\nA. a\nB. b\nC. c\n" + good, {two},
         "input.txt, riga 1: manca la riga ANSWER alla fine della domanda"},
        {"a question on two lines without its ANSWER", Format::Aiken,
         "Quale\nfra questi?\nA. a\nB. b\nC. c\n\n" + good, {two},
         "riga 1: la domanda occupa più righe"},
        {"ANSWER read by its first letter", Format::Aiken,
         "Quale?\nA. a\nB. b\nC. c\nANSWER: C.\n\nE questa?\nA) x\nB) y\nC) z\nANSWER: B) y\n",
         {{"Quale?", {"a", "b", "c"}, 3}, {"E questa?", {"x", "y", "z"}, 2}}},
        {"ANSWER with two letters names none", Format::Aiken,
         "Quale?\nA. a\nB. b\nC. c\nANSWER: BC\n\n" + good, {two},
         "riga 5: la riga ANSWER deve indicare una delle lettere A, B o C"},
    };
    // clang-format on
    for (const ReadCase& c : cases) expectRead(c);
}

// --- GIFT ---------------------------------------------------------------------

TEST_F(ZamoListFormats, GiftAsMoodleReadsIt) {
    // clang-format off
    const ReadCase cases[] = {
        {"every line trimmed before the lines are joined", Format::Gift,
         "  Prima riga   \n\t  seconda riga  \n{=a ~b ~c}\n", {abc("Prima riga║seconda riga")}},
        {"a text without a mark is Moodle's HTML", Format::Gift,
         "Chi è <b>Dante</b>?<br>Un poeta &amp; … {=sì ~no ~forse}\n",
         {{"Chi è Dante?║Un poeta & ...", {"sì", "no", "forse"}, 1}}},
        {"AT&T and 3<4 are text", Format::Gift, "AT&T, 3<4? {=a ~b ~c}\n", {abc("AT&T, 3<4?")}},
        {"[plain] keeps HTML as text", Format::Gift, "[plain]Il tag <b> {=a ~b ~c}\n",
         {abc("Il tag <b>")}},
        {"answers take their own format or the question's", Format::Gift,
         "[html]Quale? {=[plain]<i>x</i> ~[html]<i>y</i> ~<i>z</i>}\n",
         {{"Quale?", {"<i>x</i>", "y", "z"}, 1}}},
        {"a markdown answer is taken as written", Format::Gift,
         "Quale? {=[markdown]*uno* ~due ~tre}\n", {{"Quale?", {"*uno*", "due", "tre"}, 1}}},
        {"-> beside a ~ is an answer's text", Format::Gift,
         "Quale freccia? {=a -> b ~b -> c ~c -> a}\n",
         {{"Quale freccia?", {"a -> b", "b -> c", "c -> a"}, 1}}},
        {"{T} is true/false", Format::Gift, "Il Sole è una stella. {T}\n\nVero? {=a ~b ~c}\n",
         {abc("Vero?")}, "riga 1: domanda vero/falso"},
        {"{FALSE} with feedback is true/false", Format::Gift,
         "::TF::Falso? {FALSE#giusto#sbagliato}\n", {}, "(domanda \"TF\"): domanda vero/falso"},
        {"{F} is true/false", Format::Gift, "Falso? {F}\n", {}, "domanda vero/falso"},
        {"{T} with its feedback on lines of their own is true/false", Format::Gift,
         "::TF::Il Sole è una stella.\n{T\n#Giusto\n#No, lo è\n}\n", {},
         "(domanda \"TF\"): domanda vero/falso"},
        {"~= is the right answer", Format::Gift,
         "Il Sahara è un {~vulcano ~=deserto ~monte}.\n",
         {{"Il Sahara è un _____.", {"vulcano", "deserto", "monte"}, 2}}},
        {"~%100% is the right answer and ~%0% a wrong one", Format::Gift,
         "Quale? {~%0%a ~%100%b ~c}\n\nE questa? {=%100%x ~%0.0%y ~z}\n",
         {{"Quale?", {"a", "b", "c"}, 2}, {"E questa?", {"x", "y", "z"}, 1}}},
        {"two answers of 100% are two right ones", Format::Gift, "Quale? {~%100%a ~%100%b ~c}\n",
         {}, "riga 1: 2 risposte esatte (= o %100%): ne serve una sola"},
        {"two sets of answers in one question", Format::Gift,
         "::Due::Il {=Po ~Tevere ~Arno} è più lungo del {=Tevere ~Po ~Nilo}.\n", {},
         "(domanda \"Due\"): la domanda ha due gruppi di risposte tra { }: ne serve uno solo"},
    };
    // clang-format on
    for (const ReadCase& c : cases) expectRead(c);
}

// What ZAMO holds reads back the same: a text that Moodle would read as HTML,
// or that begins with a format mark, is written after [plain].
TEST_F(ZamoListFormats, GiftExportWritesPlainWhereMoodleWouldReadOtherwise) {
    clearList(listInMemory);
    const std::vector<Question> list = {
        makeRecord("Il tag <b> e &amp;", "[html]x", "a -> b", "c", 1),
        makeRecord("[moodle]testo", "a  b", "[plain]", "<i>", 2),
        makeRecord("Semplice", "uno", "due", "tre", 3),
    };
    questionCount = static_cast<std::int16_t>(list.size());
    for (std::size_t n = 0; n < list.size(); ++n) questions[n + 1] = list[n];
    save("ORIG.ZMO");
    const Run exported = exportFile("ORIG.ZMO", Format::Gift);
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out,
              "::Domanda 1::[plain]Il tag <b> e &amp; {\n  =[plain][html]x\n  ~a -> b\n  ~c\n}\n\n"
              "::Domanda 2::[plain][moodle]testo {\n  ~a  b\n  =[plain][plain]\n  ~<i>\n}\n\n"
              "::Domanda 3::Semplice {\n  ~uno\n  ~due\n  =tre\n}\n\n");
    const Run imported = importFile("back.gift", exported.out, Format::Gift, "BACK.ZMO");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(readFile("BACK.ZMO").substr(350), readFile("ORIG.ZMO").substr(350));
}

// --- Moodle XML ---------------------------------------------------------------

TEST_F(ZamoListFormats, MoodleXmlAsMoodleReadsIt) {
    const std::string plainAnswers =
        "<answer fraction=\"100\"><text>&lt;b&gt;</text></answer>"
        "<answer fraction=\"0\"><text> b </text></answer>"
        "<answer fraction=\"0\" format=\"html\"><text>&lt;i&gt;c&lt;/i&gt;</text></answer>";
    // clang-format off
    const ReadCase cases[] = {
        {"every text trimmed", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("\n   Quale?\n  ", " format=\"plain_text\"") + XmlAbc)),
         {abc("Quale?")}},
        {"a text without a format is HTML", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("Uno<![CDATA[<br>Due]]>") + XmlAbc)), {abc("Uno║Due")}},
        {"answers take their question's format", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("Quale?", " format=\"plain_text\"") + plainAnswers)),
         {{"Quale?", {"<b>", "b", "c"}, 1}}},
        {"<single> trimmed, single unless false, 0 or empty", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("A") + XmlAbc + "<single> true </single>") +
                 xmlQuestion(xmlText("B") + XmlAbc + "<single>1</single>") +
                 xmlQuestion(xmlText("C") + XmlAbc + "<single>sì</single>") +
                 xmlQuestion(xmlText("D") + XmlAbc + "<single>0</single>", "Zero") +
                 xmlQuestion(xmlText("E") + XmlAbc + "<single></single>") +
                 xmlQuestion(xmlText("F") + XmlAbc)),
         {abc("A"), abc("B"), abc("C"), abc("F")},
         "(domanda \"Zero\"): domanda a più risposte esatte (<single>0</single>)"},
        {"an old-style <image> is refused", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("Chi è?") + XmlAbc + "<image>foto.png</image>", "Foto") +
                 xmlQuestion(xmlText("Quale?") + XmlAbc)),
         {abc("Quale?")}, "(domanda \"Foto\"): la domanda ha un'immagine (<image>)"},
        {"an <image_base64> is refused", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("Chi è?") + XmlAbc + "<image_base64>iVBORw0KGgo=</image_base64>")),
         {}, "la domanda ha un'immagine"},
        {"HTML named entities", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("L&amp;rsquo;&amp;Egrave; &amp;hellip; &amp;alpha; &amp;ndash;"
                                     "<![CDATA[ &eacute; &times;]]>") + XmlAbc)),
         {abc("L'E' ... α - é x")}},
        {"the items of an ordered list keep their numbers", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("<![CDATA[<p>Quale?</p><ol><li>Roma</li><li> Milano</li></ol>"
                                     "<ol start=\"3\"><li>Napoli</li></ol><ul><li>x</li></ul>]]>") +
                             XmlAbc)),
         {abc("Quale?║1. Roma║2. Milano║3. Napoli║x")}},
        {"HTML written as XML elements, without CDATA, loses no word silently", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("Qual è <b>la</b> capitale?") + XmlAbc, "Grassetto") +
                 xmlQuestion(xmlText("Quale?") + XmlAbc)),
         {abc("Quale?")}, "(domanda \"Grassetto\"): il testo contiene il tag <b> fuori da CDATA"},
        {"<pre> keeps its line ends and blanks", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("<![CDATA[<p>Che cosa stampa?</p><pre>\nfor i in range(2):\n"
                                     "    print(i)\n</pre>]]>") + XmlAbc)),
         {abc("Che cosa stampa?║for i in range(2):║    print(i)")}},
        {"<q> between quotation marks, <code> as it is", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("<![CDATA[Chi disse <q>Eppur si muove</q>? E <code>x++</code>?]]>") +
                             XmlAbc)),
         {abc("Chi disse \"Eppur si muove\"? E x++?")}},
        {"harmless tags of word processors", Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("<![CDATA[<p class=\"MsoNormal\"><span lang=\"IT\"><font "
                                     "face=\"Arial\">Quale?</font></span><o:p></o:p></p>"
                                     "<![if !supportLists]>]]>") + XmlAbc)),
         {abc("Quale?")}},
    };
    // clang-format on
    for (const ReadCase& c : cases) expectRead(c);
}

// The file is read an element of <quiz> at a time: what comments, CDATA
// sections, quoted values and the DOCTYPE hold never reads as a tag, and a
// file that is not well formed is refused where it is wrong, as before.
TEST_F(ZamoListFormats, MoodleXmlReadAnElementAtATime) {
    const std::string q = xmlQuestion(xmlText("Quale?") + XmlAbc);
    // clang-format off
    const ReadCase cases[] = {
        {"markup inside comments, CDATA and quoted values", Format::MoodleXml,
         "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY e \"a>b\"> <!-- ]> -->]>\n"
         "<quiz>\n<!-- <question> --><?pi </quiz> ?>\n" +
             xmlQuestion(xmlText("<![CDATA[</question></quiz>&e;]]>", " format=\"plain_text\"") +
                             XmlAbc,
                         "x > y") +
             "<question type=\"category\" note='</question>'/>\n" + q + "</quiz>\n",
         {abc("</question></quiz>&e;"), abc("Quale?")}},
        {"a root that is not closed", Format::MoodleXml,
         "<?xml version=\"1.0\"?>\n<quiz>\n" + q, {},
         "riga 4: XML non valido: manca il tag di chiusura </quiz>"},
        {"an element that is not closed", Format::MoodleXml,
         "<quiz>\n" + q + "<question type=\"multichoice\">\n</quiz>\n", {},
         "riga 4, colonna 3: XML non valido: il tag di chiusura non corrisponde a quello aperto"},
        {"a stray end tag after the root", Format::MoodleXml,
         "<quiz>\n" + q + "</quiz>\n</domande>\n", {},
         "riga 4, colonna 3: XML non valido: il tag di chiusura non corrisponde a quello aperto"},
        {"a comment that is not closed", Format::MoodleXml,
         "<quiz>\n" + q + "<!-- fine\n</quiz>\n", {}, "riga 4, colonna 8: XML non valido: commento malformato"},
        {"another element before <quiz>", Format::MoodleXml,
         "<domande/>\n<quiz>\n" + q + "</quiz>\n", {}, "manca l'elemento <quiz>"},
        {"no element at all", Format::MoodleXml, "<?xml version=\"1.0\"?>\n<!-- vuoto -->\n", {},
         "riga 3, colonna 1: XML non valido: nessun elemento"},
    };
    // clang-format on
    for (const ReadCase& c : cases) expectRead(c);
}

// The file's own DTD: its entities expand, within limits; nothing outside the
// file is ever read.
TEST_F(ZamoListFormats, MoodleXmlEntitiesOfItsOwnDtd) {
    const auto withDtd = [](const std::string& subset, const std::string& text) {
        return "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n" + subset + "\n]>\n<quiz>\n" +
               xmlQuestion(xmlText(text, " format=\"plain_text\"") + XmlAbc) + "</quiz>\n";
    };
    // Many names, each as large as a text may grow (a name is never stored,
    // so nothing else stops them): the whole file has a limit of its own.
    std::string refs;
    // Fifteen references to an entity of 4,000 characters make a name of 60,000 once expanded,
    // though it takes 45 characters in the file.
    for (int k = 0; k < 15; ++k) refs += "&a;";
    std::string manyLarge = "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY a \"" +
                            std::string(4000, 'x') + "\">]>\n<quiz>\n";
    // Twenty such names come to 1,200,000 characters, past the 1 MiB (1,048,576) allowed for the
    // file, though no single one is refused for its size. The questions are otherwise good, so the
    // empty result shows that this limit refuses the whole file.
    for (int n = 0; n < 20; ++n) manyLarge += xmlQuestion(xmlText("Quale?") + XmlAbc, refs);
    manyLarge += "</quiz>\n";
    // Each level names the one below ten times: lol1 holds ten &lol;, lol2 ten &lol1;, and so on.
    // &lol9; would thus be 3 x 10^9 characters from a few hundred bytes, so the expansion has to
    // stop while it grows; measuring the finished text would come too late.
    std::string laughs = "<!ENTITY lol \"lol\">\n";
    for (int n = 1; n <= 9; ++n) {
        std::string value;
        // The lowest entity has no number, so level 1 refers to &lol; and the levels above to
        // &lol1; up to &lol8;.
        for (int k = 0; k < 10; ++k) value += "&lol" + (n > 1 ? std::to_string(n - 1) : "") + ";";
        laughs += "<!ENTITY lol" + std::to_string(n) + " \"" + value + "\">\n";
    }
    // clang-format off
    const ReadCase cases[] = {
        {"declared entities, nested", Format::MoodleXml,
         withDtd("<!-- a comment --><!ELEMENT quiz ANY><!ENTITY città \"Roma\">\n"
                 "<!ENTITY frase 'La capitale &#232; &città;'>", "&frase;? &lt;&amp;&gt;"),
         {abc("La capitale è Roma? <&>")}},
        {"an entity that grows without end", Format::MoodleXml,
         withDtd(laughs, "&lol9;"), {}, "le entità del DTD"},
        {"an entity that names itself", Format::MoodleXml,
         withDtd("<!ENTITY a \"x&a;\">", "&a;"), {}, "si richiamano da sole"},
        {"an external entity", Format::MoodleXml,
         withDtd("<!ENTITY segreto SYSTEM \"file:///etc/passwd\">", "&segreto;"), {},
         "riga 2: l'entità &segreto; viene da un altro file (SYSTEM o PUBLIC), che ZAMO non legge"},
        {"a parameter entity", Format::MoodleXml,
         withDtd("<!ENTITY % p SYSTEM \"x.dtd\"> %p;", "x"), {}, "entità parametro"},
        {"many names as large as a text may grow", Format::MoodleXml, manyLarge, {},
         ": le entità del DTD fanno i testi del file troppo grandi (più di 1 MiB in tutto)"},
        {"a text longer than the entities may make one, without any", Format::MoodleXml,
         withDtd("<!ENTITY a \"x\">", std::string(70000, 'x') + " &amp;"), {},
         "il testo della domanda è troppo lungo: 70002 caratteri, al massimo 255"},
        {"an entity holding markup", Format::MoodleXml,
         withDtd("<!ENTITY b \"<b>x</b>\">", "&b;"), {}, "contiene dei tag"},
    };
    // clang-format on
    for (const ReadCase& c : cases) expectRead(c);
}

// --- CSV ----------------------------------------------------------------------

// Once a file has shown one question more than a list holds, it is refused
// and not read further, in every format: a fault after it goes unsaid.
TEST_F(ZamoListFormats, AFileIsReadNoFurtherThanOneQuestionTooMany) {
    std::string aiken, gift, xml, csv = "text,answer1,answer2,answer3,correct\n";
    for (int n = 1; n <= 200; ++n) {
        const std::string text = "Domanda " + std::to_string(n) + "?";
        aiken += text + "\nA. a\nB. b\nC. c\nANSWER: A\n\n";
        gift += text + " {=a ~b ~c}\n\n";
        xml += xmlQuestion(xmlText(text) + XmlAbc);
        csv += text + ",a,b,c,1\n";
    }
    const std::pair<Format, std::string> inputs[] = {
        {Format::Aiken, aiken + "Guasta?\nA. a\nANSWER: A\n"},
        {Format::Gift, gift + "Guasta? {=a ~b}\n"},
        {Format::MoodleXml, xmlQuiz(xml + "<question type=\"multichoice\">") + "<<<"},
        {Format::Csv, csv + "Guasta?,a,b\n\"\n"},
    };
    for (const auto& [format, input] : inputs) {
        SCOPED_TRACE(zamolist::formatName(format));
        const Run run = importFile("tante.txt", input, format);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "zamo-list: " + path("tante.txt") +
                               " ha più di 180 domande, ma un elenco ne tiene al massimo 180: " +
                               path("OUT.ZMO") + " non è stato scritto\n");
    }
}

// Italian spreadsheets: their column names, in any order, a semicolon as the
// separator, and a header of the right answer and two wrong ones. How the
// file was read is said once, before anything else.
TEST_F(ZamoListFormats, CsvAsItalianSpreadsheetsWriteIt) {
    const std::string semicolons =
        ": celle separate da \";\" (come le scrive un foglio di "
        "calcolo in italiano)";
    // clang-format off
    const ReadCase cases[] = {
        {"the right answer and two wrong ones, the right one in a place of its own", Format::Csv,
         "Domanda;Corretta;Errata1;Errata2\n"
         "Qual è la capitale d'Italia?;Roma;Milano;Napoli\n"
         "Quanto fa 2+2?;4;3;5\n"
         "Qual è il fiume più lungo d'Italia?;Po;Tevere;Arno\n",
         {{"Qual è la capitale d'Italia?", {"Milano", "Napoli", "Roma"}, 3},
          {"Quanto fa 2+2?", {"3", "4", "5"}, 2},
          {"Qual è il fiume più lungo d'Italia?", {"Po", "Tevere", "Arno"}, 1}},
         "colonne lette così: Domanda = il testo, Corretta = la risposta esatta, Errata1 e "
         "Errata2 = le sbagliate; la risposta esatta va al posto 1, 2 o 3 secondo il testo della "
         "domanda"},
        {"lettered options, the right one by letter, name, number or text", Format::Csv,
         "Domanda,Opzione A,Opzione B,Opzione C,Risposta corretta\n"
         "Quale?,a,b,c,B\nE questa?,x,y,z,c)\nDove?,qui,lì,là,Opzione C\nChi?,io,tu,lui,2\n"
         "Come?,bene,male,così,così\nCosa?,uno,due,tre,A. uno\n",
         {{"Quale?", {"a", "b", "c"}, 2}, {"E questa?", {"x", "y", "z"}, 3},
          {"Dove?", {"qui", "lì", "là"}, 3}, {"Chi?", {"io", "tu", "lui"}, 2},
          {"Come?", {"bene", "male", "così"}, 3}, {"Cosa?", {"uno", "due", "tre"}, 1}},
         "colonne lette così: Domanda = il testo, Opzione A, Opzione B e Opzione C = le risposte "
         "1, 2 e 3, Risposta corretta = quale è esatta (1, 2, 3, A, B, C o il suo testo)"},
        {"Italian names in another order, separated by semicolons", Format::Csv,
         "Risposta corretta;Testo;risposta_1;Risposta 2;RISPOSTA 3\n1;Chi?;io;tu;lui\n",
         {{"Chi?", {"io", "tu", "lui"}, 1}}, semicolons},
        {"a spreadsheet's sep= line names the separator", Format::Csv,
         "sep=;\ntext;answer1;answer2;answer3;correct\nQuanto fa 1,5 + 1,5?;2;3;3,5;2\n",
         {{"Quanto fa 1,5 + 1,5?", {"2", "3", "3,5"}, 2}}, semicolons},
        {"a column that names no part", Format::Csv,
         "Domanda;Risposta 1;Risposta 2;Risposta 3;Argomento\nChi?;io;tu;lui;storia\n", {},
         "riga 1: la prima riga deve essere l'intestazione text;answer1;answer2;answer3;correct "
         "(o in italiano Domanda;Risposta 1;Risposta 2;Risposta 3;Risposta corretta, oppure "
         "Domanda;Corretta;Errata1;Errata2): la colonna \"Argomento\" non è fra queste"},
        {"a part named twice", Format::Csv,
         "Domanda;Risposta 1;Risposta 2;Risposta 2;Corretta\nChi?;io;tu;lui;1\n", {},
         "riga 1: la prima riga deve essere l'intestazione"},
        {"a letter beyond the options", Format::Csv,
         "Domanda;Opzione A;Opzione B;Opzione C;Risposta corretta\nChi?;io;tu;lui;D\n", {},
         "riga 2, colonna 16: la colonna Risposta corretta vale \"D\": deve essere 1, 2 o 3, A, B "
         "o C, o il testo di una delle risposte"},
        {"the text of two answers", Format::Csv,
         "Domanda;Risposta 1;Risposta 2;Risposta 3;Risposta corretta\nVero?;sì;sì;no;sì\n", {},
         "la colonna Risposta corretta vale \"sì\", il testo di più risposte: va scritto il "
         "numero (1, 2 o 3)"},
        {"a row short of a cell", Format::Csv,
         "Domanda;Corretta;Errata1;Errata2\nChi?;io;tu\nDove?;qui;lì;là\n",
         {{"Dove?", {"lì", "là", "qui"}, 3}},
         "riga 2: la riga ha 3 celle: ne servono 4 (Domanda;Corretta;Errata1;Errata2)"},
    };
    // clang-format on
    for (const ReadCase& c : cases) {
        expectRead(c);
        // Each note once, and before every problem.
        const Run run = importFile("input.txt", c.input, c.format);
        for (const std::string& note : {semicolons, std::string(": colonne lette così")}) {
            const std::size_t at = run.err.find(note);
            if (at == std::string::npos) continue;
            EXPECT_EQ(run.err.find(note, at + 1), std::string::npos) << run.err;
            EXPECT_LT(at, run.err.find(", riga ")) << run.err;
        }
    }
}

// A file that holds more questions than a list is refused once one more is
// found, and read no further; however many problems a file has, only a
// list's worth is held: the rest is counted, and the count is said.
TEST_F(ZamoListFormats, CsvStopsAtOneQuestionTooManyAndCountsTheProblemsBeyond) {
    std::string many = "text,answer1,answer2,answer3,correct\n";
    for (int n = 0; n < 2500; ++n) many += "Quale?,a,b,c," + std::string(n % 2 ? "1" : "9") + "\n";
    Run run = importFile("tante.csv", many, Format::Csv);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tante.csv ha più di 180 domande, ma un elenco ne tiene al massimo 180"),
              std::string::npos)
        << run.err.substr(run.err.size() - 300);
    // The rows after the 181st question (row 364) are not read.
    EXPECT_NE(run.err.find("riga 362,"), std::string::npos);
    EXPECT_EQ(run.err.find("riga 366,"), std::string::npos);
    EXPECT_FALSE(exists("OUT.ZMO"));

    std::string broken = "text,answer1,answer2,answer3,correct\nChi?,a,b,c,1\n";
    for (int n = 0; n < 1300; ++n) broken += "Quale?,a,b,c,9\n";
    run = importFile("guaste.csv", broken + "Dove?,a,b,c,2\n", Format::Csv);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("guaste.csv: altri 300 problemi e 0 avvisi, non mostrati"),
              std::string::npos);
    EXPECT_EQ(run.out, "2 domande importate in " + path("OUT.ZMO") +
                           " (escluse quelle dei 1300 problemi segnalati)\n");
}

// --- the messages --------------------------------------------------------------

// What a file holds reaches the terminal with its control characters shown,
// never sent: a name with ESC, a Moodle XML &#x1b;, a name with a line break.
TEST_F(ZamoListFormats, MessagesShowControlCharactersInsteadOfSendingThem) {
    const struct {
        Format format;
        std::string input;
        std::string shown;
    } cases[] = {
        {Format::Gift, "::\x1b]2;titolo\x07::Quale? {=a ~b}\n",
         "(domanda \"\\x1b]2;titolo\\x07\")"},
        {Format::MoodleXml,
         xmlQuiz(xmlQuestion(xmlText("Quale?") + XmlAbc + "<single>false</single>",
                             "&#x1b;[2J&#x9b;31m")),
         "(domanda \"\\x1b[2J\\u009b31m\")"},
        {Format::MoodleXml, xmlQuiz(xmlQuestion(xmlText("&#x1b;c") + XmlAbc, "a\nb")),
         "(domanda \"a\\x0ab\"): carattere di controllo U+001B non ammesso"},
    };
    for (const auto& c : cases) {
        const Run run = importFile("ostile.txt", c.input, c.format);
        EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
        // Looks for the bare bytes anywhere in the messages, not just in the quoted name.
        for (const char control : {'\x1b', '\x07', '\x9b'}) {
            EXPECT_EQ(run.err.find(control), std::string::npos) << run.err;
        }
        // U+009B as it would stand in UTF-8 output, two bytes long.
        EXPECT_EQ(run.err.find("\xC2\x9B"), std::string::npos) << run.err;
        // Two lines are expected in every case. If the break in the name "a\nb" went through as it
        // is, there would be at least one more.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    }
}

// Whatever a message quotes of a file (a name, a tag, an attribute, a cell),
// however long it is there, is quoted by its first 60 characters: the message
// stays a line to read.
TEST_F(ZamoListFormats, MessagesQuoteWhatAFileHoldsByItsStart) {
    // The è lies within the first 60 characters and takes two bytes in UTF-8, which is why the
    // expected quotes cut this string at 61 bytes. A cut that counted bytes would stop one
    // character early.
    const std::string longName = "Domanda di storia è " + std::string(100000, 'n');
    // These are plain ASCII, so bytes and characters agree. Where the expected quote takes 59 of
    // them, the leading % or & counts as one of the 60; the < of a tag and the quotation marks do
    // not.
    const std::string many(100000, 'x'), digits(100000, '5');
    const auto xmlAnswers = [](const std::string& fraction) {
        return "<answer fraction=\"" + fraction + "\"><text>a</text></answer>";
    };
    // clang-format off
    const struct {
        const char* what;
        Format format;
        std::string input;
        std::string quoted;  // its start as the message quotes it
    } cases[] = {
        {"a GIFT name",          Format::Gift,      "::" + longName + "::Quale? {=a ~b}\n",                         "(domanda \"" + longName.substr(0, 61) + "…\")"},
        {"a Moodle XML name",    Format::MoodleXml, xmlQuiz(xmlQuestion(xmlText("Quale?"), longName)),             "(domanda \"" + longName.substr(0, 61) + "…\")"},
        {"a GIFT weight",        Format::Gift,      "Quale? {=a ~%" + digits + "%b ~c}\n",                          "(%" + digits.substr(0, 59) + "…)"},
        {"an HTML tag",          Format::Gift,      "Quale <" + many + "> ? {=a ~b ~c}\n",                          "<" + many.substr(0, 60) + "…>"},
        {"an HTML tag unclosed", Format::Gift,      "Quale <" + many + " ? {=a ~b ~c}\n",                           "<" + many.substr(0, 60) + "…>"},
        {"an HTML entity",       Format::Gift,      "Quale &" + many + "; ? {=a ~b ~c}\n",                          ": &" + many.substr(0, 59) + "…"},
        {"a text format",        Format::MoodleXml, xmlQuiz(xmlQuestion(xmlText("Quale?", " format=\"" + many + "\"") + XmlAbc)), "\"" + many.substr(0, 60) + "…\""},
        {"a question type",      Format::MoodleXml, xmlQuiz("<question type=\"" + many + "\"></question>\n"),  "\"" + many.substr(0, 60) + "…\""},
        {"a fraction",           Format::MoodleXml, xmlQuiz(xmlQuestion(xmlText("Quale?") + xmlAnswers(digits))), " " + digits.substr(0, 60) + "…:"},
        {"an entity's name",     Format::MoodleXml, "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY " + many + " SYSTEM \"x\">]>\n<quiz/>\n", "&" + many.substr(0, 60) + "…;"},
        {"a CSV cell",           Format::Csv,       "text,answer1,answer2,answer3,correct\nQuale?,a,b,c," + digits + "\n", "\"" + digits.substr(0, 60) + "…\""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Run run = importFile("lungo.txt", c.input, c.format);
        EXPECT_NE(run.err.find(c.quoted), std::string::npos) << run.err.substr(0, 300);
        // Holds for all the messages of the run together, so a second one that repeated the
        // 100,000 characters in full would be caught as well.
        EXPECT_LT(run.err.size(), 500u);
    }
}

// The importer the page builds on: bytes in, questions and messages out.
TEST(ZamoListImporter, BytesInQuestionsAndMessagesOut) {
    const zamolist::ImportResult result = zamolist::importQuestions(
        "prova.gift", "Quale? {=a ~b ~c}\n\nGuasta? {=a ~b}\n\nL’ultima? {~x =y ~z}\n",
        {Format::Gift, true, false});
    // One faulty question does not refuse the file: the other two are still handed over.
    EXPECT_FALSE(result.refused);
    ASSERT_EQ(result.questions.size(), 2u);
    // The result is a plain vector counted from 0, unlike the program's list. Index 1 is the third
    // question of the input, since the second, with two answers, was dropped.
    EXPECT_EQ(result.questions[1].text.view(), "L'ultima?");
    EXPECT_EQ(result.questions[1].correctAnswer, 2);
    // The lost question is the one problem. The other of the two messages does not count as one.
    EXPECT_EQ(result.problems, 1);
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_EQ(result.messages[1],
              "prova.gift, riga 3: la domanda ha 2 risposte: ne servono esattamente 3");
}
