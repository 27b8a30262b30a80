/*
 * Feeds keys to the two drive prompts and compares the text screen and the result with what is
 * expected. chooseWorkingDrive is checked while it waits, by steps handed to StepHost that read
 * the screen and queue the next keys; it returns a capital letter. askDriveLetter gets its keys
 * queued before the call and returns a number, with A as 1.
 */
#include "disk/drive_choice.h"

#include "disk_fixture.h"

using DriveChoice = DiskPc;

TEST_F(DriveChoice, OffersTheDrivesInWorkingOrder) {
    dos::mapDrive('C', root_);
    dos::mapDrive('D', root_);
    dos::mapDrive('G', root_ + "/missing");  // its directory is not there: size -1
    dos::unmapDrive('E');
    StepHost host({[] {
                       EXPECT_EQ(textAt(27, 2, 28), "CAMBIO DISK DRIVE DI LAVORO:");
                       EXPECT_EQ(textAt(10, 5, 30), "Disk Drive operativi: A,B,C,D ");
                       EXPECT_EQ(textAt(1, 7, 50),
                                 "                   Scegli il drive su cui lavorare");
                       EXPECT_EQ(textAt(1, 8, 58),
                                 "           premendo il tasto con la lettera corrispondente");
                       EXPECT_EQ(textAt(1, 1, 40), std::string(40, ' '));
                       EXPECT_EQ(attrAt(1, 1), 0x4F);
                       EXPECT_EQ(attrAt(80, 25), 0x4F);
                       // Not present, not a letter, Escape, cursor keys: nothing happens.
                       for (const char* k : {"e", "G", "1", "Esc", "Enter", "Left", "Up", "Down"})
                           hostinput::typeAheadNamed(k);
                   },
                   [] { hostinput::typeAheadNamed("d"); }});
    // The keys queued in the first step are all refused, so only the "d" of the second ends the
    // call.
    EXPECT_EQ(chooseWorkingDrive(), 'D');
    EXPECT_TRUE(host.finished());
}

TEST_F(DriveChoice, AAndBAlwaysOffered) {
    // With nothing mapped, "c" is passed over and "b" is still accepted.
    dos::resetAll();  // no drive at all
    StepHost host({[] {
        EXPECT_EQ(textAt(10, 5, 26), "Disk Drive operativi: A,B ");
        hostinput::typeAheadNamed("c");
        hostinput::typeAheadNamed("b");
    }});
    EXPECT_EQ(chooseWorkingDrive(), 'B');
}

TEST_F(DriveChoice, AskDriveLetter) {
    crt::window(1, 1, 80, 25);
    // The prompt is written from the cursor's row: text on rows 4 and 5, the answer on row 8, and
    // the cursor left on row 9.
    crt::gotoXY(1, 4);
    keys({"G", "1", "Esc", "c"});
    EXPECT_EQ(askDriveLetter(), 3);
    // An idle keyboard shows that the three refused keys were consumed, not left for the next
    // reader.
    EXPECT_TRUE(hostinput::keyboardIdle());
    EXPECT_EQ(textAt(1, 4, 34), "Batti la lettera del drive voluto.");
    EXPECT_EQ(textAt(1, 5, 21), "          (Da A a F).");
    EXPECT_EQ(textAt(1, 6, 10), std::string(10, ' '));
    EXPECT_EQ(textAt(1, 8, 8), "Drive:C ");
    EXPECT_EQ(crt::whereY(), 9);
    // Both ends of the range, in either case.
    for (const auto& [k, n] : std::vector<std::pair<std::string_view, int>>{{"a", 1}, {"F", 6}}) {
        keys({k});
        EXPECT_EQ(askDriveLetter(), n);
    }
}
