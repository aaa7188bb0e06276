#pragma once

#include <gtkmm/adjustment.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/cellrenderertext.h>
#include <gtkmm/combobox.h>
#include <gtkmm/filechooserbutton.h>
#include <gtkmm/grid.h>
#include <gtkmm/liststore.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/switch.h>
#include <gtkmm/treeview.h>
#include <gtkmm/treeviewcolumn.h>
#include <gtkmm/window.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/preferences.h"
#include "ui/binding.h"

namespace kicklex::settings {

// The classes that have played, as the settings window lists, renames and
// removes them: `names` sorted, `rename` false (changing nothing) when the
// new name is taken or the class has gone, `remove` with all its turns.
struct Classes {
  std::function<std::vector<std::string>()> names;
  std::function<bool(const std::string& old_name, const std::string& new_name)> rename;
  std::function<void(const std::string& name)> remove;
};

// Controller of the settings window, built anew from settings.ui for each
// showing, and possibly ahead of the click: it is filled when it is shown.
// It keeps nothing of its own but the names of the classes it lists: the
// controls show and change the preferences and the remembered team names,
// most of them with effect at once, and closing the window stores both; a
// class is renamed or removed in its record at once.
class Settings {
 public:
  Settings(Gtk::Window& parent_window, app::Preferences& preferences, Classes classes);
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  static std::span<const ui::FieldBinding<Settings>> fields();
  static std::span<const ui::HandlerBinding> handlers();

  bool is_visible() const;
  void show();

  // The object of settings.ui with this ID.
  GObject* object(const char* id) const { return builder.object(id); }

  // The window's switches, each a preference that is on or off: the switch
  // of the ID shows it, and its handler sets it.
  struct PreferenceSwitch {
    const char* id;
    bool (app::Preferences::*get)() const;
  };
  static std::span<const PreferenceSwitch> switches();

 private:
  friend void add_keyboard_accelerators(Settings& settings);

  void on_winSettings_show(Gtk::Widget* widget);
  bool on_winSettings_delete_event(Gtk::Widget* widget, GdkEventAny* event);
  // The handler of each switch: `set` with the switch's state.
  template <void (app::Preferences::*set)(bool)>
  void on_switch_activated(Gtk::Widget* widget, GParamSpec* gparam);
  void on_cmbBoardText_changed(Gtk::Widget* widget);
  void on_spnbtnTimerLength_value_changed(Gtk::Widget* widget);
  void on_btnVocabularyPosition_toggled(Gtk::Widget* widget);
  void on_btnSelection_toggled(Gtk::Widget* widget);
  void on_filbtnVocabularyFolder_file_set(Gtk::Widget* widget);
  void on_btnVocabularyFolderClear_clicked(Gtk::Widget* widget);
  void on_filbtnVocabularyFile_file_set(Gtk::Widget* widget);
  void on_btnVocabularyFileClear_clicked(Gtk::Widget* widget);
  void on_treeTeams_row_activated(Gtk::Widget* widget, GtkTreePath* row, GtkTreeViewColumn* column);
  void on_cellTeamName_edited(Gtk::CellRendererText* renderer, const char* path, const char* text);
  void on_cellTeamName_editing_started(Gtk::CellRendererText* renderer, GtkCellEditable* editable, const char* path);
  void on_treeClasses_row_activated(Gtk::Widget* widget, GtkTreePath* row, GtkTreeViewColumn* column);
  void on_cellClassName_edited(Gtk::CellRendererText* renderer, const char* path, const char* text);

  void show_classes();
  // A modal warning over the window with an OK button.
  void warn(const std::string& text);

  // The objects of settings.ui.
  Glib::RefPtr<Gtk::Adjustment> adjTimerLength;
  Glib::RefPtr<Gtk::ListStore> listTeams, listClasses;
  Gtk::Window* winSettings = nullptr;
  Gtk::ComboBox *cmbLanguage = nullptr, *cmbBoardText = nullptr;
  Gtk::SpinButton* spnbtnTimerLength = nullptr;
  Gtk::RadioButton *btnVocabularyPositionTop = nullptr, *btnVocabularyPositionBottom = nullptr;
  Gtk::RadioButton *btnSelectionSource = nullptr, *btnSelectionTarget = nullptr, *btnSelectionBoth = nullptr;
  Gtk::FileChooserButton *filbtnVocabularyFolder = nullptr, *filbtnVocabularyFile = nullptr;
  Gtk::Button *btnVocabularyFolderClear = nullptr, *btnVocabularyFileClear = nullptr;
  Gtk::Box* boxSettingsLists = nullptr;
  Gtk::Grid* gridSettingsTeams = nullptr;
  Gtk::TreeView* treeTeams = nullptr;
  Gtk::CellRendererText* cellTeamName = nullptr;
  Gtk::Grid* gridSettingsClasses = nullptr;
  Gtk::TreeView* treeClasses = nullptr;
  Gtk::TreeViewColumn* colClassRemove = nullptr;

  ui::Builder builder;
  app::Preferences& preferences;
  // Whether the language combo offered a choice when the window was shown:
  // where it cannot, closing keeps the stored language, Latin included.
  bool language_choosable_ = false;
  Classes classes_;
  // The classes as the list shows them, row by row.
  std::vector<std::string> class_rows_;
};

// Escape closes the settings window as its close button does.
void add_keyboard_accelerators(Settings& settings);

// The open dialog's two filters for lists, on a file button.
void set_filter_for_file_button(Gtk::FileChooserButton& filebutton);

}  // namespace kicklex::settings
