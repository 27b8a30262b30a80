// The numbers a DOS run-time gives for a failed file or directory step, and
// the attribute bits of a directory entry.
#pragma once

#include <cstdint>

namespace dos {

// Pending I/O error codes (ioResult) and search status codes (dosError).
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidDrive = 15;  // a drive letter C..Z with nothing behind it
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kFileExists = 80;  // a new name that another program took meanwhile
inline constexpr int kReadPastEnd = 100;
inline constexpr int kDiskWriteError = 101;  // the disk is full
inline constexpr int kFileNotOpen = 103;
inline constexpr int kFileNotOpenForInput = 104;
inline constexpr int kFileNotOpenForOutput = 105;
inline constexpr int kWriteProtected = 150;
inline constexpr int kDriveNotReady = 152;  // an empty diskette drive, a vanished disk
inline constexpr int kHardwareFailure = 162;

// Attribute bits of a directory entry.
inline constexpr std::uint8_t kAttrReadOnly = 0x01;
inline constexpr std::uint8_t kAttrHidden = 0x02;  // a Linux name that starts with "."
inline constexpr std::uint8_t kAttrDirectory = 0x10;
inline constexpr std::uint8_t kAttrArchive = 0x20;  // a normal file

// The DOS number for a Linux errno of a file step.
int errorFromErrno(int errnoValue);

}  // namespace dos
