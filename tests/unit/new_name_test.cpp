// A finished file takes a name only while nobody holds it, on every kind of
// file system: with hard links, without them (FAT, exFAT), and without a
// rename that must not replace either (a USB stick through FUSE). Two saves
// of one new name: the first keeps its file, the second is told.
#include "platform/new_name.h"

#include <fcntl.h>
#include <unistd.h>

#include "dos_fixture.h"
#include "file_system_seam.h"
#include "platform/dos.h"

namespace {

class NewName : public DosDisk {};

TEST_F(NewName, TheNameIsTakenOnlyWhileItIsFree) {
    for (const seam::FileSystem& fs : seam::FileSystems) {
        SCOPED_TRACE(fs.name);
        const seam::FileSystemAs as(fs);
        const std::string from = path("from"), to = path("TO.ZMO");
        writeFile("from", "new");
        EXPECT_EQ(platform::giveNewName(from.c_str(), to.c_str()), 0);
        EXPECT_EQ(readFile("TO.ZMO"), "new");
        EXPECT_EQ(hostNames(""), std::vector<std::string>{"TO.ZMO"}) << "from is gone";

        // Taken: by a file, or by a link that leads nowhere; both stay as they are.
        writeFile("from", "newer");
        ::symlink("nowhere", path("LINK.ZMO").c_str());
        EXPECT_EQ(platform::giveNewName(from.c_str(), to.c_str()), EEXIST);
        EXPECT_EQ(platform::giveNewName(from.c_str(), path("LINK.ZMO").c_str()), EEXIST);
        EXPECT_EQ(readFile("TO.ZMO"), "new");
        EXPECT_EQ(readFile("from"), "newer");
        EXPECT_EQ(hostNames(""), (std::vector<std::string>{"LINK.ZMO", "TO.ZMO", "from"}));

        // Where neither way is there, the caller is told so and nothing changes.
        const int linked = platform::linkAsNewName(from.c_str(), path("FREE.ZMO").c_str());
        EXPECT_EQ(linked, fs.renameNoReplaceErrno != 0 ? EOPNOTSUPP : 0);
        EXPECT_EQ(exists("from"), linked != 0);
        EXPECT_EQ(exists("FREE.ZMO"), linked == 0);
        std::filesystem::remove_all(path(""));
        makeDir("");
    }
}

TEST_F(NewName, AFailureLeavesTheFileWhereItWas) {
    for (const seam::FileSystem& fs : seam::FileSystems) {
        SCOPED_TRACE(fs.name);
        const seam::FileSystemAs as(fs);
        writeFile("from", "new");
        // A directory that is not there: nothing is created, from stays.
        EXPECT_EQ(platform::giveNewName(path("from").c_str(), path("gone/TO.ZMO").c_str()), ENOENT);
        EXPECT_EQ(readFile("from"), "new");
        EXPECT_EQ(hostNames(""), std::vector<std::string>{"from"});
        std::filesystem::remove(path("from"));
    }
}

// Two copies of the program save one new name at once: both found it free,
// both write, the first to finish takes the name; the second's close says 80
// and its file goes, the first one's list stays whole.
class TwoSaves : public DosDisk {
  protected:
    void SetUp() override {
        DosDisk::SetUp();
        dos::mapDrive('A', path(""));
    }
    static std::string record(char c) { return std::string(350, c); }
    static void write(dos::RecordFile& f, char c) {
        const std::string r = record(c);
        dos::writeRecord(f, r.data());
        ASSERT_EQ(dos::ioResult(), 0);
    }
};

TEST_F(TwoSaves, OfOneNewNameTheFirstKeepsItsFile) {
    for (const seam::FileSystem& fs : seam::FileSystems) {
        SCOPED_TRACE(fs.name);
        const seam::FileSystemAs as(fs);
        dos::RecordFile first, second;
        for (dos::RecordFile* f : {&first, &second}) {
            dos::assign(*f, "A:\\PROVA.ZMO");
            dos::rewrite(*f, 350, dos::Creation::NewNameOnly);
            ASSERT_EQ(dos::ioResult(), 0);
        }
        write(first, '1');
        write(second, '2');
        dos::close(first);
        EXPECT_EQ(dos::ioResult(), 0);
        dos::close(second);
        EXPECT_EQ(dos::ioResult(), dos::FileExists);
        EXPECT_EQ(readFile("PROVA.ZMO"), record('1'));
        EXPECT_EQ(hostNames(""), std::vector<std::string>{"PROVA.ZMO"}) << "no temporary left";

        // Found there at once: nothing is written, and 80 says why.
        dos::RecordFile late;
        dos::assign(late, "a:\\prova.zmo");
        dos::rewrite(late, 350, dos::Creation::NewNameOnly);
        EXPECT_EQ(dos::ioResult(), dos::FileExists);
        EXPECT_FALSE(late.isOpen());
        // Replacing, as DOS does, is still the default.
        dos::rewrite(late, 350);
        ASSERT_EQ(dos::ioResult(), 0);
        write(late, '3');
        dos::close(late);
        EXPECT_EQ(dos::ioResult(), 0);
        EXPECT_EQ(readFile("PROVA.ZMO"), record('3'));
        std::filesystem::remove(path("PROVA.ZMO"));
    }
}

}  // namespace
