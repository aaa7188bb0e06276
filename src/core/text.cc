#include "core/text.h"

#include <algorithm>
#include <filesystem>

namespace kicklex::core {

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string result;
  auto value = values.begin();
  std::size_t start = 0;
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

bool path_exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

}  // namespace kicklex::core
