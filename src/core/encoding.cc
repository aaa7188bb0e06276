/*
 * Tells the encoding of a text from its bytes and converts it to UTF-8 with GLib. The tests go
 * from the strictest to the loosest: byte-order marks, valid UTF-8, then Windows-1252, which valid
 * UTF-8 could often pass for as well. The encoding guessed is what the conversion takes along with
 * the same bytes.
 */
#include "core/encoding.h"

#include <glib.h>

#include <algorithm>

namespace kicklex::core {

namespace {

bool starts_with(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// The bytes that Windows-1252 leaves undefined, and the control characters
// that no text a person typed holds.
bool is_windows_1252_text(unsigned char byte) {
  if (byte == '\t' || byte == '\n' || byte == '\r') return true;
  if (byte < 0x20 || byte == 0x7f) return false;
  return byte != 0x81 && byte != 0x8d && byte != 0x8f && byte != 0x90 && byte != 0x9d;
}

}  // namespace

TextEncoding guess_encoding(std::string_view bytes) {
  if (starts_with(bytes, "\xff\xfe")) return TextEncoding::utf16_le;
  if (starts_with(bytes, "\xfe\xff")) return TextEncoding::utf16_be;
  if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return TextEncoding::utf8;
  // A lone byte 0xE9 at the end of "caf" is no valid UTF-8 but passes here, and later converts to
  // "é".
  if (std::all_of(bytes.begin(), bytes.end(),
                  [](char c) { return is_windows_1252_text(static_cast<unsigned char>(c)); }))
    return TextEncoding::windows_1252;
  return TextEncoding::unknown;
}

std::optional<std::string> to_utf8(std::string_view bytes, TextEncoding encoding) {
  const char* from = nullptr;
  switch (encoding) {
    case TextEncoding::utf8:
      if (!g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return std::nullopt;
      return std::string(bytes);
    case TextEncoding::utf16_le:
    case TextEncoding::utf16_be:
      if (bytes.size() < 2) return std::nullopt;
      from = encoding == TextEncoding::utf16_le ? "UTF-16LE" : "UTF-16BE";
      // The mark is dropped without being compared, so the encoding must be one that was told by a
      // mark.
      bytes.remove_prefix(2);
      break;
    case TextEncoding::windows_1252:
      from = "WINDOWS-1252";
      break;
    case TextEncoding::unknown:
      return std::nullopt;
  }
  gsize written = 0;
  gchar* converted =
      g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", from, nullptr, &written, nullptr);
  if (converted == nullptr) return std::nullopt;
  // Taken by its length, since a converted NUL would otherwise end the string early and escape the
  // check below.
  std::string text(converted, written);
  g_free(converted);
  // A character that stands for the end of a text ends nothing in a list.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  return text;
}

}  // namespace kicklex::core
