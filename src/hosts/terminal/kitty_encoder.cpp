/*
 * Turns an RGB picture into one string of kitty graphics commands. The pixels are compressed by
 * zlib, the result is written as base64, and that text is cut into chunks, each wrapped in its own
 * escape sequence. The callers get plain strings and do the writing themselves.
 */
#include "hosts/terminal/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace term {

std::string base64(std::span<const std::uint8_t> bytes) {
    static constexpr char Digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out += Digits[v >> 18];
        out += Digits[v >> 12 & 63];
        out += Digits[v >> 6 & 63];
        out += Digits[v & 63];
    }
    // One byte left over gives two digits and "==": 0x4D becomes v = 0x4D0000, digits 19 and 16,
    // so "TQ==".
    if (i + 1 == bytes.size()) {
        const std::uint32_t v = bytes[i] << 16;
        out += Digits[v >> 18];
        out += Digits[v >> 12 & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8;
        out += Digits[v >> 18];
        out += Digits[v >> 12 & 63];
        out += Digits[v >> 6 & 63];
        out += '=';
    }
    return out;
}

std::string kittyImage(std::uint32_t id, int columns, int rows, int width, int height,
                       std::span<const std::uint8_t> rgb) {
    uLongf packedSize = compressBound(static_cast<uLong>(rgb.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // packedSize goes in as the buffer's capacity and comes back as the bytes used, hence the
    // resize after it. On failure the result is an empty string.
    if (compress2(packed.data(), &packedSize, rgb.data(), static_cast<uLong>(rgb.size()),
                  Z_BEST_SPEED) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);
    const std::string payload = base64(packed);

    std::string out = "\x1b_Ga=T,f=24,o=z,q=2,C=1,s=" + std::to_string(width) +
                      ",v=" + std::to_string(height) + ",i=" + std::to_string(id) +
                      ",p=1,c=" + std::to_string(columns) + ",r=" + std::to_string(rows);
    std::size_t at = 0;
    do {
        // A payload of 10000 goes as 4096, 4096 and 1808 bytes. The first chunk carries the
        // image's keys and m=1, the later ones m alone, with m=0 closing the image.
        const std::size_t n = std::min(KittyChunkBytes, payload.size() - at);
        const bool more = at + n < payload.size();
        if (at > 0) out += "\x1b_G";
        out += at > 0 ? (more ? "m=1;" : "m=0;") : (more ? ",m=1;" : ";");
        out.append(payload, at, n);
        out += "\x1b\\";
        at += n;
    } while (at < payload.size());
    return out;
}

std::string_view kittyDeleteAll() {
    return "\x1b_Ga=d,d=A,q=2\x1b\\";
}

}  // namespace term
