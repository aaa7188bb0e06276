// Fuzz target for the list reader: any bytes are read without a crash, read
// in pieces they give the same list as read whole, a list read from them,
// written again, reads back to the same list, and its unit names sort in
// natural order as a simple reference sorts them.

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/vocabulary.h"

namespace {

// The reference: a name is a row of runs, other characters and digits in
// turn, beginning with other characters (perhaps none). Runs of other
// characters compare by their lower case; digits by their value, which two
// runs padded with zeros to one length show as plain text.
std::vector<std::string> runs_of(std::string_view name) {
  std::vector<std::string> runs{""};
  for (const char c : name) {
    const bool digit = c >= '0' && c <= '9';
    if (digit != (runs.size() % 2 == 0)) runs.emplace_back();
    runs.back() += c;
  }
  for (std::size_t i = 0; i < runs.size(); i += 2) {
    gchar* lower = g_utf8_strdown(runs[i].c_str(), static_cast<gssize>(runs[i].size()));
    runs[i] = lower;
    g_free(lower);
  }
  return runs;
}

bool reference_less(std::string_view a, std::string_view b) {
  const auto x = runs_of(a), y = runs_of(b);
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    std::string p = x[i], q = y[i];
    if (i % 2 == 1) {
      const std::size_t width = std::max(p.size(), q.size());
      p.insert(0, width - p.size(), '0');
      q.insert(0, width - q.size(), '0');
    }
    if (p != q) return p < q;
  }
  return x.size() < y.size();
}

}  // namespace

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
  std::vector<std::string> expected = parsed.content.unit_order;
  std::stable_sort(expected.begin(), expected.end(), reference_less);
  if (names != expected) std::abort();
  return 0;
}
