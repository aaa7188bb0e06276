#pragma once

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
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      visit(text.substr(start));
      return;
    }
    visit(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

// Whether the bytes are well-formed UTF-8.
bool is_utf8(std::string_view text);

}  // namespace kicklex::core
