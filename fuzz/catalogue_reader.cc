// Fuzz target for the catalogue reader: any bytes (a hostile .mo file: a
// wrong magic number, offsets and lengths past the end, tables that overlap,
// either byte order) are read without a crash, and a catalogue read from
// them, written again in either byte order, reads back the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"

namespace {

void put_word(std::string& out, std::uint32_t value, bool big_endian) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * (big_endian ? 3 - i : i))));
}

// A .mo file of the catalogue's entries, after the empty header entry.
std::string write_mo(const kicklex::core::Catalogue& catalogue, bool big_endian) {
  std::vector<std::pair<std::string, std::string>> entries{{"", "header"}};
  entries.insert(entries.end(), catalogue.begin(), catalogue.end());
  const auto count = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t originals = 28, translations = originals + 8 * count;
  std::uint32_t offset = translations + 8 * count;
  std::string head, tables, texts;
  put_word(head, 0x950412de, big_endian);
  put_word(head, 0, big_endian);
  put_word(head, count, big_endian);
  put_word(head, originals, big_endian);
  put_word(head, translations, big_endian);
  put_word(head, 0, big_endian);  // no hash table
  put_word(head, offset, big_endian);
  std::string original_table, translation_table;
  auto add = [&](std::string& table, const std::string& text) {
    put_word(table, static_cast<std::uint32_t>(text.size()), big_endian);
    put_word(table, offset, big_endian);
    texts += text;
    texts.push_back('\0');
    offset += static_cast<std::uint32_t>(text.size() + 1);
  };
  for (const auto& entry : entries) add(original_table, entry.first);
  for (const auto& entry : entries) add(translation_table, entry.second);
  return head + original_table + translation_table + texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kicklex::core::parse_mo;
  const auto catalogue = parse_mo(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!catalogue) return 0;
  for (const bool big_endian : {false, true}) {
    const auto again = parse_mo(write_mo(*catalogue, big_endian));
    if (!again || *again != *catalogue) std::abort();
  }
  return 0;
}
