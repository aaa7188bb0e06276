// Fuzz target for importing a KVTML document: any bytes are read without a
// crash or a hang, with each pair of its languages; what an import accepts,
// written as a list and read back, gives the same units and pairs, and no
// field holds what separates a list's fields.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/import_kvtml.h"
#include "core/import_text.h"

namespace {

using namespace kicklex::core;

bool holds_separator(const std::string& text) { return text.find_first_of(",;\t\r\n") != std::string::npos; }

void check(const KvtmlDocument& document, std::size_t vocable, std::size_t translation) {
  Imported imported = import_kvtml(document, vocable, translation, "Imported");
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
  const KvtmlRead read = read_kvtml(*text);
  if (read.error != KvtmlRead::Error::none) {
    if (!read.document.entries.empty() || read.line < 0) std::abort();
    return 0;
  }
  const std::size_t languages = std::max<std::size_t>(read.document.languages.size(), 2);
  for (std::size_t vocable = 0; vocable < std::min<std::size_t>(languages, 3); ++vocable)
    for (std::size_t translation = 0; translation < std::min<std::size_t>(languages, 3); ++translation)
      check(read.document, vocable, translation);
  return 0;
}
