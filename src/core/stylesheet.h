#pragma once

#include <string>
#include <string_view>

namespace kicklex::core {

// Nearest whole number, a half going to the even neighbour.
long round_half_even(double value);

// Divides the stylesheet's scaled sizes (written as 200, 150 and 125 percent)
// by the display factor, in that order, never below 100. Each replacement
// works on the text the previous one left.
std::string rescale_stylesheet(std::string text, double factor);

// Replaces every occurrence of `from` in `text` by `to`.
std::string replace_all(std::string text, std::string_view from, std::string_view to);

// A path written between the quotes of a CSS string.
std::string css_string_escape(std::string_view text);

}  // namespace kicklex::core
