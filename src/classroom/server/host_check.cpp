/*
 * Decides from two request headers whether a request is meant for this server. hostName reduces a
 * Host to a bare lower-case name, and isOwnHost looks for that among the loopback names and the
 * caller's list; text that cannot be read becomes an empty string, which counts as refused.
 * isOwnOrigin skips that reduction and compares the headers whole, port included. Nothing is kept
 * between calls.
 */
#include "classroom/server/host_check.h"

#include <algorithm>

namespace classroom::server {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

bool portDigits(std::string_view port) {
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// 127.0.0.0/8 is this computer whatever its interfaces say.
bool loopbackV4(std::string_view name) {
    int parts = 0;
    for (std::size_t from = 0; from <= name.size(); ++parts) {
        const std::size_t dot = std::min(name.find('.', from), name.size());
        if (!portDigits(name.substr(from, dot - from)) || dot - from > 3) return false;
        from = dot + 1;
    }
    return parts == 4 && name.substr(0, 4) == "127.";
}

}  // namespace

std::string hostName(std::string_view hostHeader) {
    // name is a view into this copy, which must outlive it.
    const std::string host = lowered(hostHeader);
    std::string_view name = host;
    if (!name.empty() && name.front() == '[') {
        const std::size_t close = name.find(']');
        if (close == std::string_view::npos) return {};
        const std::string_view rest = name.substr(close + 1);
        if (!rest.empty() && (rest.front() != ':' || !portDigits(rest.substr(1)))) return {};
        name = name.substr(1, close - 1);
        const bool v6 = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ':' || c == '.';
        });
        return v6 ? std::string(name) : std::string();
    }
    // Cut at the first colon: localhost:8080 leaves localhost, while an IPv6 address without
    // brackets, such as ::1, is refused because what follows its first colon is not a port.
    if (const std::size_t colon = name.find(':'); colon != std::string_view::npos) {
        if (!portDigits(name.substr(colon + 1))) return {};
        name = name.substr(0, colon);
    }
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    if (name.empty() || !std::all_of(name.begin(), name.end(), nameCharacter)) return {};
    return std::string(name);
}

bool isOwnHost(std::string_view hostHeader, const std::vector<std::string>& ownNames) {
    const std::string name = hostName(hostHeader);
    if (name.empty()) return false;
    return name == "localhost" || name == "::1" || loopbackV4(name) ||
           std::any_of(ownNames.begin(), ownNames.end(),
                       [&](const std::string& own) { return lowered(own) == name; });
}

bool isOwnOrigin(std::optional<std::string_view> origin, std::string_view hostHeader) {
    if (!origin) return true;
    const std::string given = lowered(*origin), host = lowered(hostHeader);
    return !host.empty() && (given == "http://" + host || given == "https://" + host);
}

}  // namespace classroom::server
