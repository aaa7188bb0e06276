/*
 * Works out what differs between Windows and POSIX systems: paths, line ends, display scale,
 * language settings and the conversion between UTF-8 and UTF-16. The platform, folders and locale
 * names all come in as arguments, and nothing is read from or set in the system, so either
 * platform's answers can be had on both. The two converters are strict inverses: malformed input
 * gives nothing, never a replacement character.
 */
#include "core/platform.h"

#include "core/text.h"

namespace kicklex::core {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True for an empty text, so callers check the length as well.
bool all_of(std::string_view text, bool (*test)(char)) {
  for (char c : text)
    if (!test(c)) return false;
  return true;
}

}  // namespace

std::string join_path(Platform platform, std::string_view folder, std::string_view name) {
  const char separator = platform == Platform::windows ? '\\' : '/';
  std::string path(folder);
  // An empty folder gives the bare name, not a path from the root. Windows also takes "/" as a
  // separator, so "C:/data/" gets no second one.
  if (!path.empty() && path.back() != separator && !(platform == Platform::windows && path.back() == '/'))
    path += separator;
  return path.append(name);
}

std::string_view line_end(Platform platform) { return platform == Platform::windows ? "\r\n" : "\n"; }

std::string config_dir(Platform platform, std::string_view home, std::string_view appdata) {
  if (platform == Platform::posix) return join_path(platform, join_path(platform, home, ".config"), "kicklex");
  // Only Windows looks at appdata; when it is empty, the usual folder below home stands in.
  const std::string roaming = appdata.empty() ? join_path(platform, home, "AppData\\Roaming") : std::string(appdata);
  return join_path(platform, roaming, "kicklex");
}

double scale_from_dpi(std::optional<std::uint32_t> applied_dpi) {
  // 96 dots per inch is scale 1, so 144 gives 1.5. An unknown or zero value counts as 1.
  return applied_dpi && *applied_dpi > 0 ? *applied_dpi / 96.0 : 1.0;
}

std::string picture_path(Platform platform, std::string_view pixmaps_dir, std::string_view file) {
  // On Windows the path is relative, with forward slashes, and pixmaps_dir plays no part.
  if (platform == Platform::windows) return std::string("data/pixmaps/").append(file);
  return join_path(platform, pixmaps_dir, file);
}

bool latin_possible(Platform platform, std::string_view locale_listing) {
  return platform == Platform::windows || lists_c_utf8(locale_listing);
}

std::vector<std::pair<std::string, std::string>> language_environment(Platform platform, bool latin,
                                                                      std::string_view default_locale) {
  if (platform == Platform::posix) {
    if (!latin) return {};
    // The window definitions are translated by the process's own lookup,
    // which follows LANGUAGE; it names the Latin catalogue too.
    return {{"LANG", "C.UTF-8"}, {"LANGUAGE", "va"}};
  }
  if (latin) return {{"LANG", "va"}};
  // An empty list means that there is nothing to set.
  if (default_locale.empty()) return {};
  return {{"LANG", std::string(default_locale)}};
}

std::string locale_from_windows_name(std::string_view name) {
  // A sort order may follow the name after "_" ("de-DE_phoneb").
  name = name.substr(0, name.find('_'));
  const std::size_t first_end = std::min(name.find('-'), name.size());
  const std::string_view language = name.substr(0, first_end);
  // Anything but two or three letters in front gives an empty locale, an empty name included.
  if (language.size() < 2 || language.size() > 3 || !all_of(language, is_letter)) return {};
  std::string locale = ascii_lower(language);
  std::string_view rest = name.substr(first_end);
  while (!rest.empty()) {
    // What is left starts with "-" on each round. The first part that looks like a region wins and
    // others are skipped: "zh-Hans-CN" passes over "Hans" and gives "zh_CN".
    rest.remove_prefix(1);
    const std::string_view part = rest.substr(0, std::min(rest.find('-'), rest.size()));
    rest.remove_prefix(part.size());
    if ((part.size() == 2 && all_of(part, is_letter)) || (part.size() == 3 && all_of(part, is_digit))) {
      locale += '_';
      for (char c : part) locale += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      break;
    }
  }
  return locale;
}

std::optional<std::u16string> utf16_from_utf8(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell the length; 0 marks a byte that cannot start a character.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are not UTF-8.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
    // Beyond 16 bits a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which splits into
    // D83D and DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      result += static_cast<char16_t>(0xD800 + (code >> 10));
      result += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      result += static_cast<char16_t>(code);
    }
    i += length;
  }
  return result;
}

std::optional<std::string> utf8_from_utf16(std::u16string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    // A low surrogate is consumed together with its high one below, so one met here stands alone.
    if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return std::nullopt;
      // The increment steps over the low surrogate, so the loop goes on after the pair.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    // The shortest form is chosen, as utf16_from_utf8 demands; U+20AC becomes E2 82 AC.
    if (code < 0x80) {
      result += static_cast<char>(code);
    } else if (code < 0x800) {
      result += static_cast<char>(0xC0 | (code >> 6));
      result += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      result += static_cast<char>(0xE0 | (code >> 12));
      result += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      result += static_cast<char>(0xF0 | (code >> 18));
      result += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      result += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return result;
}

}  // namespace kicklex::core
