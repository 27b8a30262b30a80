#include "platform/dos_drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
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

bool isDirectory(const std::string& path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

std::string executablePath(const char* argv0) {
    std::error_code ec;
    if (argv0 && std::string_view(argv0).find('/') != std::string_view::npos) {
        auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(argv0, ec), ec);
        if (!ec) return p.string();
    }
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

}  // namespace

namespace paths {
int currentDriveIndex() {
    return st.current;
}
std::string driveRoot(int index) {
    return (index >= 0 && index < 26) ? st.drive[index].hostDir : std::string();
}
int unmappedDriveError(int index) {
    return index < 2 ? kDriveNotReady : kInvalidDrive;
}
}  // namespace paths

void mapDrive(char letter, const std::string& hostDir) {
    const int i = indexOf(letter);
    if (i < 0) return;
    std::string dir = hostDir;
    if (!dir.empty()) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(dir, ec);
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

void setupDrives(const std::string& dataDir, const std::string& startDir,
                 const std::string& homeDir) {
    for (char l = 'A'; l <= 'Z'; ++l) unmapDrive(l);
    mapDrive('C', dataDir);
    mapDrive('A', startDir);
    mapDrive('D', homeDir);
    for (char l = 'A'; l <= 'Z'; ++l) {
        const std::string name = std::string("ZAMO_DRIVE_") + l;
        if (const char* value = std::getenv(name.c_str())) mapDrive(l, value);
    }
    st.current = 2;
}

std::string dataDirectoryFromExecutable(const char* argv0) {
    const std::filesystem::path exeDir = std::filesystem::path(executablePath(argv0)).parent_path();
    const std::string buildTree = (exeDir / "data").string();
    if (isDirectory(buildTree)) return buildTree;
    const std::string installed = (exeDir.parent_path() / "share" / "zamo").string();
    if (isDirectory(installed)) return installed;
    return buildTree;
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
    if (loc.name.empty() || loc.name == "." || loc.name == "..") {
        const paths::Location dir = paths::locate(dosPath, false);
        return dir.error ? std::string() : dir.dirReal;
    }
    int error = 0;
    const auto entries = paths::readDirectory(loc.dirReal, loc.rootReal, error);
    if (error) return {};
    if (const paths::Entry* e = paths::findEntry(entries, loc.name)) return e->realPath;
    const std::string upper = upperName(loc.name);
    if (!isShortName(upper)) return {};
    return loc.dirReal == "/" ? "/" + upper : loc.dirReal + "/" + upper;
}

void setGraphicsFilesDirectory(const std::string& hostDir) {
    st.graphicsDir = hostDir;
}

const std::string& graphicsFilesDirectory() {
    return st.graphicsDir;
}

void resetAll() {
    st = Drives{};
    paths::setIoResult(0);
    paths::resetFiles();
    paths::resetSearch();
}

}  // namespace dos
