#pragma once

#include <string>

namespace kicklex::editor {

// Writes the editor's list to `voc_file_path`: the units in natural order,
// only complete pairs, through "<path>~" renamed over the file in one step.
// Returns a message for the user, empty on success. On success the list
// counts as saved; on any failure the file is as it was, the list keeps its
// unsaved changes and no "~" file is left.
std::string write_vocabulary(const std::string& voc_file_path);

}  // namespace kicklex::editor
