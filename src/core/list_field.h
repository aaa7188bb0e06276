#pragma once

// Typing into a field of a list: the characters that separate fields in a
// list file become what an import makes of them, at once, so that what the
// editor shows is what the file keeps.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kicklex::core {

// What typing (or pasting) a text into a field does: `erased` blanks go
// from before the cursor, then `inserted` goes in.
struct FieldTyping {
  std::size_t erased = 0;
  std::string inserted;
  bool operator==(const FieldTyping&) const = default;
};

// Typing `typed` into a field whose text before the cursor is `before`: each
// ",", ";" and tab becomes " / ", taking the blanks typed before it (also
// those before the cursor) and a blank typed right after it; a line break
// becomes a blank. Nothing when `typed` goes in as it is.
std::optional<FieldTyping> typed_into_field(std::string_view before, std::string_view typed);

// A whole text as typing it into an empty field makes it.
std::string as_typed(std::string text);

}  // namespace kicklex::core
