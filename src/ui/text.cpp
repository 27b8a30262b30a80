/*
 * Shortens a path by keeping both ends around three dots: at a limit of 12, 4 characters lead and
 * 5 close.
 */
#include "ui/text.h"

std::string shortenPath(std::string_view path, std::size_t maxLength) {
    if (path.size() <= maxLength) return std::string(path);
    if (maxLength <= 3) return std::string(path.substr(path.size() - maxLength));
    const std::size_t head = (maxLength - 3) / 2;
    const std::size_t tail = maxLength - 3 - head;
    return std::string(path.substr(0, head)) + "..." + std::string(path.substr(path.size() - tail));
}
