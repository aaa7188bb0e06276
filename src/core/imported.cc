/*
 * Turns the raw texts of an import into list fields and sorts its rows into units. The counts and
 * the stored pairs share one Imported: counts_as_pair judges a row and counts a refusal, while
 * add_pair stores without judging, so the check has to come first.
 */
#include "core/imported.h"

#include "core/text.h"

namespace kicklex::core {

namespace {

// Most fields are fine as they are.
bool fine_as_it_is(std::string_view text) {
  // Emptiness is tested first because front() and back() need a character.
  if (text.empty() || is_blank(text.front()) || is_blank(text.back())) return false;
  for (const char c : text)
    if (c == ',' || c == ';' || c == '\t' || c == '\r' || c == '\n') return false;
  return true;
}

}  // namespace

std::string as_list_field(std::string&& text, std::size_t& replaced) {
  if (fine_as_it_is(text)) return std::move(text);
  return as_list_field(std::string_view(text), replaced);
}

std::string as_list_field(std::string_view text, std::size_t& replaced) {
  if (fine_as_it_is(text)) return std::string(text);
  bool had_separator = false;
  std::string field;
  field.reserve(text.size());
  bool after_separator = false;
  for (const char c : text) {
    // "a ; b" gives "a / b"; in "a;;b" the second separator takes the first one's trailing blank,
    // giving "a / / b".
    if (c == ',' || c == ';' || c == '\t') {
      while (!field.empty() && field.back() == ' ') field.pop_back();
      field += " / ";
      had_separator = after_separator = true;
    } else if (after_separator && is_blank(c)) {
      continue;  // the blank after the separator is the " / "'s
    } else {
      field += c == '\r' || c == '\n' ? ' ' : c;
      after_separator = false;
    }
  }
  if (had_separator) ++replaced;
  return std::string(trimmed(field));
}

// The first reason that fits is the only one counted: a one-sided row without a unit raises
// one_sided alone.
bool counts_as_pair(Imported& imported, std::string_view unit, const VocablePair& pair) {
  if (pair.vocable.empty() && pair.translation.empty())
    ++imported.empty;
  else if (pair.vocable.empty() || pair.translation.empty())
    ++imported.one_sided;
  else if (unit.empty())
    ++imported.without_unit;
  else
    return true;
  return false;
}

void add_pair(Imported& imported, const std::string& unit, VocablePair pair) {
  auto [unit_pairs, added] = imported.content.units.try_emplace(unit);
  // Later pairs of a known unit leave the order as it is, so its name isn't repeated there.
  if (added) imported.content.unit_order.push_back(unit);
  unit_pairs->second.push_back(std::move(pair));
}

std::string free_unit_name(const std::string& name, const std::function<bool(const std::string&)>& taken) {
  if (!taken(name)) return name;
  for (unsigned number = 2;; ++number) {
    std::string numbered = name + " (" + std::to_string(number) + ")";
    if (!taken(numbered)) return numbered;
  }
}

}  // namespace kicklex::core
