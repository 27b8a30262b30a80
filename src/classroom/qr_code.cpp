/*
 * Turns a text into a grid of modules and draws it by asking darkAt for each position. darkAt
 * answers light outside the symbol, which gives the block drawing its quiet zone and ends the
 * SVG's runs at the right edge.
 */
#include "classroom/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace classroom {

bool QrCode::darkAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= width) return false;
    return dark[static_cast<std::size_t>(y) * width + x];
}

std::optional<QrCode> encodeQr(std::string_view text) {
    const std::string zeroEnded(text);
    // Version 0 lets the library pick the smallest size that fits, and the deleter frees the
    // symbol on each way out. A null symbol means the encoding failed.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> symbol(
        QRcode_encodeString8bit(zeroEnded.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!symbol) return std::nullopt;
    QrCode code;
    code.width = symbol->width;
    code.dark.resize(static_cast<std::size_t>(code.width) * code.width);
    // Bit 0 of each module's byte is its colour.
    for (std::size_t i = 0; i < code.dark.size(); ++i) code.dark[i] = symbol->data[i] & 1;
    return code;
}

std::string qrSvg(const QrCode& code) {
    constexpr int Quiet = 4;
    const std::string side = std::to_string(code.width + 2 * Quiet);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " +
                      side + "\" shape-rendering=\"crispEdges\"><rect width=\"" + side +
                      "\" height=\"" + side + "\" fill=\"#fff\"/><path fill=\"#000\" d=\"";
    for (int y = 0; y < code.width; ++y) {
        for (int x = 0; x < code.width; ++x) {
            if (!code.darkAt(x, y)) continue;
            // A run of dark modules is one rectangle.
            int run = 1;
            while (code.darkAt(x + run, y)) ++run;
            // Three dark modules from the top left corner give "M4 4h3v1h-3z".
            svg += "M" + std::to_string(x + Quiet) + " " + std::to_string(y + Quiet) + "h" +
                   std::to_string(run) + "v1h-" + std::to_string(run) + "z";
            // The loop's own ++x adds the last step.
            x += run - 1;
        }
    }
    return svg + "\"/></svg>";
}

std::vector<std::string> qrBlockLines(const QrCode& code) {
    constexpr int Quiet = 2;
    constexpr char Full = '\xDB', Upper = '\xDF', Lower = '\xDC';
    std::vector<std::string> lines;
    for (int y = -Quiet; y < code.width + Quiet; y += 2) {
        std::string line;
        for (int x = -Quiet; x < code.width + Quiet; ++x) {
            const bool top = !code.darkAt(x, y);
            // A symbol of 21 modules has 25 rows with its quiet zone, so the 13th line has no
            // second row and its lower half stays blank.
            const bool bottom = y + 1 < code.width + Quiet && !code.darkAt(x, y + 1);
            line += top && bottom ? Full : top ? Upper : bottom ? Lower : ' ';
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace classroom
