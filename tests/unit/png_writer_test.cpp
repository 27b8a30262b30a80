/*
 * Writes a small image with writePng and decodes it again through libpng, so that pixels are
 * compared and not the bytes of the file. The second test asks for images that cannot be written
 * and expects false.
 */
#include "hosts/common/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Makes the scratch directory but none named inside name, which the missing-directory case relies
// on.
fs::path scratch(const char* name) {
    const fs::path dir = fs::temp_directory_path() / "zamo_png_writer_test";
    fs::create_directories(dir);
    return dir / name;
}

// Reads a PNG back as 0xRRGGBB pixels with libpng; false when it is no PNG.
bool readPng(const fs::path& path, int& width, int& height, std::vector<std::uint32_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer from it; libpng
    // then converts what the file holds to three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.clear();
    // The row stride of 0 packs the rows without padding: 3 by 2 pixels are 18 bytes, so six
    // values.
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        rgb.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 |
                      bytes[i + 2]);
    }
    return true;
}

TEST(PngWriter, WritesThePixelsRowByRowFromTheTopLeft) {
    const std::vector<std::uint32_t> pixels = {0xFF0000, 0x00FF00,  0x0000FF, 0x123456,
                                               0xFFFFFF, 0xFF000000};  // high byte ignored
    const fs::path path = scratch("three_by_two.png");
    ASSERT_TRUE(hosts::writePng(path, 3, 2, pixels.data()));
    int w = 0, h = 0;
    std::vector<std::uint32_t> back;
    ASSERT_TRUE(readPng(path, w, h, back));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    const std::vector<std::uint32_t> expected = {0xFF0000, 0x00FF00, 0x0000FF,
                                                 0x123456, 0xFFFFFF, 0x000000};
    EXPECT_EQ(back, expected);
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    const std::uint32_t one = 0;
    EXPECT_FALSE(hosts::writePng(scratch("no_such_dir/x.png").string(), 1, 1, &one));
    // A width of 0 must fail without leaving a file behind.
    EXPECT_FALSE(hosts::writePng(scratch("empty.png").string(), 0, 1, &one));
    EXPECT_FALSE(fs::exists(scratch("empty.png")));
}

}  // namespace
