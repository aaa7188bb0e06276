/*
 * Copies UTF-16 code units one for one between std::u16string and std::wstring, and hands on the
 * core conversions' empty result where they find the text not to be well-formed.
 */
#include "core/platform.h"
#include "platform/wide_text.h"

namespace kicklex::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 code units");

std::optional<std::wstring> wide(std::string_view utf8) {
  const std::optional<std::u16string> units = core::utf16_from_utf8(utf8);
  if (!units) return std::nullopt;
  return std::wstring(units->begin(), units->end());
}

std::optional<std::string> narrow(std::wstring_view utf16) {
  const std::u16string units(utf16.begin(), utf16.end());
  return core::utf8_from_utf16(units);
}

}  // namespace kicklex::platform
