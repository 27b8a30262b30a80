// Directory search by pattern and attribute mask, as a DOS run-time offers it.
// The search status (dosError) is 0 while an entry was found, 18 when none is
// left (or none matched), 3 when the path does not lead to a directory (or its
// drive has nothing behind it). A search never touches the pending I/O error.
//
// Entries: every regular file (attribute 0x20, plus 0x01 when it is read-only)
// and, when the mask holds 0x10, every directory (0x10), with "." and ".."
// first in a subdirectory (never at a drive's root). Linux's hidden names
// (starting with ".") are hidden entries (0x02): listed only when the mask
// holds 0x02. FIFOs, devices, sockets,
// broken links and links leading outside the drive are not listed. Names are
// 8.3 names in upper case or aliases (dos_names.h); the rest come in order of
// name. The directory is read once, by findFirst.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct SearchRec {
    std::string name;
    std::uint8_t attr = 0;
    std::int64_t size = 0;

  private:
    struct Found {
        std::string name;
        std::uint8_t attr;
        std::int64_t size;
    };
    std::vector<Found> found_;
    std::size_t next_ = 0;

    friend void findFirst(std::string_view, std::uint8_t, SearchRec&);
    friend void findNext(SearchRec&);
};

// dosPattern: a path whose last name may hold wildcards, e.g. "C:\GAMES\*.ZMO",
// "A:*.*" (the current directory of A:), "*.BGI" (that of the current drive).
void findFirst(std::string_view dosPattern, std::uint8_t attrMask, SearchRec& rec);
void findNext(SearchRec& rec);
// Status of the last findFirst or findNext.
int dosError();

}  // namespace dos
