// A question's text as phones and the projector get it: the game's lines
// joined, the breaks an author meant kept, a short last word never alone.
// In the table "|" stands for the line-break mark and "~" for the no-break
// space, so that each case reads as the author typed it.
#include <gtest/gtest.h>

#include <string>

#include "classroom/flowing_text.h"
#include "classroom/quiz.h"

namespace {

using classroom::flowingText;

std::string marked(std::string text) {
    for (char& c : text) {
        if (c == '|') c = classroom::LineBreak;
        if (c == '~') c = classroom::NoBreakSpace;
    }
    return text;
}

TEST(ClassFlowingText, JoinsTheGamesLinesAndKeepsWhatAnAuthorMeant) {
    struct Case {
        const char* text;
        const char* flowing;
    };
    // clang-format off
    const Case cases[] = {
        // Lines broken for the 38 columns of the game's box: one text.
        {"Qual e' il fiume che attraversa|la citta' di Firenze?",
         "Qual e' il fiume che attraversa la citta' di Firenze?"},
        {"Quanto fa 2+2?",                   "Quanto fa~2+2?"},
        {"Capitale d'Italia?",               "Capitale d'Italia?"},
        {"Roma",                             "Roma"},
        {"",                                 ""},
        // The blanks around a break are one blank; those at the ends go.
        {"  Chi scrisse   |   la Divina Commedia?  ", "Chi scrisse la Divina Commedia?"},
        // A blank line is kept as one, however many there were.
        {"Leggi il testo.||Chi parla?",      "Leggi il~testo.||Chi~parla?"},
        {"Leggi il testo.| ||  |Chi parla?", "Leggi il~testo.||Chi~parla?"},
        // Breaks at the ends of the text, and a text of breaks alone.
        {"||Quale?||",                       "Quale?"},
        {"| | |",                            ""},
        // An author's list: each item on its line, a line that goes on
        // joined to its item.
        {"Quale animale vola?|- il cane|- il passero che|  canta|- il gatto",
         "Quale animale~vola?|- il~cane|- il passero che~canta|- il~gatto"},
        {"Ordina:|1) Roma|2) Milano|10. Napoli", "Ordina:|1)~Roma|2)~Milano|10.~Napoli"},
        {"Scegli:|a) vero|B) falso",         "Scegli:|a)~vero|B)~falso"},
        {"Punti:|* uno|+ due",               "Punti:|*~uno|+~due"},
        // Code page 437's bullets: • (7), ∙ (0xF9), · (0xFA), ■ (0xFE), ► (0x10), → (0x1A).
        {"Elenco:|\x07 uno|\xF9 due|\xFA tre|\xFE quattro|\x10 cinque|\x1A sei",
         "Elenco:|\x07~uno|\xF9~due|\xFA~tre|\xFE quattro|\x10~cinque|\x1A~sei"},
        // Not marks: a number, a sign, a word that begins like one.
        {"La temperatura era|-5 gradi?",     "La temperatura era -5~gradi?"},
        {"Il valore di pi greco e'|3.14 circa?", "Il valore di pi greco e' 3.14~circa?"},
        {"Quanto vale|100) per cento?",      "Quanto vale 100) per~cento?"},
        {"Che cosa dice|ab) qui?",           "Che cosa dice ab)~qui?"},
        {"Un trattino|-",                    "Un trattino~-"},
        // A last word of six characters is bound, one of seven stays free.
        {"Dove si trova Torino",             "Dove si trova~Torino"},
        {"Dove si trova Palermo",            "Dove si trova Palermo"},
        // The blanks before a short last word are one no-break space; a
        // French blank before the mark binds the mark.
        {"Dove si trova   Roma",             "Dove si trova~Roma"},
        {"Dove si trova Palermo ?",          "Dove si trova Palermo~?"},
        // Code page 437's own no-break space (Alt+255) at the ends is a blank.
        {"\xFF" "Chi?" "\xFF|\xFF" "Tu",     "Chi?~Tu"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(flowingText(marked(c.text)), marked(c.flowing)) << c.text;
    }
}

// The longest text a list holds (255 characters, its eight marks) flows
// into no more than it was, whatever it holds.
TEST(ClassFlowingText, NeverGrows) {
    std::string text;
    for (int line = 0; line < 9; ++line) {
        if (line) text += classroom::LineBreak;
        text += line % 2 ? "- a b c d e f g h i j k l" : "  x  y  z     w  v u t s  ";
    }
    text.resize(255, ' ');
    EXPECT_LE(flowingText(text).size(), text.size());
    for (unsigned c = 0; c < 256; ++c) {
        const std::string one(3, static_cast<char>(c));
        EXPECT_LE(flowingText(one + classroom::LineBreak + one).size(), 7u) << c;
    }
}

}  // namespace
