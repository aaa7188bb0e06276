#pragma once

// What every importer's fuzz target asks of what an import gives: no empty
// unit name, vocable or translation, nothing that separates a list's fields,
// and the same units and pairs once written as a list and read back.

#include <cstdlib>
#include <string>

#include "core/imported.h"

namespace kicklex::fuzz {

inline bool holds_separator(const std::string& text) { return text.find_first_of(",;\t\r\n") != std::string::npos; }

inline void check_imported(core::Imported imported) {
  if (imported.content.unit_order.empty()) return;
  for (const std::string& unit : imported.content.unit_order) {
    if (unit.empty() || holds_separator(unit)) std::abort();
    for (const core::VocablePair& pair : imported.content.units.at(unit))
      if (pair.vocable.empty() || pair.translation.empty() || holds_separator(pair.vocable) ||
          holds_separator(pair.translation))
        std::abort();
  }
  const std::string list = core::format_vocabulary(imported.content.unit_order, imported.content.units);
  const core::ParsedList read = core::parse_vocabulary(list);
  if (read.error != core::ListError::none) std::abort();
  for (const std::string& unit : imported.content.unit_order)
    if (read.content.units.at(unit) != imported.content.units.at(unit)) std::abort();
}

}  // namespace kicklex::fuzz
