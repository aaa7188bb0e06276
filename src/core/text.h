#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kicklex::core {

// Puts the values, in order, into the "{}" placeholders of a (translated)
// pattern. Surplus placeholders stay as they are.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// The text with the ASCII capitals made small; other characters as they are.
std::string ascii_lower(std::string_view text);

// Whether a file-system entry exists at the path, following links; false for
// the empty path.
bool path_exists(const std::string& path);

}  // namespace kicklex::core
