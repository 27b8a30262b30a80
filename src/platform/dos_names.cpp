#include "platform/dos_names.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace dos {
namespace {

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The characters of a DOS name besides capital letters and digits.
bool isNameChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '-':
        case '@':
        case '^':
        case '_':
        case '`':
        case '{':
        case '}':
        case '~':
            return true;
        default:
            return false;
    }
}

// Name and extension in their 8 + 3 positions, padded with blanks.
using Fcb = std::array<char, 11>;

Fcb toFcb(std::string_view text) {
    Fcb f;
    f.fill(' ');
    if (text == "." || text == "..") {
        for (std::size_t i = 0; i < text.size(); ++i) f[i] = '.';
        return f;
    }
    std::size_t i = 0;
    auto fill = [&](std::size_t from, std::size_t to) {
        std::size_t pos = from;
        for (; i < text.size() && text[i] != '.'; ++i) {
            if (pos >= to) continue;  // beyond the part: ignored
            if (text[i] == '*') {
                while (pos < to) f[pos++] = '?';
            } else {
                f[pos++] = upperAscii(text[i]);
            }
        }
    };
    fill(0, 8);
    if (i < text.size() && text[i] == '.') {
        ++i;
        fill(8, 11);
    }
    return f;
}

// Cleans one part of a host name for an alias: blanks and dots go, letters are
// upper-cased, other characters (a whole UTF-8 sequence counts as one) become "_".
std::string aliasPart(std::string_view part, std::size_t maxLength) {
    std::string out;
    for (std::size_t i = 0; i < part.size() && out.size() < maxLength; ++i) {
        const auto b = static_cast<unsigned char>(part[i]);
        if (b == ' ' || b == '.') continue;
        if (b >= 0x80) {
            if ((b & 0xC0) != 0x80) out += '_';  // lead byte; continuation bytes add nothing
            continue;
        }
        const char c = upperAscii(static_cast<char>(b));
        out += isNameChar(c) ? c : '_';
    }
    return out;
}

// firstFree remembers, for each cleaned stem and extension, the number tried
// last: every lower one is taken and stays taken, so a directory of thousands
// of names with one stem is not searched from ~1 again for each of them.
std::string makeAlias(const std::string& hostName, const std::set<std::string>& taken,
                      std::map<std::string, unsigned>& firstFree) {
    std::string_view s = hostName;
    while (!s.empty() && s.front() == '.') s.remove_prefix(1);
    const std::size_t dot = s.rfind('.');
    std::string stem = aliasPart(s.substr(0, dot), 8);
    const std::string ext = dot == std::string_view::npos ? "" : aliasPart(s.substr(dot + 1), 3);
    if (stem.empty()) stem = "_";
    unsigned& n = firstFree.try_emplace(stem + "." + ext, 1).first->second;
    for (;; ++n) {
        const std::string number = "~" + std::to_string(n);
        std::string alias = stem.substr(0, std::min(stem.size(), 8 - number.size())) + number;
        if (!ext.empty()) alias += "." + ext;
        if (!taken.count(alias)) return alias;
    }
}

}  // namespace

std::string upperName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = upperAscii(c);
    return out;
}

bool isShortName(std::string_view name) {
    const std::size_t dot = name.find('.');
    const std::string_view stem = name.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (stem.empty() || stem.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;  // "NAME." is not written so
    return std::all_of(stem.begin(), stem.end(), isNameChar) &&
           std::all_of(ext.begin(), ext.end(), isNameChar);
}

bool wildcardMatch(std::string_view name83, std::string_view pattern83) {
    const Fcb name = toFcb(name83);
    const Fcb pattern = toFcb(pattern83);
    for (std::size_t k = 0; k < name.size(); ++k) {
        if (pattern[k] != '?' && pattern[k] != name[k]) return false;
    }
    return true;
}

std::vector<std::string> shortNames(const std::vector<std::string>& hostNames) {
    // Work in byte order of the host names, so the result depends on the set only.
    std::vector<std::size_t> order(hostNames.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return hostNames[a] < hostNames[b]; });

    std::vector<std::string> result(hostNames.size());
    std::map<std::string, std::size_t> owner;  // short name -> index of the host name keeping it
    for (std::size_t i : order) {
        const std::string& host = hostNames[i];
        const std::string upper = upperName(host);
        const bool ascii = std::all_of(host.begin(), host.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii || !isShortName(upper)) continue;
        auto [it, fresh] = owner.emplace(upper, i);
        // The name already in upper case wins over its other spellings.
        if (!fresh && host == upper) it->second = i;
    }
    std::set<std::string> taken;
    std::map<std::string, unsigned> firstFree;
    for (const auto& [name, index] : owner) {
        result[index] = name;
        taken.insert(name);
    }
    for (std::size_t i : order) {
        if (!result[i].empty()) continue;
        result[i] = makeAlias(hostNames[i], taken, firstFree);
        taken.insert(result[i]);
    }
    return result;
}

}  // namespace dos
