// Names as a teacher reads them, and a class's list of names as a teacher
// writes it.
#include <gtest/gtest.h>

#include "classroom/registro/class_list.h"
#include "classroom/registro/name_match.h"
#include "platform/cp437.h"

namespace registro_test {
namespace {

using namespace classroom::registro;

// Names in the game are in code page 437 while the literals here are UTF-8, so each one passes
// through this first. Without it the ò of Nicolò would arrive as two bytes instead of the single
// byte 0x95.
std::string cp(const char* utf8) {
    return cp437::fromUtf8(utf8);
}

TEST(RegistroNames, MatchWhateverTheCaseAndAccents) {
    struct Case {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"Nicolò", "NICOLO", true},
        {"Nicolò", "nicolo'", true},  // the accent typed as an apostrophe
        {"Nicolò", "nicolo`", true},
        {"José", "jose", true},
        {"Ñoño", "nono", true},
        {"Çelik", "celik", true},
        {"Zoë Bianchi", "zoe bianchi", true},
        {"D'Angelo", "d'angelo", true},
        {"D'Angelo", "DAngelo", false},  // an apostrophe inside a name stays
        {"Sant'Anna", "Santanna", false},
        {"Mario", "Maria", false},
        {"Gio", "Giovanni", false},
        {"Anna", "Anna ", false},  // the game's names have no blank at the end
        {"Né", "ne", true},
        {"Ne'", "ne", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sameNameLoosely(cp(c.a), cp(c.b)), c.same) << c.a << " / " << c.b;
    }
}

TEST(RegistroNames, MatchNameFindsTheListsSpelling) {
    const std::vector<std::string> names = {cp("Anna Rossi"), cp("Nicolò Verdi"), cp("Zoë")};
    // matchName gives an optional index, and comparing it with 1u also fails when it is empty, so
    // one check covers both being found and being found in the right place.
    EXPECT_EQ(matchName(names, cp("NICOLO' VERDI")), 1u);
    EXPECT_EQ(matchName(names, cp("zoe")), 2u);
    EXPECT_FALSE(matchName(names, cp("Anna")));
    EXPECT_FALSE(matchName({}, cp("Anna")));
}

TEST(RegistroNames, AClassListReadsNamesExtraTimeAndRenames) {
    std::vector<ClassListProblem> problems;
    // One text carries a byte order mark, both kinds of line end and a last line with no end. The
    // mark is a literal of its own because the A of Anna is a hex digit and would be taken into
    // the \xBF escape.
    const std::vector<ListedName> names = readClassList(
        "\xEF\xBB\xBF"
        "Anna Rossi\r\n"
        "  Bruno   Bianchi  +50%\r\n"
        "\r\n"
        "# chi ha il tempo doppio\n"
        "Carla +100%\n"
        "Gio -> Giovanni Neri +50%\n"
        "Luca+50%\n"
        "Élodie",
        problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0].name, "Anna Rossi");
    EXPECT_EQ(names[0].line, 1);
    EXPECT_EQ(names[0].extraTimePercent, 0);
    EXPECT_EQ(names[1].name, "Bruno Bianchi");
    EXPECT_EQ(names[1].extraTimePercent, 50);
    EXPECT_EQ(names[2].name, "Carla");
    EXPECT_EQ(names[2].line, 5);
    EXPECT_EQ(names[2].extraTimePercent, 100);
    EXPECT_EQ(names[3].name, "Giovanni Neri");
    EXPECT_EQ(names[3].formerName, std::optional<std::string>("Gio"));
    EXPECT_EQ(names[3].extraTimePercent, 50);
    EXPECT_EQ(names[4].name, "Luca+50%");  // a mark stands apart from the name
    EXPECT_EQ(names[5].name, cp("Élodie"));
    EXPECT_FALSE(names[5].formerName);
}

TEST(RegistroNames, AClassListNamesEachBadLine) {
    std::vector<ClassListProblem> problems;
    const std::vector<ListedName> names = readClassList(
        "Anna\n"
        "Un nome davvero troppo lungo\n"
        "Bruno +30%\n"
        "ANNA\n"
        "Ca\x01rla\n"
        "\xC3\x28\n"
        " -> Dario\n"
        "+50%\n"
        "Emma\n",
        problems);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].name, "Emma");
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "il nome è più lungo di 16 caratteri"},
        {3, "il tempo in più è +50% o +100%"},
        {4, "il nome è già alla riga 1"},
        {5, "il nome ha un carattere che non si può scrivere"},
        {6, "il nome ha un carattere che non si può scrivere"},
        {7, "prima di -> manca il nome"},
        {8, "manca il nome"},
    };
    ASSERT_EQ(problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(problems[i].line, expected[i].first);
        EXPECT_EQ(problems[i].message, expected[i].second);
    }
}

}  // namespace
}  // namespace registro_test
