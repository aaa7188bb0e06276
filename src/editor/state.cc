/*
 * Defines the editor's shared state and finds unsaved changes by comparing the units with their
 * snapshot.
 */
#include "editor/state.h"

namespace kicklex::editor {

std::string voc_file_path;
core::VocUnits voc_units;
core::VocUnitsSnapshot voc_units_orig;
std::vector<std::string> unit_names;
std::string unit_selected;

bool check_vocabulary_list_changed() { return !voc_units_orig.equals(voc_units); }

}  // namespace kicklex::editor
