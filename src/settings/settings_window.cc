/*
 * Fills the settings window from the shared preferences at each showing and passes changes to the
 * preferences' setters as the controls report them; the language alone is read when the window
 * closes. Closing also saves the configuration and the team names, then hides the window so that
 * it can be shown again. The team list edits app::team_names directly and finds entries by name,
 * while the class list goes through classes_ and finds them by index, with class_rows_ kept in
 * step with the rows of listClasses.
 */
#include "settings/settings_window.h"

#include <glibmm/miscutils.h>
#include <gtkmm/messagedialog.h>

#include <algorithm>
#include <cmath>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "app/remembered.h"
#include "core/text.h"
#include "list/vocabulary.h"
#include "ui/keys.h"
#include "ui/messages.h"

namespace kicklex::settings {

using app::_;

// The member's own name becomes the string given to ui::field, so renaming a member changes that
// string too.
#define FIELD(id) ui::field<&Settings::id>(#id)
std::span<const ui::FieldBinding<Settings>> Settings::fields() {
  // Static, because the returned span only points at the table and must outlive the call.
  static const ui::FieldBinding<Settings> table[] = {
      FIELD(adjTimerLength),
      FIELD(listTeams),
      FIELD(winSettings),
      FIELD(cmbLanguage),
      FIELD(cmbBoardText),
      FIELD(spnbtnTimerLength),
      FIELD(btnVocabularyPositionTop),
      FIELD(btnVocabularyPositionBottom),
      FIELD(btnSelectionSource),
      FIELD(btnSelectionTarget),
      FIELD(btnSelectionBoth),
      FIELD(filbtnVocabularyFolder),
      FIELD(filbtnVocabularyFile),
      FIELD(btnVocabularyFolderClear),
      FIELD(btnVocabularyFileClear),
      FIELD(boxSettingsLists),
      FIELD(gridSettingsTeams),
      FIELD(treeTeams),
      FIELD(cellTeamName),
      FIELD(listClasses),
      FIELD(gridSettingsClasses),
      FIELD(treeClasses),
      FIELD(colClassRemove),
  };
  return table;
}
#undef FIELD

// Pairs a switch's ID with the getter that fills it. The matching setters stand in handlers(), so
// a new switch needs a row in both tables.
std::span<const Settings::PreferenceSwitch> Settings::switches() {
  using P = app::Preferences;
  static constexpr PreferenceSwitch table[] = {
      {"swtDarkTheme", &P::dark_theme},
      {"swtKeyboard", &P::keyboard},
      {"swtLargerFont", &P::larger_font},
      {"swtSound", &P::sound},
  };
  return table;
}

#define HANDLER(name) ui::handler<&Settings::name>(#name)
// The switch handlers have no methods of their own: `name` is only the text that is registered,
// and `set` picks the instance of on_switch_activated that runs.
#define SWITCH_HANDLER(name, set) ui::handler<&Settings::on_switch_activated<&app::Preferences::set>>(#name)
std::span<const ui::HandlerBinding> Settings::handlers() {
  static const ui::HandlerBinding table[] = {
      HANDLER(on_winSettings_show),
      HANDLER(on_winSettings_delete_event),
      SWITCH_HANDLER(on_swtDarkTheme_activated, set_dark_theme),
      SWITCH_HANDLER(on_swtKeyboard_activated, set_keyboard),
      SWITCH_HANDLER(on_swtLargerFont_activated, set_larger_font),
      SWITCH_HANDLER(on_swtSound_activated, set_sound),
      HANDLER(on_cmbBoardText_changed),
      HANDLER(on_spnbtnTimerLength_value_changed),
      HANDLER(on_btnVocabularyPosition_toggled),
      HANDLER(on_btnSelection_toggled),
      HANDLER(on_filbtnVocabularyFolder_file_set),
      HANDLER(on_btnVocabularyFolderClear_clicked),
      HANDLER(on_filbtnVocabularyFile_file_set),
      HANDLER(on_btnVocabularyFileClear_clicked),
      HANDLER(on_treeTeams_row_activated),
      HANDLER(on_cellTeamName_edited),
      HANDLER(on_cellTeamName_editing_started),
      HANDLER(on_treeClasses_row_activated),
      HANDLER(on_cellClassName_edited),
  };
  return table;
}
#undef SWITCH_HANDLER
#undef HANDLER

namespace {

// The name that a row of the team list shows.
std::string name_at(const Gtk::TreeIter& row) {
  Glib::ustring name;
  row->get_value(0, name);
  return name;
}

// The first remembered name equal to `name`.
std::vector<std::string>::iterator first_named(const std::string& name) {
  // Gives end() when the name is not remembered, so callers check before using the result. Among
  // duplicates it takes the first, whichever row was meant; the names left over are the same
  // either way.
  return std::find(app::team_names.begin(), app::team_names.end(), name);
}

}  // namespace

Settings::Settings(Gtk::Window& parent_window, app::Preferences& preferences, Classes classes)
    : builder(Glib::build_filename(app::UI_DIR, "settings.ui")),
      preferences(preferences),
      classes_(std::move(classes)) {
  // Comes before the lines below, which already use the widget members named in fields().
  builder.attach(*this);
  add_keyboard_accelerators(*this);
  set_filter_for_file_button(*filbtnVocabularyFile);
  winSettings->set_transient_for(parent_window);
}

// The controls are filled from the preferences as the window is shown.
void Settings::show() { winSettings->show(); }

bool Settings::is_visible() const { return winSettings->get_visible(); }

// Setting a control here can emit its change signal, so the handlers below may run while the
// window is still being filled.
void Settings::on_winSettings_show(Gtk::Widget*) {
  for (const PreferenceSwitch& row : switches())
    dynamic_cast<Gtk::Switch&>(*Glib::wrap(GTK_WIDGET(builder.object(row.id)))).set_active((preferences.*row.get)());

  // Latin needs an installed catalogue and a system that can show it; a
  // language the file names otherwise shows as Latin.
  const bool latin = preferences.language() != core::Language::system;
  // Someone already on Latin may still switch back without latin_workaround. Installed, on the
  // system language and without the workaround, the box is locked.
  language_choosable_ = app::installed && (latin || app::latin_workaround);
  // Row 0 is the system language and row 1 Latin; the delete handler reads the rows the same way.
  // Uninstalled, row 0 shows even if the preference is Latin.
  cmbLanguage->set_active(app::installed && latin ? 1 : 0);
  cmbLanguage->set_sensitive(language_choosable_);
  if (!language_choosable_) cmbLanguage->set_tooltip_text(_("Not available for OS / uninstalled application"));

  cmbBoardText->set_active(static_cast<int>(preferences.board_text()));
  spnbtnTimerLength->set_value(preferences.timer_length());

  (preferences.vocable_position() == core::VocablePosition::top ? btnVocabularyPositionTop
                                                                : btnVocabularyPositionBottom)
      ->set_active(true);
  // A side the file does not name leaves the buttons as they are.
  if (const auto selection = preferences.named_selection())
    (*selection == core::Selection::source   ? btnSelectionSource
     : *selection == core::Selection::target ? btnSelectionTarget
                                             : btnSelectionBoth)
        ->set_active(true);

  filbtnVocabularyFolder->set_filename(preferences.default_folder());
  if (!preferences.default_file().empty()) filbtnVocabularyFile->set_filename(preferences.default_file());

  // Runs first because the visibility test below reads the class_rows_ it fills. The teams come
  // last, as their part may return early.
  show_classes();
  // Beside the other settings, where there is a list to show.
  boxSettingsLists->set_visible(!app::team_names.empty() || !class_rows_.empty());
  if (app::team_names.empty()) {
    gridSettingsTeams->hide();
    return;
  }
  gridSettingsTeams->show();
  listTeams->clear();
  // Sorts the remembered names themselves, not a copy, so the new order stays after the window
  // closes.
  std::sort(app::team_names.begin(), app::team_names.end());
  for (const std::string& name : app::team_names) listTeams->append()->set_value(0, Glib::ustring(name));
}

bool Settings::on_winSettings_delete_event(Gtk::Widget*, GdkEventAny*) {
  const core::Language before = preferences.language();
  // A locked box may show row 0 while the preference is Latin; reading it then would lose the
  // user's language.
  if (language_choosable_)
    preferences.set_language(cmbLanguage->get_active_row_number() == 0 ? core::Language::system
                                                                       : core::Language::latin);
  if (preferences.language() != before) {
    Gtk::MessageDialog message(*winSettings, _("You changed the language."), false, Gtk::MESSAGE_INFO, Gtk::BUTTONS_OK);
    message.set_secondary_text(_("Restart the application to pick up the change!"));
    message.run();
  }
  // Written in the background; a refusal is told over the main window.
  app::save_config_file([](app::SaveResult result) { ui::report_config_refusal(result, ui::active_window()); });
  // Deleting or renaming a team changes app::team_names in memory only, until this call.
  app::save_team_names();
  winSettings->hide();
  // True stops GTK's default handling, which would destroy the window that show() needs again.
  return true;
}

// Filling the window sets each control to what the preference holds: the
// preferences tell only real changes.
template <void (app::Preferences::*set)(bool)>
void Settings::on_switch_activated(Gtk::Widget* widget, GParamSpec*) {
  (preferences.*set)(static_cast<Gtk::Switch*>(widget)->get_active());
}

void Settings::on_cmbBoardText_changed(Gtk::Widget*) {
  // The entries stand in the order of the sizes.
  preferences.set_board_text(static_cast<core::BoardText>(std::max(cmbBoardText->get_active_row_number(), 0)));
}

void Settings::on_spnbtnTimerLength_value_changed(Gtk::Widget*) {
  // The spin button holds a double. Rounding turns 59.9999 into 60, where a plain cast would give
  // 59.
  preferences.set_timer_length(static_cast<int>(std::lround(spnbtnTimerLength->get_value())));
}

void Settings::on_btnVocabularyPosition_toggled(Gtk::Widget*) {
  preferences.set_vocable_position(btnVocabularyPositionTop->get_active() ? core::VocablePosition::top
                                                                          : core::VocablePosition::bottom);
}

// Goes by the buttons' state, not by the sender. If none is active at that moment, the preference
// stays as it is.
void Settings::on_btnSelection_toggled(Gtk::Widget*) {
  if (btnSelectionSource->get_active())
    preferences.set_selection(core::Selection::source);
  else if (btnSelectionTarget->get_active())
    preferences.set_selection(core::Selection::target);
  else if (btnSelectionBoth->get_active())
    preferences.set_selection(core::Selection::both);
}

void Settings::on_filbtnVocabularyFolder_file_set(Gtk::Widget*) {
  preferences.set_default_folder(filbtnVocabularyFolder->get_filename());
}

void Settings::on_btnVocabularyFolderClear_clicked(Gtk::Widget*) {
  // Both lines are needed: GTK emits file-set only for a choice made by the user, so setting the
  // button does not reach the preference.
  preferences.set_default_folder(app::HOME_DIR);
  filbtnVocabularyFolder->set_filename(app::HOME_DIR);
}

void Settings::on_filbtnVocabularyFile_file_set(Gtk::Widget*) {
  preferences.set_default_file(filbtnVocabularyFile->get_filename());
}

void Settings::on_btnVocabularyFileClear_clicked(Gtk::Widget*) {
  preferences.set_default_file("");
  filbtnVocabularyFile->unselect_all();
}

void Settings::on_treeTeams_row_activated(Gtk::Widget*, GtkTreePath* row, GtkTreeViewColumn* column) {
  // The path belongs to the signal's caller, so the wrapper takes a copy to free.
  const Gtk::TreePath path(row, true);
  const Gtk::TreeIter selected = listTeams->get_iter(path);
  if (!selected) return;
  // The first column holds the name; the other deletes it.
  if (column == treeTeams->get_column(0)->gobj()) {
    // The last argument opens the cell for editing; the new text arrives in
    // on_cellTeamName_edited.
    treeTeams->set_cursor(path, *Glib::wrap(column), true);
    return;
  }
  // The name is read from the row, so this must happen before the row is erased.
  if (const auto name = first_named(name_at(selected)); name != app::team_names.end()) app::team_names.erase(name);
  listTeams->erase(selected);
}

void Settings::on_cellTeamName_edited(Gtk::CellRendererText*, const char* path, const char* text) {
  const Gtk::TreeIter row = listTeams->get_iter(path);
  if (!row) return;
  // Looks up the old name while the row still holds it. Renaming Lions to Tigers finds Lions and
  // overwrites it; with the row changed first, the search would be for Tigers and Lions would stay
  // remembered.
  if (const auto name = first_named(name_at(row)); name != app::team_names.end()) *name = text;
  row->set_value(0, Glib::ustring(text));
}

void Settings::on_cellTeamName_editing_started(Gtk::CellRendererText*, GtkCellEditable* editable, const char*) {
  // GTK counts this limit in characters, not bytes.
  if (GTK_IS_ENTRY(editable)) gtk_entry_set_max_length(GTK_ENTRY(editable), 20);
}

void Settings::show_classes() {
  class_rows_ = classes_.names();
  gridSettingsClasses->set_visible(!class_rows_.empty());
  // Emptied first, or each showing would add the same classes again.
  listClasses->clear();
  for (const std::string& name : class_rows_) listClasses->append()->set_value(0, Glib::ustring(name));
}

void Settings::on_treeClasses_row_activated(Gtk::Widget*, GtkTreePath* row, GtkTreeViewColumn* column) {
  const Gtk::TreePath path(row, true);
  const Gtk::TreeIter selected = listClasses->get_iter(path);
  // The row's index serves as index into class_rows_, hence the range check.
  if (!selected || path.front() >= static_cast<int>(class_rows_.size())) return;
  if (column != colClassRemove->gobj()) {
    treeClasses->set_cursor(path, *Glib::wrap(column), true);
    return;
  }
  const std::string name = class_rows_[path.front()];
  if (!ui::ask_destructive(*winSettings, core::fill(_("Remove the class {} and its history?"), {name}), _("Remove")))
    return;
  classes_.remove(name);
  // Vector and rows shrink together. After removing the second of three classes, the third has
  // index 1 in both; otherwise a click on it would name the removed class.
  class_rows_.erase(class_rows_.begin() + path.front());
  listClasses->erase(selected);
}

// An empty or taken name is refused with a warning: the class keeps its own.
void Settings::on_cellClassName_edited(Gtk::CellRendererText*, const char* path, const char* text) {
  const Gtk::TreeIter row = listClasses->get_iter(path);
  const int index = Gtk::TreePath(path).front();
  if (!row || index >= static_cast<int>(class_rows_.size())) return;
  // A reference into class_rows_, so the assignment after a successful rename updates the vector
  // itself.
  std::string& old_name = class_rows_[index];
  const std::string name(core::trimmed(text));
  // Must precede the search for taken names, which would find the class's own name and warn about
  // an edit that changed nothing.
  if (name == old_name) return;
  if (name.empty()) {
    warn(_("A class needs a name."));
  } else if (const std::vector<std::string> names = classes_.names(); std::ranges::find(names, name) != names.end()) {
    warn(core::fill(_("A class named \u201c{}\u201d already exists."), {name}));
  } else if (classes_.rename(old_name, name)) {
    // Set only once rename() has succeeded, as that call still needs the old name. When it returns
    // false, vector and row both keep it.
    old_name = name;
    row->set_value(0, Glib::ustring(name));
  }
}

void Settings::warn(const std::string& text) {
  // run() blocks until the dialog is answered; the temporary is destroyed, and the dialog with it,
  // at the end of the statement.
  Gtk::MessageDialog(*winSettings, text, false, Gtk::MESSAGE_WARNING, Gtk::BUTTONS_OK, true).run();
}

void add_keyboard_accelerators(Settings& settings) { ui::close_with_keys(*settings.winSettings, {ui::ESCAPE}); }

void set_filter_for_file_button(Gtk::FileChooserButton& filebutton) { list::add_vocabulary_filters(filebutton); }

}  // namespace kicklex::settings
