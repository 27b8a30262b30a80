/*
 * Tests the DOS-style file search over a small directory tree built on the Linux disk and mapped
 * as drive C. The fixture fills the tree, and a helper runs a search from its first entry to its
 * end, turning the results into plain values that can be compared as a list. The tests then check
 * names, attributes, sizes, order and the final status. That status is read through dos::dosError,
 * apart from the I/O result that calls such as chDir and reset leave behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos_fixture.h"
#include "platform/dos.h"

namespace {

struct Listed {
    std::string name;
    int attr;
    std::int64_t size;
    // Compares the three fields, so EXPECT_EQ on two vectors checks order as well as content.
    bool operator==(const Listed&) const = default;
};
// GoogleTest finds this by argument type when a comparison fails. The attribute prints in hex and
// the size in decimal, as in GEO.ZMO/20/700.
void PrintTo(const Listed& l, std::ostream* os) {
    *os << l.name << "/" << std::hex << l.attr << std::dec << "/" << l.size;
}

// Every entry a search yields, and the final status.
std::vector<Listed> search(std::string_view pattern, std::uint8_t mask, int* status = nullptr) {
    std::vector<Listed> out;
    dos::SearchRec rec;
    dos::findFirst(pattern, mask, rec);
    while (dos::dosError() == 0) {
        // Copied out before findNext, which reuses the same record.
        out.push_back({rec.name, rec.attr, rec.size});
        dos::findNext(rec);
    }
    // The loop ends on the first non-zero status, so this is either the normal end of the list or
    // the reason the search could not start.
    if (status) *status = dos::dosError();
    return out;
}

std::vector<std::string> names(const std::vector<Listed>& listed) {
    std::vector<std::string> n;
    for (const Listed& l : listed) n.push_back(l.name);
    return n;
}

class DosSearch : public DosDisk {
  protected:
    void SetUp() override {
        DosDisk::SetUp();
        // Nine characters with a space, so it is listed as OLDLIS~1: the space goes, six letters
        // stay and ~1 follows.
        makeDir("c/GAMES/Old Lists");
        writeFile("c/GAMES/storia.zmo", "12345");
        writeFile("c/GAMES/GEO.ZMO", std::string(700, 'g'));
        writeFile("c/GAMES/Lettera a Mario.zmo", "");
        writeFile("c/GAMES/NOTES.TXT", "n");
        writeFile("c/GAMES/README", "r");
        ::mkfifo(path("c/GAMES/X.ZMO").c_str(), 0666);
        ::symlink("/etc/passwd", path("c/GAMES/PASSWD.ZMO").c_str());
        ::symlink("GEO.ZMO", path("c/GAMES/SAME.ZMO").c_str());
        ::symlink("nowhere", path("c/GAMES/BROKEN.ZMO").c_str());
        dos::mapDrive('C', path("c"));
    }
};

TEST_F(DosSearch, FilesOfAPatternInUpperCaseWithAliases) {
    int status = -1;
    // The FIFO, the broken link and the link leading out of the drive's directory match the
    // pattern but must not appear. SAME.ZMO is listed with its target's 700 bytes.
    EXPECT_EQ(search("C:\\GAMES\\*.ZMO", dos::AttrArchive, &status),
              (std::vector<Listed>{{"GEO.ZMO", 0x20, 700},
                                   {"LETTER~1.ZMO", 0x20, 0},
                                   {"SAME.ZMO", 0x20, 700},
                                   {"STORIA.ZMO", 0x20, 5}}));
    EXPECT_EQ(status, dos::NoMoreFiles);
    // A pattern without a dot matches only names without an extension. Slashes and lower case are
    // accepted too.
    EXPECT_EQ(names(search("c:/games/*", 0x20)), (std::vector<std::string>{"README"}));
    EXPECT_EQ(names(search("C:\\GAMES\\STORIA.ZMO", 0x20)),
              (std::vector<std::string>{"STORIA.ZMO"}));
    // Every listed name opens.
    for (const Listed& l : search("C:\\GAMES\\*.*", 0x20)) {
        dos::RecordFile f;
        // An alias must lead back to the real file: LETTER~1.ZMO has to open "Lettera a
        // Mario.zmo".
        dos::assign(f, "C:\\GAMES\\" + l.name);
        dos::reset(f, 1);
        EXPECT_EQ(dos::ioResult(), 0) << l.name;
    }
}

TEST_F(DosSearch, DirectoriesOnlyWithTheirBitAndDotsOnlyBelowTheRoot) {
    // The directory bit adds directories to the ordinary files, which are listed even though the
    // mask lacks 0x20.
    EXPECT_EQ(search("C:\\GAMES\\*.*", dos::AttrDirectory),
              (std::vector<Listed>{{".", 0x10, 0},
                                   {"..", 0x10, 0},
                                   {"GEO.ZMO", 0x20, 700},
                                   {"LETTER~1.ZMO", 0x20, 0},
                                   {"NOTES.TXT", 0x20, 1},
                                   {"OLDLIS~1", 0x10, 0},
                                   {"README", 0x20, 1},
                                   {"SAME.ZMO", 0x20, 700},
                                   {"STORIA.ZMO", 0x20, 5}}));
    EXPECT_EQ(search("C:\\*.*", dos::AttrDirectory), (std::vector<Listed>{{"GAMES", 0x10, 0}}));
    EXPECT_EQ(search("C:\\*.*", dos::AttrArchive), (std::vector<Listed>{}));
    dos::chDir("C:\\GAMES\\OLDLIS~1");
    EXPECT_EQ(dos::ioResult(), 0);
    EXPECT_EQ(dos::currentDirectory(3), "C:\\GAMES\\OLDLIS~1");
}

TEST_F(DosSearch, RelativePatternsUseTheCurrentDirectory) {
    dos::chDir("C:\\GAMES");
    ASSERT_EQ(dos::ioResult(), 0);
    EXPECT_EQ(names(search("*.TXT", 0x20)), (std::vector<std::string>{"NOTES.TXT"}));
    EXPECT_EQ(names(search("C:*.TXT", 0x20)), (std::vector<std::string>{"NOTES.TXT"}));
    EXPECT_EQ(names(search("..\\*.*", 0x10)), (std::vector<std::string>{"GAMES"}));
    // Going up from the root stays at the root, so the extra steps change nothing.
    EXPECT_EQ(names(search("\\..\\..\\*.*", 0x10)), (std::vector<std::string>{"GAMES"}));
}

TEST_F(DosSearch, StatusOfSearchesThatFindNothing) {
    dos::mapDrive('E', path("gone"));
    const std::pair<const char*, int> cases[] = {
        {"C:\\GAMES\\*.BAK", dos::NoMoreFiles},
        {"C:\\GAMES\\X.ZMO", dos::NoMoreFiles},
        {"C:\\GAMES\\", dos::NoMoreFiles},
        {"C:\\NONE\\*.*", dos::PathNotFound},
        {"C:\\GAMES\\GEO.ZMO\\*.*", dos::PathNotFound},
        {"A:\\*.ZMO", dos::PathNotFound},
        {"F:\\*.ZMO", dos::PathNotFound},
        {"E:\\*.ZMO", dos::PathNotFound},
    };
    dos::chDir("C:\\NONE");  // leaves an I/O error pending
    for (const auto& [pattern, expected] : cases) {
        // Starts at a value that no case expects, so a match must come from the search.
        int status = -1;
        EXPECT_TRUE(search(pattern, 0x30, &status).empty()) << pattern;
        EXPECT_EQ(status, expected) << pattern;
    }
    EXPECT_EQ(dos::ioResult(), dos::PathNotFound) << "searches leave the pending error alone";
}

TEST_F(DosSearch, AListingIsReadOnceAndNextGoesOnAfterTheEnd) {
    dos::SearchRec rec;
    dos::findFirst("C:\\GAMES\\*.TXT", 0x20, rec);
    ASSERT_EQ(dos::dosError(), 0);
    // Matches the pattern but is created after findFirst, so it must not show up in the search
    // under way.
    writeFile("c/GAMES/LATE.TXT", "");
    dos::findNext(rec);
    EXPECT_EQ(dos::dosError(), dos::NoMoreFiles);
    dos::findNext(rec);
    EXPECT_EQ(dos::dosError(), dos::NoMoreFiles);
    // A findNext that fails leaves the last entry found in the record.
    EXPECT_EQ(rec.name, "NOTES.TXT");
}

TEST_F(DosSearch, ReadOnlyFilesCarryTheirBit) {
    ::chmod(path("c/GAMES/NOTES.TXT").c_str(), 0444);
    // 0x21 is the archive bit 0x20 plus the read-only bit 0x01. The mask need not ask for
    // read-only.
    EXPECT_EQ(search("C:\\GAMES\\NOTES.TXT", 0x20), (std::vector<Listed>{{"NOTES.TXT", 0x21, 1}}));
}

}  // namespace

// Linux's hidden names are hidden entries: a search for normal files or
// directories leaves them out; one that asks for hidden entries lists them.
TEST_F(DosSearch, HiddenNamesComeUpOnlyWhenAskedFor) {
    writeFile("c/GAMES/.bozza.zmo", "b");
    makeDir("c/GAMES/.cache");
    EXPECT_EQ(names(search("C:\\GAMES\\*.ZMO", dos::AttrArchive)),
              (std::vector<std::string>{"GEO.ZMO", "LETTER~1.ZMO", "SAME.ZMO", "STORIA.ZMO"}));
    EXPECT_EQ(names(search("C:\\GAMES\\*.*", dos::AttrDirectory)),
              (std::vector<std::string>{".", "..", "GEO.ZMO", "LETTER~1.ZMO", "NOTES.TXT",
                                        "OLDLIS~1", "README", "SAME.ZMO", "STORIA.ZMO"}));
    const std::vector<Listed> all = search("C:\\GAMES\\*.*", dos::AttrDirectory | dos::AttrHidden);
    std::vector<Listed> hidden;
    for (const Listed& l : all) {
        if (l.attr & dos::AttrHidden) hidden.push_back(l);
    }
    // Stops the test before the indexing below if the count is wrong. Two also means that "." and
    // ".." do not carry the hidden bit, though their names start with a dot.
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0].attr, dos::AttrHidden | dos::AttrArchive);
    EXPECT_EQ(hidden[1].attr, dos::AttrHidden | dos::AttrDirectory);
}
