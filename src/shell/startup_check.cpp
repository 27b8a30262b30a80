/*
 * Looks for the eight graphics files in the current directory. The first one absent ends the
 * search with a message and false; when all are found, the directory is handed on for the graphics
 * library.
 */
#include "shell/startup_check.h"

#include <array>
#include <string>
#include <string_view>

#include "disk/disk_utilities.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "shell/messages.h"

namespace {

// A file to look for and the wildcard pattern passed along with it.
struct GraphicsFile {
    std::string_view name;
    std::string_view pattern;
};

constexpr std::array<GraphicsFile, 8> graphicsFiles{{
    {"CGA.BGI", "*.BGI"},
    {"ATT.BGI", "*.BGI"},
    {"EGAVGA.BGI", "*.BGI"},
    {"HERC.BGI", "*.BGI"},
    {"LITT.CHR", "*.CHR"},
    {"SANS.CHR", "*.CHR"},
    {"TRIP.CHR", "*.CHR"},
    {"GOTH.CHR", "*.CHR"},
}};

}  // namespace

bool checkGraphicsFiles() {
    std::string directory = dos::currentDirectory(0).substr(0, 255);
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    for (const GraphicsFile& file : graphicsFiles) {
        if (!fileExists(directory, file.name, file.pattern)) {
            showProgramMessage(" CORROTTO !!! "_cp);
            crt::writeLn();
            crt::write("Programma Terminato a Causa di Files Mancanti"_cp);
            crt::writeLn();
            return false;
        }
    }
    // The graphics library looks here first, wherever the picker moves later.
    dos::setGraphicsFilesDirectory(directory);
    return true;
}
