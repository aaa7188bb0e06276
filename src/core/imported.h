#pragma once

// What every importer gives, and the rules its pairs and unit names follow
// to become part of a list.

#include <cstddef>
#include <functional>
#include <string>

#include "core/vocabulary.h"

namespace kicklex::core {

// What an import gives.
struct Imported {
  ListContent content;
  std::size_t unreadable = 0;  // records or entries that give no pair
  std::size_t replaced = 0;    // fields whose ",", ";" or tab became " / "
};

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
