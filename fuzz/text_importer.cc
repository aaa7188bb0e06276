// Fuzz target for importing a text of pairs (Quizlet, Anki, CSV, TSV): any
// bytes are read without a crash, in the layout they suggest and with each
// usual separator, between fields and between cards; what an import accepts, written as a list and read back,
// gives the same units and pairs, and no field (nor the unit's name given)
// holds what separates a list's fields.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/import_text.h"
#include "imported_check.h"

namespace {

using namespace kicklex::core;

// The name the teacher gives two columns' unit: here the input's first line
// where it is short (it may hold separators, as a file's name may).
std::string unit_name(const std::string& text) {
  const std::string first = text.substr(0, text.find('\n'));
  return first.size() <= 64 ? "Imported " + first : "Imported";
}

void check(const std::string& text, const TextLayout& layout) {
  kicklex::fuzz::check_imported(import_text(text, layout, unit_name(text)));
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
  // Cards between ";" or a typed text, as Quizlet's one-line export has them.
  for (const char* cards : {";", "||"}) {
    check(*text, guess_layout(*text, std::nullopt, cards));
    layout.cards = cards;
    layout.units = !layout.units;
    check(*text, layout);
  }
  return 0;
}
