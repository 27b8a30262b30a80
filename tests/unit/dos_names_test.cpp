/*
 * Checks the rules for DOS 8.3 names: which patterns match a name, which names are valid as they
 * stand, and what alias a host name gets when it is not. Aliases are worked out for a whole list
 * at once, since names in one directory compete for the same short form. The alias tests therefore
 * pass complete lists through aliasesOf and look up each result by host name.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

struct MatchCase {
    const char* name;
    const char* pattern;
    bool matches;
};

TEST(DosWildcard, MatchesAsDosDoes) {
    // Name and extension compare as fields padded with blanks to 8 and 3. "TES?.Z?" fails on
    // TEST.ZMO because its third extension place is a blank against O; "ABCDEFGH.TXT" fails on
    // ABCDEFG.TXT because H meets a blank.
    const MatchCase cases[] = {
        {"TEST.ZMO", "*.ZMO", true},
        {"TEST.ZMO", "*.*", true},
        {"TEST", "*.*", true},
        {"TEST.ZMO", "*", false},  // "*" is "*." : no extension
        {"TEST", "*", true},
        {"TEST.ZMO", "*.ZM", false},
        {"TEST.ZM", "*.ZMO", false},
        {"TESTA.ZMO", "TEST.ZMO", false},
        {"TEST.BAK", "*.ZMO", false},
        {"test.zmo", "*.ZMO", true},  // either case
        {"TEST.ZMO", "test.*", true},
        {"TEST.ZMO", "T?ST.ZMO", true},
        {"TEST.ZMO", "TEST?.ZMO", true},  // "?" also takes the padding blank
        {"TEST.ZMO", "TES?.Z?", false},
        {"TEST.ZMO", "TES?.Z??", true},
        {"TEST.ZMO", "T*X.ZMO", true},             // what follows "*" in its part is ignored
        {"ABCDEFGH.TXT", "ABCDEFGHIJ.TXT", true},  // a longer pattern is cut to 8 + 3
        {"ABCDEFG.TXT", "ABCDEFGH.TXT", false},
        {"A", "?", true},
        {"AB", "?", false},
        {"A.B", "*.", false},
        {".", "*.*", true},
        {"..", "*.*", true},
        {"..", "*.ZMO", false},
        {"NAME~1.ZMO", "*.ZMO", true},
        {"X.ZMO", "", false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(dos::wildcardMatch(c.name, c.pattern), c.matches)
            << c.name << " vs " << c.pattern;
    }
}

TEST(DosNames, ShortNameRules) {
    // The "\x8A" literal is split because a hex escape would otherwise take the following A as one
    // more digit.
    const std::pair<const char*, bool> cases[] = {
        {"TEST.ZMO", true},
        {"A", true},
        {"ABCDEFGH.ABC", true},
        {"ABCDEFGHI", false},
        {"A.ABCD", false},
        {".ZMO", false},
        {"A.", false},
        {"A.B.C", false},
        {"test.zmo", false},  // lower case
        {"MY FILE", false},
        {"A+B", false},
        {"!#$%&'()", true},
        {"-@^_`{}~.TXT", true},
        {".", false},
        {"..", false},
        {"", false},
        {"\x8A"
         "A",
         false},
        {"A*.ZMO", false},
        {"A?", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(dos::isShortName(name), expected) << name;
    // The byte 0x85 must come through unchanged while the ASCII letters around it are raised.
    EXPECT_EQ(dos::upperName("stOria1.zmo\x85"), "STORIA1.ZMO\x85");
}

std::map<std::string, std::string> aliasesOf(const std::vector<std::string>& hostNames) {
    const std::vector<std::string> dosNames = dos::shortNames(hostNames);
    std::map<std::string, std::string> m;
    // Relies on shortNames returning one result for each input, in input order. Keying by host
    // name makes results for different orders comparable.
    for (std::size_t i = 0; i < hostNames.size(); ++i) m[hostNames[i]] = dosNames[i];
    return m;
}

TEST(DosAliases, ShortNamesAreUpperCasedAndTheRestGetAliases) {
    // An alias cuts the name part to six characters to leave room for "~1": "Lettera a Mario.zmo"
    // gives LETTER~1.ZMO. The extension is what follows the last dot, cut to three, a leading dot
    // is dropped, and "+" becomes an underscore, as does the two-byte UTF-8 letter "à".
    const auto m =
        aliasesOf({"test.zmo", "CGA.BGI", "Lettera a Mario.zmo", "lettera b.zmo", ".bashrc",
                   "archive.tar.gz", "città.zmo", "a+b", "README", "notes.text", "..."});
    EXPECT_EQ(m.at("test.zmo"), "TEST.ZMO");
    EXPECT_EQ(m.at("CGA.BGI"), "CGA.BGI");
    EXPECT_EQ(m.at("README"), "README");
    EXPECT_EQ(m.at("Lettera a Mario.zmo"), "LETTER~1.ZMO");
    // Both names shorten to LETTER, so the number tells them apart; "L" sorts before "l" in byte
    // order and takes ~1.
    EXPECT_EQ(m.at("lettera b.zmo"), "LETTER~2.ZMO");
    EXPECT_EQ(m.at(".bashrc"), "BASHRC~1");
    EXPECT_EQ(m.at("archive.tar.gz"), "ARCHIV~1.GZ");
    EXPECT_EQ(m.at("città.zmo"), "CITT_~1.ZMO");
    EXPECT_EQ(m.at("a+b"), "A_B~1");
    EXPECT_EQ(m.at("notes.text"), "NOTES~1.TEX");
    EXPECT_EQ(m.at("..."), "_~1");
}

TEST(DosAliases, SpellingsOfOneShortNameShareItUpperCaseFirst) {
    const auto m = aliasesOf({"test.zmo", "TEST.ZMO", "Test.Zmo"});
    EXPECT_EQ(m.at("TEST.ZMO"), "TEST.ZMO");
    EXPECT_EQ(m.at("Test.Zmo"), "TEST~1.ZMO");
    EXPECT_EQ(m.at("test.zmo"), "TEST~2.ZMO");
    const auto lower = aliasesOf({"test.zmo", "Test.zmo"});
    EXPECT_EQ(lower.at("Test.zmo"), "TEST.ZMO");  // the first in byte order
    EXPECT_EQ(lower.at("test.zmo"), "TEST~1.ZMO");
}

TEST(DosAliases, AnAliasNeverTakesAnExistingName) {
    // LONG_N~1.TXT is already a valid short name and keeps it, wherever it stands in the list, so
    // numbering for the other two starts at ~2.
    const auto m = aliasesOf({"long_name.txt", "LONG_N~1.TXT", "long_name2.txt"});
    EXPECT_EQ(m.at("LONG_N~1.TXT"), "LONG_N~1.TXT");
    EXPECT_EQ(m.at("long_name.txt"), "LONG_N~2.TXT");
    EXPECT_EQ(m.at("long_name2.txt"), "LONG_N~3.TXT");
}

TEST(DosAliases, TenAndMoreShortenTheName) {
    std::vector<std::string> names;
    // All twelve names shorten to the same stem. "~9" leaves six characters of it, CHAPTE, but
    // "~10" leaves only five, CHAPT, to stay within eight.
    for (int i = 0; i < 12; ++i) names.push_back("chapter number " + std::to_string(i) + ".zmo");
    const std::vector<std::string> dosNames = dos::shortNames(names);
    std::vector<std::string> sorted = dosNames;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "duplicates";
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), "CHAPTE~9.ZMO"), sorted.end());
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), "CHAPT~10.ZMO"), sorted.end());
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), "CHAPT~12.ZMO"), sorted.end());
    for (const std::string& n : dosNames) EXPECT_TRUE(dos::isShortName(n)) << n;
}

TEST(DosAliases, DependOnTheSetOfNamesNotTheirOrder) {
    std::vector<std::string> names = {"b long name.txt", "a long name.txt", "Mixed.Txt",      "x",
                                      "MIXED.TXT",       "zz top.doc",      "a long nome.txt"};
    const auto first = aliasesOf(names);
    // next_permutation stops after the highest order, so the loop must start from the sorted one
    // to cover all 24 orders of the first four names. Those four hold both contested pairs: the
    // two spellings of MIXED.TXT, and "a long name.txt" with "a long nome.txt".
    std::sort(names.begin(), names.end());
    do {
        EXPECT_EQ(aliasesOf(names), first);
    } while (std::next_permutation(names.begin(), names.begin() + 4));
}

}  // namespace
