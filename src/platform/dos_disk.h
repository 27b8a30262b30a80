// What a drive holds, and the DOS version this layer reports.
#pragma once

#include <cstdint>

namespace dos {

// Free and total bytes of drive n (0 = current, 1 = A ...): those of the file
// system that holds the drive's directory (free: what an ordinary user may
// still write), clamped to 2,147,483,647; -1 for a drive with nothing behind
// it, whose directory is missing, or a number outside 0..26.
std::int32_t diskFree(int driveNumber);
std::int32_t diskSize(int driveNumber);

// The DOS version: 6.22, always.
inline constexpr int DosMajor = 6;
inline constexpr int DosMinor = 22;
void dosVersion(int& major, int& minor);

}  // namespace dos
