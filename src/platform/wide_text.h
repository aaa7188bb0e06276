#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kicklex::platform {

// Windows' wide characters are UTF-16 code units; these turn the program's
// UTF-8 into them and back. Nothing when the text is not well-formed.
std::optional<std::wstring> wide(std::string_view utf8);
std::optional<std::string> narrow(std::wstring_view utf16);

}  // namespace kicklex::platform
