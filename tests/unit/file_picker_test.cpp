/*
 * Checks the file picker from the bottom up: the order of names, the cursor moves over a list in
 * memory, and then the whole dialogue with files on drive E:. Names are numbered from 1 and stand
 * on rows 2 to 25, 24 to a column, so the cursor is on name (column − 1) × 24 + row − 1. The
 * dialogue tests create their files first and then give StepHost a series of steps, which check
 * the screen and type ahead the keys that lead on. The path string is changed in place and read
 * afterwards to see where the picker ended.
 */
#include "disk/file_picker.h"

#include <sys/stat.h>

#include <algorithm>

#include "disk_fixture.h"

using FilePicker = DiskPc;

namespace {

// Slot 0 is left alone, as names count from 1; the number of names is not kept in the list, so
// callers pass it separately.
NameList listOf(std::initializer_list<std::string_view> names) {
    NameList list;
    int n = 0;
    for (const std::string_view name : names) list[++n] = std::string(name);
    return list;
}

// Zeros pad the number to three digits (7 gives F007.ZMO, 30 gives F030.ZMO, 120 gives F120.ZMO),
// so that name order is number order and the list is sorted as built.
NameList numberedNames(int count) {
    NameList list;
    for (int n = 1; n <= count; ++n) {
        list[n] = "F" + std::string(n < 100 ? 1 : 0, '0') + std::string(n < 10 ? 1 : 0, '0') +
                  std::to_string(n) + ".ZMO";
    }
    return list;
}

struct Cursor {
    int column, row;
    bool operator==(const Cursor&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Cursor's namespace; a
// failed comparison then shows (2,7) rather than raw bytes.
void PrintTo(const Cursor& c, std::ostream* os) {
    *os << "(" << c.column << "," << c.row << ")";
}

}  // namespace

TEST(NameOrder, NameLess) {
    struct Case {
        std::string_view a, b;
        bool less;
    };
    for (const Case& c :
         {Case{"A.ZMO", "B.ZMO", true}, Case{"B.ZMO", "A.ZMO", false}, Case{"AB", "ABC", true},
          Case{"ABC", "AB", false}, Case{"", "A", true}, Case{"A", "", false}, Case{"", "", false},
          Case{"SAME", "SAME", false}, Case{"..", "0", true}, Case{"..", "A", true},
          Case{"Z", "\x80", true}, Case{"TEST.ZMO", "TEST1.ZMO", true},
          Case{"TEST~1.ZMO", "TESTA", false}}) {
        EXPECT_EQ(nameLess(c.a, c.b), c.less) << c.a << " < " << c.b;
    }
}

TEST(NameOrder, SortNames) {
    NameList list = listOf({"STORIA.ZMO", "..", "ARTE.ZMO", "ZOO", "ARTE", "\x80X", "1.ZMO"});
    list[8] = "UNSORTED";  // beyond the count: not touched
    sortNames(list, 7);
    // The range covers slots 1 to 8: the seven sorted names and the one past the count. Had slot 8
    // been sorted in, UNSORTED would stand before ZOO.
    EXPECT_EQ(std::vector<std::string>(list.begin() + 1, list.begin() + 9),
              (std::vector<std::string>{"..", "1.ZMO", "ARTE", "ARTE.ZMO", "STORIA.ZMO", "ZOO",
                                        "\x80X", "UNSORTED"}));
    NameList one = listOf({"ONLY"});
    sortNames(one, 1);
    EXPECT_EQ(one[1], "ONLY");
}

// The cursor after a move and the clamp, as the picker applies them.
TEST(ListCursor, MovesAndClamps) {
    struct Case {
        std::string_view what;
        int count;
        Cursor from;
        std::uint8_t scanCode;
        Cursor to;
    };
    // A move may point at a place without a name, and the clamp then brings it to the last one.
    // With 30 names the last is at (2,7), as 24 + 6 = 30, so Right from (1,10) ends there and not
    // at (2,10). With exactly 24 names End stays in column 1; a 25th opens column 2 at row 2. With
    // 120, End gives (5,24), name 119, and Right gives (5,25), name 120.
    for (const Case& c : {
             Case{"End, 30 names", 30, {1, 2}, scan::End, {2, 7}},
             Case{"Right to a free place", 30, {1, 10}, scan::Right, {2, 7}},
             Case{"End, 24 names", 24, {1, 5}, scan::End, {1, 25}},
             Case{"Down past the last", 24, {1, 25}, scan::Down, {1, 25}},
             Case{"End, 25 names", 25, {1, 2}, scan::End, {2, 2}},
             Case{"End, 120 names", 120, {1, 2}, scan::End, {5, 24}},
             Case{"Right from the last column", 120, {5, 9}, scan::Right, {5, 25}},
             Case{"Up on the first", 30, {1, 2}, scan::Up, {1, 2}},
             Case{"Up on column 2 top", 30, {2, 2}, scan::Up, {1, 25}},
             Case{"Down on column 1 bottom", 30, {1, 25}, scan::Down, {2, 2}},
             Case{"Left in column 1", 30, {1, 7}, scan::Left, {1, 7}},
             Case{"Left", 30, {2, 7}, scan::Left, {1, 7}},
             Case{"PgDn", 30, {1, 4}, scan::PgDn, {1, 25}},
             Case{"PgDn in a short column", 30, {2, 3}, scan::PgDn, {2, 7}},
             Case{"PgUp", 30, {2, 5}, scan::PgUp, {2, 2}},
             Case{"Home", 30, {2, 5}, scan::Home, {1, 2}},
             Case{"another key", 30, {2, 5}, scan::F1, {2, 5}},
             Case{"one name", 1, {1, 2}, scan::Down, {1, 2}},
         }) {
        const NameList names = numberedNames(c.count);
        Cursor at = c.from;
        // Emptied for each case, so that a code one move failed to read cannot be taken by the
        // next.
        hostinput::clearKeyboard();
        hostinput::typeAhead(c.scanCode);  // the second code of the extended key
        // A first code of 0 announces an extended key, so the move itself reads the second code
        // typed ahead above; the idle check below shows that it was taken.
        moveListCursor(0, at.column, at.row, names, c.count);
        clampListCursor(at.column, at.row, c.count);
        EXPECT_EQ(at, c.to) << c.what;
        EXPECT_TRUE(hostinput::keyboardIdle()) << c.what;
    }
}

TEST(ListCursor, JumpKeys) {
    const NameList names = listOf({"ALFA", "BETA", "BRAVO", "DELTA", "_UNDER", "{GRAFFA"});
    struct Case {
        char key;
        Cursor to;
    };
    // From (1,3): the key finds the first name not below it; a different
    // first letter there leaves the cursor where it is.
    for (const Case& c :
         {Case{'b', {1, 3}}, Case{'B', {1, 3}}, Case{'a', {1, 2}}, Case{'D', {1, 5}},
          Case{'C', {1, 4}}, Case{'Z', {1, 4}}, Case{'_', {1, 6}}, Case{'{', {1, 7}},
          Case{'0', {1, 4}}, Case{'+', {1, 4}}, Case{'.', {1, 4}}, Case{' ', {1, 4}}}) {
        // Starting on BRAVO, in row 4, tells a jump from no move: b goes back to BETA in row 3,
        // the first of the two, while C finds DELTA, whose first letter differs, and the cursor
        // stays. Small letters count as capitals.
        Cursor at{1, 4};
        moveListCursor(static_cast<std::uint8_t>(c.key), at.column, at.row, names, 6);
        EXPECT_EQ(at, c.to) << c.key;
    }
    // The first of two names with the same letter; a name in column 2.
    NameList many = numberedNames(30);
    // X sorts after the F names, so the list is still in order for the search. Name 30 is at
    // (2,7), and f then has to go back across a column to name 1. No clamp is needed after a jump,
    // which ends on an existing name.
    many[30] = "X.ZMO";
    Cursor at{1, 2};
    moveListCursor('x', at.column, at.row, many, 30);
    EXPECT_EQ(at, (Cursor{2, 7}));
    moveListCursor('f', at.column, at.row, many, 30);
    EXPECT_EQ(at, (Cursor{1, 2}));
}

TEST_F(FilePicker, FileExists) {
    writeFile("TEST.BAK", "x");
    writeFile("TESTA.ZMO", "x");
    // Only TEST.BAK and TESTA.ZMO exist at this point: sharing the stem or the first letters is
    // not enough.
    EXPECT_FALSE(fileExists("E:", "test.zmo", "*.ZMO"));
    writeFile("TEST.ZMO", "x");
    makeDir("GIOCHI");
    writeFile("GIOCHI/STORIA.ZMO", "x");
    makeDir("DIR.ZMO");
    struct Case {
        std::string_view directory, name, pattern;
        bool exists;
    };
    // Name and pattern must both match: TEST.BAK fails with *.ZMO and passes with *.*. Letter case
    // does not matter, the directory may end in a backslash or not, and a bare TEST gets no
    // extension added. A missing directory or drive gives false, just as a missing file does.
    for (const Case& c :
         {Case{"E:", "test.zmo", "*.ZMO", true}, Case{"E:\\", "TEST.ZMO", "*.ZMO", true},
          Case{"E:", "TEST.BAK", "*.ZMO", false}, Case{"E:", "TEST.BAK", "*.*", true},
          Case{"E:", "TEST", "*.ZMO", false}, Case{"E:\\GIOCHI", "storia.zmo", "*.ZMO", true},
          Case{"E:\\GIOCHI\\", "TEST.ZMO", "*.ZMO", false},
          Case{"E:", "DIR.ZMO", "*.ZMO", false},  // a directory is no file
          Case{"E:\\NESSUNA", "TEST.ZMO", "*.ZMO", false},
          Case{"Q:", "TEST.ZMO", "*.ZMO", false}}) {
        EXPECT_EQ(fileExists(c.directory, c.name, c.pattern), c.exists)
            << c.directory << " " << c.name << " " << c.pattern;
    }
    // "E:" gains its "\": the root, wherever the drive's current directory is.
    dos::chDir("E:\\GIOCHI");
    // STORIA.ZMO is in GIOCHI, now the current directory, so a bare E: in the usual DOS sense, the
    // drive's current directory, would find it here.
    EXPECT_FALSE(fileExists("E:", "STORIA.ZMO", "*.ZMO"));
    EXPECT_TRUE(fileExists("E:", "TEST.ZMO", "*.ZMO"));
    // An empty directory is the current directory of the current drive.
    EXPECT_TRUE(fileExists("", "STORIA.ZMO", "*.ZMO"));
    EXPECT_TRUE(hostinput::toneLog().empty()) << "a search never raises the prompt";
}

TEST_F(FilePicker, ListsSortsAndChooses) {
    // Written out of order, so that the order on the screen has to come from the sort; two names
    // begin with B to give the jump key a choice.
    for (const char* name : {"STORIA.ZMO", "ARTE.ZMO", "BIOLOGIA.ZMO", "BOTANICA.ZMO", "ZOO.ZMO"})
        writeFile(name, "");
    // The text file fails the pattern; the directory made next matches it and must still be left
    // out.
    writeFile("LEGGIMI.TXT", "");
    makeDir("ALTRI.ZMO");
    ASSERT_EQ(::mkfifo(path("CODA.ZMO").c_str(), 0644), 0);  // neither listed nor blocking

    std::string where = "E:\\";
    StepHost host({[] {
                       // The screen as first drawn, with the bar on the first name.
                       EXPECT_EQ(textAt(1, 1, 6), "Dir:E:");
                       // The hint ends at column 79, as 63 + 17 − 1. Lengths count screen cells
                       // and not bytes: the arrow and the corner take one cell each.
                       EXPECT_EQ(textAt(63, 1, 17), "(Crsr,Tab,◄┘,Esc)");
                       EXPECT_EQ(textAt(1, 2, 10), "->ARTE.ZMO");
                       EXPECT_EQ(textAt(3, 3, 12), "BIOLOGIA.ZMO");
                       EXPECT_EQ(textAt(3, 4, 12), "BOTANICA.ZMO");
                       EXPECT_EQ(textAt(3, 5, 10), "STORIA.ZMO");
                       EXPECT_EQ(textAt(3, 6, 7), "ZOO.ZMO");
                       // Five names fill rows 2 to 6, so a blank row 7 shows that nothing else was
                       // listed.
                       EXPECT_EQ(textAt(1, 7, 20), std::string(20, ' '));
                       EXPECT_EQ(attrAt(1, 2), 0x4E);  // the mark yellow on red
                       // 0xF0 is the blink bit 0x80, background 7 and foreground 0.
                       EXPECT_EQ(attrAt(3, 2), 0xF0);  // the name black, blinking, on grey
                       EXPECT_EQ(attrAt(3, 3), 0x4F);
                       hostinput::typeAheadNamed("b");
                   },
                   [] {
                       EXPECT_EQ(textAt(1, 2, 10), "  ARTE.ZMO");
                       EXPECT_EQ(attrAt(3, 2), 0x4F);
                       EXPECT_EQ(textAt(1, 3, 4), "->BI");
                       hostinput::typeAheadNamed("End");
                   },
                   [] {
                       EXPECT_EQ(textAt(1, 6, 4), "->ZO");
                       // Up goes from ZOO.ZMO to STORIA.ZMO, and Enter takes the name under the
                       // bar.
                       hostinput::typeAheadNamed("Up");
                       hostinput::typeAheadNamed("Enter");
                   }});
    EXPECT_EQ(pickFile(where, "*.ZMO"), "STORIA.ZMO");
    EXPECT_TRUE(host.finished());
    // The closing backslash of the path passed in is gone afterwards.
    EXPECT_EQ(where, "E:");
    // The cursor right after the chosen name, in white on red.
    EXPECT_EQ(crt::whereX(), 13);
    // Row 5 holds the fourth name; column 13 is the name's first column, 3, plus its 10
    // characters.
    EXPECT_EQ(crt::whereY(), 5);
    EXPECT_EQ(attrAt(3, 5), 0x4F);

    // Escape gives no name, even with the bar moved onto another one.
    keys({"Down", "Esc"});
    EXPECT_EQ(pickFile(where, "*.ZMO"), "");
}

TEST_F(FilePicker, TabIntoTheBrowserAndBack) {
    writeFile("UNO.ZMO", "");
    writeFile("DUE.ZMO", "");
    makeDir("GIOCHI/VECCHI");
    makeDir("ALTRI");
    writeFile("GIOCHI/TRE.ZMO", "");
    std::string where = "E:";
    // The bar leaves the first name before the browser opens; otherwise its return there after Esc
    // would prove nothing.
    StepHost host({[] { hostinput::typeAheadNamed("Down"); },
                   [] {
                       EXPECT_EQ(textAt(1, 3, 4), "->UN");
                       hostinput::typeAheadNamed("Tab");
                   },
                   [] {
                       EXPECT_EQ(textAt(1, 1, 16), "Cambia Dir da:E:");
                       EXPECT_EQ(textAt(67, 1, 13), "(Crsr,◄┘,Esc)");
                       EXPECT_EQ(textAt(1, 2, 7), "D>ALTRI");
                       EXPECT_EQ(textAt(3, 3, 6), "GIOCHI");
                       hostinput::typeAheadNamed("Esc");
                   },
                   [] {
                       // The same directory again, the bar back on the first name.
                       EXPECT_EQ(textAt(1, 1, 6), "Dir:E:");
                       EXPECT_EQ(textAt(1, 2, 4), "->DU");
                       hostinput::typeAheadNamed("Tab");
                   },
                   [] {
                       // The letter jumps to GIOCHI, and Enter both enters it and closes the
                       // browser: the next screen lists its files.
                       hostinput::typeAheadNamed("g");
                       hostinput::typeAheadNamed("Enter");
                   },
                   [] {
                       EXPECT_EQ(textAt(1, 1, 13), "Dir:E:\\GIOCHI");
                       EXPECT_EQ(textAt(1, 2, 9), "->TRE.ZMO");
                       hostinput::typeAheadNamed("Tab");
                   },
                   [] {
                       // ".." comes first and climbs back up.
                       EXPECT_EQ(textAt(1, 2, 4), "D>..");
                       EXPECT_EQ(textAt(3, 3, 6), "VECCHI");
                       hostinput::typeAheadNamed("Enter");
                   },
                   [] {
                       // The blank after E: shows that the longer path of the previous list was
                       // wiped.
                       EXPECT_EQ(textAt(1, 1, 7), "Dir:E: ");
                       hostinput::typeAheadNamed("Enter");
                   }});
    EXPECT_EQ(pickFile(where, "*.ZMO"), "DUE.ZMO");
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(where, "E:");
    // DOS numbers drives from 1 for A:, so 5 is E:. The picker's path leaves out the root's
    // backslash, which DOS reports.
    EXPECT_EQ(dos::currentDirectory(5), "E:\\");
    EXPECT_EQ(dos::currentDrive(), 'E');
}

TEST_F(FilePicker, AnEmptyDirectory) {
    // VUOTA holds a directory but no file of its own, so the picker has nothing to list there.
    makeDir("VUOTA/DENTRO");
    writeFile("VUOTA/DENTRO/X.ZMO", "");
    std::string where = "E:\\VUOTA";
    StepHost host({[] {
                       EXPECT_EQ(textAt(63, 1, 17), "  (qualsiasi,Esc)");
                       EXPECT_EQ(textAt(22, 5, 37), "NESSUN FILE IN QUESTA SOTTO-DIRECTORY");
                       // 0xCF is 0x4F, white on red, with the blink bit 0x80 added.
                       EXPECT_EQ(attrAt(22, 5), 0xCF);
                       EXPECT_EQ(textAt(22, 7, 37), "Premi un tasto per cambiare directory");
                       EXPECT_EQ(attrAt(22, 7), 0x4F);
                       hostinput::typeAheadNamed("Enter");  // any key, Enter too
                   },
                   [] {
                       EXPECT_EQ(textAt(1, 1, 22), "Cambia Dir da:E:\\VUOTA");
                       // Below the root the browser's list begins with "..", so End is what brings
                       // the bar to DENTRO.
                       hostinput::typeAheadNamed("End");
                       hostinput::typeAheadNamed("Enter");
                   },
                   [] {
                       // The path ends at column 19; the blanks after it show that the browser's
                       // title, which ran to column 22, is gone.
                       EXPECT_EQ(textAt(1, 1, 23), "Dir:E:\\VUOTA\\DENTRO    ");
                       hostinput::typeAheadNamed("Enter");
                   }});
    EXPECT_EQ(pickFile(where, "*.ZMO"), "X.ZMO");
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(where, "E:\\VUOTA\\DENTRO");

    // Escape on the message leaves the picker with no name.
    std::string empty = "E:\\VUOTA";
    keys({"Esc"});
    EXPECT_EQ(pickFile(empty, "*.TXT"), "");
    EXPECT_EQ(empty, "E:\\VUOTA");
}

TEST_F(FilePicker, BrowserWithoutSubdirectories) {
    // The root has no ".." to offer and a file is no directory, so the browser's list is empty.
    writeFile("A.ZMO", "");
    std::string where = "E:";
    changeDirectory(where);  // returns at once, reading no key
    EXPECT_EQ(where, "E:");
    EXPECT_EQ(textAt(63, 1, 17), "            (Esc)");
    EXPECT_EQ(textAt(21, 5, 39), "NESSUNA SOTTO-DIRECTORY IN QUESTO DISCO");
    EXPECT_EQ(attrAt(21, 5), 0xCF);
    // The message blinks, but the attribute left for later output does not.
    EXPECT_EQ(crt::textAttr(), 0x4F);
}

TEST_F(FilePicker, AtMost120Names) {
    // Four-digit numbers keep name order equal to number order. The screen has room for 5 × 24 =
    // 120 names, so F1121 to F1130 are left out.
    for (int n = 1; n <= 130; ++n) writeFile("F" + std::to_string(1000 + n) + ".ZMO", "");
    std::string where = "E:";
    StepHost host({[] {
        // Names start 15 cells apart from column 3, so the fifth column is at 3 + 4 × 15 = 63 and
        // the fourth at 48. Their bottom rows hold names 120 and 96.
        EXPECT_EQ(textAt(63, 25, 12), "F1120.ZMO   ");
        EXPECT_EQ(textAt(48, 25, 9), "F1096.ZMO");
        hostinput::typeAheadNamed("End");
        hostinput::typeAheadNamed("Enter");
    }});
    // End stops in row 24 here too: 4 × 24 + 23 = 119.
    EXPECT_EQ(pickFile(where, "*.ZMO"), "F1119.ZMO");
    EXPECT_EQ(textAt(63, 24, 9), "F1119.ZMO");
}

TEST_F(FilePicker, ANameThatCannotBeEnteredLeavesThePath) {
    // SUB is the only entry, so the bar is already on it and Enter needs no move before it.
    makeDir("SUB");
    std::string where = "E:";
    StepHost host({[this] {
        std::filesystem::remove_all(path("SUB"));  // gone before Enter
        hostinput::typeAheadNamed("Enter");
    }});
    changeDirectory(where);
    EXPECT_EQ(where, "E:");
    EXPECT_EQ(dos::currentDirectory(5), "E:\\");
    EXPECT_EQ(dos::ioResult(), 0) << "nothing left pending for the next prompt";
}
