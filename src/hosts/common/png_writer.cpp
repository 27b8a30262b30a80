/*
 * Encodes packed pixels as a PNG through libpng. The pixels are first spread into RGB bytes with a
 * pointer to each row, then encoded into a side file, which takes the target's name only if every
 * step succeeded. The row and byte buffers live in the caller of the encoder, outside the reach of
 * libpng's long jump.
 */
#include "hosts/common/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace hosts {
namespace {

// libpng reports a fatal error by long-jumping back here; nothing with a
// destructor may live between setjmp and the calls that can fail.
bool encode(std::FILE* file, int width, int height, const std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // setjmp returns 0 at first; a libpng error below comes back here with a nonzero value, and
    // both structs are released. The caller still owns the file and closes it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::uint32_t* rgb) {
    if (width <= 0 || height <= 0 || !rgb) return false;
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<png_byte> bytes(w * h * 3);
    for (std::size_t i = 0; i < w * h; ++i) {
        // 0x123456 becomes the bytes 0x12, 0x34, 0x56; the casts drop the higher bits.
        bytes[i * 3 + 0] = static_cast<png_byte>(rgb[i] >> 16);
        bytes[i * 3 + 1] = static_cast<png_byte>(rgb[i] >> 8);
        bytes[i * 3 + 2] = static_cast<png_byte>(rgb[i]);
    }
    std::vector<png_bytep> rows(h);
    // The rows point into bytes, which must not be resized or destroyed before encoding ends.
    for (std::size_t y = 0; y < h; ++y) rows[y] = bytes.data() + y * w * 3;

    // Written beside the target and renamed over it once complete.
    const std::string part = path + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) return false;
    bool ok = encode(file, width, height, rows);
    // Flushing and closing can reveal a late write error such as a full disk. Each call stands
    // left of ok so that it runs even after a failure.
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(part.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(part.c_str());
    return ok;
}

}  // namespace hosts
