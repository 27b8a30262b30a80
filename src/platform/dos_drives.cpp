/*
 * Holds the table that ties drive letters to Linux directories, along with the current drive and a
 * current directory for each. Path resolution itself is left to paths::locate, which gets its
 * answers back as a Location; chDir stores such a result in the table and hostPath turns it into a
 * Linux path. Letters become indexes 0 to 25 through indexOf, whereas public drive numbers start
 * at 1 and keep 0 for the current drive.
 */
#include "platform/dos_drives.h"

#include <array>
#include <filesystem>
#include <vector>

#include "platform/dos_errors.h"
#include "platform/dos_names.h"
#include "platform/dos_paths.h"

namespace dos {
namespace {

struct Drive {
    std::string hostDir;                 // "" = nothing behind the letter
    std::vector<std::string> directory;  // DOS names below the root
};

struct Drives {
    std::array<Drive, 26> drive;
    int current = 2;  // C:
    std::string graphicsDir;
};
Drives st;

int indexOf(char letter) {
    const char up = upperName(std::string(1, letter))[0];
    return (up >= 'A' && up <= 'Z') ? up - 'A' : -1;
}

}  // namespace

namespace paths {
int currentDriveIndex() {
    return st.current;
}
std::string driveRoot(int index) {
    return (index >= 0 && index < 26) ? st.drive[index].hostDir : std::string();
}
// A and B count as diskette drives, which are merely not ready when empty; from C on the letter
// itself is invalid.
int unmappedDriveError(int index) {
    return index < 2 ? DriveNotReady : InvalidDrive;
}
}  // namespace paths

void mapDrive(char letter, const std::string& hostDir) {
    const int i = indexOf(letter);
    if (i < 0) return;
    std::string dir = hostDir;
    if (!dir.empty()) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(dir, ec);
        // Normalising works on the text alone, so the directory need not exist. It can leave a
        // trailing slash, which the loop removes, except from "/" itself.
        if (!ec) dir = absolute.lexically_normal().string();
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    }
    st.drive[i] = Drive{dir, {}};
}

void unmapDrive(char letter) {
    mapDrive(letter, "");
}

std::string driveHostDirectory(char letter) {
    const int i = indexOf(letter);
    return i < 0 ? std::string() : st.drive[i].hostDir;
}

char currentDrive() {
    return static_cast<char>('A' + st.current);
}

std::string currentDirectory(int driveNumber) {
    if (driveNumber < 0 || driveNumber > 26) return {};
    const int i = driveNumber == 0 ? st.current : driveNumber - 1;
    std::string path = std::string(1, static_cast<char>('A' + i)) + ":\\";
    if (st.drive[i].hostDir.empty()) return path;
    for (std::size_t k = 0; k < st.drive[i].directory.size(); ++k) {
        // The root already ends in a backslash, so separators start with the second name: GAMES
        // and CHESS give C:\GAMES\CHESS.
        if (k > 0) path += '\\';
        path += st.drive[i].directory[k];
    }
    return path;
}

void chDir(std::string_view dosPath) {
    const paths::Location loc = paths::locate(dosPath, false);
    if (loc.error) {
        paths::setIoResult(loc.error);
        return;
    }
    st.drive[loc.drive].directory = loc.dosDirs;
    st.current = loc.drive;
    paths::setIoResult(0);
}

std::string hostPath(std::string_view dosPath) {
    const paths::Location loc = paths::locate(dosPath, true);
    if (loc.error) return {};
    // Such a path names a directory, not an entry in one, so it is resolved again as a whole.
    if (loc.name.empty() || loc.name == "." || loc.name == "..") {
        const paths::Location dir = paths::locate(dosPath, false);
        return dir.error ? std::string() : dir.dirReal;
    }
    int error = 0;
    const auto entries = paths::readDirectory(loc.dirReal, loc.rootReal, error);
    if (error) return {};
    // An existing entry wins whatever its Linux spelling; a name not found must be a valid short
    // name and would be created in capitals.
    if (const paths::Entry* e = paths::findEntry(entries, loc.name)) return e->realPath;
    const std::string upper = upperName(loc.name);
    if (!isShortName(upper)) return {};
    return loc.dirReal == "/" ? "/" + upper : loc.dirReal + "/" + upper;
}

void setGraphicsFilesDirectory(std::string_view dosDir) {
    st.graphicsDir = std::string(dosDir);
}

const std::string& graphicsFilesDirectory() {
    return st.graphicsDir;
}

void resetAll() {
    st = Drives{};
    paths::setIoResult(0);
    // Clears the pending error but closes no RecordFile that is still open.
    paths::resetFiles();
    paths::resetSearch();
}

}  // namespace dos
