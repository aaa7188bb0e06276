/*
 * Rewrites typed or pasted text so that separators never reach a field, working out what to erase
 * before the cursor and what to insert. Unlike as_list_field, it keeps blanks at the ends, as
 * typing may go on there.
 */
#include "core/list_field.h"

namespace kicklex::core {

namespace {

bool is_separator(char c) { return c == ',' || c == ';' || c == '\t'; }

constexpr std::string_view SEPARATOR = " / ";

}  // namespace

std::optional<FieldTyping> typed_into_field(std::string_view before, std::string_view typed) {
  FieldTyping typing;
  std::string& out = typing.inserted;
  out.reserve(typed.size());
  bool after_separator = before.ends_with(SEPARATOR);
  for (const char c : typed) {
    if (is_separator(c)) {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      // Blanks before the cursor go only if nothing typed stands between: "," after "a " erases 1
      // and inserts " / ".
      if (out.empty())
        while (typing.erased < before.size() && before[before.size() - 1 - typing.erased] == ' ') ++typing.erased;
      out += SEPARATOR;
      after_separator = true;
    } else if (after_separator && c == ' ') {
      continue;  // the separator has its blank
    } else {
      out += c == '\r' || c == '\n' ? ' ' : c;
      after_separator = false;
    }
  }
  // A lone blank typed after " / " differs from the empty `out`, so it is swallowed.
  if (typing.erased == 0 && out == typed) return std::nullopt;
  return typing;
}

std::string as_typed(std::string text) {
  std::optional<FieldTyping> typing = typed_into_field({}, text);
  return typing ? std::move(typing->inserted) : std::move(text);
}

}  // namespace kicklex::core
