// zamo-list: question files through each text format and back, and inputs
// written the way each format's documentation describes it.
#include <array>
#include <fstream>
#include <iterator>

#include "platform/cp437.h"
#include "zamo_list_fixture.h"

using zamolist::Format;

namespace {

std::string cp(std::string_view utf8) {
    return cp437::fromUtf8(utf8);
}

// The list: accents and glyphs, every character each format must escape or
// quote, full-length fields, blanks inside texts, a box character in an answer;
// line breaks where a format keeps them, at the text's start too where it
// keeps those.
void fillList(bool withLineBreaks, bool edgeLineBreaks = true) {
    clearList(listInMemory);
    std::vector<Question> list;
    list.push_back(makeRecord(cp("Qual è la capitale d'Italia?"), "Roma", "Milano", "Napoli", 1));
    list.push_back(makeRecord(cp("Segni: ~ = # { } : \\ \"virgolette\", virgole; <b> & &amp; //"),
                              cp("a, b"), cp("\"x\" 'y'"), cp("~=#{}:\\"), 2));
    list.push_back(makeRecord(std::string(255, 'x'), cp("àèìòù áéíóú äëïöü âêîôû çñ ÄÉÖ"),
                              std::string(30, 'y'), cp("due  spazi  dentro"), 3));
    list.push_back(makeRecord(cp("Simboli: ☺ ♥ ½ ² π ≤ ░ ▓ ⌂ ¿ ¡ « » £ ¥ µ ∞ √"), cp("a║b"),
                              cp("α β Σ Ω"),
                              cp("prima\xC2\xA0"
                                 "dopo"),
                              1));
    if (withLineBreaks) {
        list.push_back(makeRecord(cp("Prima riga║seconda riga║║quarta, dopo una vuota"), "uno",
                                  "due", "tre", 2));
        const std::string eightBreaks =
            edgeLineBreaks ? std::string(8, LineBreakMark) + "x" : cp("1║2║3║4║5║6║7║8║9");
        list.push_back(makeRecord(eightBreaks, "1", "2", "3", 3));
    }
    questionCount = static_cast<std::int16_t>(list.size());
    for (std::size_t n = 0; n < list.size(); ++n) questions[n + 1] = list[n];
    askCount = 3;
    answerTime = 3500;
}

}  // namespace

// ZMO -> text -> ZMO gives the same file, byte for byte (the header's date is
// the clock's in both), the texts taken as they are (--no-wrap: some lines of
// the list are longer than the game's question box).
TEST_F(ZamoList, RoundTripThroughEveryFormat) {
    struct Case {
        Format format;
        bool lineBreaks;      // Aiken keeps a question on one line
        bool edgeLineBreaks;  // Moodle trims every text
    };
    wrap_ = false;
    for (const Case& c : {Case{Format::Aiken, false, false}, Case{Format::Gift, true, true},
                          Case{Format::MoodleXml, true, false}, Case{Format::Csv, true, true}}) {
        const std::string name(zamolist::formatName(c.format));
        SCOPED_TRACE(name);
        fillList(c.lineBreaks, c.edgeLineBreaks);
        save("ORIG.ZMO");
        const Run exported = exportFile("ORIG.ZMO", c.format);
        EXPECT_EQ(exported.status, 0);
        EXPECT_EQ(exported.err, "");
        const Run imported = importFile("list." + name, exported.out, c.format, "BACK.ZMO", 35, 3);
        EXPECT_EQ(imported.status, 0);
        EXPECT_TRUE(onlyWarnings(imported.err)) << imported.err;  // of lines that run off the box
        const std::string original = readFile("ORIG.ZMO");
        EXPECT_EQ(original.size(), 350u * (c.lineBreaks ? 7 : 5));
        EXPECT_EQ(readFile("BACK.ZMO"), original);
    }
}

// The sample lists fit the game's screen: through every format that keeps
// their line breaks, with the default wrapping, each question comes back as
// it was.
TEST_F(ZamoList, ListsThatFitTheScreenComeBackUnchangedWhenWrapped) {
    for (const char* sample : {"ESEMPIO.ZMO", "GEOGRAFI.ZMO", "SCIENZE.ZMO", "STORIA.ZMO"}) {
        std::ifstream in(std::string(ZAMO_TEST_DATA_DIR) + "/../../data/" + sample,
                         std::ios::binary);
        writeFile(sample, {std::istreambuf_iterator<char>(in), {}});
        for (const Format format : {Format::Gift, Format::MoodleXml, Format::Csv}) {
            const std::string name(zamolist::formatName(format));
            SCOPED_TRACE(std::string(sample) + " " + name);
            const Run check = this->check(sample);
            EXPECT_EQ(check.out.find("avviso"), std::string::npos) << check.out;
            const Run exported = exportFile(sample, format);
            ASSERT_EQ(exported.status, 0) << exported.err;
            load(sample);
            const QuestionList original = listInMemory;
            const Run imported = importFile("list." + name, exported.out, format);
            EXPECT_EQ(imported.status, 0) << imported.err;
            load("OUT.ZMO");
            ASSERT_EQ(questionCount, original.questionCount);
            for (int n = 1; n <= questionCount; ++n) {
                EXPECT_EQ(questions[n].text.view(), original.questions[n].text.view()) << n;
                for (int j = 0; j < 3; ++j) {
                    EXPECT_EQ(questions[n].answers[j].view(),
                              original.questions[n].answers[j].view());
                }
                EXPECT_EQ(questions[n].correctAnswer, original.questions[n].correctAnswer);
            }
        }
    }
}

TEST_F(ZamoList, ImportedFileReadsBackAsTheProgramReadsIt) {
    const Run run =
        importFile("a.aiken", "Quanto fa 2+2?\nA. tre\nB. quattro\nC. cinque\nANSWER: B\n",
                   Format::Aiken, "QUIZ.ZMO", 15, std::nullopt);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1 domanda importata in " + path("QUIZ.ZMO") + "\n");
    const std::string bytes = readFile("QUIZ.ZMO");
    ASSERT_EQ(bytes.size(), 700u);
    // The header as the program writes it: time text, banner, date, per game.
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x04") + "1500");
    EXPECT_EQ(bytes.substr(256, 31), std::string("\x1E") + std::string(programBanner));
    EXPECT_EQ(bytes.substr(287, 17), std::string("\x10") + "Data:  5/ 3/1994");
    EXPECT_EQ(static_cast<int>(bytes[349]), 1);  // every question taken, when --ask is not given
    load("QUIZ.ZMO");
    EXPECT_EQ(questionCount, 1);
    EXPECT_EQ(answerTime, 1500);
    EXPECT_EQ(questions[1].text.view(), "Quanto fa 2+2?");
    EXPECT_EQ(questions[1].answers[1].view(), "quattro");
    EXPECT_EQ(questions[1].correctAnswer, 2);
    // Bytes beyond every length are blanks, as in a list made from scratch.
    EXPECT_EQ(bytes.substr(350 + 1 + 14, 241), std::string(241, ' '));
}

namespace {

struct Expected {
    std::string_view text;  // UTF-8; '║' is the line break
    std::array<std::string_view, 3> answers;
    int correct;
};

}  // namespace

class ZamoListInputs : public ZamoList {
  protected:
    // messages: what is said of how the file was read, when anything is.
    void expectList(const Run& run, const std::vector<Expected>& want,
                    const std::string& messages = "") {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, messages);
        load("OUT.ZMO");
        ASSERT_EQ(questionCount, static_cast<int>(want.size()));
        for (std::size_t n = 0; n < want.size(); ++n) {
            SCOPED_TRACE(n + 1);
            const Question& q = questions[n + 1];
            EXPECT_EQ(cp437::toUtf8(q.text.view()), want[n].text);
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(cp437::toUtf8(q.answers[j].view()), want[n].answers[j]);
            }
            EXPECT_EQ(q.correctAnswer, want[n].correct);
        }
    }
};

// Choices with "." or ")", blanks around lines, CR LF and no blank line
// between questions.
TEST_F(ZamoListInputs, Aiken) {
    const Run run = importFile("verifica.txt",
                               "Qual è il pianeta più vicino al Sole?\n"
                               "A. Venere\n"
                               "B) Mercurio\n"
                               "C. Marte\n"
                               "ANSWER: B\n"
                               "   Quale gas respiriamo per vivere?  \r\n"
                               "\r\n"
                               "A) Ossigeno\r\n"
                               "B) Azoto\r\n"
                               "C)  Elio \r\n"
                               "ANSWER: A\r\n",
                               Format::Aiken);
    expectList(run, {{"Qual è il pianeta più vicino al Sole?", {"Venere", "Mercurio", "Marte"}, 2},
                     {"Quale gas respiriamo per vivere?", {"Ossigeno", "Azoto", "Elio"}, 1}});
}

// Comments, a category, names, feedback, escapes (also "\n"), a missing word,
// the answers on their own lines, an HTML text, general feedback.
TEST_F(ZamoListInputs, Gift) {
    const Run run = importFile("verifica.gift",
                               "// Verifica di geografia\n"
                               "// ogni riga che comincia con due barre è un commento\n"
                               "\n"
                               "$CATEGORY: $course$/Geografia\n"
                               "::Capitale::Qual è la capitale della Francia? {\n"
                               "  =Parigi # giusto!\n"
                               "  ~Lione # no, è la terza città\n"
                               "  ~Marsiglia\n"
                               "}\n"
                               "\n"
                               "\n"
                               "::Segni\\: escape::Quanto vale 2 \\= 2 in \\{logica\\}? "
                               "{~falso =vero ~dipende\\#forse}\n"
                               "\n"
                               "Il fiume più lungo\\nd'Italia è il {=Po ~Tevere ~Arno}.\n"
                               "\n"
                               "::Arte::[html]<p>Chi ha dipinto <b>la Gioconda</b>?</p>"
                               "<p>(un nome solo)</p>{\n"
                               "=Leonardo\n"
                               "~Raffaello\n"
                               "// un commento fra le risposte\n"
                               "~Michelangelo\n"
                               "####Il Louvre la espone dal 1797.\n"
                               "}\n"
                               "\n"
                               "Una domanda\n"
                               "su due righe {~a =b ~c\\\\d}\n",
                               Format::Gift);
    expectList(run, {{"Qual è la capitale della Francia?", {"Parigi", "Lione", "Marsiglia"}, 1},
                     {"Quanto vale 2 = 2 in {logica}?", {"falso", "vero", "dipende#forse"}, 2},
                     {"Il fiume più lungo║d'Italia è il _____.", {"Po", "Tevere", "Arno"}, 1},
                     {"Chi ha dipinto la Gioconda?║(un nome solo)",
                      {"Leonardo", "Raffaello", "Michelangelo"},
                      1},
                     {"Una domanda║su due righe", {"a", "b", "c\\d"}, 2}});
}

// A category, Moodle's own fields around the answers, CDATA with HTML (a line
// break, a paragraph, &nbsp;), plain text with XML escapes, the auto format
// with a line end and HTML entities, answers without a format.
TEST_F(ZamoListInputs, MoodleXml) {
    const Run run = importFile(
        "storia.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<quiz>\n"
        "  <question type=\"category\">\n"
        "    <category><text>$course$/Storia</text></category>\n"
        "  </question>\n"
        "  <question type=\"multichoice\">\n"
        "    <name><text>Roma</text></name>\n"
        "    <questiontext format=\"html\">\n"
        "      <text><![CDATA[<p>In che anno fu fondata <strong>Roma</strong>,<br />\n"
        "        secondo   la tradizione?</p>]]></text>\n"
        "    </questiontext>\n"
        "    <generalfeedback format=\"html\"><text></text></generalfeedback>\n"
        "    <defaultgrade>1.0000000</defaultgrade>\n"
        "    <penalty>0.3333333</penalty>\n"
        "    <hidden>0</hidden>\n"
        "    <single>true</single>\n"
        "    <shuffleanswers>true</shuffleanswers>\n"
        "    <answernumbering>abc</answernumbering>\n"
        "    <answer fraction=\"0\" format=\"html\">\n"
        "      <text><![CDATA[<p>476 d.C.</p>]]></text>\n"
        "      <feedback format=\"html\"><text>No: è la caduta.</text></feedback>\n"
        "    </answer>\n"
        "    <answer fraction=\"100\" format=\"html\">\n"
        "      <text><![CDATA[<p dir=\"ltr\">753&nbsp;a.C.</p>]]></text>\n"
        "    </answer>\n"
        "    <answer fraction=\"0\" format=\"html\"><text>1492</text></answer>\n"
        "  </question>\n"
        "  <question type=\"multichoice\">\n"
        "    <name><text>Logica</text></name>\n"
        "    <questiontext format=\"plain_text\">"
        "<text>Vero che 3 &lt; 4 &amp;&amp; 4 &lt; 5?</text></questiontext>\n"
        "    <answer fraction=\"100.0000000\"><text>sì</text></answer>\n"
        "    <answer fraction=\"0.0000000\"><text>no</text></answer>\n"
        "    <answer fraction=\"0\"><text>dipende</text></answer>\n"
        "  </question>\n"
        "  <question type=\"multichoice\">\n"
        "    <name><text>Cielo</text></name>\n"
        "    <questiontext format=\"moodle_auto_format\"><text><![CDATA[Perch&eacute; il "
        "cielo\n&egrave; <i>azzurro</i>?]]></text></questiontext>\n"
        "    <answer fraction=\"0\"><text>per il mare</text></answer>\n"
        "    <answer fraction=\"0\"><text>per le nuvole</text></answer>\n"
        "    <answer fraction=\"100\"><text>per la luce diffusa</text></answer>\n"
        "  </question>\n"
        "</quiz>\n",
        Format::MoodleXml);
    expectList(run, {{"In che anno fu fondata Roma,║secondo la tradizione?",
                      {"476 d.C.", "753 a.C.", "1492"},
                      2},
                     {"Vero che 3 < 4 && 4 < 5?", {"sì", "no", "dipende"}, 1},
                     {"Perché il cielo║è azzurro?",
                      {"per il mare", "per le nuvole", "per la luce diffusa"},
                      3}});
}

// Quoted cells with commas, doubled quotes and line breaks; a header in
// capitals after the byte order mark of a spreadsheet's "CSV UTF-8"; an empty
// row; semicolons in a file of their own.
TEST_F(ZamoListInputs, Csv) {
    const Run run = importFile("domande.csv",
                               "\xEF\xBB\xBFTEXT,Answer1,answer2,answer3,correct\r\n"
                               "\"Chi disse \"\"Eppur si muove\"\"?\",Galileo,\"Newton, Isaac\","
                               "Keplero,1\r\n"
                               ",,,,\r\n"
                               "\"Due righe:\r\nla seconda\",uno,due,tre, 3 \r\n",
                               Format::Csv);
    expectList(run, {{"Chi disse \"Eppur si muove\"?", {"Galileo", "Newton, Isaac", "Keplero"}, 1},
                     {"Due righe:║la seconda", {"uno", "due", "tre"}, 3}});
    const Run semicolons = importFile("excel.csv",
                                      "text;answer1;answer2;answer3;correct\n"
                                      "Quanto fa 1,5 + 1,5?;2;3;3,5;2\n",
                                      Format::Csv);
    // Said once, as each thing a file could mean otherwise.
    const std::string semicolonNote =
        ": celle separate da \";\" (come le scrive un foglio di calcolo in italiano)\n";
    expectList(semicolons, {{"Quanto fa 1,5 + 1,5?", {"2", "3", "3,5"}, 2}},
               path("excel.csv") + semicolonNote);
    // Empty cells after the fifth, as a spreadsheet writes for a column once
    // used: nothing, in the header and in the rows alike.
    const Run trailing = importFile("colonne.csv",
                                    "text;answer1;answer2;answer3;correct;;\r\n"
                                    "Chi?;a;b;c;1;;\r\n"
                                    "Dove?;a;b;c;2\r\n"
                                    "Quando?;a;b;c;3; ;;\r\n",
                                    Format::Csv);
    expectList(trailing,
               {{"Chi?", {"a", "b", "c"}, 1},
                {"Dove?", {"a", "b", "c"}, 2},
                {"Quando?", {"a", "b", "c"}, 3}},
               path("colonne.csv") + semicolonNote);
}
