// make_icon ART OUT_DIR SIZE...
// make_icon --table ART OUT.cpp
//
// Turns the icon's pixel art (packaging/zamo-icon.txt) into OUT_DIR/zamo.svg
// and one OUT_DIR/zamo-SIZE.png for each SIZE. A SIZE must be a whole multiple
// of the art's side, so every art pixel stays a crisp square; the SVG draws
// each run of one colour in a row as one rectangle. With --table, into the C++
// table of the window's icon instead (hosts/sdl/window_icon.h).
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Once readArt() returns it, rows is a non-empty square and every character but '.' is in colours,
// so the writers index and look up without checks.
struct Art {
    std::map<char, Rgba> colours;  // '.' is transparent and never listed
    std::vector<std::string> rows;
};

// Ends the program with status 1 instead of throwing. std::exit runs no destructors of the
// caller's locals, so writePng() closes and removes its file before calling.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "make_icon: %s\n", message.c_str());
    std::exit(1);
}

Art readArt(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail("cannot read " + path);
    Art art;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path + ":" + std::to_string(number);
        // A '#' at the start makes the line a comment, so no row of the picture can begin with a
        // pixel named '#'.
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("colour ", 0) == 0) {
            char name = 0;
            unsigned rgb = 0;
            char tail = 0;
            // A count of 2 means name and number were read and nothing follows; the extra %c
            // catches a trailing character, even a space, and makes it 3.
            if (std::sscanf(line.c_str(), "colour %c %6x%c", &name, &rgb, &tail) != 2 ||
                name == '.')
                fail(where + ": want \"colour X RRGGBB\"");
            // The casts keep the low eight bits: FF8000 gives r FF, g 80 (from FF80) and b 00.
            art.colours[name] = {static_cast<std::uint8_t>(rgb >> 16),
                                 static_cast<std::uint8_t>(rgb >> 8),
                                 static_cast<std::uint8_t>(rgb), 255};
            continue;
        }
        // Colours are looked up as the rows come, so each must be declared above the first row
        // that uses it.
        for (char c : line)
            if (c != '.' && !art.colours.count(c))
                fail(where + ": the pixel '" + std::string(1, c) + "' has no colour");
        art.rows.push_back(line);
    }
    if (art.rows.empty()) fail(path + " holds no picture");
    for (const std::string& row : art.rows)
        if (row.size() != art.rows.size()) fail(path + ": the picture is not square");
    return art;
}

Rgba pixel(const Art& art, char c) {
    return c == '.' ? Rgba{} : art.colours.at(c);
}

// Enlarges by nearest pixel and needs size to be a positive multiple of the side, which main()
// checks: side 16 and size 48 give scale 3, so output pixels 45 to 47 read art pixel 15.
void writePng(const Art& art, int size, const std::string& path) {
    const int side = static_cast<int>(art.rows.size());
    const int scale = size / side;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) fail("cannot write " + path);
    // Made before the jump point, so a jump back from libpng leaves no object behind.
    std::vector<png_byte> line(static_cast<std::size_t>(size) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null png leaves info null, so png_jmpbuf is not reached with it. A later libpng error
    // jumps back here, where the partial file is removed.
    if (!info || setjmp(png_jmpbuf(png))) {
        std::fclose(file);
        std::remove(path.c_str());
        fail("cannot write " + path);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) {
        const std::string& row = art.rows[y / scale];
        for (int x = 0; x < size; ++x) {
            const Rgba p = pixel(art, row[x / scale]);
            const std::array<png_byte, 4> bytes{p.r, p.g, p.b, p.a};
            std::copy(bytes.begin(), bytes.end(), line.begin() + x * 4);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only here, so a full disk can first show as a failing
    // fclose.
    if (std::fclose(file) != 0) {
        std::remove(path.c_str());
        fail("cannot write " + path);
    }
}

void writeSvg(const Art& art, const std::string& path) {
    const int side = static_cast<int>(art.rows.size());
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side << "\" height=\"" << side
        << "\" viewBox=\"0 0 " << side << ' ' << side << "\" shape-rendering=\"crispEdges\">\n"
        << "<title>ZAMO</title>\n";
    for (int y = 0; y < side; ++y) {
        const std::string& row = art.rows[y];
        for (int x = 0; x < side;) {
            // end stops one past the run: in "..AAB" the runs are 0 to 2 (skipped), 2 to 4 (width
            // 2) and 4 to 5.
            int end = x + 1;
            while (end < side && row[end] == row[x]) ++end;
            if (row[x] != '.') {
                const Rgba p = pixel(art, row[x]);
                char fill[8];
                std::snprintf(fill, sizeof fill, "#%02X%02X%02X", p.r, p.g, p.b);
                svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << fill << "\"/>\n";
            }
            x = end;
        }
    }
    svg << "</svg>\n";
    std::ofstream out(path, std::ios::binary);
    // The flush pushes out what the stream still buffers, so a failed write is noticed here rather
    // than lost in the destructor.
    if (!(out << svg.str()) || !out.flush()) fail("cannot write " + path);
}

void writeTable(const Art& art, const std::string& path) {
    const int side = static_cast<int>(art.rows.size());
    std::ostringstream cpp;
    cpp << "// Written by make_icon from the icon's pixel art: 0xAARRGGBB, row by row.\n"
        << "#include \"hosts/sdl/window_icon.h\"\n\n"
        << "namespace sdlhost {\n\n"
        << "const int IconArtSide = " << side << ";\n"
        << "const std::uint32_t IconArt[] = {\n";
    for (const std::string& row : art.rows) {
        for (const char c : row) {
            // Each value takes 12 characters and a closing zero; '.' becomes 0x00000000u, a
            // declared colour has FF on top.
            const Rgba p = pixel(art, c);
            char value[16];
            std::snprintf(value, sizeof value, "0x%02X%02X%02X%02Xu,", p.a, p.r, p.g, p.b);
            cpp << value;
        }
        cpp << '\n';
    }
    cpp << "};\n\n}  // namespace sdlhost\n";
    std::ofstream out(path, std::ios::binary);
    if (!(out << cpp.str()) || !out.flush()) fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    // Tested first, since --table would otherwise be taken for the path of the art.
    if (argc == 4 && std::string(argv[1]) == "--table") {
        writeTable(readArt(argv[2]), argv[3]);
        return 0;
    }
    if (argc < 3) fail("usage: make_icon ART OUT_DIR SIZE... | make_icon --table ART OUT.cpp");
    const Art art = readArt(argv[1]);
    const std::string outDir = argv[2];
    const int side = static_cast<int>(art.rows.size());
    writeSvg(art, outDir + "/zamo.svg");
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that is no number, and 0 is below side, so it fails here too. The
        // SVG and earlier PNGs are already written by then.
        if (size < side || size % side != 0)
            fail(std::string("a size must be a multiple of ") + std::to_string(side) + ": " +
                 argv[i]);
        writePng(art, size, outDir + "/zamo-" + argv[i] + ".png");
    }
    return 0;
}
