// Inside the DOS services: how a DOS path becomes a Linux path. Not for the
// program, which calls dos.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos::paths {

enum class Kind { Directory, Regular, Other, Outside };  // Other: FIFO, device, socket

struct Entry {
    std::string hostName;
    std::string dosName;
    Kind kind = Kind::Other;
    std::string realPath;  // the Linux path to open ("" for Outside)
    std::int64_t size = 0;
    bool readOnly = false;
};

// Where a DOS path leads: the directory that holds its last name.
struct Location {
    int error = 0;                     // 0, or 3, 15, 152 ...
    int drive = 0;                     // 0 = A
    std::string rootReal;              // the drive's directory, links resolved
    std::string dirReal;               // the directory reached
    std::vector<std::string> dosDirs;  // its DOS names below the root
    std::string name;                  // the last name, as written ("" after a final "\")
};

// Resolves every name but the last (lastIsName) or every name (the last one is
// then "" in Location::name).
Location locate(std::string_view dosPath, bool lastIsName);

// The entries of a directory (no "." and ".."), in order of DOS name; error
// is set (and the list empty) when it cannot be read.
std::vector<Entry> readDirectory(const std::string& dirReal, const std::string& rootReal,
                                 int& error);
// The entry whose DOS name is the given name in upper case, or nullptr.
const Entry* findEntry(const std::vector<Entry>& entries, std::string_view name);

// Drive table, for the pieces of the layer.
int currentDriveIndex();
std::string driveRoot(int index);   // "" when unmapped
int unmappedDriveError(int index);  // 152 for A: and B:, 15 for the rest

// The pending I/O error and the search status live with their modules.
void setIoResult(int code);
void resetFiles();
void resetSearch();

}  // namespace dos::paths
