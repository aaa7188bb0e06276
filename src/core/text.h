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

// Whether a character is a blank: a space, a tab, a line break, a form feed
// or a vertical tab.
bool is_blank(char c);

// The text without the blanks at either end.
std::string_view trimmed(std::string_view text);

// Whether a file-system entry exists at the path, following links; false for
// the empty path.
bool path_exists(const std::string& path);

// Whether a listing of locales, one name a line as `locale -a` prints it,
// names the C locale in UTF-8: "C." followed by a code set that reads "utf8"
// once capitals and "-" are set aside ("C.UTF-8", "C.utf8", "C.UTF8").
bool lists_c_utf8(std::string_view listing);

}  // namespace kicklex::core
