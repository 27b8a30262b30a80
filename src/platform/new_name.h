// Giving a finished file a name that nobody holds, without ever replacing
// what has that name: two programs taking one name at once get it once.
//
// The ways, each tried when the one before is not there on this file system:
//   link()                        leaves a name that is there alone (most file systems)
//   renameat2(RENAME_NOREPLACE)   the same where hard links are not (FAT, exFAT)
//   open(O_CREAT | O_EXCL)        the name taken by creating it, where a file
//                                 system has neither (FUSE: a USB stick
//                                 through fusefat or exfat-fuse)
// Everything here is a system call: safe in a signal handler.
#pragma once

namespace platform {

// The file at from takes the name to by the first two ways: 0 (from is then
// gone), EEXIST when to is taken, EOPNOTSUPP when this file system has
// neither way (the caller may create to with O_EXCL itself), or another errno
// (from is then still there).
int linkAsNewName(const char* from, const char* to);

// The same, and where neither way is there: to is created with O_EXCL, then
// from is renamed over that empty file of its own. 0, EEXIST, or another
// errno (from is then still there, and to is not).
int giveNewName(const char* from, const char* to);

}  // namespace platform
