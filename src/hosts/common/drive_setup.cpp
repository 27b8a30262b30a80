/*
 * Builds the drive table at start and finds the program's data directory by probing the disk
 * around the executable.
 */
#include "hosts/common/drive_setup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/dos.h"

namespace hosts {
namespace {

bool isDirectory(const std::string& path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

std::string executablePath(const char* argv0) {
    std::error_code ec;
    // A bare name says nothing about the directory it was found in, so only a name with a slash is
    // resolved against the working directory.
    if (argv0 && std::string_view(argv0).find('/') != std::string_view::npos) {
        auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(argv0, ec), ec);
        if (!ec) return p.string();
    }
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string workingDirectory() {
    std::string dir;
    // With a null buffer getcwd allocates the result, so it must be freed here; on failure the
    // returned string stays empty.
    if (char* cwd = ::getcwd(nullptr, 0)) {
        dir = cwd;
        std::free(cwd);
    }
    return dir;
}

}  // namespace

void setUpDrives(const std::string& dataDir, const std::vector<DriveMapping>& mappings) {
    // Cleared first so no earlier mapping survives; the caller's mappings come last and can
    // replace C: or A:.
    for (char l = 'A'; l <= 'Z'; ++l) dos::unmapDrive(l);
    dos::mapDrive('C', dataDir);
    dos::mapDrive('A', workingDirectory());
    for (const DriveMapping& m : mappings) dos::mapDrive(m.letter, m.directory);
}

std::string dataDirectoryFromExecutable(const char* argv0) {
    const std::filesystem::path exeDir = std::filesystem::path(executablePath(argv0)).parent_path();
    const std::string buildTree = (exeDir / "data").string();
    if (isDirectory(buildTree)) return buildTree;
    // For /usr/bin/zamo this gives /usr/share/zamo.
    const std::string installed = (exeDir.parent_path() / "share" / "zamo").string();
    if (isDirectory(installed)) return installed;
    return buildTree;
}

}  // namespace hosts
