// Fuzz target for importing a KVTML document: any bytes are read without a
// crash or a hang (KVTML 2 and 1), with each pair of its languages, its
// switched-off entries left out and taken in; what an import accepts,
// written as a list and read back, gives the same units and pairs, and no
// field holds what separates a list's fields.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/import_kvtml.h"
#include "core/import_text.h"
#include "imported_check.h"

namespace {

using namespace kicklex::core;

void check(const KvtmlDocument& document, std::size_t vocable, std::size_t translation) {
  for (const bool switched_off : {false, true})
    kicklex::fuzz::check_imported(import_kvtml(document, vocable, translation, "Imported", switched_off));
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
