// zamo-list's import as the one call the command line and the page share: the
// list and the file it gives, the file the command writes, the program's own
// list left alone, and the formats told from their table by a file's name.
#include <cstring>
#include <iterator>
#include <set>

#include "tools/zamo_list/formats.h"
#include "tools/zamo_list/import_to_zmo.h"
#include "zamo_list_fixture.h"

using zamolist::Format;

namespace {

const std::string TwoQuestions =
    "Quanto fa 2+2? {~tre =quattro ~cinque}\n\nE 3+3? {=sei ~sette ~otto}\n";

}  // namespace

// What the page is given is byte for byte what the command writes for the
// same file and settings; the commands work on lists of their own, and the
// program's list stays as it was.
TEST_F(ZamoList, TheImportsFileIsWhatTheCommandWrites) {
    clearList(listInMemory);
    listInMemory.questionCount = 3;
    listInMemory.askCount = 2;
    listInMemory.answerTime = 4200;
    listInMemory.questions[1] = makeRecord("in memoria", "a", "b", "c", 3);
    const QuestionList before = listInMemory;

    zamolist::ZmoOptions options;
    options.import.format = Format::Gift;
    options.answerSeconds = 15;
    options.askCount = 1;
    const zamolist::ZmoImport made = zamolist::importToZmo("verifica.gift", TwoQuestions, options);
    ASSERT_TRUE(made.list);
    EXPECT_EQ(made.list->questionCount, 2);
    EXPECT_EQ(made.list->askCount, 1);
    EXPECT_EQ(made.list->answerTime, 1500);
    EXPECT_EQ(made.list->questions[2].text.view(), "E 3+3?");
    EXPECT_EQ(made.fileBytes.size(), 3 * QuestionRecordSize);

    const Run run = importFile("verifica.gift", TwoQuestions, Format::Gift, "OUT.ZMO", 15, 1);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile("OUT.ZMO"), made.fileBytes);
    // The other commands read the file into lists of their own too.
    EXPECT_EQ(show("OUT.ZMO").status, 0);
    EXPECT_EQ(check("OUT.ZMO").status, 0);
    EXPECT_EQ(exportFile("OUT.ZMO", Format::Csv).status, 0);

    EXPECT_EQ(listInMemory.questionCount, before.questionCount);
    EXPECT_EQ(listInMemory.askCount, before.askCount);
    EXPECT_EQ(listInMemory.answerTime, before.answerTime);
    EXPECT_EQ(std::memcmp(&listInMemory.questions, &before.questions, sizeof(before.questions)), 0);
}

// No list and no file where nothing may be written, and why is said.
TEST(ZamoListImport, NothingToWriteGivesNoListAndNoFile) {
    struct Case {
        const char* what;
        std::string input;
        std::optional<int> askCount;
        bool refused;
        bool askBeyondTaken;
        std::string said;  // in the messages or the refusal
    };
    const Case cases[] = {
        {"no question", "Solo testo, nessuna domanda\n", std::nullopt, true, false,
         "nessuna domanda da importare"},
        {"not UTF-8", "Quale? {=\xE8 ~b ~c}\n", std::nullopt, true, false, "UTF-8"},
        {"more asked than taken", TwoQuestions, 3, false, true, ""},
        {"all asked", TwoQuestions, 2, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zamolist::ZmoOptions options;
        options.askCount = c.askCount;
        const zamolist::ZmoImport made = zamolist::importToZmo("prova.gift", c.input, options);
        EXPECT_EQ(made.import.refused, c.refused);
        EXPECT_EQ(made.askBeyondTaken, c.askBeyondTaken);
        const bool written = !c.refused && !c.askBeyondTaken;
        EXPECT_EQ(made.list != nullptr, written);
        EXPECT_EQ(made.fileBytes.empty(), !written);
        std::string said = made.import.refusal;
        for (const std::string& line : made.import.messages) said += line + "\n";
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

// The page tells a file's format by its name, as the table's extensions say,
// in either case; a .txt by its text: Aiken where a line gives Aiken's answer,
// GIFT otherwise; nothing for a file of another kind.
TEST(ZamoListImport, AFilesFormatIsToldByItsNameAndATxtByItsText) {
    const std::string aiken = "Quale?\nA. uno\nB. due\nC. tre\nANSWER: B\n";
    struct Case {
        const char* name;
        std::string text;
        std::optional<Format> format;
    };
    const Case cases[] = {
        {"verifica.aiken", TwoQuestions, Format::Aiken},
        {"VERIFICA.GIFT", aiken, Format::Gift},
        {"Moodle verifica.xml", "", Format::MoodleXml},
        {"Foglio.Csv", "", Format::Csv},
        {"domande.txt", aiken, Format::Aiken},
        {"domande.TXT", "ANSWER: A al primo rigo\n", Format::Aiken},
        {"domande.txt", "Quale?\r\nA. uno\r\nB. due\r\nC. tre\r\nANSWER: B\r\n", Format::Aiken},
        {"domande.txt", TwoQuestions, Format::Gift},
        {"domande.txt", "Quale?\nA. uno\nB. due\nC. tre\nanswer: B\n", Format::Gift},
        {"domande.txt", "", Format::Gift},
        {"domande.doc", aiken, std::nullopt},
        {"domande", aiken, std::nullopt},
        {"txt", aiken, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zamolist::formatOfFile(c.name, c.text), c.format);
    }
}

// The table's rows each have a name and an extension of their own, which
// the command line and the page take back to the row; the page's list of
// extensions holds every one and the .txt the import tells by its text.
TEST(ZamoListImport, EveryRowOfTheTableIsReachedByItsNameAndExtension) {
    std::set<std::string_view> names, extensions;
    for (const zamolist::FormatRow& row : zamolist::Formats) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second);
        EXPECT_TRUE(extensions.insert(row.extension).second);
        EXPECT_EQ(zamolist::formatFromName(row.name), row.format);
        EXPECT_EQ(zamolist::formatFromPath("cartella.d/elenco" + std::string(row.extension)),
                  row.format);
        EXPECT_EQ(zamolist::formatName(row.format), row.name);
    }
    const std::vector<std::string_view> offered = zamolist::importExtensions();
    extensions.insert(zamolist::SniffedExtension);
    EXPECT_EQ(std::set<std::string_view>(offered.begin(), offered.end()), extensions);
    for (const std::string_view extension : offered) {
        EXPECT_TRUE(zamolist::formatOfFile("elenco" + std::string(extension), "")) << extension;
    }
}
