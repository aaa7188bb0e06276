#include "core/catalogue.h"

#include <cstdint>

namespace kicklex::core {

namespace {

// Reads the 32-bit words of the file in the byte order its magic number gives.
class Words {
 public:
  explicit Words(std::string_view bytes) : bytes_(bytes) {}

  bool read_magic() {
    const auto magic = word(0, false);
    if (!magic) return false;
    if (*magic == 0x950412de) return true;
    swapped_ = true;
    return *magic == 0xde120495;
  }

  std::optional<std::uint32_t> at(std::size_t offset) const { return word(offset, swapped_); }

  // The text of a string-table entry: its length and offset at `entry`.
  std::optional<std::string_view> text(std::uint32_t entry) const {
    const auto length = at(entry), offset = at(entry + 4);
    if (!length || !offset || *offset > bytes_.size() || *length > bytes_.size() - *offset) return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

 private:
  std::optional<std::uint32_t> word(std::size_t offset, bool swapped) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[offset + i]));
      value |= swapped ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return value;
  }

  std::string_view bytes_;
  bool swapped_ = false;
};

// A plural entry holds its forms separated by NUL; the first one is used.
std::string first_form(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

}  // namespace

std::optional<Catalogue> parse_mo(std::string_view bytes) {
  Words words(bytes);
  if (!words.read_magic()) return std::nullopt;
  const auto count = words.at(8), originals = words.at(12), translations = words.at(16);
  if (!count || !originals || !translations || *count > bytes.size() / 8) return std::nullopt;
  Catalogue catalogue;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto original = words.text(*originals + 8 * i);
    const auto translation = words.text(*translations + 8 * i);
    if (!original || !translation) return std::nullopt;
    // The catalogue's header has no text of its own, nor has an entry that
    // begins with the separator of plural forms.
    std::string text = first_form(*original);
    if (text.empty()) continue;
    catalogue.emplace(std::move(text), first_form(*translation));
  }
  return catalogue;
}

}  // namespace kicklex::core
