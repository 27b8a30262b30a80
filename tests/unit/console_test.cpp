/*
 * Drives the emulated text console and checks what lands on its screen: characters, colour
 * attributes and cursor. Each test sets a window, writes or edits through it, then reads cells
 * back by screen position, while gotoXY, whereX and whereY count from the window's own corner.
 * Line input is queued before readLn runs, so the read finds its Enter waiting.
 */
#include "platform/console.h"

#include "platform/host_input.h"
#include "test_support.h"

using Console = FreshPc;

TEST_F(Console, WritingWrapsAtTheWindowEdgeAndScrollsInsideIt) {
    crt::window(11, 5, 15, 6);  // 5 columns, 2 rows
    crt::textBackground(1);
    crt::write("abcdefghijklm");  // abcde / fghij, then klm scrolls up
    EXPECT_EQ(textAt(11, 5, 5), "fghij");
    EXPECT_EQ(textAt(11, 6, 5), "klm  ");
    EXPECT_EQ(crt::whereX(), 4);
    EXPECT_EQ(crt::whereY(), 2);
    // Nothing outside the window moved; the row that entered took the current paper.
    EXPECT_EQ(textAt(10, 5, 1), " ");
    // The high digit is paper 1 and the low digit ink 7, which was never changed here.
    EXPECT_EQ(attrAt(15, 6), 0x17);
    EXPECT_EQ(attrAt(16, 6), crt::NormalAttribute);
}

TEST_F(Console, TheLastCellOfTheWindowScrollsAtOnce) {
    crt::window(1, 1, 3, 2);
    // The f fills the last cell and scrolls at once, so abc is gone before anything more is
    // written.
    crt::write("abcdef");
    EXPECT_EQ(textAt(1, 1, 3), "def");
    EXPECT_EQ(crt::whereY(), 2);
    EXPECT_EQ(crt::whereX(), 1);
}

TEST_F(Console, ClearFillsTheWindowWithTheCurrentAttribute) {
    crt::write("xxxxxxxxxx");
    crt::window(3, 1, 5, 2);
    crt::textColor(14);
    crt::textBackground(4);
    crt::clrScr();
    EXPECT_EQ(textAt(1, 1, 6), "xx   x");
    EXPECT_EQ(attrAt(3, 2), 0x4E);
    EXPECT_EQ(crt::screenCursorX(), 3);
}

TEST_F(Console, ClearToEndOfRowAndDeleteRow) {
    crt::window(1, 1, 4, 3);
    crt::write("aaaabbbbcccc");  // the third row's end scrolls: bbbb cccc and a blank row
    crt::gotoXY(1, 1);
    crt::write("AAAA");
    crt::gotoXY(2, 2);
    crt::clrEol();
    EXPECT_EQ(textAt(1, 2, 4), "c   ");
    crt::gotoXY(3, 1);
    // AAAA goes, the rows below move up and a blank one enters at the bottom; the cursor keeps its
    // column.
    crt::delLine();
    EXPECT_EQ(textAt(1, 1, 4), "c   ");
    EXPECT_EQ(textAt(1, 3, 4), "    ");
    EXPECT_EQ(crt::whereX(), 3);
}

TEST_F(Console, AttributeRules) {
    struct Case {
        int ink, paper;
        std::uint8_t attr;
    };
    // Paper keeps three bits, so 15 gives 7 and 9 gives 1. Ink above 15 sets the top bit: 20 is 16
    // + 4, giving 0x84.
    for (const Case c : {Case{15, 15, 0x7F}, Case{15 + 128, 4, 0xCF}, Case{20, 0, 0x84},
                         Case{0, 9, 0x10}, Case{7, 5, 0x57}}) {
        crt::textColor(c.ink);
        crt::textBackground(c.paper);
        EXPECT_EQ(crt::textAttr(), c.attr) << c.ink << "/" << c.paper;
    }
    crt::textColor(7);
    crt::highVideo();
    EXPECT_EQ(crt::textAttr() & 0x0F, 15);
    crt::lowVideo();
    EXPECT_EQ(crt::textAttr() & 0x0F, 7);
    crt::normVideo();
    EXPECT_EQ(crt::textAttr(), crt::NormalAttribute);
}

TEST_F(Console, GotoOutsideTheWindowIsIgnored) {
    crt::window(10, 10, 20, 12);
    crt::gotoXY(5, 2);
    // The window is 11 columns by 3 rows, so column 12 and row 4 are each one too far.
    crt::gotoXY(12, 1);
    crt::gotoXY(1, 4);
    EXPECT_EQ(crt::whereX(), 5);
    EXPECT_EQ(crt::whereY(), 2);
    EXPECT_EQ(crt::screenCursorX(), 14);
}

TEST_F(Console, IntegersMinimalOrRightAligned) {
    crt::writeInt(42);
    crt::writeInt(7, 3);
    crt::writeInt(-5, 1);
    crt::writeInt(12345, 2);
    // A width pads on the left but never cuts: 7 in three cells gets two blanks, while -5
    // overflows its one.
    EXPECT_EQ(textAt(1, 1, 10), "42  7-5123");
}

TEST_F(Console, ReadLineEchoesAndEdits) {
    for (const char c : std::string("abc")) hostinput::typeAhead(c);
    // Backspace removes the c; Left neither moves the insertion point nor enters a character, so d
    // follows b.
    keys({"Backspace", "Left", "d", "Enter"});
    crt::gotoXY(5, 3);
    EXPECT_EQ(crt::readLn(), "abd");
    EXPECT_EQ(textAt(5, 3, 4), "abd ");
    EXPECT_EQ(crt::whereY(), 4);
    EXPECT_EQ(crt::whereX(), 1);
}

TEST_F(Console, ReadLineKeepsAtMostItsLength) {
    for (const char c : std::string("abcdef")) hostinput::typeAhead(c);
    keys({"Enter"});
    EXPECT_EQ(crt::readLn(4), "abcd");
}
