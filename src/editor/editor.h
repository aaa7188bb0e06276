#pragma once

#include <gtkmm/button.h>
#include <gtkmm/cellrenderertext.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/liststore.h>
#include <gtkmm/messagedialog.h>
#include <gtkmm/treeview.h>
#include <gtkmm/treeviewcolumn.h>
#include <gtkmm/window.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/preferences.h"
#include "editor/import_dialog.h"
#include "editor/list_document.h"
#include "editor/pair_grid.h"
#include "editor/unit_list.h"
#include "ui/binding.h"

namespace kicklex::editor {

// Controller of one editor window, built from editor.ui: the file commands
// (Open, New, Save, Save as) and the question about unsaved changes, over
// the unit list and the pair grid. The list it edits is the_list(), one for
// the whole program.
class Editor {
 public:
  Editor(Gtk::Window& winGame, const app::Preferences& preferences);
  void show();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  static std::span<const ui::FieldBinding<Editor>> fields();
  static std::span<const ui::HandlerBinding> handlers();

  bool is_visible() const;
  // The import preview while it is shown.
  ImportDialog* import_dialog() const { return importing; }
  // Brings the window to the front.
  void present() { winEditor->present(); }

  // A new list, not saved, with one unit of these pairs: the words a match
  // left to practise. A list with unsaved changes is asked about first, as
  // before a new list.
  void open_practice_list(const std::string& unit_name, std::vector<core::VocablePair> pairs);

  // Shows a unit: its pairs in the grid, its name in the entry.
  void update_editor_values(const std::string& unit_name) { units->update_editor_values(unit_name); }
  // Asks the closing question when the list has unsaved changes (the grid's
  // last edits counted); true when it asks.
  bool ask_before_closing();

  // The object of editor.ui with this ID.
  GObject* object(const char* id) const { return builder.object(id); }

 private:
  void on_winEditor_show(Gtk::Widget* widget);
  bool on_winEditor_delete_event(Gtk::Widget* widget, GdkEventAny* event);
  void on_entUnitName_changed(Gtk::Widget* widget);
  void on_entUnitName_icon_press(Gtk::Widget* widget, GtkEntryIconPosition position, GdkEvent* event);
  bool on_entUnitName_key_press_event(Gtk::Widget* widget, GdkEventKey* event);
  void on_btnEditorUnitAdd_clicked(Gtk::Widget* widget);
  void on_btnEditorUnitRemove_clicked(Gtk::Widget* widget);
  void on_treeEditorUnits_row_activated(Gtk::Widget* widget, GtkTreePath* path, GtkTreeViewColumn* column);
  void on_listEditorUnits_row_changed(GObject* model, GtkTreePath* path, GtkTreeIter* iter);
  void on_celltxtEditorVocable_edited(Gtk::CellRendererText* renderer, const char* path, const char* text);
  void on_celltxtEditorTranslation_edited(Gtk::CellRendererText* renderer, const char* path, const char* text);
  void on_celltxtEditorVocable_editing_started(Gtk::CellRendererText* renderer, GtkCellEditable* editable,
                                               const char* path);
  void on_celltxtEditorTranslation_editing_started(Gtk::CellRendererText* renderer, GtkCellEditable* editable,
                                                   const char* path);
  bool on_treeEditorVocabulary_key_release_event(Gtk::Widget* widget, GdkEventKey* event);
  bool on_treeEditorVocabulary_focus_out_event(Gtk::Widget* widget, GdkEventFocus* event);
  void on_btnEditorOpen_clicked(Gtk::Widget* widget);
  void on_btnEditorNew_clicked(Gtk::Widget* widget);
  void on_btnEditorImport_clicked(Gtk::Widget* widget);
  void on_btnEditorSave_clicked(Gtk::Widget* widget);
  void on_btnEditorSaveAs_clicked(Gtk::Widget* widget);
  void on_btnDialogEditorCancel_clicked(Gtk::Widget* widget);
  void on_btnDialogEditorNoSave_clicked(Gtk::Widget* widget);
  void on_btnDialogEditorSave_clicked(Gtk::Widget* widget);
  bool on_dlgEditor_delete_event(Gtk::Widget* widget, GdkEventAny* event);

  // The objects of editor.ui.
  Glib::RefPtr<Gtk::ListStore> listEditorUnits, listEditorVocabulary;
  Gtk::Window* winEditor = nullptr;
  Gtk::Label* lblEditorFileName = nullptr;
  Gtk::Button *btnEditorOpen = nullptr, *btnEditorNew = nullptr, *btnEditorImport = nullptr, *btnEditorSave = nullptr,
              *btnEditorSaveAs = nullptr;
  Gtk::Entry* entUnitName = nullptr;
  Gtk::Button *btnEditorUnitAdd = nullptr, *btnEditorUnitRemove = nullptr;
  Gtk::TreeView *treeEditorUnits = nullptr, *treeEditorVocabulary = nullptr;
  Gtk::TreeViewColumn *treecolEditorUnits = nullptr, *treecolEditorVocable = nullptr;
  Gtk::CellRendererText *celltxtEditorVocable = nullptr, *celltxtEditorTranslation = nullptr;
  Gtk::Image* imgVocabularyWarning = nullptr;
  Gtk::MessageDialog* dlgEditor = nullptr;
  Gtk::Button *btnDialogEditorCancel = nullptr, *btnDialogEditorNoSave = nullptr, *btnDialogEditorSave = nullptr;

  // Copies what the grid holds into the unit it shows, when a cell changed.
  void take_grid_edits();
  // What the question about unsaved changes stands before, carried out by
  // its button that does not save.
  enum class Pending { close, new_list, open_list, practice_list };

  // The empty, untitled list with one unnamed unit.
  void reset_editor();
  // The list's file name in the title, marked while there are unsaved
  // changes.
  void show_file_name();
  void open_existing_vocabulary_list();
  // Shows the list of the pairs to practise that waits.
  void show_practice_list();
  void save_new_vocabulary_list();
  void ask_about_changes(Pending action);
  // Writes the list to `path`; false, after the save error dialog, when
  // that failed, and when another list took its place meanwhile.
  bool write_or_report(const std::string& path);

  const app::Preferences& preferences;
  ListDocument& document;
  ui::Builder builder;
  // Made once the builder has bound the widgets they work on.
  std::optional<PairGrid> grid;
  std::optional<UnitList> units;
  Pending pending = Pending::close;
  ImportDialog* importing = nullptr;
  core::ListContent practice;
};

}  // namespace kicklex::editor
