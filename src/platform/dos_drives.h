// Drives and paths. The program knows only drive letters and DOS paths; each
// drive A..Z is a Linux directory or nothing. Drive numbers: 1 = A, 2 = B ...,
// and 0 = the current drive where a call says so.
//
// Every drive has its own current directory; a path is resolved inside the
// drive's directory only: ".." never climbs above the drive's root, and a
// symbolic link that leads outside the drive is not followed (it is neither
// listed nor opened). Names in paths are looked up without regard to case,
// aliases included (see dos_names.h); "\" and "/" both separate names.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// Maps a drive letter (either case) to a Linux directory, which need not exist
// yet (its drive is then "not ready"); a relative directory is taken from the
// process's working directory now. The drive's current directory becomes its
// root. An empty hostDir unmaps the drive.
void mapDrive(char letter, const std::string& hostDir);
void unmapDrive(char letter);
// The Linux directory behind a drive ("" when unmapped).
std::string driveHostDirectory(char letter);

// The current drive as a capital letter.
char currentDrive();
// The current directory of a drive: "C:\GAMES", or "C:\" for the root; for a
// drive with nothing behind it, its letter, ":" and "\" alone; "" for a drive
// number outside 0..26.
std::string currentDirectory(int driveNumber);
// Makes a directory the current directory of its drive and that drive the
// current drive ("D:" alone changes only the current drive). Sets the pending
// I/O error (ioResult): 0, 3 path not found (also for a file or a name that
// is not there), 15 or 152 for a drive with nothing behind it, 152 when the
// drive's directory is missing. On an error nothing changes.
void chDir(std::string_view dosPath);

// The Linux path a DOS path resolves to: the existing entry's path, or where a
// new file of that name would be created; "" when it resolves to nothing.
// For tests and diagnostics.
std::string hostPath(std::string_view dosPath);

// The directory (a DOS path such as "C:\") where start-up found the graphics
// files; the graphics library looks there first, then in the current directory.
void setGraphicsFilesDirectory(std::string_view dosDir);
const std::string& graphicsFilesDirectory();

// Back to the power-on state, for tests: every drive unmapped, C: current at
// its root, no pending I/O error, search status 0, no graphics directory.
void resetAll();

}  // namespace dos
