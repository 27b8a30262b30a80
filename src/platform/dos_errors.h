// The numbers a DOS run-time gives for a failed file or directory step, and
// the attribute bits of a directory entry.
#pragma once

#include <cstdint>

namespace dos {

// Pending I/O error codes (ioResult) and search status codes (dosError).
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int InvalidDrive = 15;  // a drive letter C..Z with nothing behind it
inline constexpr int NoMoreFiles = 18;
inline constexpr int FileExists = 80;  // a new name that another program took meanwhile
inline constexpr int ReadPastEnd = 100;
inline constexpr int DiskWriteError = 101;  // the disk is full
inline constexpr int FileNotOpen = 103;
inline constexpr int FileNotOpenForInput = 104;
inline constexpr int FileNotOpenForOutput = 105;
inline constexpr int WriteProtected = 150;
inline constexpr int DriveNotReady = 152;  // an empty diskette drive, a vanished disk
inline constexpr int HardwareFailure = 162;

// Attribute bits of a directory entry.
inline constexpr std::uint8_t AttrReadOnly = 0x01;
inline constexpr std::uint8_t AttrHidden = 0x02;  // a Linux name that starts with "."
inline constexpr std::uint8_t AttrDirectory = 0x10;
inline constexpr std::uint8_t AttrArchive = 0x20;  // a normal file

// The DOS number for a Linux errno of a file step.
int errorFromErrno(int errnoValue);

}  // namespace dos
