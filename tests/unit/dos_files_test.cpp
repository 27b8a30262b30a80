/*
 * Checks the record file calls: assign names a file, reset opens it for reading, rewrite for
 * writing, and close or abandon ends the work. Each step leaves a code that ioResult returns once
 * and then clears, so the tests read it straight after the step. The replacement tests hold to one
 * rule: an existing file keeps its old content until a close succeeds, whatever happens in
 * between. The fixtures map a drive to a scratch directory and compare bytes and directory
 * listings on the host. Failures are produced with real means: permission bits, a file size limit
 * and small mounted file systems, which need root.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "dos_fixture.h"
#include "platform/dos.h"

namespace {

// Maps C: to the scratch directory c, which already holds SUB. That is why SUB turns up in the
// listings of "c" below.
class DosFiles : public DosDisk {
  protected:
    void SetUp() override {
        DosDisk::SetUp();
        makeDir("c/SUB");
        dos::mapDrive('C', path("c"));
    }

    // Writes the records to a DOS name and closes; the pending codes of each step.
    std::vector<int> save(std::string_view dosName, const std::vector<std::string>& records) {
        // The codes come in the order assign, rewrite, one for each record, close. A save of n
        // records thus gives n + 3 codes, for example 6 for three records.
        std::vector<int> codes;
        dos::RecordFile f;
        dos::assign(f, dosName);
        codes.push_back(dos::ioResult());
        // The record size is taken from the first record, so all records of one call must have the
        // same length.
        dos::rewrite(f, records.empty() ? 350 : records[0].size());
        codes.push_back(dos::ioResult());
        for (const std::string& r : records) {
            dos::writeRecord(f, r.data());
            codes.push_back(dos::ioResult());
        }
        dos::close(f);
        codes.push_back(dos::ioResult());
        return codes;
    }

    // Reads every record; the code of the read past the end last.
    std::vector<std::string> load(std::string_view dosName, std::size_t size = 350) {
        std::vector<std::string> records;
        dos::RecordFile f;
        dos::assign(f, dosName);
        dos::reset(f, size);
        EXPECT_EQ(dos::ioResult(), 0) << dosName;
        // eof turns true once no whole record is left, so the loop does not read past the end. It
        // is also true for a file that failed to open, and load then returns an empty list.
        while (!dos::eof(f)) {
            std::string r(size, '\0');
            dos::readRecord(f, r.data());
            EXPECT_EQ(dos::ioResult(), 0);
            records.push_back(r);
        }
        dos::close(f);
        return records;
    }
};

// A DOS name with the codes that opening it for reading and creating it must give.
struct OpenCase {
    const char* name;
    int reading;   // code of reset
    int creating;  // code of rewrite
};

TEST_F(DosFiles, ErrorCodesOfOpeningAndCreating) {
    // A directory with the name of a question file: it is found, but it can be neither read nor
    // replaced as a file.
    makeDir("c/DIR.ZMO");
    writeFile("c/SUB/OLD.ZMO", "old");
    dos::mapDrive('E', path("gone"));  // a drive whose directory is missing
    // Reading and creating differ only where the directory exists but the name does not or is not
    // valid. Reading then says the file is not found; creating succeeds for a good name and
    // reports the path for a bad one.
    const OpenCase cases[] = {
        {"C:\\MISSING.ZMO", dos::FileNotFound, 0},
        {"C:\\NOPATH\\X.ZMO", dos::PathNotFound, dos::PathNotFound},
        {"C:\\SUB\\OLD.ZMO\\X", dos::PathNotFound, dos::PathNotFound},
        {"A:\\X.ZMO", dos::DriveNotReady, dos::DriveNotReady},
        {"B:X.ZMO", dos::DriveNotReady, dos::DriveNotReady},
        {"F:\\X.ZMO", dos::InvalidDrive, dos::InvalidDrive},
        {"Z:X.ZMO", dos::InvalidDrive, dos::InvalidDrive},
        {"E:\\X.ZMO", dos::DriveNotReady, dos::DriveNotReady},
        {"C:\\DIR.ZMO", dos::AccessDenied, dos::AccessDenied},
        {"C:\\SUB\\..", dos::AccessDenied, dos::AccessDenied},
        {"C:\\.ZMO", dos::FileNotFound, dos::PathNotFound},  // not a DOS name
        {"C:\\TOOLONGNAME.ZMO", dos::FileNotFound, dos::PathNotFound},
        {"C:\\*.ZMO", dos::FileNotFound, dos::PathNotFound},
        {"C:\\SUB\\", dos::FileNotFound, dos::PathNotFound},
    };
    for (const OpenCase& c : cases) {
        dos::RecordFile f;
        dos::assign(f, c.name);
        EXPECT_EQ(dos::ioResult(), 0) << "assign looks nothing up";
        dos::reset(f, 350);
        EXPECT_EQ(dos::ioResult(), c.reading) << "reset " << c.name;
        dos::rewrite(f, 350);
        EXPECT_EQ(dos::ioResult(), c.creating) << "rewrite " << c.name;
        // In the first case rewrite succeeds, and abandon drops the new file. The listing after
        // the loop therefore has no MISSING.ZMO.
        dos::abandon(f);
    }
    EXPECT_EQ(hostNames("c"), (std::vector<std::string>{"DIR.ZMO", "SUB"})) << "nothing left over";
    EXPECT_EQ(readFile("c/SUB/OLD.ZMO"), "old");
}

TEST_F(DosFiles, AFifoOrDeviceIsRefusedWithoutBlocking) {
    ASSERT_EQ(::mkfifo(path("c/X.ZMO").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("/dev/zero", path("c/ZERO.ZMO").c_str()), 0);  // leads off the drive
    // On D: the devices lie inside the drive, so they must be refused for what they are and not
    // for where they are. ZERO.ZMO on C: is a link that leaves the drive.
    dos::mapDrive('D', "/dev");
    ::alarm(10);  // a blocking open would end the tests here
    for (const char* name : {"C:\\X.ZMO", "c:x.zmo", "C:\\ZERO.ZMO", "D:\\NULL", "D:\\ZERO"}) {
        dos::RecordFile f;
        dos::assign(f, name);
        dos::reset(f, 350);
        EXPECT_EQ(dos::ioResult(), dos::AccessDenied) << name;
        dos::rewrite(f, 350);
        EXPECT_EQ(dos::ioResult(), dos::AccessDenied) << name;
    }
    ::alarm(0);
    struct stat s {};
    // lstat looks at the name itself: rewrite must not have put an ordinary file in the place of
    // the FIFO.
    ASSERT_EQ(::lstat(path("c/X.ZMO").c_str(), &s), 0);
    EXPECT_TRUE(S_ISFIFO(s.st_mode)) << "the FIFO is still there";
}

TEST_F(DosFiles, RecordsRoundTripByteForByte) {
    std::vector<std::string> records;
    for (int i = 0; i < 3; ++i) {
        std::string r(350, '\0');
        // Since 7 is odd, the 350 bytes of a record run through all 256 values, control characters
        // and zero included. The records start at 0, 31 and 62, so a swapped or repeated record
        // would be noticed.
        for (std::size_t k = 0; k < r.size(); ++k)
            r[k] = static_cast<char>((k * 7 + i * 31) & 0xFF);
        records.push_back(r);
    }
    EXPECT_EQ(save("c:\\sub\\test.zmo", records), (std::vector<int>(6, 0)));
    EXPECT_EQ(hostNames("c/SUB"), (std::vector<std::string>{"TEST.ZMO"})) << "upper-case name";
    EXPECT_EQ(readFile("c/SUB/TEST.ZMO"), records[0] + records[1] + records[2]);
    EXPECT_EQ(load("C:\\SUB\\Test.Zmo"), records);

    // From here on the file is opened by its bare name, which is looked up in the current
    // directory of the current drive.
    dos::chDir("C:\\SUB");
    ASSERT_EQ(dos::ioResult(), 0);
    dos::RecordFile f;
    dos::assign(f, "TEST.ZMO");  // the current directory
    dos::reset(f, 350);
    EXPECT_EQ(dos::fileSize(f), 3);
    std::string r(350, 'x');
    for (int i = 0; i < 3; ++i) dos::readRecord(f, r.data());
    EXPECT_EQ(dos::ioResult(), 0);
    EXPECT_TRUE(dos::eof(f));
    // A copy of the third record, to show that the failed read below does not touch the caller's
    // buffer.
    const std::string before = r;
    dos::readRecord(f, r.data());
    EXPECT_EQ(dos::ioResult(), dos::ReadPastEnd);
    EXPECT_EQ(r, before) << "a read past the end leaves the record alone";
    EXPECT_EQ(dos::ioResult(), 0) << "cleared by reading";
}

TEST_F(DosFiles, OnlyWholeRecordsCount) {
    // With records of 350 bytes, 349 bytes hold none and 800 hold two; the remaining 100 bytes do
    // not count.
    const std::pair<std::size_t, std::int64_t> cases[] = {{0, 0}, {349, 0}, {350, 1}, {800, 2}};
    for (const auto& [bytes, records] : cases) {
        writeFile("c/PART.ZMO", std::string(bytes, 'p'));
        dos::RecordFile f;
        dos::assign(f, "C:\\PART.ZMO");
        dos::reset(f, 350);
        ASSERT_EQ(dos::ioResult(), 0);
        EXPECT_EQ(dos::fileSize(f), records) << bytes;
        std::string r(350, '\0');
        for (std::int64_t i = 0; i < records; ++i) {
            EXPECT_FALSE(dos::eof(f));
            dos::readRecord(f, r.data());
            EXPECT_EQ(dos::ioResult(), 0);
        }
        EXPECT_TRUE(dos::eof(f)) << bytes;
        // Left-over bytes at the end are not handed out as a short record; the read fails as it
        // does at a clean end.
        dos::readRecord(f, r.data());
        EXPECT_EQ(dos::ioResult(), dos::ReadPastEnd) << bytes;
    }
}

TEST_F(DosFiles, StepsOnAFileInTheWrongState) {
    writeFile("c/A.ZMO", record('a'));
    dos::RecordFile f;
    std::string r(350, '\0');
    dos::readRecord(f, r.data());
    EXPECT_EQ(dos::ioResult(), dos::FileNotOpen);
    dos::writeRecord(f, r.data());
    EXPECT_EQ(dos::ioResult(), dos::FileNotOpen);
    // On a file that is not open, eof answers true and leaves an error code. A loop that runs
    // until eof ends even when opening failed.
    EXPECT_TRUE(dos::eof(f));
    EXPECT_EQ(dos::ioResult(), dos::FileNotOpen);
    dos::close(f);
    EXPECT_EQ(dos::ioResult(), dos::FileNotOpen);

    dos::assign(f, "C:\\A.ZMO");
    dos::reset(f, 350);
    // The file is open, but for reading, so this is a different code from the one for a closed
    // file. After rewrite the same holds the other way round.
    dos::writeRecord(f, r.data());
    EXPECT_EQ(dos::ioResult(), dos::FileNotOpenForOutput);
    dos::rewrite(f, 350);
    dos::readRecord(f, r.data());
    EXPECT_EQ(dos::ioResult(), dos::FileNotOpenForInput);
    // The file was opened for writing over A.ZMO with no record written, so it is abandoned and
    // not closed, and A.ZMO keeps its record.
    dos::abandon(f);
    EXPECT_EQ(readFile("c/A.ZMO"), record('a'));
}

TEST_F(DosFiles, ReplacingKeepsTheHostNameAndPermissions) {
    writeFile("c/SUB/old.zmo", record('o'));
    ::chmod(path("c/SUB/old.zmo").c_str(), 0640);
    ::symlink("old.zmo", path("c/SUB/LINK.ZMO").c_str());
    // The DOS name is in capitals and the host file in small letters. The save must go to that
    // file and not create a second one beside it.
    EXPECT_EQ(save("C:\\SUB\\OLD.ZMO", {record('n'), record('m')}), (std::vector<int>(5, 0)));
    EXPECT_EQ(readFile("c/SUB/old.zmo"), record('n') + record('m'));
    // Saving through a link replaces what the link leads to. Both names are still there
    // afterwards.
    EXPECT_EQ(save("C:\\SUB\\LINK.ZMO", {record('l')}), (std::vector<int>(4, 0)));
    EXPECT_EQ(hostNames("c/SUB"), (std::vector<std::string>{"LINK.ZMO", "old.zmo"}));
    EXPECT_EQ(readFile("c/SUB/old.zmo"), record('l')) << "a link on the drive: its target";
    struct stat s {};
    ASSERT_EQ(::stat(path("c/SUB/old.zmo").c_str(), &s), 0);
    // The permissions set at the start have survived two replacements.
    EXPECT_EQ(s.st_mode & 0777, 0640u);
}

TEST_F(DosFiles, LongHostNamesOpenThroughTheirAliases) {
    writeFile("c/Lettera a Mario.zmo", record('L'));
    // The host name is too long for DOS, so it is reached by an alias: its first six letters in
    // capitals and "~1".
    EXPECT_EQ(load("C:\\LETTER~1.ZMO"), (std::vector<std::string>{record('L')}));
    EXPECT_EQ(save("C:\\letter~1.zmo", {record('M')}), (std::vector<int>(4, 0)));
    // Saving under the alias keeps the long name, and no file called LETTER~1.ZMO appears.
    EXPECT_EQ(hostNames("c"), (std::vector<std::string>{"Lettera a Mario.zmo", "SUB"}));
    EXPECT_EQ(readFile("c/Lettera a Mario.zmo"), record('M'));
}

// --- replacing an existing file never loses it ----------------------------

class DosReplacement : public DosFiles {
  protected:
    void SetUp() override {
        DosFiles::SetUp();
        // Two records that no test here writes as new data, so old and new content cannot be
        // mistaken for each other.
        old_ = record('O') + record('P');
        writeFile("c/LIST.ZMO", old_);
    }
    // The content alone is not enough: the listing also shows whether a half-written file was left
    // in the directory.
    void expectOldFileIntact() {
        EXPECT_EQ(readFile("c/LIST.ZMO"), old_);
        EXPECT_EQ(hostNames("c"), (std::vector<std::string>{"LIST.ZMO", "SUB"}))
            << "the partial file is gone";
    }
    std::string old_;
};

TEST_F(DosReplacement, TheOldFileStaysUntilClose) {
    dos::RecordFile f;
    dos::assign(f, "C:\\LIST.ZMO");
    dos::rewrite(f, 350);
    ASSERT_EQ(dos::ioResult(), 0);
    dos::writeRecord(f, record('N').data());
    EXPECT_EQ(readFile("c/LIST.ZMO"), old_);
    // A second file variable that opens the name while it is being replaced still reads the old
    // records.
    EXPECT_EQ(load("C:\\LIST.ZMO"), (std::vector<std::string>{record('O'), record('P')}));
    dos::SearchRec s;
    dos::findFirst("C:\\*.*", 0x20, s);
    EXPECT_EQ(s.name, "LIST.ZMO");
    // SUB is not found either, because the attribute passed to findFirst does not ask for
    // directories.
    dos::findNext(s);
    EXPECT_EQ(dos::dosError(), dos::NoMoreFiles) << "the new file is not listed";
    // Only this step puts the new file in the place of the old one.
    dos::close(f);
    EXPECT_EQ(dos::ioResult(), 0);
    EXPECT_EQ(readFile("c/LIST.ZMO"), record('N'));
}

TEST_F(DosReplacement, AbandonKeepsTheOldFile) {
    dos::RecordFile f;
    dos::assign(f, "C:\\LIST.ZMO");
    dos::rewrite(f, 350);
    dos::writeRecord(f, record('N').data());
    dos::abandon(f);
    expectOldFileIntact();
    EXPECT_FALSE(f.isOpen());
}

TEST_F(DosReplacement, AFileDestroyedUnclosedKeepsTheOldFile) {
    {
        // The block ends without a close, so the destructor of f has to drop the partial file.
        dos::RecordFile f;
        dos::assign(f, "C:\\LIST.ZMO");
        dos::rewrite(f, 350);
        dos::writeRecord(f, record('N').data());
    }
    expectOldFileIntact();
    {
        dos::RecordFile f;  // reassigning an open file abandons it too
        dos::assign(f, "C:\\LIST.ZMO");
        dos::rewrite(f, 350);
        dos::writeRecord(f, record('N').data());
        // The new name belongs to a file that is never opened, so OTHER.ZMO must not appear in the
        // listing.
        dos::assign(f, "C:\\OTHER.ZMO");
    }
    expectOldFileIntact();
}

// Permission bits do not stop root: run as root, the checks run in a child
// process that has become an ordinary user (nobody), owning the files.
TEST_F(DosReplacement, ReadOnlyFilesAndDirectoriesAreAccessDenied) {
    // Returns a bool and uses no EXPECT, because it may run in a child process whose test failures
    // the parent would not see; only the exit code gets back.
    const auto refused = [this] {
        bool ok = true;
        // ioResult stands before "&& ok", so it is called even after an earlier mismatch, and no
        // old code is left for the next step.
        const auto expectDenied = [&ok] { ok = dos::ioResult() == dos::AccessDenied && ok; };
        ::chmod(path("c/LIST.ZMO").c_str(), 0444);
        dos::RecordFile f;
        dos::assign(f, "C:\\LIST.ZMO");
        // The directory is still writable here, so a new file could be put in place of the old
        // one. The old file's own permission must be respected all the same.
        dos::rewrite(f, 350);
        expectDenied();
        ::chmod(path("c/LIST.ZMO").c_str(), 0644);
        ::chmod(path("c").c_str(), 0555);
        // Now the file is writable and the directory is not, so neither a replacement nor, further
        // down, a new file can be created in it.
        dos::rewrite(f, 350);
        expectDenied();
        dos::assign(f, "C:\\NEW.ZMO");
        dos::rewrite(f, 350);
        expectDenied();
        ::chmod(path("c").c_str(), 0755);
        // Both permissions are back to normal by now, so the listing and the clean-up work again.
        return ok;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(refused());
    } else {
        constexpr uid_t Nobody = 65534;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root_))
            ASSERT_EQ(::lchown(e.path().c_str(), Nobody, Nobody), 0);
        // The iterator visits what is below the root but not the root itself, so that is handed
        // over separately. The ordinary user must own the files to be able to chmod them.
        ASSERT_EQ(::chown(root_.c_str(), Nobody, Nobody), 0);
        // The statement runs in a child process, so the test program itself stays root. The group
        // is changed first, because after setuid the right to do so is gone. Exit code 2 means the
        // change of user failed, 1 that a step was not refused. _Exit runs no destructors in the
        // child.
        EXPECT_EXIT(
            {
                if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) std::_Exit(2);
                std::_Exit(refused() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
    expectOldFileIntact();
}

// Writes fail (101) while the process may not grow a file beyond limitBytes.
class FileSizeLimit {
  public:
    // Saves the old limit and signal handler, then lowers the limit. It holds for the whole
    // process, so it should last no longer than the writes that are to fail.
    explicit FileSizeLimit(rlim_t limitBytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. When it is ignored, the write that crosses the
        // limit returns an error.
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = saved_;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary user can raise the
        // soft one again.
        lower.rlim_cur = limitBytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() { lift(); }
    // May be called early and again by the destructor: both times it puts back the same saved
    // values.
    void lift() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t oldHandler_{};
};

TEST_F(DosReplacement, AFailedWriteThatIsIgnoredKeepsTheOldFile) {
    // Once with another record written after the failure, and once with close directly after it.
    for (const bool goOn : {true, false}) {
        dos::RecordFile f;
        dos::assign(f, "C:\\LIST.ZMO");
        dos::rewrite(f, 350);
        ASSERT_EQ(dos::ioResult(), 0);
        // The limit lets the first record through, 350 bytes, but not the whole of the second,
        // which would end at 700.
        FileSizeLimit limit(500);
        dos::writeRecord(f, record('1').data());
        EXPECT_EQ(dos::ioResult(), 0);
        dos::writeRecord(f, record('2').data());
        EXPECT_EQ(dos::ioResult(), dos::DiskWriteError);
        // From here on writing would work again, so the error of close can only come from the
        // earlier failure.
        limit.lift();
        if (goOn) {  // Ignore: the next record follows
            dos::writeRecord(f, record('3').data());
            EXPECT_EQ(dos::ioResult(), 0);
        }
        dos::close(f);
        // A record is missing from the new file. Later writes that succeed do not make up for it,
        // and close must neither replace the old file nor report success.
        EXPECT_EQ(dos::ioResult(), dos::DiskWriteError) << "close tells the file was not saved";
        expectOldFileIntact();
    }
}

TEST_F(DosReplacement, AFailedWriteThatIsRepeatedSavesTheWholeFile) {
    dos::RecordFile f;
    dos::assign(f, "C:\\LIST.ZMO");
    dos::rewrite(f, 350);
    FileSizeLimit limit(500);
    dos::writeRecord(f, record('1').data());
    // After the first record, 150 bytes are left below the limit, so a failed try may write part
    // of a record. Each try has to start again at byte 350, or the pieces would pile up in the
    // file.
    for (int retry = 0; retry < 3; ++retry) {
        dos::writeRecord(f, record('2').data());
        EXPECT_EQ(dos::ioResult(), dos::DiskWriteError);
    }
    EXPECT_EQ(readFile("c/LIST.ZMO"), old_);
    limit.lift();
    // The record that failed is written again, and the file counts as whole. In the test above a
    // different record followed the failure, and the file stayed unsaved.
    dos::writeRecord(f, record('2').data());  // Retry after room was made
    EXPECT_EQ(dos::ioResult(), 0);
    dos::writeRecord(f, record('3').data());
    dos::close(f);
    EXPECT_EQ(dos::ioResult(), 0);
    EXPECT_EQ(readFile("c/LIST.ZMO"), record('1') + record('2') + record('3'));
    EXPECT_EQ(hostNames("c"), (std::vector<std::string>{"LIST.ZMO", "SUB"}));
}

// --- real file systems that refuse: these need root to mount -------------

class DosMounted : public DosDisk {
  protected:
    // A skip or a failure leaves SetUp at once, but TearDown still runs. mounted_ tells it whether
    // there is anything to unmount.
    void SetUp() override {
        DosDisk::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
        mnt_ = makeDir("mnt");
        if (std::system(("mount -t tmpfs -o size=64k tmpfs " + mnt_).c_str()) != 0) {
            FAIL() << "root cannot mount a tmpfs here";  // never a silent skip as root
        }
        mounted_ = true;
        // Four records, 1400 bytes, written before the drive is mapped and before any test fills
        // or locks the file system.
        old_ = record('O') + record('P') + record('Q') + record('R');
        writeFile("mnt/LIST.ZMO", old_);
        dos::mapDrive('A', mnt_);
    }
    void TearDown() override {
        // This comes before the base class's TearDown, as a directory cannot be removed while
        // something is mounted on it.
        if (mounted_) std::system(("umount " + mnt_).c_str());
        DosDisk::TearDown();
    }
    void expectOldFileIntact() {
        EXPECT_EQ(readFile("mnt/LIST.ZMO"), old_);
        std::vector<std::string> names = hostNames("mnt");
        // fill leaves its FILLER file in the same directory. It is taken out here so that the
        // check works with and without it.
        names.erase(std::remove(names.begin(), names.end(), "FILLER"), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"LIST.ZMO"})) << "the partial file is gone";
    }
    // Fills the file system up to its last byte.
    void fill() {
        const int fd = ::open(path("mnt/FILLER").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(1024, 'f');
        // Writes blocks until one fails; the second loop then uses up what is left byte by byte,
        // so not even a short write finds room.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, "f", 1) > 0) {
        }
        ::close(fd);
    }

    std::string mnt_;
    std::string old_;
    bool mounted_ = false;
};

TEST_F(DosMounted, AReadOnlyFileSystemIsWriteProtected) {
    // The same mount becomes read-only, with LIST.ZMO already on it. Root is refused as well,
    // which permission bits could not achieve.
    ASSERT_EQ(std::system(("mount -o remount,ro " + mnt_).c_str()), 0);
    dos::RecordFile f;
    dos::assign(f, "A:\\LIST.ZMO");
    dos::rewrite(f, 350);
    // The code differs from the access error that permission bits give, so the program can tell a
    // protected disk from a protected file.
    EXPECT_EQ(dos::ioResult(), dos::WriteProtected);
    dos::assign(f, "A:\\NEW.ZMO");
    dos::rewrite(f, 350);
    EXPECT_EQ(dos::ioResult(), dos::WriteProtected);
    // The failed rewrite left the file closed, so a program that carries on gets an error at each
    // step and nothing is written.
    dos::writeRecord(f, record('N').data());  // after Ignore
    EXPECT_EQ(dos::ioResult(), dos::FileNotOpen);
    dos::close(f);
    EXPECT_EQ(dos::ioResult(), dos::FileNotOpen);
    expectOldFileIntact();
    dos::assign(f, "A:\\LIST.ZMO");
    dos::reset(f, 350);
    EXPECT_EQ(dos::ioResult(), 0) << "reading still works";
    EXPECT_EQ(dos::fileSize(f), 4);
}

TEST_F(DosMounted, AFullDiskIsADiskWriteErrorAndLosesNothing) {
    fill();
    // First the user gives up, which abandons the file, then the user ignores the error and
    // carries on to close.
    for (const bool abort : {true, false}) {
        dos::RecordFile f;
        dos::assign(f, "A:\\LIST.ZMO");
        dos::rewrite(f, 350);
        // Creating the new file works even on the full disk; the lack of room only shows when a
        // record is written.
        ASSERT_EQ(dos::ioResult(), 0);
        int code = 0;
        // Stops at the first write that fails. The alphabet bounds the loop, so it ends even if no
        // write ever fails.
        for (char c = 'a'; c <= 'z' && code == 0; ++c) {
            dos::writeRecord(f, record(c).data());
            code = dos::ioResult();
        }
        EXPECT_EQ(code, dos::DiskWriteError);
        if (abort) {
            dos::abandon(f);
        } else {
            dos::writeRecord(f, record('!').data());  // Ignore, then the next record
            // Called only to clear the code of this write, so that the next check sees the code of
            // close alone.
            dos::ioResult();
            dos::close(f);
            EXPECT_EQ(dos::ioResult(), dos::DiskWriteError);
        }
        expectOldFileIntact();
    }
}

TEST_F(DosMounted, RetryAfterMakingRoomSavesTheList) {
    fill();
    dos::RecordFile f;
    dos::assign(f, "A:\\LIST.ZMO");
    dos::rewrite(f, 350);
    ASSERT_EQ(dos::ioResult(), 0);
    dos::writeRecord(f, record('1').data());
    // The error comes with the write itself and does not wait for close, so the user can still
    // make room and repeat it.
    ASSERT_EQ(dos::ioResult(), dos::DiskWriteError);
    ::unlink(path("mnt/FILLER").c_str());  // the user makes room, then Retry
    dos::writeRecord(f, record('1').data());
    EXPECT_EQ(dos::ioResult(), 0);
    dos::writeRecord(f, record('2').data());
    EXPECT_EQ(dos::ioResult(), 0);
    dos::close(f);
    EXPECT_EQ(dos::ioResult(), 0);
    // Record 1 is there once, although it was written twice: the failed try left nothing in the
    // file.
    EXPECT_EQ(readFile("mnt/LIST.ZMO"), record('1') + record('2'));
    EXPECT_EQ(hostNames("mnt"), (std::vector<std::string>{"LIST.ZMO"}));
}

}  // namespace
