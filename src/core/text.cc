/*
 * Small stateless helpers for text and paths: filling patterns, ASCII-only case and blank tests
 * that do not depend on the process locale, and a scan of a locale listing that builds on the
 * lower-casing.
 */
#include "core/text.h"

#include <algorithm>
#include <filesystem>

namespace kicklex::core {

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string result;
  auto value = values.begin();
  std::size_t start = 0;
  // Only the pattern is searched, so a "{}" inside a value stays as text. With the one value "3",
  // "{} of {}" gives "3 of {}"; surplus values are dropped.
  for (std::size_t found; value != values.end() && (found = pattern.find("{}", start)) != std::string_view::npos;
       start = found + 2, ++value) {
    result.append(pattern.substr(start, found - start));
    result.append(*value);
  }
  result.append(pattern.substr(start));
  return result;
}

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool path_exists(const std::string& path) {
  std::error_code error;
  // With the error_code overload a failed lookup counts as absent instead of throwing
  // filesystem_error.
  return !path.empty() && std::filesystem::exists(path, error);
}

bool lists_c_utf8(std::string_view listing) {
  while (!listing.empty()) {
    const std::size_t end = std::min(listing.find('\n'), listing.size());
    std::string_view name = listing.substr(0, end);
    // The last line may lack its line feed: end is then the size, and end + 1 would lie past the
    // view.
    listing.remove_prefix(std::min(end + 1, listing.size()));
    if (name.ends_with('\r')) name.remove_suffix(1);
    if (!name.starts_with("C.")) continue;
    std::string code_set = ascii_lower(name.substr(2));
    std::erase(code_set, '-');
    if (code_set == "utf8") return true;
  }
  return false;
}

}  // namespace kicklex::core
