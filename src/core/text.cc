#include "core/text.h"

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

}  // namespace kicklex::core
