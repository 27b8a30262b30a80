// A length-prefixed string of fixed capacity, stored byte for byte as in the
// question file: one length byte, then Capacity character bytes of which only
// the first `length` mean anything.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t Capacity>
struct PString {
    static_assert(Capacity <= 255);
    std::uint8_t length = 0;
    char chars[Capacity] = {};

    static constexpr std::size_t capacity() { return Capacity; }
    std::size_t size() const { return std::min<std::size_t>(length, Capacity); }
    bool empty() const { return size() == 0; }
    std::string_view view() const { return {chars, size()}; }
    std::string str() const { return std::string(view()); }
    // Sets the text, cut to the capacity; bytes beyond it keep what they held.
    void assign(std::string_view text) {
        const std::size_t n = std::min(text.size(), Capacity);
        std::copy_n(text.data(), n, chars);
        length = static_cast<std::uint8_t>(n);
    }
    // Every position blank, length 0.
    void blank() {
        std::fill_n(chars, Capacity, ' ');
        length = 0;
    }
    char& at(std::size_t pos1) { return chars[pos1 - 1]; }  // 1-based
    char at(std::size_t pos1) const { return chars[pos1 - 1]; }
};
static_assert(sizeof(PString<255>) == 256);
static_assert(sizeof(PString<30>) == 31);
