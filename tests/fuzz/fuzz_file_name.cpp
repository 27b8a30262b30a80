// Any name typed into the name entry: the test ends, and a name it accepts
// splits into a drive and an 8.3 name that stays on its drive.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "disk/save_list.h"
#include "platform/dos.h"
#include "ui/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    if (checkFileName(typed) != NameCheck::Accepted) return 0;
    const SplitName split = splitFileName(upCase(typed) + ".ZMO");
    if (split.drive.size() != 2 || split.drive[1] != ':') std::abort();
    if (split.bareName.find('\\') != std::string::npos) std::abort();
    if (split.bareName.find('.') > 8) std::abort();
    return 0;
}
