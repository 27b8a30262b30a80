// Any text typed into a number dialog: the conversion ends, and a text it
// takes whole is a number it reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/settings_dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int32_t value = 0;
    int errorPos = 0;
    convertNumber(text, value, errorPos);
    if (errorPos < 0 || errorPos > static_cast<int>(text.size()) + 1) std::abort();
    if (errorPos == 0 && !text.empty()) {
        std::int32_t again = 0;
        int againPos = 0;
        convertNumber(std::to_string(value), again, againPos);
        if (againPos != 0 || again != value) std::abort();
    }
    return 0;
}
