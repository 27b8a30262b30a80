// zamo-list import: damaged and unsuitable inputs, each with the message it
// gives (file, line, and column where a character is at fault). A question
// with a problem is left out, the others are taken; a file that cannot be
// read as a whole writes nothing.
#include "zamo_list_fixture.h"

using zamolist::Format;

namespace {

// One row of the table in MalformedInputs: an input, the reader to give it to, a fragment of the
// expected message and the number of questions that survive. Rows are built by position, so the
// field order is fixed. strict comes last with a default, so only the rows that need it spell it
// out.
struct Case {
    std::string_view what;
    Format format;
    std::string input;
    std::string message;  // after "<file>, "
    // A row with a single damaged question expects -1, not 0: when no question survives there is
    // no empty list on disk, the output is simply absent.
    int taken;            // questions written; -1: no file written
    bool strict = false;  // --strict: no plain forms
};

// Gives the input file its extension. Csv leaves the switch through break and reaches the final
// return, so the function returns a value on each path, and with no default label a compiler can
// still warn about a Format that has no case here.
std::string extensionOf(Format format) {
    switch (format) {
        case Format::Aiken:
            return "aiken";
        case Format::Gift:
            return "gift";
        case Format::MoodleXml:
            return "xml";
        case Format::Csv:
            break;
    }
    return "csv";
}

const std::string Good = "Quanto fa 1+1?\nA. uno\nB. due\nC. tre\nANSWER: B\n\n";
const std::string GoodGift = "Quanto fa 1+1? {~uno =due ~tre}\n\n";
const std::string CsvHeader = "text,answer1,answer2,answer3,correct\n";

std::string xmlQuiz(const std::string& questions) {
    return "<?xml version=\"1.0\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

std::string xmlQuestion(const std::string& text, const std::string& answers,
                        const std::string& extra = "", const std::string& type = "multichoice") {
    return "<question type=\"" + type + "\"><name><text>Q</text></name>\n" + text + "\n" + answers +
           extra + "</question>\n";
}

// Has no newline at the end because xmlQuestion adds one. XmlAnswers and the extra argument do
// bring their own.
const std::string XmlText = "<questiontext format=\"html\"><text>Testo</text></questiontext>";
// One right answer and two wrong ones, a valid set, so that a row using it fails for its text,
// type or extra element and not for its answers.
const std::string XmlAnswers =
    "<answer fraction=\"100\"><text>a</text></answer>\n"
    "<answer fraction=\"0\"><text>b</text></answer>\n"
    "<answer fraction=\"0\"><text>c</text></answer>\n";

// Builds count valid questions, each followed by the blank line that GIFT needs between questions.
// The number in the text makes them differ. A count of 0 gives an empty string.
std::string manyGift(int count) {
    std::string out;
    for (int n = 1; n <= count; ++n) out += "Domanda " + std::to_string(n) + "? {=a ~b ~c}\n\n";
    return out;
}

}  // namespace

// Runs the rows one after the other in the same folder, through the same output name, and checks
// exit status, message and what was written. A valid question placed after the damaged one shows
// that reading picks up again; one placed before it shows that earlier work is kept.
TEST_F(ZamoList, MalformedInputs) {
    // One character over the limit of 255, so the row that uses it fails on length alone.
    const std::string longText(256, 'x');
    // Columns count characters from 1, not bytes. In "A,b,c,d,4" the 4 is character 9. In the row
    // with l’estate the curly apostrophe is character 31, although the degree sign and the
    // accented i before it take two bytes each in UTF-8. The unclosed CSV quote expects -1 despite
    // the good record above it, because that error condemns the whole file, while a wrong number
    // of cells costs only its own row.
    const Case cases[] = {
        // Aiken
        {"four choices", Format::Aiken, Good + "Quale?\nA. a\nB. b\nC. c\nD. d\nANSWER: A\n",
         "riga 7: la domanda ha 4 risposte: ne servono esattamente 3", 1},
        {"two choices", Format::Aiken, "Quale?\nA. a\nB. b\nANSWER: A\n" + Good,
         "riga 1: la domanda ha 2 risposte: ne servono esattamente 3", 1},
        {"no ANSWER line at the end", Format::Aiken, Good + "Quale?\nA. a\nB. b\nC. c\n",
         "riga 7: manca la riga ANSWER alla fine della domanda", 1},
        {"no ANSWER line before the next question", Format::Aiken,
         "Quale?\nA. a\nB. b\nC. c\n\n" + Good,
         "riga 1: manca la riga ANSWER alla fine della domanda", 1},
        {"a question on two lines", Format::Aiken,
         "Quale\nfra questi?\nA. a\nB. b\nC. c\nANSWER: A\n" + Good,
         "riga 1: la domanda occupa più righe: in Aiken sta su una riga sola", 1},
        {"an answer letter outside A-C", Format::Aiken, "Quale?\nA. a\nB. b\nC. c\nANSWER: D\n",
         "riga 5: la riga ANSWER deve indicare una delle lettere A, B o C", -1},
        {"letters out of order", Format::Aiken, "Quale?\nA. a\nC. b\nB. c\nANSWER: A\n",
         "riga 1: le risposte devono avere le lettere A, B e C, in ordine", -1},
        {"a choice without its question", Format::Aiken, "A. a\nB. b\nC. c\nANSWER: A\n" + Good,
         "riga 1: una risposta senza la sua domanda", 1},
        {"no choices", Format::Aiken, "Quale?\nANSWER: A\n", "riga 1: la domanda non ha risposte",
         -1},
        // GIFT
        {"true/false", Format::Gift, GoodGift + "Il Sole è una stella. {T}\n",
         "riga 3: domanda vero/falso: si importano solo domande a scelta multipla", 1},
        {"short answer", Format::Gift,
         GoodGift + "::Breve::Chi è sepolto qui? {=nessuno =niente}\n",
         "riga 3 (domanda \"Breve\"): domanda a risposta breve: si importano solo domande a scelta "
         "multipla",
         1},
        {"numerical", Format::Gift, "Quanto fa 2+2? {#4:0}\n\n" + GoodGift,
         "riga 1: domanda numerica", 1},
        {"matching", Format::Gift,
         "Abbina: {=gatto -> miagola =cane -> abbaia =topo -> squittisce}\n",
         "riga 1: domanda di abbinamento", -1},
        {"essay", Format::Gift, "Racconta le vacanze. {}\n", "riga 1: domanda a risposta aperta",
         -1},
        {"a description", Format::Gift, "Le domande seguenti parlano di storia.\n\n" + GoodGift,
         "riga 1: non è una domanda: mancano le risposte tra { }", 1},
        {"an unclosed brace", Format::Gift, GoodGift + "Quale? {=a ~b ~c\n",
         "riga 3: manca la parentesi graffa } che chiude le risposte", 1},
        {"two right answers", Format::Gift, "Quale? {=a =b ~c}\n",
         "riga 1: 2 risposte esatte (=): ne serve una sola", -1},
        {"no right answer", Format::Gift, "Quale? {~a ~b ~c}\n",
         "riga 1: nessuna risposta esatta (=): ne serve una", -1},
        {"four answers", Format::Gift, "Quale? {=a ~b ~c ~d}\n",
         "riga 1: la domanda ha 4 risposte: ne servono esattamente 3", -1},
        {"a partial weight", Format::Gift, "Quale? {\n=a\n~%50%b\n~c\n}\n",
         "riga 3: la risposta 2 ha un punteggio parziale (%50%), che ZAMO non conosce", -1},
        {"no blank line between two questions", Format::Gift,
         "Quale? {=a ~b ~c}\nE questa? {=a ~b ~c}\n",
         "riga 1: due domande senza una riga vuota fra loro", -1},
        {"a name without its end", Format::Gift, "::Nome Quale? {=a ~b ~c}\n",
         "riga 1: il nome della domanda non ha i \"::\" di chiusura", -1},
        {"an image in an HTML text", Format::Gift, "[html]Chi è? <img src=\"x.png\"> {=a ~b ~c}\n",
         "riga 1: il tag HTML <img> non si può rendere in una domanda", -1},
        // Moodle XML
        {"not XML", Format::MoodleXml, "<quiz><question type=\"multichoice\">\n</quiz>\n",
         "riga 2, colonna 3: XML non valido: il tag di chiusura non corrisponde a quello aperto",
         -1},
        {"no quiz element", Format::MoodleXml, "<?xml version=\"1.0\"?>\n<domande/>\n",
         "non è un file Moodle XML: manca l'elemento <quiz>", -1},
        {"true/false question", Format::MoodleXml,
         xmlQuiz(xmlQuestion(XmlText, XmlAnswers) +
                 xmlQuestion(XmlText, XmlAnswers, "", "truefalse")),
         "riga 9 (domanda \"Q\"): domanda di tipo \"truefalse\": si importano solo quelle "
         "\"multichoice\"",
         1},
        {"several right answers", Format::MoodleXml,
         xmlQuiz(xmlQuestion(XmlText, XmlAnswers, "<single>false</single>\n")),
         "riga 3 (domanda \"Q\"): domanda a più risposte esatte (<single>false</single>): ZAMO ne "
         "vuole una sola",
         -1},
        {"a partial fraction", Format::MoodleXml,
         xmlQuiz(xmlQuestion(XmlText,
                             "<answer fraction=\"100\"><text>a</text></answer>\n"
                             "<answer fraction=\"50\"><text>b</text></answer>\n"
                             "<answer fraction=\"0\"><text>c</text></answer>\n")),
         "riga 3 (domanda \"Q\"): la risposta 2 ha il punteggio 50: ZAMO conosce solo 100 "
         "(esatta) e 0 (sbagliata)",
         -1},
        {"two answers", Format::MoodleXml,
         xmlQuiz(xmlQuestion(XmlText,
                             "<answer fraction=\"100\"><text>a</text></answer>\n"
                             "<answer fraction=\"0\"><text>b</text></answer>\n")),
         "riga 3 (domanda \"Q\"): la domanda ha 2 risposte: ne servono esattamente 3", -1},
        {"no right answer", Format::MoodleXml,
         xmlQuiz(xmlQuestion(XmlText,
                             "<answer fraction=\"0\"><text>a</text></answer>\n"
                             "<answer fraction=\"0\"><text>b</text></answer>\n"
                             "<answer fraction=\"0\"><text>c</text></answer>\n")),
         "riga 3 (domanda \"Q\"): nessuna risposta esatta (fraction=\"100\"): ne serve una", -1},
        {"an unknown HTML entity", Format::MoodleXml,
         xmlQuiz(xmlQuestion("<questiontext format=\"html\"><text><![CDATA[A &foo; B]]></text>"
                             "</questiontext>",
                             XmlAnswers)),
         "riga 4 (domanda \"Q\"): entità HTML sconosciuta: &foo;", -1},
        {"an unknown text format", Format::MoodleXml,
         xmlQuiz(xmlQuestion("<questiontext format=\"wiki\"><text>A</text></questiontext>",
                             XmlAnswers)),
         "(domanda \"Q\"): formato di testo sconosciuto: \"wiki\"", -1},
        {"a table", Format::MoodleXml,
         xmlQuiz(xmlQuestion("<questiontext format=\"html\"><text><![CDATA[<table><tr><td>1"
                             "</td></tr></table>]]></text></questiontext>",
                             XmlAnswers)),
         "il tag HTML <table> non si può rendere in una domanda", -1},
        {"superscript", Format::MoodleXml,
         xmlQuiz(xmlQuestion("<questiontext format=\"html\"><text>x&lt;sup&gt;2&lt;/sup&gt;"
                             "</text></questiontext>",
                             XmlAnswers)),
         "il tag HTML <sup> non si può rendere in una domanda", -1},
        // CSV
        {"another header", Format::Csv, "domanda,r1,r2,r3,giusta\nA,b,c,d,1\n",
         "riga 1: la prima riga deve essere l'intestazione text,answer1,answer2,answer3,correct",
         -1},
        {"four cells", Format::Csv, CsvHeader + "A,b,c,1\nB,b,c,d,2\n",
         "riga 2: la riga ha 4 celle: ne servono 5 (text,answer1,answer2,answer3,correct)", 1},
        {"a sixth cell that holds something", Format::Csv,
         CsvHeader + "A,b,c,d,1,nota\nB,b,c,d,2\n",
         "riga 2: la riga ha 6 celle: ne servono 5 (text,answer1,answer2,answer3,correct)", 1},
        {"correct out of range", Format::Csv, CsvHeader + "A,b,c,d,4\n",
         "riga 2, colonna 9: la colonna correct vale \"4\": deve essere 1, 2 o 3", -1},
        {"correct as a letter", Format::Csv, CsvHeader + "A,b,c,d,B\n",
         "la colonna correct vale \"B\": deve essere 1, 2 o 3", -1},
        {"an unclosed quote", Format::Csv, CsvHeader + "A,b,c,d,1\n\"B,b,c,d,1\n",
         "riga 3: CSV non valido", -1},
        {"a quote inside a plain cell", Format::Csv, CsvHeader + "Il \"cane\",b,c,d,1\n",
         "riga 2, colonna 4", -1},
        // Characters and lengths, in any format
        {"a character without a CP437 code", Format::Csv,
         CsvHeader + "L'acqua bolle a 100 °C,sì,no,l’estate,1\n",
         "riga 2, colonna 31: il carattere \"’\" (U+2019) non ha un codice nella code page 437", -1,
         true},
        {"a character from an entity", Format::MoodleXml,
         xmlQuiz(xmlQuestion("<questiontext format=\"html\"><text>l&amp;#8217;acqua</text>"
                             "</questiontext>",
                             XmlAnswers) +
                 xmlQuestion(XmlText, XmlAnswers,
                             "<generalfeedback><text>l’acqua</text></generalfeedback>\n")),
         "riga 4 (domanda \"Q\"): il carattere \"’\" (U+2019) non ha un codice nella code page 437",
         1, true},
        {"an emoji", Format::Aiken, "Quale? 🙂\nA. a\nB. b\nC. c\nANSWER: A\n",
         "riga 1, colonna 8: il carattere \"🙂\" (U+1F642) non ha un codice nella code page 437",
         -1},
        {"a tab inside a text", Format::Csv, CsvHeader + "\"A\tB\",b,c,d,1\n",
         "riga 2, colonna 3: carattere di controllo U+0009 non ammesso", -1},
        {"a text of 256 characters", Format::Aiken,
         longText + "\nA. a\nB. b\nC. c\nANSWER: A\n" + Good,
         "riga 1: il testo della domanda è troppo lungo: 256 caratteri, al massimo 255", 1},
        {"an answer of 31 characters", Format::Gift,
         "Quale? {=a ~" + std::string(31, 'b') + " ~c}\n",
         "riga 1: la risposta 2 è troppo lunga: 31 caratteri, al massimo 30", -1},
        {"nine line breaks", Format::Gift, "1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9\\n10 {=a ~b ~c}\n",
         "riga 1: il testo della domanda va a capo 9 volte, al massimo 8", -1},
        {"a line break in an answer", Format::Csv, CsvHeader + "A,\"b\nb\",c,d,1\n",
         "riga 2: la risposta 1 va a capo: una risposta sta su una riga sola", -1},
        {"an empty answer", Format::Csv, CsvHeader + "A,b,c,\"\",1\n",
         "riga 2: manca la risposta 3", -1},
        {"a text of blanks in HTML", Format::MoodleXml,
         xmlQuiz(xmlQuestion("<questiontext format=\"html\"><text><![CDATA[<p> </p>]]></text>"
                             "</questiontext>",
                             XmlAnswers)),
         "manca il testo della domanda", -1},
        {"not UTF-8", Format::Aiken, "Quale?\nA. caff\xE8\nB. b\nC. c\nANSWER: A\n",
         "riga 2, colonna 8: il testo non è in UTF-8 (va salvato con la codifica UTF-8)", -1},
        // The list as a whole
        {"more than 180 questions", Format::Gift, manyGift(181),
         "ha più di 180 domande, ma un elenco ne tiene al massimo 180", -1},
        {"nothing to import", Format::Gift, "// solo commenti\n", "nessuna domanda da importare",
         -1},
    };
    // Rows share the folder and the fixture's members, so whatever one row could hand to the next
    // is reset before the import.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a list written by an earlier row would make the -1 rows fail, or let a row
        // that expects one question load a stale file. Removing a file that is not there is not an
        // error.
        std::filesystem::remove(path("OUT.ZMO"));
        const std::string name = "input." + extensionOf(c.format);
        // Assigned on each pass, also when false, so that a strict row does not change the rules
        // for the row after it. It has to be set before importFile runs.
        strict_ = c.strict;
        const Run run = importFile(name, c.input, c.format);
        // The status is 1 even when a list was written: leaving out a single question is enough to
        // make the import report failure.
        EXPECT_EQ(run.status, 1);
        // A search and not a comparison, because the table holds fragments: some stop before the
        // end of the message, others start in the middle of it.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Only a message that starts with the line number sits directly after the file name, so
        // only there can the prefix be checked too. Fragments such as "il tag HTML" follow other
        // text and would not match.
        if (c.message.rfind("riga", 0) == 0) {
            EXPECT_NE(run.err.find(path(name) + ", " + c.message), std::string::npos) << run.err;
        }
        // Besides the missing file, the user must be told that nothing was written, so both are
        // checked.
        if (c.taken < 0) {
            EXPECT_FALSE(exists("OUT.ZMO"));
            EXPECT_NE(run.err.find("non è stato scritto"), std::string::npos) << run.err;
        } else {
            // Reads the list back in, which sets questionCount. It shows that the output can be
            // loaded, not just that it exists.
            load("OUT.ZMO");
            EXPECT_EQ(questionCount, c.taken);
        }
    }
}

// 180 questions fit; --ask beyond the questions taken writes nothing.
TEST_F(ZamoList, QuestionCountLimits) {
    // The largest list that fits; MalformedInputs tries 181, one more. With no --ask given, the
    // number to ask equals the number imported.
    Run run = importFile("tante.gift", manyGift(180), Format::Gift);
    EXPECT_EQ(run.status, 0) << run.err;
    load("OUT.ZMO");
    EXPECT_EQ(questionCount, 180);
    EXPECT_EQ(askCount, 180);

    // The list from the first half has to go, or the check for a missing file at the end would
    // find it.
    std::filesystem::remove(path("OUT.ZMO"));
    // The last argument is the --ask value: 5 is more than the 2 questions in the input, so the
    // import is refused although both questions are valid.
    run = importFile("due.gift", manyGift(2), Format::Gift, "OUT.ZMO", 20, 5);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--ask 5, ma le domande importate sono 2"), std::string::npos)
        << run.err;
    EXPECT_FALSE(exists("OUT.ZMO"));
}

// A directory that is not there, and an old file that a failed import keeps.
TEST_F(ZamoList, WritingFailures) {
    // The input is valid, so the missing folder is the only thing that can fail. The importer must
    // not create it; the count of entries at the end of the test would notice.
    Run run = importFile("a.gift", manyGift(1), Format::Gift, "NODIR/OUT.ZMO");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("impossibile scrivere " + path("NODIR/OUT.ZMO") + ": la cartella non esiste"),
        std::string::npos)
        << run.err;

    run = importFile("a.gift", manyGift(3), Format::Gift);
    // Stops the test here on failure, since the comparison below means nothing without a list that
    // was really written.
    ASSERT_EQ(run.status, 0);
    const std::string before = readFile("OUT.ZMO");
    // Two answers and none of them right: the only question is rejected, nothing is left to write,
    // and the list already at OUT.ZMO must keep its exact bytes.
    run = importFile("b.gift", "Quale? {~a ~b}\n", Format::Gift);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readFile("OUT.ZMO"), before);
    // No temporary file is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(root_)) ++entries;
    // a.gift is written twice under one name and counts once. A fourth entry would mean a leftover
    // temporary file or a NODIR folder made by the failed import.
    EXPECT_EQ(entries, 3);  // a.gift, b.gift, OUT.ZMO
}

// An input that is no file, or no file at all.
TEST_F(ZamoList, UnreadableInputs) {
    // Calls runImport directly, because importFile takes the contents of an input and here there
    // must be none.
    makeDir("cartella");
    zamolist::ImportRequest request;
    request.output = path("OUT.ZMO");
    // The first pair names its type so that the compiler can deduce the list's element type; the
    // braced pair after it then converts to that type. With both left as plain braces this would
    // not compile.
    for (const auto& [input, reason] :
         {std::pair<std::string, std::string>{path("manca.gift"), "il file non esiste"},
          {path("cartella"), "è una cartella, non un file"}}) {
        request.input = input;
        std::ostringstream o, e;
        EXPECT_EQ(zamolist::runImport(request, o, e), 1);
        // Compares the whole error stream, so a second message or a missing newline at the end
        // would also fail. The streams are new on each pass for this reason.
        EXPECT_EQ(e.str(), "zamo-list: impossibile leggere " + input + ": " + reason + "\n");
    }
}

// A file takes its name as typed (the program finds an 8.3 name in either
// case); one whose name differs only in case is the same file to the
// program, and is replaced; two such names are refused, both kept.
TEST_F(ZamoList, OutputNames) {
    Run run = importFile("a.gift", manyGift(1), Format::Gift, "quiz.zmo");
    ASSERT_EQ(run.status, 0) << run.err;
    // A single question takes the singular wording; the import of two further down checks the
    // plural.
    EXPECT_EQ(run.out, "1 domanda importata in " + path("quiz.zmo") + "\n");
    // The size is 350 bytes for each question plus one more block of 350: one question gives 700
    // bytes, two give 1050. The 2u keeps the comparison with size() unsigned.
    EXPECT_EQ(readFile("quiz.zmo").size(), 2u * 350);
    // Differs from the name typed next only in case, and holds text that is clearly not the new
    // list. The test needs a file system that tells the two names apart.
    writeFile("Verifica.zmo", "vecchio");
    run = importFile("a.gift", manyGift(2), Format::Gift, "VERIFICA.ZMO");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2 domande importate in " + path("VERIFICA.ZMO") + "\n");
    EXPECT_EQ(readFile("VERIFICA.ZMO").size(), 3u * 350);
    // The new list must carry the typed spelling and the old spelling must be gone; two files
    // would leave the very ambiguity that the loop below sees refused.
    EXPECT_FALSE(exists("Verifica.zmo"));
    // Neither spelling matches an existing file exactly, so there is no ground for choosing
    // between the two that differ from it only in case.
    for (const char* typed : {"lista.zmo", "Lista.ZMO"}) {
        // Written again on each pass, with different contents, so the checks can tell the two
        // files apart and do not depend on the pass before.
        writeFile("LISTA.ZMO", "primo");
        writeFile("Lista.zmo", "secondo");
        run = importFile("a.gift", manyGift(2), Format::Gift, typed);
        EXPECT_EQ(run.status, 1) << typed;
        EXPECT_NE(run.err.find("che ZAMO non distingue"), std::string::npos) << run.err;
        EXPECT_EQ(readFile("LISTA.ZMO"), "primo");
        EXPECT_EQ(readFile("Lista.zmo"), "secondo");
        EXPECT_FALSE(exists("lista.zmo"));
        EXPECT_FALSE(exists("Lista.ZMO"));
    }
    // The name before the dot has at most 8 characters: VERIFICA1 has 9 and fails. The extension
    // must be ZMO in either case, a folder in front does not count, and a space or an accented
    // letter rules the name out.
    for (const auto& [name, listable] : {std::pair<std::string, bool>{"QUIZ.ZMO", true},
                                         {"quiz.zmo", true},
                                         {"dir/Q1.ZMO", true},
                                         {"QUIZ.TXT", false},
                                         {"QUIZ", false},
                                         {"VERIFICA1.ZMO", false},
                                         {"la mia.zmo", false},
                                         {"caffè.zmo", false}}) {
        EXPECT_EQ(zamolist::isListableName(name), listable) << name;
    }
}

// --out at a symbolic link: the list goes through it into the question file
// it leads to, as the program's F2 writes through one, and the link stays; a
// link to anything else (a text, a folder, nothing) is refused, and what it
// leads to is left exactly as it was.
TEST_F(ZamoList, OutputThroughASymbolicLink) {
    namespace fs = std::filesystem;
    // Contents of the lists that exist before the import. Keeping the bytes lets the refused rows
    // prove that VECCHIA.ZMO was not touched.
    const std::string oldList = questionFileBytes(1, "2000", 1);
    // typed and link differ only in the rows that look the link up in another case. The target is
    // relative, so it is resolved from the folder that holds the link.
    const struct {
        const char* what;
        std::string typed;   // the name given to --out
        std::string link;    // the link in the folder
        std::string target;  // where it leads, from the folder
        bool written;        // the target holds the new list
    } cases[] = {
        {"a list beside it", "LINK.ZMO", "LINK.ZMO", "VECCHIA.ZMO", true},
        {"a list with a long name elsewhere", "LINK.ZMO", "LINK.ZMO",
         "banche/Verifica di storia 2024.zmo", true},
        {"a list, the link named in another case", "link.zmo", "LINK.ZMO", "VECCHIA.ZMO", true},
        {"a text", "LINK.ZMO", "LINK.ZMO", "notes.txt", false},
        {"a text, the link named in another case", "link.zmo", "LINK.ZMO", "notes.txt", false},
        {"a folder", "LINK.ZMO", "LINK.ZMO", "banche", false},
        {"nothing", "LINK.ZMO", "LINK.ZMO", "MANCA.ZMO", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the whole folder, since the listing at the end of the loop must be exact and
        // creating a link fails where one already exists. The next call brings the root back too,
        // as the parent of banche, so it must come before the files are written.
        fs::remove_all(root_);
        fs::create_directories(path("banche"));
        writeFile("notes.txt", "appunti da non perdere");
        writeFile("VECCHIA.ZMO", oldList);
        writeFile("banche/Verifica di storia 2024.zmo", oldList);
        // The target need not exist: in the last row this makes a link that leads nowhere.
        fs::create_symlink(c.target, path(c.link));
        const Run run = importFile("a.gift", manyGift(2), Format::Gift, c.typed);
        // An import that replaced the link with a regular file would be caught here. It stops the
        // test because read_symlink on the next line throws for anything that is not a link.
        ASSERT_TRUE(fs::is_symlink(path(c.link)));
        EXPECT_EQ(fs::read_symlink(path(c.link)), c.target);
        EXPECT_EQ(readFile("notes.txt"), "appunti da non perdere");
        if (c.written) {
            EXPECT_EQ(run.status, 0) << run.err;
            // Read through the target's own name, not the link, to prove where the bytes went: two
            // questions and one more block, 1050 bytes.
            EXPECT_EQ(readFile(c.target).size(), 3u * 350);
            // The message gives the link's name as it stands in the folder, not as typed, so
            // link.zmo is reported as LINK.ZMO. The target is shown as a full path with links
            // resolved.
            EXPECT_EQ(run.out, "2 domande importate in " + path(c.link) + " (il collegamento a " +
                                   fs::canonical(path(c.target)).string() + ")\n");
        } else {
            EXPECT_EQ(run.status, 1);
            // A refusal uses both spellings: the link's real name in the reason, and the typed
            // name after "impossibile scrivere".
            EXPECT_NE(run.err.find("LINK.ZMO è un collegamento simbolico"), std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find("zamo-list: impossibile scrivere " + path(c.typed)),
                      std::string::npos)
                << run.err;
            // Writing through a link that leads nowhere would create its target, so the target
            // must still be missing.
            EXPECT_FALSE(exists("MANCA.ZMO"));
            EXPECT_EQ(readFile("VECCHIA.ZMO"), oldList);
        }
        // Nothing else appears: no list under another name, no temporary.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root_)) {
            names.push_back(e.path().filename().string());
        }
        // A directory is listed in no particular order. Sorting by byte value puts capitals first,
        // which is the order of the expected names.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"LINK.ZMO", "VECCHIA.ZMO", "a.gift", "banche",
                                                   "notes.txt"}));
        // A temporary file could also be left beside a target in another folder, so banche must
        // still hold just its one list. The empty braces stand for the end iterator.
        EXPECT_EQ(std::distance(fs::directory_iterator(path("banche")), {}), 1);
    }
}
