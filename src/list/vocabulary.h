#pragma once

#include <gtkmm/filechooserdialog.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/liststore.h>
#include <gtkmm/treemodelcolumn.h>
#include <gtkmm/window.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/vocabulary.h"

namespace kicklex::list {

using core::VocablePair;
using core::VocUnits;

// The columns of a unit list (the options' and the editor's): whether the
// unit is ticked, its label and its name.
struct UnitRow : Gtk::TreeModelColumnRecord {
  Gtk::TreeModelColumn<bool> active;
  Gtk::TreeModelColumn<Glib::ustring> label;
  Gtk::TreeModelColumn<Glib::ustring> unit;
  UnitRow() {
    add(active);
    add(label);
    add(unit);
  }
};
const UnitRow& unit_row();

// Asks whether a list in Windows-1252 is to be converted; true for yes.
using ConversionQuestion = std::function<bool()>;

// Reads a list file into `list_store` (one unticked row per unit, in order of
// first occurrence) and returns the units with their pairs. The text is empty
// on success and otherwise says why the file cannot be used; then the model
// and the units are empty.
// A file that is not UTF-8 is an error, which says that the editor can
// convert it where it can; given `ask`, it is converted instead: UTF-16 with
// a byte-order mark at once, Windows-1252 when `ask` says yes, and
// `converted` tells. `unit_order`, if given, gets the units' names in the
// rows' order.
// The file is read and taken apart in the background, with `shown_over`
// drawing itself meanwhile (and saying so when it takes a while); only the
// unit list is filled here.
std::pair<std::string, VocUnits> get_vocabulary(const Glib::RefPtr<Gtk::ListStore>& list_store,
                                                const std::string& voc_file_path, Gtk::Window* shown_over = nullptr,
                                                const ConversionQuestion& ask = nullptr, bool* converted = nullptr,
                                                std::vector<std::string>* unit_order = nullptr);

// Ticks the rows of a unit list whose `column` (the label or the unit's
// name) holds one of `names`; how many it ticked.
std::size_t tick_units(const Glib::RefPtr<Gtk::ListStore>& list_store, const std::vector<std::string>& names,
                       const Gtk::TreeModelColumn<Glib::ustring>& column);

// The open dialog for lists, over `parent_window`, opening in `folder` (the
// default folder), with the sample lists' folder in its side bar; not yet
// shown. The caller runs it, takes the file with chosen_list and lets it go.
std::unique_ptr<Gtk::FileChooserDialog> show_vocabulary_dialog(Gtk::Window& parent_window, const std::string& folder);

// The file chosen in that dialog; a sample list by its place in the data
// folder.
std::string chosen_list(const Gtk::FileChooser& dialog);

// The sample lists' folder as the dialogs' side bar shows it: a link named
// "Sample Lists" in the user's language, in the program's folder of the
// user's runtime folder, since the side bar and the path bar name a folder by
// its own name; the folder itself where no link can be made.
std::string sample_lists_link();

// The filter of list files: "CSV", by type and by name.
Glib::RefPtr<Gtk::FileFilter> csv_filter();

// Adds the two list filters, "CSV" (active) and "Text", to a file chooser.
void add_vocabulary_filters(Gtk::FileChooser& chooser);

// The load error dialog for a list that could not be read.
void get_vocabulary_error(const std::string& voc_file_path, Gtk::Window& parent_window,
                          const std::string& secondary_text);

}  // namespace kicklex::list
