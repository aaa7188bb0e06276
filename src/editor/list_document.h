#pragma once

// The list being edited, without the toolkit: what the editor windows show
// and change, whether it has unsaved changes, and its saving. Its texts for
// the user pass through the program's translation, which is why it lives
// beside the editor and not in core.

#include <string>
#include <vector>

#include "core/vocabulary.h"

namespace kicklex::editor {

class ListDocument {
 public:
  // The file the list was opened from or saved to; empty while untitled.
  std::string voc_file_path;
  core::VocUnits voc_units;
  // The list as it was last opened or saved, to tell unsaved changes.
  core::VocUnitsSnapshot voc_units_orig;
  // The units' names in the order they were added.
  std::vector<std::string> unit_names;

  // The empty, untitled list with one unnamed unit, nothing unsaved.
  void reset();
  // Takes a list read from `path`. A list converted from another encoding
  // becomes a new one: untitled, and unsaved until it is saved in UTF-8. Any
  // other counts as saved once mark_saved has run.
  void open(const std::string& path, core::ListContent content, bool converted);
  void mark_saved() { voc_units_orig = voc_units; }
  // The same with the snapshot of the units as they were opened, which for a
  // long list takes a while: the window makes it in the background, from
  // the content before it is opened here.
  void mark_saved(core::VocUnitsSnapshot as_opened) { voc_units_orig = std::move(as_opened); }
  // Whether the list has changes that are not saved.
  bool check_vocabulary_list_changed() const { return !voc_units_orig.equals(voc_units); }

  bool has_unit(const std::string& name) const;
  void add_unnamed_unit() { unit_names.emplace_back(); }
  // The unit keeps its pairs under its new name.
  void rename_unit(const std::string& old_name, const std::string& new_name);
  void remove_unit(const std::string& name);
  // Adds the units of an import after the list's own, each under a name not
  // yet taken ("Animals (2)" where "Animals" is); a new list's unnamed,
  // empty unit makes way for them. Returns the names they got, in order.
  std::vector<std::string> add_units(core::ListContent content);

  // A save in three steps, so that the file can be written on a thread of
  // its own while the list stays the main thread's alone. The list as it
  // stands, made ready here: its units sorted into natural order, a copy
  // for the file.
  struct Saving {
    std::string path;
    std::vector<std::string> unit_names;
    core::VocUnitsSnapshot units;
    unsigned list = 0;  // which list it was: a reset or an open makes another
  };
  Saving prepare_save(const std::string& path);
  // Writes the file from the copy alone, on any thread: only complete pairs,
  // through "<path>~" renamed over the file in one step. Returns a message
  // for the user, empty on success; on any failure the file is as it was and
  // no "~" file is left.
  static std::string write_file(const Saving& saving);
  // Once the file has landed: the list counts as saved under its path, as it
  // stood when the save began (a change made meanwhile stays unsaved). False
  // when another list has taken its place meanwhile, which stays as it is.
  bool saved(Saving saving);

  // All three at once: the file written, and on success the list saved
  // under `path`; on a failure it keeps its unsaved changes.
  std::string write_vocabulary(const std::string& path);

 private:
  unsigned list_ = 0;
};

// The list of this run: every editor window shows and edits this one.
ListDocument& the_list();

}  // namespace kicklex::editor
