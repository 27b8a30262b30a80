// zamo-list's texts: HTML as a question shows it, and the list's checks and
// listing on the terminal.
#include "platform/cp437.h"
#include "tools/zamo_list/html_text.h"
#include "tools/zamo_list/source_text.h"
#include "zamo_list_fixture.h"

// Pins down exact texts: what HTML fragments become as plain lines, what the check, show and
// export commands print, and how raw source bytes are normalised and validated. The HTML and
// source tests are tables of input and expected output run straight through the converters. Most
// terminal tests fill the global list (questionCount, and questions counted from 1), save it under
// a name and then run a command on that name, so a later change to the globals needs another save
// before a command sees it. Messages are matched literally in Italian, so rewording one in the
// tool means changing it here too.
TEST(ZamoListHtml, TextOfAFragment) {
    struct Case {
        std::string_view html;
        bool autoFormat;  // a line end is a line break too
        std::string_view text;
    };
    // Rows that look alike mark limits. A br just before the end of a paragraph adds no line of
    // its own, yet two br between texts leave an empty line. In pre the line end right after the
    // tag is dropped and tabs run to columns of 8, so a tab after one letter gives 7 spaces and
    // one at the line start gives 8. A nested ol counts from 1 again and the outer one resumes,
    // which makes c number 2.
    for (const Case& c : {
             Case{"<p>Uno</p><p>Due</p>", false, "Uno\nDue"},
             Case{"  <p>\n  Uno   due\n</p>  ", false, "Uno due"},
             Case{"Uno<br>Due<br/>Tre<BR />", false, "Uno\nDue\nTre"},
             Case{"Uno<br><br>Tre", false, "Uno\n\nTre"},
             Case{"<p>Uno<br></p><p>Due</p>", false, "Uno\nDue"},
             Case{"<div><p>Uno</p></div><ul><li>a</li><li>b</li></ul>", false, "Uno\na\nb"},
             Case{"<b>gras</b><i>setto</i> <span style=\"x\">e</span>", false, "grassetto e"},
             Case{"a&nbsp;&nbsp;b &amp; c &lt;d&gt; &quot;e&quot; &#39;f&#x27;", false,
                  "a  b & c <d> \"e\" 'f'"},
             Case{"perch&eacute; &Egrave; cos&igrave;", false, "perché È così"},
             Case{"3 < 4 & 5 > 2", false, "3 < 4 & 5 > 2"},
             Case{"riga uno\nriga due", true, "riga uno\nriga due"},
             Case{"riga uno\nriga due", false, "riga uno riga due"},
             Case{"<!-- nota --><p>Testo</p>", false, "Testo"},
             Case{"<p>&nbsp;</p><p>Testo</p><p>&nbsp;</p>", false, "Testo"},
             Case{"AT&T, R&D, 3<4, a <= b", false, "AT&T, R&D, 3<4, a <= b"},
             Case{"<ol><li>uno</li><li>  due</li></ol><ol start=\"7\"><li>sette", false,
                  "1. uno\n2. due\n7. sette"},
             Case{"<ol><li>a<ol><li>b</li></ol></li><li>c</li></ol>", false, "1. a\n1. b\n2. c"},
             Case{"<p class=MsoNormal>Uno<o:p></o:p></p><![if !supportLists]>due<![endif]>", false,
                  "Uno\ndue"},
             Case{"l&rsquo;&Agrave; &hellip; &alpha;&beta; &ne;", false, "l’À … αβ ≠"},
             Case{"Codice:<pre>\nif x:\n\ty = 1\n\n  z  =  2</pre>dopo", false,
                  "Codice:\nif x:\n        y = 1\n\n  z  =  2\ndopo"},
             Case{"<pre>a\tb</pre>", false, "a       b"},
             Case{"<q>uno <q>due</q></q> tre</q>", false, "\"uno 'due'\" tre"},
         }) {
        std::string text, error;
        EXPECT_TRUE(zamolist::htmlToText(c.html, c.autoFormat, text, error)) << c.html << error;
        EXPECT_EQ(text, c.text) << c.html;
    }
    // Inputs that must be refused rather than lose content silently. An unknown name closed by a
    // semicolon is an error, while "AT&T," above, with no semicolon, passes as typed. The first
    // entry spells out its pair type because the bare braces after it take their type from that
    // one.
    for (const auto& [html, message] : {
             std::pair<std::string_view, std::string_view>{
                 "<img src=\"a.png\">", "il tag HTML <img> non si può rendere in una domanda"},
             {"H<sub>2</sub>O", "il tag HTML <sub> non si può rendere in una domanda"},
             {"<script>x()</script>", "il tag HTML <script> non si può rendere in una domanda"},
             {"a &bogus; b", "entità HTML sconosciuta: &bogus;"},
             {"a &#0; b", "entità HTML sconosciuta: &#0;"},
             {"<b", "tag HTML <b> non chiuso"},
         }) {
        std::string text, error;
        EXPECT_FALSE(zamolist::htmlToText(html, false, text, error)) << html;
        EXPECT_EQ(error, message);
    }
}

namespace {

// One question for each state the commands tell apart: 1 is complete and has two lines, 2 lacks
// its text, its second answer and its correct number, 3 has a correct number outside 1 to 3. The
// caller still has to save the list, and may alter the globals before doing so.
void incompleteList() {
    clearList(listInMemory);
    questionCount = 3;
    askCount = 2;
    // Hundredths of a second: show prints 1550 as 15,50 secondi.
    answerTime = 1550;
    // The ║ is the line break inside a question's text, so show prints this one on two lines; the
    // literal is UTF-8 and has to be converted to CP437 for the record.
    questions[1] = makeRecord(cp437::fromUtf8("Prima riga║è la seconda"), "uno", "due", "tre", 2);
    questions[2] = makeRecord("", "uno", "", "tre", 0);
    // Only 0 counts as a missing number for check, so 7 goes unmentioned there and the total stays
    // at 1 incomplete question of 3; show is what reports the 7.
    questions[3] = makeRecord("Quale?", "a", "b", "c", 7);
}

}  // namespace

// The same rule as "Controllo Elenco": one line per missing part.
TEST_F(ZamoList, CheckNamesEveryMissingPart) {
    incompleteList();
    save("LISTA.ZMO");
    Run run = check("LISTA.ZMO");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "domanda 2: manca il testo della domanda\n"
              "domanda 2: manca la risposta 2\n"
              "domanda 2: manca il numero della risposta corretta\n"
              "1 domanda incompleta su 3\n");
    // Filling in question 2 is enough for status 0, although question 3 still holds 7. The second
    // save is needed because check works on the file, not on the globals.
    questions[2] = makeRecord("Ora c'è", "uno", "due", "tre", 1);
    save("LISTA.ZMO");
    run = check("LISTA.ZMO");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Nessun errore nelle domande da 1 a 3\n");
}

TEST_F(ZamoList, ShowListsHeaderAndQuestions) {
    incompleteList();
    save("LISTA.ZMO");
    const Run run = show("LISTA.ZMO");
    EXPECT_EQ(run.status, 0);
    // The whole listing is compared, so spacing and blank lines count. Empty parts of question 2
    // appear as notes in brackets in the place of the missing text, and the mark for the right
    // answer is absent where the number is 0 or 7.
    EXPECT_EQ(run.out, "File:                " + path("LISTA.ZMO") +
                           "\n"
                           "Tempo per risposta:  15,50 secondi\n"
                           "Domande per partita: 2\n"
                           "Creato in:           Data:  5/ 3/1994\n"
                           "Dal programma:       ZAMO V5.0 - Edizione per Linux\n"
                           "Domande in elenco:   3\n"
                           "\n"
                           "Domanda 1\n"
                           "  Prima riga\n"
                           "  è la seconda\n"
                           "  1) uno\n"
                           "  2) due   <- esatta\n"
                           "  3) tre\n"
                           "\n"
                           "Domanda 2\n"
                           "  (manca il testo della domanda)\n"
                           "  1) uno\n"
                           "  2) (manca)\n"
                           "  3) tre\n"
                           "  (manca il numero della risposta corretta)\n"
                           "\n"
                           "Domanda 3\n"
                           "  Quale?\n"
                           "  1) a\n"
                           "  2) b\n"
                           "  3) c\n"
                           "  (numero della risposta corretta non valido: 7)\n");
}

// A line longer than the question box, an answer longer than the answer
// box: check warns and passes, show marks them, naming the adapters.
TEST_F(ZamoList, CheckAndShowTellWhatRunsOffTheGameScreen) {
    clearList(listInMemory);
    questionCount = 1;
    // Lengths are chosen around the limits of 36 characters for a text line and 21 for an answer:
    // the first line has 38, the run of x has 37, one too many, and the first answer has 24. The
    // last line and the other answers fit and must draw no warning.
    questions[1] = makeRecord(cp437::fromUtf8("Una riga di trentotto caratteri, circa║" +
                                              std::string(37, 'x') + "║e l'ultima"),
                              "una risposta di ventidue", "due", "tre", 1);
    save("LUNGA.ZMO");
    Run run = check("LUNGA.ZMO");
    // Warnings leave the status at 0 and the closing line still reports no errors; only missing
    // parts turn the status to 1.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "domanda 1: avviso: la riga 1 del testo (38 caratteri) esce dal riquadro della "
              "domanda su VGA (ne stanno 36)\n"
              "domanda 1: avviso: la riga 2 del testo (37 caratteri) esce dal riquadro della "
              "domanda su VGA (ne stanno 36)\n"
              "domanda 1: avviso: la risposta 1 (24 caratteri) esce dal riquadro delle risposte su "
              "VGA (ne stanno 21)\n"
              "Nessun errore nelle domande da 1 a 1\n");
    run = show("LUNGA.ZMO");
    // Searching for a fragment leaves the header to the test above. The line ends in the fragment
    // tie each mark to its own line, and the third line and answer 2 must follow unmarked. Where
    // both marks apply, the one for the right answer comes first.
    EXPECT_NE(run.out.find("\n  Una riga di trentotto caratteri, circa   <- oltre il riquadro su "
                           "VGA\n  " +
                           std::string(37, 'x') +
                           "   <- oltre il riquadro su VGA\n  e l'ultima\n"
                           "  1) una risposta di ventidue   <- esatta   <- oltre il riquadro su "
                           "VGA\n  2) due\n"),
              std::string::npos)
        << run.out;
}

// What a format cannot carry is named, question by question; the rest is
// written.
TEST_F(ZamoList, ExportReportsWhatItLeavesOut) {
    incompleteList();
    // Replaces the invalid 7 so that question 3 can be exported; 3 becomes the letter C in Aiken,
    // as 1 becomes A for question 4.
    questions[3].correctAnswer = 3;
    questionCount = 4;
    questions[4] = makeRecord(" Spazi ai bordi ", "a ", "b", "c", 1);
    save("LISTA.ZMO");
    Run run = exportFile("LISTA.ZMO", zamolist::Format::Aiken);
    // Leaving out questions 1 and 2 gives status 1 even though 3 and 4 are written. The questions
    // go to out and the remarks to err, so the exported text stays free of messages.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "Quale?\nA. a\nB. b\nC. c\nANSWER: C\n\n"
              "Spazi ai bordi\nA. a\nB. b\nC. c\nANSWER: A\n\n");
    const std::string file = path("LISTA.ZMO");
    EXPECT_EQ(run.err,
              file +
                  ", domanda 1: il testo va a capo, ma in Aiken la domanda sta su una riga "
                  "sola (gift, moodle-xml e csv conservano gli a capo): domanda non esportata\n" +
                  file +
                  ", domanda 2: incompleta (manca il testo della domanda, manca la risposta 2, "
                  "manca il numero della risposta corretta): non esportata\n" +
                  file +
                  ", domanda 4: avviso: gli spazi all'inizio o alla fine del testo della "
                  "domanda si perdono in Aiken\n" +
                  file +
                  ", domanda 4: avviso: gli spazi all'inizio o alla fine della risposta 1 si "
                  "perdono in Aiken\n");
}

// More questions than the program reads: export says so.
TEST_F(ZamoList, ExportNamesQuestionsBeyondTheLast) {
    // Two questions past the limit of 180, which is where the 2 in the expected message comes
    // from.
    writeFile("LUNGA.ZMO", questionFileBytes(182, "2000", 1));
    const Run run = exportFile("LUNGA.ZMO", zamolist::Format::Csv);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("dopo la domanda 180 il file ne contiene altre 2, che ZAMO non legge"),
              std::string::npos)
        << run.err;
    // The quotes belong to the CSV field, so the search matches a whole field: 180 is the last
    // question written and 181 must be absent.
    EXPECT_NE(run.out.find("\"Domanda 180\""), std::string::npos);
    EXPECT_EQ(run.out.find("\"Domanda 181\""), std::string::npos);
}

// A file as the readers see it: line ends made LF (CR LF, a lone CR), a byte
// order mark gone; and the first byte that is no UTF-8, wherever it stands
// in a run of ASCII read eight bytes at a time.
TEST(ZamoListSource, LineEndsAndUtf8) {
    // In the second row a lone CR, a CR LF pair and another lone CR make three line ends, so the
    // pair must not count twice. A byte order mark with nothing after it gives an empty text.
    for (const auto& [bytes, text] : {
             std::pair<std::string, std::string>{"\xEF\xBB\xBFuno\r\ndue\rtre\n\r\n",
                                                 "uno\ndue\ntre\n\n"},
             {"\r\r\n\r", "\n\n\n"},
             {"senza fine riga", "senza fine riga"},
             {"\xEF\xBB\xBF", ""},
         }) {
        EXPECT_EQ(zamolist::SourceText("t", bytes).text(), text) << bytes;
    }
    const std::string ascii(40, 'a');
    // Offsets at the start, just before, on and after multiples of eight, and at the last letter
    // of the 40, so that both the eight-byte steps and their edges are met.
    for (const std::size_t at : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 31u, 39u}) {
        // Four ways to be invalid: a lead byte without its continuation, an overlong form, an
        // encoded surrogate, and a three-byte character cut after two. The offset expected is that
        // of the sequence's first byte.
        for (const std::string& bad : {std::string("\xE8"), std::string("\xC0\xAF"),
                                       std::string("\xED\xA0\x80"), std::string("\xE2\x82")}) {
            std::string bytes = ascii;
            bytes.insert(at,
                         bad + (at % 2 ? "é€🙂" : ""));  // good characters after it, or not
            EXPECT_EQ(zamolist::SourceText("t", bytes).firstInvalidUtf8(), at) << at;
        }
        std::string good = ascii;
        // These are characters of 2, 3 and 4 bytes, 9 in total, so they cross an eight-byte edge;
        // at offset 7 the first one already lies on both sides of it.
        good.insert(at, "è€🙂");
        EXPECT_EQ(zamolist::SourceText("t", good).firstInvalidUtf8(), zamolist::NoOffset) << at;
    }
    // Three bytes of a four-byte character at the very end: the offset is where the character
    // starts, 40, not the end of the data.
    EXPECT_EQ(zamolist::SourceText("t", ascii + "\xF0\x9F\x99").firstInvalidUtf8(), 40u);
}
