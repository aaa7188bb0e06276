#pragma once

#include <gtkmm/adjustment.h>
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
#include <gtkmm/window.h>

#include <span>

#include "app/preferences.h"
#include "ui/binding.h"

namespace kicklex::settings {

// Controller of the settings window, built anew from settings.ui for each
// showing, and possibly ahead of the click: it is filled when it is shown.
// It keeps nothing of its own: the controls show and change the preferences
// and the remembered team names, most of them with effect at once; closing
// the window stores both.
class Settings {
 public:
  Settings(Gtk::Window& parent_window, app::Preferences& preferences);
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

  // The objects of settings.ui.
  Glib::RefPtr<Gtk::Adjustment> adjTimerLength;
  Glib::RefPtr<Gtk::ListStore> listTeams;
  Gtk::Window* winSettings = nullptr;
  Gtk::ComboBox *cmbLanguage = nullptr, *cmbBoardText = nullptr;
  Gtk::SpinButton* spnbtnTimerLength = nullptr;
  Gtk::RadioButton *btnVocabularyPositionTop = nullptr, *btnVocabularyPositionBottom = nullptr;
  Gtk::RadioButton *btnSelectionSource = nullptr, *btnSelectionTarget = nullptr, *btnSelectionBoth = nullptr;
  Gtk::FileChooserButton *filbtnVocabularyFolder = nullptr, *filbtnVocabularyFile = nullptr;
  Gtk::Button *btnVocabularyFolderClear = nullptr, *btnVocabularyFileClear = nullptr;
  Gtk::Grid* gridSettingsTeams = nullptr;
  Gtk::TreeView* treeTeams = nullptr;
  Gtk::CellRendererText* cellTeamName = nullptr;

  ui::Builder builder;
  app::Preferences& preferences;
  // Whether the language combo offered a choice when the window was shown:
  // where it cannot, closing keeps the stored language, Latin included.
  bool language_choosable_ = false;
};

// Escape closes the settings window as its close button does.
void add_keyboard_accelerators(Settings& settings);

// The open dialog's two filters for lists, on a file button.
void set_filter_for_file_button(Gtk::FileChooserButton& filebutton);

}  // namespace kicklex::settings
