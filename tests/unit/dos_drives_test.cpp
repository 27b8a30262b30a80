/*
 * Checks how drive letters, current directories and DOS paths are turned into directories and
 * files of the host. The tests build a small tree below the fixture's scratch root, map drives
 * onto parts of it, make DOS calls and compare the answers with host paths. The drive table, the
 * current directory of each drive and the pending error code are shared by all dos calls, so
 * drives are mapped before they are used and ioResult is read right after the step it belongs to.
 * The host's own working directory is shared as well, and a test that changes it puts it back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "dos_fixture.h"
#include "hosts/common/drive_setup.h"
#include "platform/dos.h"

namespace {

using DosDrives = DosDisk;

TEST_F(DosDrives, PowerOnStateHasNothingMapped) {
    EXPECT_EQ(dos::currentDrive(), 'C');
    // Drive numbers count from 1 for A:, and 0 stands for the current drive, here C:. A number
    // past 26 has no letter and gives an empty string.
    EXPECT_EQ(dos::currentDirectory(0), "C:\\");
    EXPECT_EQ(dos::currentDirectory(1), "A:\\");
    EXPECT_EQ(dos::currentDirectory(27), "");
    // A drive with no directory behind it and a number that is no drive both answer -1.
    EXPECT_EQ(dos::diskSize(3), -1);
    EXPECT_EQ(dos::diskFree(0), -1);
    EXPECT_EQ(dos::diskSize(27), -1);
}

TEST_F(DosDrives, StartDrivesAreTheDataDirectoryTheStartDirectoryAndTheMappings) {
    const std::string data = makeDir("data"), start = makeDir("work"), home = makeDir("home"),
                      extra = makeDir("extra");
    dos::mapDrive('F', extra);  // left from before: every drive starts unmapped
    const auto before = std::filesystem::current_path();
    // setUpDrives gives A: the host's working directory at the time of the call, so the change has
    // to come first.
    std::filesystem::current_path(start);
    // A later mapping of a letter replaces an earlier one; an empty one unmaps.
    hosts::setUpDrives(data, {{'D', home}, {'E', extra}, {'D', ""}});
    std::filesystem::current_path(before);

    EXPECT_EQ(dos::currentDrive(), 'C');
    EXPECT_EQ(dos::driveHostDirectory('C'), data);
    // The case of the drive letter does not matter.
    EXPECT_EQ(dos::driveHostDirectory('a'), start);
    EXPECT_EQ(dos::driveHostDirectory('E'), extra);
    EXPECT_EQ(dos::driveHostDirectory('D'), "");
    EXPECT_EQ(dos::driveHostDirectory('B'), "");
    EXPECT_EQ(dos::driveHostDirectory('F'), "");
    EXPECT_EQ(dos::currentDirectory(3), "C:\\");
}

TEST_F(DosDrives, ChangingDirectoryChangesTheDriveAndClampsAtTheRoot) {
    // The host names are in mixed case on purpose: DOS paths must find them in any case, and the
    // current directory is reported in capitals.
    makeDir("c/Games/Quiz");
    makeDir("d/other");
    dos::mapDrive('C', path("c"));
    dos::mapDrive('D', path("d"));

    dos::chDir("c:\\games");
    EXPECT_EQ(dos::ioResult(), 0);
    EXPECT_EQ(dos::currentDirectory(0), "C:\\GAMES");
    dos::chDir("QUIZ");  // relative to C:\GAMES
    EXPECT_EQ(dos::ioResult(), 0);
    EXPECT_EQ(dos::currentDirectory(3), "C:\\GAMES\\QUIZ");

    // A path that names a drive makes that drive the current one as well as changing its
    // directory.
    dos::chDir("D:\\OTHER");
    EXPECT_EQ(dos::ioResult(), 0);
    EXPECT_EQ(dos::currentDrive(), 'D');
    EXPECT_EQ(dos::currentDirectory(3), "C:\\GAMES\\QUIZ");  // each drive keeps its own

    dos::chDir("C:");  // the drive alone
    EXPECT_EQ(dos::currentDrive(), 'C');
    EXPECT_EQ(dos::currentDirectory(0), "C:\\GAMES\\QUIZ");

    dos::chDir("C:\\GAMES\\..");
    EXPECT_EQ(dos::currentDirectory(0), "C:\\");
    // From the root, the three ".." lead nowhere, and GAMES is then looked up in the root.
    dos::chDir("..\\..\\..\\GAMES");
    EXPECT_EQ(dos::ioResult(), 0);
    EXPECT_EQ(dos::currentDirectory(0), "C:\\GAMES");
    dos::chDir("C:\\..\\..");
    EXPECT_EQ(dos::currentDirectory(0), "C:\\");
    // hostPath stops at the drive's root too. It returns a resolved path, so the expected side is
    // made canonical as well.
    EXPECT_EQ(dos::hostPath("C:\\..\\..\\.."), std::filesystem::canonical(path("c")).string());
}

// A path given to chDir and the error code it must leave pending.
struct ChDirCase {
    const char* path;
    int error;
};

TEST_F(DosDrives, FailedChangeOfDirectoryChangesNothing) {
    makeDir("c/GAMES");
    writeFile("c/FILE.TXT", "x");
    dos::mapDrive('C', path("c"));
    dos::mapDrive('E', path("missing"));
    dos::chDir("C:\\GAMES");
    ASSERT_EQ(dos::ioResult(), 0);

    // The cases tell several failures apart. A file is not a directory, and "NOWHERE\.." fails
    // because NOWHERE must exist and is not simply cancelled by the "..". A: and B: without a
    // mapping are drives that are not ready, while an unmapped F: is invalid. E: is mapped, but
    // its directory is missing, so it is not ready either.
    const ChDirCase cases[] = {
        {"C:\\NOWHERE", dos::PathNotFound},
        {"C:\\FILE.TXT", dos::PathNotFound},
        {"C:\\NOWHERE\\..", dos::PathNotFound},
        {"A:\\", dos::DriveNotReady},
        {"B:", dos::DriveNotReady},
        {"F:\\", dos::InvalidDrive},
        {"E:\\", dos::DriveNotReady},
        {"1:\\", dos::PathNotFound},
    };
    for (const ChDirCase& c : cases) {
        dos::chDir(c.path);
        EXPECT_EQ(dos::ioResult(), c.error) << c.path;
        EXPECT_EQ(dos::ioResult(), 0) << "read once";
        EXPECT_EQ(dos::currentDrive(), 'C') << c.path;
        EXPECT_EQ(dos::currentDirectory(0), "C:\\GAMES") << c.path;
    }
}

TEST_F(DosDrives, LinksAreFollowedOnlyWhileTheyStayOnTheDrive) {
    makeDir("c/GAMES");
    makeDir("outside");
    writeFile("outside/SECRET.ZMO", "s");
    writeFile("c/GAMES/IN.ZMO", "i");
    // A relative link starts from its own directory, so this one leads from c to its neighbour
    // outside, off the drive.
    ASSERT_EQ(::symlink("../outside", path("c/OUT").c_str()), 0);
    ASSERT_EQ(::symlink(path("outside/SECRET.ZMO").c_str(), path("c/SECRET.ZMO").c_str()), 0);
    ASSERT_EQ(::symlink("GAMES", path("c/LINK").c_str()), 0);
    dos::mapDrive('C', path("c"));

    dos::chDir("C:\\OUT");
    EXPECT_EQ(dos::ioResult(), dos::PathNotFound);
    EXPECT_EQ(dos::hostPath("C:\\OUT\\SECRET.ZMO"), "");
    dos::RecordFile f;
    dos::assign(f, "C:\\SECRET.ZMO");
    dos::reset(f, 1);
    EXPECT_EQ(dos::ioResult(), dos::AccessDenied);
    // Creating has to be refused as well, since writing through the link would replace a file
    // outside the drive.
    dos::rewrite(f, 1);
    EXPECT_EQ(dos::ioResult(), dos::AccessDenied);
    EXPECT_EQ(readFile("outside/SECRET.ZMO"), "s");

    dos::chDir("C:\\LINK");  // a link inside the drive works
    EXPECT_EQ(dos::ioResult(), 0);
    // The current directory keeps the name of the link and does not turn into GAMES, the directory
    // it leads to.
    EXPECT_EQ(dos::currentDirectory(0), "C:\\LINK");
    dos::assign(f, "IN.ZMO");
    dos::reset(f, 1);
    EXPECT_EQ(dos::ioResult(), 0);
}

TEST_F(DosDrives, HostPathOfNamesOldAndNew) {
    makeDir("c/Sub");
    writeFile("c/Sub/lower.zmo", "x");
    dos::mapDrive('C', path("c"));
    const std::string c = std::filesystem::canonical(path("c")).string();
    EXPECT_EQ(dos::hostPath("C:\\SUB\\LOWER.ZMO"), c + "/Sub/lower.zmo");
    // Parts that exist keep their spelling on the host, here Sub, and a new name is put in
    // capitals. Forward slashes separate too.
    EXPECT_EQ(dos::hostPath("c:/sub/new.zmo"), c + "/Sub/NEW.ZMO");
    EXPECT_EQ(dos::hostPath("C:\\SUB"), c + "/Sub");
    EXPECT_EQ(dos::hostPath("C:\\SUB\\"), c + "/Sub");
    // Only the last part of a path may be missing. With no directory to hold it, there is no host
    // path.
    EXPECT_EQ(dos::hostPath("C:\\NONE\\NEW.ZMO"), "");
    EXPECT_EQ(dos::hostPath("C:\\SUB\\TOO LONG NAME"), "");
    EXPECT_EQ(dos::hostPath("G:\\X"), "");
}

TEST_F(DosDrives, RelativeMapIsTakenFromTheWorkingDirectoryNow) {
    makeDir("rel");
    const std::string before = std::filesystem::current_path().string();
    std::filesystem::current_path(root_);
    // The relative name is made absolute when the drive is mapped, so going back to the old
    // working directory below does not move the drive. The trailing slash is dropped.
    dos::mapDrive('G', "rel/");
    std::filesystem::current_path(before);
    EXPECT_EQ(dos::driveHostDirectory('G'), path("rel"));
    dos::chDir("G:\\");
    EXPECT_EQ(dos::ioResult(), 0);
}

TEST_F(DosDrives, DataDirectoryOfTheBuildTreeAndOfAnInstalledCopy) {
    makeDir("build/data");
    writeFile("build/zamo", "");
    makeDir("usr/bin");
    makeDir("usr/share/zamo");
    writeFile("usr/bin/zamo", "");
    makeDir("bare");
    writeFile("bare/zamo", "");
    EXPECT_EQ(hosts::dataDirectoryFromExecutable(path("build/zamo").c_str()), path("build/data"));
    EXPECT_EQ(hosts::dataDirectoryFromExecutable(path("usr/bin/zamo").c_str()),
              path("usr/share/zamo"));
    // With neither a data directory beside the executable nor a share directory, the answer is
    // still the one beside it, although it does not exist.
    EXPECT_EQ(hosts::dataDirectoryFromExecutable(path("bare/zamo").c_str()), path("bare/data"));
    // Through a link to the executable: the real one's directory counts.
    ASSERT_EQ(::symlink(path("usr/bin/zamo").c_str(), path("bare/link").c_str()), 0);
    EXPECT_EQ(hosts::dataDirectoryFromExecutable(path("bare/link").c_str()),
              path("usr/share/zamo"));
}

TEST_F(DosDrives, DiskSizesAndVersion) {
    makeDir("c");
    dos::mapDrive('C', path("c"));
    dos::mapDrive('E', path("missing"));
    const std::int32_t total = dos::diskSize(3);
    const std::int32_t free = dos::diskFree(0);
    EXPECT_GT(total, 0);
    EXPECT_GE(free, 0);
    EXPECT_LE(free, total);
    // Drive 5 is E:, mapped to a missing directory, and drive 1 is A:, not mapped at all.
    EXPECT_EQ(dos::diskSize(5), -1);
    EXPECT_EQ(dos::diskFree(1), -1);
    int major = 0, minor = 0;
    dos::dosVersion(major, minor);
    EXPECT_EQ(major, 6);
    EXPECT_EQ(minor, 22);
}

TEST_F(DosDrives, SizesOfASmallFileSystemAreExactAndClamped) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
    const std::string mnt = makeDir("small");
    if (std::system(("mount -t tmpfs -o size=64k tmpfs " + mnt).c_str()) != 0) {
        FAIL() << "root cannot mount a tmpfs here";  // never a silent skip as root
    }
    const std::string big = makeDir("big");
    // The large mount is optional: if it fails, only the check of the upper limit is left out.
    const bool bigMounted =
        std::system(("mount -t tmpfs -o size=8g tmpfs " + big + " 2>/dev/null").c_str()) == 0;
    dos::mapDrive('C', mnt);
    dos::mapDrive('D', big);
    // 64 KB is 64 * 1024 = 65536 bytes, and all of it is free at first.
    EXPECT_EQ(dos::diskSize(3), 65536);
    EXPECT_EQ(dos::diskFree(3), 65536);
    // The file is 4096 bytes, a full page, because tmpfs hands out space in whole pages and a
    // smaller file would take just as much.
    writeFile("small/A.ZMO", std::string(4096, 'a'));
    EXPECT_EQ(dos::diskFree(3), 65536 - 4096);
    if (bigMounted) {
        // 8 GB does not fit the signed 32-bit result, which stops at 2^31 - 1.
        EXPECT_EQ(dos::diskSize(4), 2147483647);
        EXPECT_EQ(dos::diskFree(4), 2147483647);
        std::system(("umount " + big).c_str());
    }
    std::system(("umount " + mnt).c_str());
}

TEST_F(DosDrives, GraphicsFilesDirectoryIsRemembered) {
    // The directory is kept exactly as it was given, and resetAll forgets it.
    EXPECT_EQ(dos::graphicsFilesDirectory(), "");
    dos::setGraphicsFilesDirectory("C:\\GRAFICA\\");
    EXPECT_EQ(dos::graphicsFilesDirectory(), "C:\\GRAFICA\\");
    dos::resetAll();
    EXPECT_EQ(dos::graphicsFilesDirectory(), "");
}

}  // namespace
