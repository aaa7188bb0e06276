#pragma once

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kicklex::core {

// An INI file as the configuration store reads it: section names exactly as
// written, key names in lower case, values without the blanks around them.
struct IniFile {
  std::map<std::string, std::map<std::string, std::string>> sections;

  // The value of a key, or nothing when the section or key is missing.
  std::optional<std::string> value(const std::string& section, const std::string& key) const;
  bool has_section(const std::string& section) const { return sections.count(section) != 0; }
};

// Reads the text of an INI file. Lines end with LF, CR LF or CR; a line is a
// header "[name]", a value line (key, "=" or ":", value), a comment (its
// first non-blank character "#" or ";") or empty. Nothing when the text
// cannot be taken as a whole: not UTF-8, a value before the first header, a
// line of no known kind, a section or key given twice.
std::optional<IniFile> parse_ini(std::string_view text);

// Splits a text at LF, CR LF and lone CR; a final line end starts no line.
template <class Visit>
void for_each_line(std::string_view text, Visit visit) {
  const char* position = text.data();
  const char* const end = position + text.size();
  while (position < end) {
    // Line feeds end most lines; a carriage return before one ends it too.
    const char* feed = static_cast<const char*>(std::memchr(position, '\n', end - position));
    const char* line_end = feed != nullptr ? feed : end;
    const char* ret = static_cast<const char*>(std::memchr(position, '\r', line_end - position));
    if (ret != nullptr) line_end = ret;
    visit(std::string_view(position, line_end - position));
    if (line_end == end) return;
    position = line_end + 1;
    if (*line_end == '\r' && position < end && *position == '\n') ++position;
  }
}

// Whether the bytes are well-formed UTF-8.
bool is_utf8(std::string_view text);

}  // namespace kicklex::core
