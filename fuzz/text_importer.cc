// Fuzz target for importing a text of pairs (Quizlet, Anki, CSV, TSV): any
// bytes are read without a crash, in the layout they suggest and with each
// usual separator; what an import accepts, written as a list and read back,
// gives the same units and pairs, and no field holds what separates a
// list's fields.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/import_text.h"

namespace {

using namespace kicklex::core;

bool holds_separator(const std::string& text) { return text.find_first_of(",;\t\r\n") != std::string::npos; }

void check(const std::string& text, const TextLayout& layout) {
  Imported imported = import_text(text, layout, "Imported");
  if (imported.content.unit_order.empty()) return;
  for (const std::string& unit : imported.content.unit_order) {
    if (unit.empty() || holds_separator(unit)) std::abort();
    for (const VocablePair& pair : imported.content.units.at(unit))
      if (pair.vocable.empty() || pair.translation.empty() || holds_separator(pair.vocable) ||
          holds_separator(pair.translation))
        std::abort();
  }
  const std::string list = format_vocabulary(imported.content.unit_order, imported.content.units);
  const ParsedList read = parse_vocabulary(list);
  if (read.error != ListError::none) std::abort();
  for (const std::string& unit : imported.content.unit_order)
    if (read.content.units.at(unit) != imported.content.units.at(unit)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<std::string> text = import_encoding(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!text) return 0;
  TextLayout layout = guess_layout(*text);
  check(*text, layout);
  for (const char* separator : {"\t", ",", ";"}) {
    layout.separator = separator;
    layout.units = !layout.units;
    check(*text, layout);
  }
  return 0;
}
