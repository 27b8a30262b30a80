// HTML's named character references (&egrave;, &rsquo; ...).
#pragma once

#include <optional>
#include <string_view>

namespace zamolist {

// The character of a name (without & and ;, in its case), or nothing.
std::optional<char32_t> namedEntity(std::string_view name);

}  // namespace zamolist
