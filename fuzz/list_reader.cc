// Fuzz target for the list reader: any bytes are read without a crash, and
// a list read from them, written again, reads back to the same list.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/vocabulary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kicklex::core;
  ParsedList parsed = parse_vocabulary(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.error != ListError::none) return 0;
  const ParsedList again = parse_vocabulary(format_vocabulary(parsed.content.unit_order, parsed.content.units));
  if (again.error != ListError::none || again.content.unit_order != parsed.content.unit_order ||
      again.content.units != parsed.content.units)
    std::abort();
  std::vector<std::string> names = parsed.content.unit_order;
  sort_natural(names);
  return 0;
}
