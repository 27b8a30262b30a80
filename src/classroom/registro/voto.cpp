#include "classroom/registro/voto.h"

#include <cstdio>

namespace classroom::registro {

std::string markText(int halves) {
    return std::to_string(halves / 2) + (halves % 2 != 0 ? ",5" : "");
}

std::string meanMarkText(long long sumHalves, int count) {
    if (count <= 0) return {};
    // Hundredths of a mark, rounded half up: sumHalves * 50 / count.
    const long long hundredths = (sumHalves * 100 + count) / (2LL * count);
    char text[32];
    std::snprintf(text, sizeof text, "%lld,%02lld", hundredths / 100, hundredths % 100);
    return text;
}

}  // namespace classroom::registro
