#pragma once

// What every importer gives, and the rules its pairs and unit names follow
// to become part of a list.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocabulary.h"

namespace kicklex::core {

// What an import gives, and every row or entry it leaves out, by reason.
struct Imported {
  ListContent content;
  std::size_t empty = 0;         // rows or entries with nothing in them
  std::size_t one_sided = 0;     // a vocable without its translation, or the reverse
  std::size_t without_unit = 0;  // a pair whose unit column is empty
  std::size_t switched_off = 0;  // switched off in the program that wrote them (left out or taken in)
  std::size_t missing = 0;       // entries a lesson names that the document lacks
  std::size_t replaced = 0;      // fields whose ",", ";" or tab became " / "
  // Columns past the pair that no pair takes: by the header's names, or by
  // their numbers from 1 where the header names none.
  std::vector<std::string> columns_left_out;
  std::size_t columns = 0;  // the most fields a record has
};

// Whether a row of a unit's name and a pair gives a pair; where it does not,
// the reason is counted.
bool counts_as_pair(Imported& imported, std::string_view unit, const VocablePair& pair);

// A text as a list can hold it in a field: each ",", ";" and tab becomes
// " / " (and `replaced` counts the text once), a line break a blank, and
// blanks at either end go.
std::string as_list_field(std::string_view text, std::size_t& replaced);
// The same for a text that is not needed afterwards (taken over when it is
// fine as it is).
std::string as_list_field(std::string&& text, std::size_t& replaced);

// Adds a unit's pairs to `imported` (a new unit at the end of the order).
void add_pair(Imported& imported, const std::string& unit, VocablePair pair);

// `name`, or where `taken` says it is taken "name (2)", "name (3)", … the
// first that is not.
std::string free_unit_name(const std::string& name, const std::function<bool(const std::string&)>& taken);

}  // namespace kicklex::core
