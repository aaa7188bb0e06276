#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kicklex::core {

// What the bytes of a text file are, as far as a list needs to know.
enum class TextEncoding { utf8, utf16_le, utf16_be, windows_1252, unknown };

// UTF-16 by its byte-order mark; UTF-8 when the bytes are valid UTF-8;
// Windows-1252 when every byte is a character there that a list may hold (a
// printable one, a tab or a line end), as spreadsheet programs write text;
// unknown otherwise (binary data).
TextEncoding guess_encoding(std::string_view bytes);

// The bytes as UTF-8, from the given encoding (UTF-16 with the byte-order
// mark that told it, which is left out); nothing when they do not convert (an
// odd length of UTF-16, a lone surrogate, a NUL character) or the encoding is
// unknown.
std::optional<std::string> to_utf8(std::string_view bytes, TextEncoding encoding);

}  // namespace kicklex::core
