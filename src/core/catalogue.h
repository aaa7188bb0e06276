#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kicklex::core {

// The translations of a compiled GNU gettext catalogue (a .mo file): the
// original text to its translation. Nothing when the bytes are no catalogue.
using Catalogue = std::unordered_map<std::string, std::string>;
std::optional<Catalogue> parse_mo(std::string_view bytes);

}  // namespace kicklex::core
