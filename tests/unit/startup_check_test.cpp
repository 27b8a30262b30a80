/*
 * Runs the graphics-file check against directories mapped as drive C:. With all eight files in the
 * current directory it passes without a trace on screen or clock and records that directory;
 * otherwise it fails, and with a drive present it prints two lines of text.
 */
#include "shell/startup_check.h"

#include "disk_fixture.h"

using StartupCheck = DiskPc;

namespace {
constexpr std::array<const char*, 8> GraphicsFiles{
    "CGA.BGI", "ATT.BGI", "EGAVGA.BGI", "HERC.BGI", "LITT.CHR", "SANS.CHR", "TRIP.CHR", "GOTH.CHR"};
}

TEST_F(StartupCheck, AllEightPresent) {
    makeDir("ZAMO");
    // Empty files are enough: the check passes on presence, not content.
    for (const char* name : GraphicsFiles) writeFile(std::string("ZAMO/") + name, "");
    dos::mapDrive('C', root_);
    dos::chDir("C:\\ZAMO");
    ASSERT_EQ(dos::ioResult(), 0);
    const crt::Screen before = crt::screen();
    EXPECT_TRUE(checkGraphicsFiles());
    EXPECT_EQ(crt::screen(), before);
    EXPECT_EQ(pctime::nowMs(), 0);
    EXPECT_EQ(dos::graphicsFilesDirectory(), "C:\\ZAMO\\");
}

// Each file missing in turn (or standing in another directory, or as a directory).
TEST_F(StartupCheck, OneMissing) {
    for (const char* missing : GraphicsFiles) {
        // Without this wipe, ATT.BGI written in the first round would still be in the root when
        // its own turn to be missing comes.
        std::filesystem::remove_all(root_);
        makeDir("ALTRO");
        for (const char* name : GraphicsFiles) {
            writeFile(std::string(name == missing ? "ALTRO/" : "") + name, "");
        }
        if (std::string_view(missing) == "GOTH.CHR") makeDir("GOTH.CHR");
        dos::mapDrive('C', root_);
        crt::reset();
        // Starting on row 3 puts the messages on rows 4 and 5 and leaves the cursor on row 6.
        crt::gotoXY(1, 3);
        EXPECT_FALSE(checkGraphicsFiles()) << missing;
        EXPECT_EQ(textAt(1, 4, 28), "Programma ZAMO CORROTTO !!! ") << missing;
        EXPECT_EQ(textAt(1, 5, 46), "Programma Terminato a Causa di Files Mancanti ") << missing;
        EXPECT_EQ(crt::whereY(), 6);
        EXPECT_EQ(attrAt(1, 4), 0x07);
        // "Programma " fills columns 1 to 10, so the name starts at 11.
        EXPECT_EQ(attrAt(11, 4), 0x0F);  // "ZAMO" bright
        EXPECT_EQ(attrAt(1, 5), 0x0F);   // the attribute stays high
        EXPECT_EQ(dos::graphicsFilesDirectory(), "");
    }
}

TEST_F(StartupCheck, NoDriveBehindTheCurrentOne) {
    dos::resetAll();  // C: current, nothing behind it
    EXPECT_FALSE(checkGraphicsFiles());
    EXPECT_TRUE(hostinput::toneLog().empty()) << "no I/O error prompt";
}
