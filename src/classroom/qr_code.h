// The QR code of the pupils' address (libqrencode), drawn two ways: as SVG
// for the teacher's screen, and as block characters for the terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classroom {

struct QrCode {
    int width = 0;                    // modules a side, without the quiet zone
    std::vector<bool> dark;           // row by row
    bool darkAt(int x, int y) const;  // false outside the symbol
};

std::optional<QrCode> encodeQr(std::string_view text);

// The symbol with its quiet zone of 4 modules, one unit a module, black on
// white.
std::string qrSvg(const QrCode& code);

// Lines of CP437 block characters (▀ ▄ █ and blanks), two module rows a line,
// with a quiet zone of 2 modules. A character stands for the light modules,
// as a terminal shows it light on dark.
std::vector<std::string> qrBlockLines(const QrCode& code);

}  // namespace classroom
