#pragma once

#include <string>
#include <vector>

#include "core/vocabulary.h"

namespace kicklex::editor {

// The list being edited; one for the whole program, shared by every editor
// window.
extern std::string voc_file_path;
extern core::VocUnits voc_units;
// The list as it was last opened or saved, to tell unsaved changes.
extern core::VocUnits voc_units_orig;
extern std::vector<std::string> unit_names;

}  // namespace kicklex::editor
