#pragma once

#include <gtkmm/image.h>
#include <gtkmm/liststore.h>
#include <gtkmm/treeview.h>
#include <gtkmm/treeviewcolumn.h>

#include <string>

#include "editor/list_document.h"

namespace kicklex::editor {

// The editor's grid of one unit's pairs, vocable and translation: its rows
// are edited in place, an empty row stays below the last one typed into,
// and a warning shows while a row has one side only. A cell never holds a
// field separator: typed or pasted, it becomes " / ". The unit takes the
// pairs when a cell is committed and when the grid loses the focus.
class PairGrid {
 public:
  struct Widgets {
    Glib::RefPtr<Gtk::ListStore> rows;
    Gtk::TreeView* view;
    Gtk::TreeViewColumn* vocable_column;
    Gtk::Image* warning;
  };
  PairGrid(ListDocument& document, const Widgets& widgets);

  // One empty row and no warning.
  void clear();
  // The pairs of a unit, then the empty row.
  void show(const std::string& unit_name);
  void set_sensitive(bool sensitive) { view_.set_sensitive(sensitive); }
  // A cell's new text (column 0 the vocable, 1 the translation).
  void edited(int column, const char* path, const char* text);
  // Return and Tab go on to the next cell to fill in.
  void key_released(const GdkEventKey& event);
  // A freshly named unit opens its first cell for typing.
  void start_typing_if_empty();
  // The grid's pairs become the unit's; an unnamed unit takes none. True
  // when the unit's pairs changed.
  bool copy_to_unit(const std::string& unit_name);
  // A cell being edited: typing makes its text no longer than 25
  // characters, or than it was when opened, and turns separators into
  // " / " as they come.
  static void limit_cell(GtkCellEditable* editable);

 private:
  // Shows the warning as the rows say; after a text typed into the last
  // row, an empty one goes below it.
  void check_vocabulary_data(const std::string& text);

  ListDocument& document_;
  Glib::RefPtr<Gtk::ListStore> rows_;
  Gtk::TreeView& view_;
  Gtk::TreeViewColumn& vocable_column_;
  Gtk::Image& warning_;
  // How many rows have one side only. The rows change only by showing a
  // unit and by editing a cell, which keep it.
  std::size_t incomplete_rows_ = 0;
  // Whether a cell was changed since the unit last took the pairs: a unit
  // of many thousand pairs takes a while to copy.
  bool unsynced_ = false;
};

}  // namespace kicklex::editor
