// Fuzz target for the list reader: any bytes are read without a crash, read
// in pieces they give the same list as read whole, and a list read from them,
// written again, reads back to the same list.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/vocabulary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kicklex::core;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParsedList parsed = parse_vocabulary(text);

  // Read in pieces of a size the input chooses, the list is the same.
  const std::size_t piece = size > 0 ? 1 + data[0] % 16 : 1;
  const auto streamed = read_vocabulary([&]() -> ReadPiece {
    return [rest = text, piece](char* buffer, std::size_t room) mutable -> std::ptrdiff_t {
      const std::size_t n = std::min({piece, room, rest.size()});
      rest.copy(buffer, n);
      rest.remove_prefix(n);
      return static_cast<std::ptrdiff_t>(n);
    };
  });
  if (!streamed || streamed->error != parsed.error || streamed->content.unit_order != parsed.content.unit_order ||
      streamed->content.units != parsed.content.units)
    std::abort();

  if (parsed.error != ListError::none) return 0;
  const ParsedList again = parse_vocabulary(format_vocabulary(parsed.content.unit_order, parsed.content.units));
  if (again.error != ListError::none || again.content.unit_order != parsed.content.unit_order ||
      again.content.units != parsed.content.units)
    std::abort();
  std::vector<std::string> names = parsed.content.unit_order;
  sort_natural(names);
  return 0;
}
