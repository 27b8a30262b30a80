// The file system as the unit tests' process sees it when a name is taken:
// link() and renameat2() of the whole test program pass through here. By
// default they are the system's own; a test may make them fail as a file
// system without hard links does (FAT, exFAT: link refused with EPERM), or one
// without a rename that must not replace either (FUSE: a USB stick through
// fusefat or exfat-fuse, renameat2 refused with EINVAL), and may let another
// program act at the very moment the next name is taken.
#pragma once

#include <cerrno>
#include <functional>

namespace seam {

struct FileSystem {
    const char* name;
    int linkErrno = 0;             // 0: links work
    int renameNoReplaceErrno = 0;  // 0: renameat2 works
};
inline constexpr FileSystem WithLinks{"with links"};
inline constexpr FileSystem WithoutLinks{"without links", EPERM};
inline constexpr FileSystem FuseStick{"a USB stick through FUSE", EPERM, EINVAL};
inline constexpr FileSystem FileSystems[] = {WithLinks, WithoutLinks, FuseStick};

// While alive, link() and renameat2() fail as on fs.
class FileSystemAs {
  public:
    explicit FileSystemAs(const FileSystem& fs);
    ~FileSystemAs();
    FileSystemAs(const FileSystemAs&) = delete;
    FileSystemAs& operator=(const FileSystemAs&) = delete;
};

// action runs once, as the next link() begins (the first way of taking a
// name, tried on every file system): another program acting at that moment.
void beforeNextLink(std::function<void()> action);

}  // namespace seam
