#include "hosts/terminal/sixel_encoder.h"

#include <sixel.h>

#include <string_view>
#include <vector>

namespace term {
namespace {

int appendTo(char* data, int size, void* priv) {
    static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
    return 0;
}

// The distinct colours an image uses, each canvas value mapped to its entry.
struct LocalPalette {
    std::array<int, Letterbox + 1> entryOf{};
    std::vector<unsigned char> rgb;  // r, g, b per entry
    int size = 0;

    LocalPalette() { entryOf.fill(-1); }
    std::uint8_t entry(std::uint8_t value, const CanvasColours& colours) {
        int& e = entryOf[value];
        if (e >= 0) return static_cast<std::uint8_t>(e);
        for (int i = 0; i < size; ++i) {
            const std::size_t at = static_cast<std::size_t>(i) * 3;
            const std::uint32_t c = colours[value];
            if (rgb[at] == (c >> 16 & 0xFF) && rgb[at + 1] == (c >> 8 & 0xFF) &&
                rgb[at + 2] == (c & 0xFF)) {
                return static_cast<std::uint8_t>(e = i);
            }
        }
        add(colours[value]);
        return static_cast<std::uint8_t>(e = size - 1);
    }
    void add(std::uint32_t c) {
        rgb.push_back(static_cast<unsigned char>(c >> 16 & 0xFF));
        rgb.push_back(static_cast<unsigned char>(c >> 8 & 0xFF));
        rgb.push_back(static_cast<unsigned char>(c & 0xFF));
        ++size;
    }
};

// Takes one colour out of a sixel image: its definition goes, and its
// sixels become blanks of the same width, so the colours after them keep
// their places. Its pixels are then set by no colour and stay as the screen
// showed them. (libsixel's own transparent colour misplaces the others.)
std::string withoutColour(std::string_view sixel, int colour) {
    const std::size_t body = sixel.find('q');
    const std::size_t end = sixel.rfind('\x1b');
    if (body == std::string_view::npos || end == std::string_view::npos || end < body) {
        return std::string(sixel);
    }
    std::string out(sixel.substr(0, body + 1));
    out.reserve(sixel.size());
    int current = -1;
    long blanks = 0;  // columns of the taken colour not yet written as blanks
    const auto number = [&](std::size_t& at) {
        long n = 0;
        while (at < end && sixel[at] >= '0' && sixel[at] <= '9' && n < 100000) {
            n = n * 10 + (sixel[at++] - '0');
        }
        return n;
    };
    const auto flushBlanks = [&] {
        if (blanks > 3) {
            out += '!' + std::to_string(blanks) + '?';
        } else {
            out.append(static_cast<std::size_t>(blanks), '?');
        }
        blanks = 0;
    };
    for (std::size_t at = body + 1; at < end;) {
        const char c = sixel[at];
        const std::size_t start = at++;
        if (c == '#') {
            const long n = number(at);
            const bool definition = at < end && sixel[at] == ';';
            while (definition && at < end &&
                   ((sixel[at] >= '0' && sixel[at] <= '9') || sixel[at] == ';')) {
                ++at;
            }
            if (!definition) current = static_cast<int>(n);
            if (n != colour) out.append(sixel.substr(start, at - start));
        } else if (c == '!' || (c >= '?' && c <= '~')) {
            const long count = c == '!' ? number(at) : 1;
            if (c == '!' && at < end) ++at;  // the repeated sixel
            if (current == colour) {
                blanks += count;
                continue;
            }
            flushBlanks();
            out.append(sixel.substr(start, at - start));
        } else {
            if (c == '$' || c == '-') blanks = 0;  // back to the line's start: no need
            flushBlanks();
            out += c;
        }
    }
    out.append(sixel.substr(end));
    return out;
}

// libsixel's encoding of an image of palette entries; key, when not -1, is
// the entry left transparent. The introducer is ours: P2 = 1 (pixels that no
// colour sets stay as they are), 1:1 pixels.
std::string encode(std::vector<std::uint8_t>& pixels, int width, int height, LocalPalette& palette,
                   int key) {
    if (palette.size < 2) palette.add(0);  // libsixel wants two colours at least
    sixel_dither_t* dither = nullptr;
    sixel_output_t* output = nullptr;
    std::string out;
    if (SIXEL_FAILED(sixel_dither_new(&dither, palette.size, nullptr))) return {};
    sixel_dither_set_palette(dither, palette.rgb.data());
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    if (SIXEL_SUCCEEDED(sixel_output_new(&output, appendTo, &out, nullptr))) {
        sixel_output_set_8bit_availability(output,
                                           0);  // 7-bit ESC P … ESC \, as every terminal reads
        if (SIXEL_FAILED(sixel_encode(pixels.data(), width, height, 8, dither, output))) {
            out.clear();
        }
        sixel_output_unref(output);
    }
    sixel_dither_unref(dither);
    const std::size_t q = out.find('q');
    if (out.compare(0, 2, "\x1bP") != 0 || q == std::string::npos) return {};
    const std::string image = "\x1bP0;1;0" + out.substr(q);
    return key >= 0 ? withoutColour(image, key) : image;
}

}  // namespace

std::string sixelImage(const Canvas& canvas, Rect rect, const CanvasColours& rgb) {
    rect = intersect(rect, {0, 0, canvas.width, canvas.height});
    if (rect.empty()) return {};
    LocalPalette palette;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(rect.width()) * rect.height());
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            pixels.push_back(palette.entry(canvas.at(x, y), rgb));
        }
    }
    return encode(pixels, rect.width(), rect.height(), palette, -1);
}

std::string sixelOverlay(const Canvas& canvas, Rect area, std::span<const Rect> rects,
                         const CanvasColours& rgb) {
    area = intersect(area, {0, 0, canvas.width, canvas.height});
    if (area.empty()) return {};
    LocalPalette palette;
    // Every canvas value shown gets its entry first, so the transparent one
    // comes after them all and is never a colour register a pixel uses.
    for (const Rect& r : rects) {
        const Rect in = intersect(r, area);
        for (int y = in.top; y < in.bottom; ++y) {
            for (int x = in.left; x < in.right; ++x) palette.entry(canvas.at(x, y), rgb);
        }
    }
    const auto key = static_cast<std::uint8_t>(palette.size);
    palette.add(0);
    const int width = area.width();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * area.height(), key);
    for (const Rect& r : rects) {
        const Rect in = intersect(r, area);
        for (int y = in.top; y < in.bottom; ++y) {
            for (int x = in.left; x < in.right; ++x) {
                pixels[static_cast<std::size_t>(y - area.top) * width + (x - area.left)] =
                    static_cast<std::uint8_t>(palette.entryOf[canvas.at(x, y)]);
            }
        }
    }
    return encode(pixels, width, area.height(), palette, key);
}

}  // namespace term
