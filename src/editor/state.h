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
extern core::VocUnitsSnapshot voc_units_orig;
extern std::vector<std::string> unit_names;
// The name of the unit whose row was selected when last looked at.
extern std::string unit_selected;

// Whether the list has changes that are not saved.
bool check_vocabulary_list_changed();

}  // namespace kicklex::editor
