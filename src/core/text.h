#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kicklex::core {

// Puts the values, in order, into the "{}" placeholders of a (translated)
// pattern. Surplus placeholders stay as they are.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace kicklex::core
