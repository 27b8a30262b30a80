#include "tools/zamo_list/source_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/cp437.h"

namespace zamolist {

SourceText::SourceText(std::string name, std::string_view bytes) : name_(std::move(name)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    text_.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            text_ += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            text_ += bytes[i];
        }
    }
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == '\n') lineStarts_.push_back(i + 1);
    }
}

Position SourceText::positionOf(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const std::size_t line = static_cast<std::size_t>(next - lineStarts_.begin());
    const std::size_t start = lineStarts_[line - 1];
    int column = 1;
    for (std::size_t i = start; i < offset; ++i) {
        // Continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
    }
    return {static_cast<int>(line), column};
}

bool decodeUtf8(std::string_view text, std::size_t& i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    }
    int extra = 0;
    char32_t value = 0;
    char32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, value = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, value = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, value = b0 & 0x07, least = 0x10000;
    } else {
        return false;
    }
    if (i + extra >= text.size()) return false;  // cut short by the end
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        value = (value << 6) | (b & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    cp = value;
    i += extra + 1;
    return true;
}

std::size_t SourceText::firstInvalidUtf8() const {
    for (std::size_t i = 0; i < text_.size();) {
        char32_t cp = 0;
        if (!decodeUtf8(text_, i, cp)) return i;
    }
    return NoOffset;
}

std::size_t SourceText::find(char32_t cp, std::size_t offset, std::size_t limit) const {
    if (offset == NoOffset) return NoOffset;
    std::string wanted;
    cp437::appendUtf8(wanted, cp);
    const std::size_t at = text_.find(wanted, offset);
    return at == std::string::npos || at >= limit ? NoOffset : at;
}

bool readInputFile(const std::string& path, std::string& bytes, std::string& reason) {
    std::istream* in = &std::cin;
    std::ifstream file;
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
    }
    bytes.clear();
    char buffer[65536];
    while (*in) {
        in->read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in->gcount()));
        if (bytes.size() > MaxInputBytes) {
            reason = "il file è troppo grande (più di 64 MiB)";
            return false;
        }
    }
    if (in->bad()) {
        reason = "errore di lettura";
        return false;
    }
    return true;
}

}  // namespace zamolist
