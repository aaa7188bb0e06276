/*
 * Parses INI text into a map of sections, all or nothing: the first line that breaks a rule clears
 * `whole`, and the result is then dropped. Lookups go through IniFile::value, which compares keys
 * as given, so callers pass them in lower case.
 */
#include "core/ini.h"

#include <glib.h>

#include "core/text.h"

namespace kicklex::core {

std::optional<std::string> IniFile::value(const std::string& section, const std::string& key) const {
  const auto found_section = sections.find(section);
  if (found_section == sections.end()) return std::nullopt;
  const auto found = found_section->second.find(key);
  if (found == found_section->second.end()) return std::nullopt;
  return found->second;
}

bool is_utf8(std::string_view text) { return g_utf8_validate_len(text.data(), text.size(), nullptr); }

std::optional<IniFile> parse_ini(std::string_view text) {
  if (!is_utf8(text)) return std::nullopt;
  IniFile file;
  std::map<std::string, std::string>* section = nullptr;
  bool whole = true;
  for_each_line(text, [&](std::string_view raw) {
    // for_each_line can't be stopped from here, so the lines after a failure are passed over.
    if (!whole) return;
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') return;
    if (line.front() == '[') {
      if (line.size() < 3 || line.back() != ']') {
        whole = false;
        return;
      }
      const auto [entry, added] = file.sections.try_emplace(std::string(line.substr(1, line.size() - 2)));
      whole = added;
      // Stays valid while more sections are added, since std::map doesn't move its entries.
      section = &entry->second;
      return;
    }
    const std::size_t separator = line.find_first_of("=:");
    const std::string_view key = separator == std::string_view::npos ? "" : trimmed(line.substr(0, separator));
    // A line without a separator has an empty key and ends here, before `separator + 1` is used.
    if (section == nullptr || key.empty()) {
      whole = false;
      return;
    }
    whole = section->try_emplace(ascii_lower(key), trimmed(line.substr(separator + 1))).second;
  });
  if (!whole) return std::nullopt;
  return file;
}

}  // namespace kicklex::core
