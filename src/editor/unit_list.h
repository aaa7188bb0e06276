#pragma once

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/liststore.h>
#include <gtkmm/treeview.h>
#include <gtkmm/treeviewcolumn.h>
#include <gtkmm/window.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/list_document.h"
#include "editor/pair_grid.h"
#include "list/vocabulary.h"

namespace kicklex::editor {

// The editor's list of units with the entry that names the selected one:
// adding a unit below the selected one, naming and removing it. The grid
// shows the pairs of the unit chosen here.
class UnitList {
 public:
  struct Widgets {
    Gtk::Window* window;  // the editor window, over which questions are asked
    Glib::RefPtr<Gtk::ListStore> rows;
    Gtk::TreeView* view;
    Gtk::TreeViewColumn* column;
    Gtk::Entry* name;
    Gtk::Button* add;
    Gtk::Button* remove;
  };
  // `changed` is told after the units changed: a unit named, added or
  // removed.
  UnitList(ListDocument& document, PairGrid& grid, const Widgets& widgets, std::function<void()> changed);
  ~UnitList();
  UnitList(const UnitList&) = delete;
  UnitList& operator=(const UnitList&) = delete;

  // One unnamed unit, selected, waiting for its name.
  void reset();
  // The selected row and its unit's name: the list's selection is the one
  // place that says which unit is selected.
  std::pair<Gtk::TreeIter, std::string> get_selected_editor_unit() const;
  // Shows a unit: its pairs in the grid, its name in the entry.
  void update_editor_values(const std::string& unit_name);
  // Fills the rows from a list file (see list::get_vocabulary); the cursor
  // stays where it is until they are all there.
  std::pair<std::string, core::VocUnits> read(const std::string& path, const list::ConversionQuestion& ask,
                                              bool* converted, std::vector<std::string>* unit_order);
  // After a list is read: its first unit, shown.
  void show_first();
  // A list made rather than read: a row for each of its units, the first
  // shown, or the one named `shown`.
  void show_units(const std::vector<std::string>& names, const std::string& shown = {});
  // The last unit stays.
  void update_remove_button() { remove_.set_sensitive(rows_->children().size() > 1); }

  // The entry's text as a name: empty, taken, the selected unit's or new.
  void name_changed();
  // Keeps separators out of names; Return names the unit where it may.
  bool name_key_pressed(const GdkEventKey& event);
  // Gives the selected unit the entry's name.
  void name_selected_unit();
  // A changed row becomes the cursor's.
  void row_changed(GtkTreePath* path);
  void add();
  // Removes the selected unit, after a question if it has pairs.
  void remove();

 private:
  // What the entry's text is as the selected unit's name.
  enum class NameState {
    empty,
    taken,      // another unit's
    unchanged,  // the selected unit's own
    free,       // the unit can take it
  };
  void set_unit_controls_sensitive(bool sensitive);
  // Keeps the name's state and shows it by the entry's icon.
  void show_name_state(NameState state);

  ListDocument& document_;
  PairGrid& grid_;
  Gtk::Window& window_;
  Glib::RefPtr<Gtk::ListStore> rows_;
  Gtk::TreeView& view_;
  Gtk::TreeViewColumn& column_;
  Gtk::Entry& name_;
  Gtk::Button& add_;
  Gtk::Button& remove_;
  std::function<void()> changed_;
  // What the entry's text is as a name; Return names the unit by it.
  NameState name_state_ = NameState::empty;
  // The unit whose pairs the grid shows.
  std::string shown_unit_;
  // While an opened list fills the rows, whose cursor goes to its first
  // unit once they are all there.
  bool filling_ = false;
  sigc::connection selection_changed_;
};

}  // namespace kicklex::editor
