/*
 * Reads a whole file or standard input into memory. A file whose size is known and within
 * MaxInputBytes is first read in one go; a loop then takes whatever is left, and is the only
 * reader for standard input.
 */
#include "tools/zamo_list/input_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/zamo_list/source_text.h"

namespace zamolist {

bool readInputFile(const std::string& path, std::string& bytes, std::string& reason) {
    std::istream* in = &std::cin;
    std::ifstream file;
    bytes.clear();
    if (path != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            reason = "è una cartella, non un file";
            return false;
        }
        file.open(path, std::ios::binary);
        if (!file) {
            reason = errno == ENOENT   ? "il file non esiste"
                     : errno == EACCES ? "accesso negato"
                                       : "il file non si può aprire";
            return false;
        }
        in = &file;
        // A file's own size, when it tells one, lets it be read at once.
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        // A size beyond the limit is not allocated here; the loop finds the excess. The second
        // resize cuts bytes to what was really read, should the file have shrunk.
        if (!ec && size <= MaxInputBytes) {
            bytes.resize(static_cast<std::size_t>(size));
            file.read(bytes.data(), static_cast<std::streamsize>(size));
            bytes.resize(static_cast<std::size_t>(file.gcount()));
        }
    }
    char buffer[65536];
    while (*in) {
        in->read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in->gcount()));
        // Tested after each block, so at most one buffer is held beyond the limit before giving
        // up.
        if (bytes.size() > MaxInputBytes) {
            reason = "il file è troppo grande (più di 64 MiB)";
            bytes.clear();
            bytes.shrink_to_fit();
            return false;
        }
    }
    // End of file also ends the loop, so only bad() tells a real read error.
    if (in->bad()) {
        reason = "errore di lettura";
        return false;
    }
    return true;
}

}  // namespace zamolist
