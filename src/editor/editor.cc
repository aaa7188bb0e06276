#include "editor/editor.h"

#include <glibmm/convert.h>
#include <glibmm/miscutils.h>
#include <gtkmm/accelgroup.h>
#include <gtkmm/filechooserdialog.h>

#include <algorithm>
#include <string_view>

#include "core/text.h"
#include "editor/state.h"
#include "editor/writer.h"
#include "list/vocabulary.h"
#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "ui/background.h"
#include "ui/messages.h"
#include "ui/tree.h"

namespace kicklex::editor {

using app::_;

#define FIELD(id) ui::field<&Editor::id>(#id)
std::span<const ui::FieldBinding<Editor>> Editor::fields() {
  static const ui::FieldBinding<Editor> table[] = {
      FIELD(listEditorUnits),
      FIELD(listEditorVocabulary),
      FIELD(winEditor),
      FIELD(lblEditorFileName),
      FIELD(btnEditorOpen),
      FIELD(btnEditorNew),
      FIELD(btnEditorSave),
      FIELD(btnEditorSaveAs),
      FIELD(entUnitName),
      FIELD(btnEditorUnitAdd),
      FIELD(btnEditorUnitRemove),
      FIELD(treeEditorUnits),
      FIELD(treeEditorVocabulary),
      FIELD(treecolEditorUnits),
      FIELD(treecolEditorVocable),
      FIELD(celltxtEditorVocable),
      FIELD(celltxtEditorTranslation),
      FIELD(imgVocabularyWarning),
      FIELD(dlgEditor),
      FIELD(btnDialogEditorCancel),
      FIELD(btnDialogEditorNoSave),
      FIELD(btnDialogEditorSave),
  };
  return table;
}
#undef FIELD

#define HANDLER(name) ui::handler<&Editor::name>(#name)
std::span<const ui::HandlerBinding> Editor::handlers() {
  static const ui::HandlerBinding table[] = {
      HANDLER(on_winEditor_show),
      HANDLER(on_winEditor_delete_event),
      HANDLER(on_entUnitName_changed),
      HANDLER(on_entUnitName_icon_press),
      HANDLER(on_entUnitName_key_press_event),
      HANDLER(on_btnEditorUnitAdd_clicked),
      HANDLER(on_btnEditorUnitRemove_clicked),
      HANDLER(on_treeEditorUnits_row_activated),
      HANDLER(on_listEditorUnits_row_changed),
      HANDLER(on_celltxtEditorVocable_edited),
      HANDLER(on_celltxtEditorTranslation_edited),
      HANDLER(on_celltxtEditorVocable_editing_started),
      HANDLER(on_celltxtEditorTranslation_editing_started),
      HANDLER(on_treeEditorVocabulary_key_release_event),
      HANDLER(on_treeEditorVocabulary_focus_out_event),
      HANDLER(on_btnEditorOpen_clicked),
      HANDLER(on_btnEditorNew_clicked),
      HANDLER(on_btnEditorSave_clicked),
      HANDLER(on_btnEditorSaveAs_clicked),
      HANDLER(on_btnDialogEditorCancel_clicked),
      HANDLER(on_btnDialogEditorNoSave_clicked),
      HANDLER(on_btnDialogEditorSave_clicked),
      HANDLER(on_dlgEditor_delete_event),
  };
  return table;
}
#undef HANDLER

namespace {

constexpr const char* WARNING_ICON = "dialog-warning-symbolic";

std::string unit_label(const std::string& name) { return core::fill(_("Unit {}"), {name}); }

void set_unit_row(const Gtk::TreeRow& row, const std::string& name) {
  row[list::unit_row().active] = false;
  row[list::unit_row().label] = unit_label(name);
  row[list::unit_row().unit] = name;
}

// Removes one occurrence of a name.
void erase_one(std::vector<std::string>& names, const std::string& name) {
  if (const auto found = std::find(names.begin(), names.end(), name); found != names.end()) names.erase(found);
}

std::string text_at(const Gtk::TreeRow& row, int column) {
  Glib::ustring text;
  row.get_value(column, text);
  return text;
}

// What a field of a list file cannot hold.
std::string without_separators(std::string text) {
  std::erase_if(text, [](char c) { return c == ',' || c == ';'; });
  return text;
}

bool ends_with_csv(const std::string& path) {
  return path.size() >= 4 && core::ascii_lower(path.substr(path.size() - 4)) == ".csv";
}

// A pair with one side filled in and the other empty, which Save leaves out.
bool is_incomplete(std::string_view vocable, std::string_view translation) {
  return vocable.empty() != translation.empty();
}

bool is_incomplete(const Gtk::TreeRow& row) { return is_incomplete(text_at(row, 0), text_at(row, 1)); }

void append_empty_row(const Glib::RefPtr<Gtk::ListStore>& grid) {
  const Gtk::TreeRow row = *grid->append();
  row.set_value(0, Glib::ustring());
  row.set_value(1, Glib::ustring());
}

}  // namespace

Editor::Editor(Gtk::Window& winGame) : builder(Glib::build_filename(app::UI_DIR, "editor.ui")) {
  builder.attach(*this);
  // A unit chosen in the list by the keyboard is shown at once, so that the
  // grid always shows the unit that its rows are copied into.
  selection_changed = treeEditorUnits->get_selection()->signal_changed().connect([this] {
    if (!winEditor->get_visible()) return;
    const auto [row, name] = get_selected_editor_unit();
    if (row && name != shown_unit) update_editor_values(name);
  });
  // Ctrl+W closes the window as its close button does, with the question
  // about unsaved changes; the buttons' keys come with editor.ui.
  const auto keys = Gtk::AccelGroup::create();
  gtk_accel_group_connect(keys->gobj(), GDK_KEY_w, GDK_CONTROL_MASK, GTK_ACCEL_VISIBLE,
                          g_cclosure_new_swap(G_CALLBACK(+[](Editor* editor) -> gboolean {
                                                editor->winEditor->close();
                                                return TRUE;
                                              }),
                                              this, nullptr));
  winEditor->add_accel_group(keys);
  winEditor->set_transient_for(winGame);
  winEditor->show();
}

// The window goes with the builder; its last signals must not reach this
// controller.
Editor::~Editor() { selection_changed.disconnect(); }

bool Editor::is_visible() const { return winEditor->get_visible(); }

void Editor::set_unit_controls_sensitive(bool sensitive) {
  btnEditorUnitAdd->set_sensitive(sensitive);
  treeEditorUnits->set_sensitive(sensitive);
  treeEditorVocabulary->set_sensitive(sensitive);
}

void Editor::set_entry_icon(const char* icon_name, bool activatable, const std::string& tooltip) {
  // No name: no icon.
  gtk_entry_set_icon_from_icon_name(entUnitName->gobj(), GTK_ENTRY_ICON_SECONDARY, icon_name);
  entUnitName->set_icon_activatable(activatable, Gtk::ENTRY_ICON_SECONDARY);
  entUnitName->set_icon_tooltip_text(tooltip, Gtk::ENTRY_ICON_SECONDARY);
}

void Editor::reset_editor() {
  listEditorUnits->clear();
  set_unit_row(*listEditorUnits->append(), "");
  unit_names = {""};
  voc_units.clear();
  voc_units_orig = voc_units;
  treeEditorUnits->set_cursor(Gtk::TreePath("0"), *treecolEditorUnits, false);
  get_selected_editor_unit();
  shown_unit.clear();
  listEditorVocabulary->clear();
  append_empty_row(listEditorVocabulary);
  incomplete_rows = 0;
  imgVocabularyWarning->hide();
  entUnitName->set_text("");
  entUnitName->property_has_focus() = true;
  set_entry_icon(WARNING_ICON, false, _("Unit name must not be empty"));
  lblEditorFileName->set_text(_("Untitled List"));
  btnEditorUnitRemove->set_sensitive(false);
  set_unit_controls_sensitive(false);
  voc_file_path.clear();
}

std::pair<Gtk::TreeIter, std::string> Editor::get_selected_editor_unit() {
  const Gtk::TreeIter row = treeEditorUnits->get_selection()->get_selected();
  unit_selected = row ? text_at(*row, 2) : std::string();
  return {row, unit_selected};
}

void Editor::update_editor_values(const std::string& unit_name) {
  shown_unit = unit_name;
  {
    const ui::DetachedModel detached(*treeEditorVocabulary);
    listEditorVocabulary->clear();
    incomplete_rows = 0;
    for (const core::VocablePair& pair : voc_units[unit_name]) {
      const Gtk::TreeRow row = *listEditorVocabulary->append();
      row.set_value(0, Glib::ustring(pair.vocable));
      row.set_value(1, Glib::ustring(pair.translation));
      incomplete_rows += is_incomplete(pair.vocable, pair.translation);
    }
    append_empty_row(listEditorVocabulary);
  }
  entUnitName->set_text(unit_name);
  check_vocabulary_data("");
}

void Editor::on_winEditor_show(Gtk::Widget*) { reset_editor(); }

void Editor::on_entUnitName_changed(Gtk::Widget*) {
  set_unit_controls_sensitive(false);
  const std::string text = entUnitName->get_text();
  if (text.empty()) {
    set_entry_icon(WARNING_ICON, false, _("Unit name must not be empty"));
  } else if (text == unit_selected) {
    set_entry_icon(nullptr, false, "");
    set_unit_controls_sensitive(true);
  } else if (std::find(unit_names.begin(), unit_names.end(), text) != unit_names.end()) {
    set_entry_icon(WARNING_ICON, false, _("Unit already exists"));
  } else {
    set_entry_icon("go-next-symbolic", true, _("Name unit"));
  }
}

bool Editor::on_entUnitName_key_press_event(Gtk::Widget*, GdkEventKey* event) {
  switch (event->keyval) {
    case GDK_KEY_comma:
    case GDK_KEY_semicolon:
    case GDK_KEY_KP_Separator:
      return true;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      if (entUnitName->get_icon_name(Gtk::ENTRY_ICON_SECONDARY) != WARNING_ICON)
        on_entUnitName_icon_press(entUnitName, GTK_ENTRY_ICON_SECONDARY, nullptr);
      return false;
    default:
      return false;
  }
}

void Editor::on_entUnitName_icon_press(Gtk::Widget*, GtkEntryIconPosition, GdkEvent*) {
  const auto [row, old_name] = get_selected_editor_unit();
  const std::string new_name = entUnitName->get_text();
  if (row && new_name != old_name) {
    unit_selected = new_name;
    shown_unit = new_name;
    set_unit_row(*row, new_name);
    unit_names.push_back(new_name);
    erase_one(unit_names, old_name);
    auto pairs = std::move(voc_units[old_name]);
    voc_units.erase(old_name);
    voc_units[new_name] = std::move(pairs);
  }
  set_unit_controls_sensitive(true);
  set_entry_icon(nullptr, false, "");
  Gtk::TreePath cursor;
  Gtk::TreeViewColumn* column = nullptr;
  treeEditorVocabulary->get_cursor(cursor, column);
  if (cursor.empty() && listEditorVocabulary->children().size() == 1)
    treeEditorVocabulary->set_cursor(Gtk::TreePath("0"), *treecolEditorVocable, true);
}

void Editor::on_listEditorUnits_row_changed(GObject*, GtkTreePath* path, GtkTreeIter*) {
  // Following every row of an opened list would show each unit in the grid
  // in turn.
  if (filling_units) return;
  treeEditorUnits->set_cursor(Gtk::TreePath(path, true), *treecolEditorUnits, false);
}

void Editor::on_btnEditorUnitAdd_clicked(Gtk::Widget*) {
  const auto [row, name] = get_selected_editor_unit();
  const int position =
      row ? listEditorUnits->get_path(row)[0] : static_cast<int>(listEditorUnits->children().size()) - 1;
  unit_names.push_back("");
  const Gtk::TreeIter added = listEditorUnits->insert(listEditorUnits->children()[position + 1]);
  set_unit_row(*added, "");
  Gtk::TreePath path;
  path.push_back(position + 1);
  treeEditorUnits->set_cursor(path, *treecolEditorUnits, false);
  get_selected_editor_unit();
  btnEditorUnitRemove->set_sensitive(true);
  entUnitName->grab_focus();
  update_editor_values("");
}

void Editor::on_btnEditorUnitRemove_clicked(Gtk::Widget*) {
  const auto [row, name] = get_selected_editor_unit();
  if (!row) return;
  bool remove = voc_units[name].empty();
  if (!remove) {
    Gtk::MessageDialog question(*winEditor, core::fill(_("Do you want to delete unit {}?"), {name}), false,
                                Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_YES_NO);
    remove = question.run() == Gtk::RESPONSE_YES;
  }
  if (remove) {
    listEditorUnits->erase(row);
    erase_one(unit_names, name);
    voc_units.erase(name);
  }
  update_editor_values(get_selected_editor_unit().second);
  treeEditorUnits->set_sensitive(true);
  btnEditorUnitAdd->set_sensitive(true);
  if (listEditorUnits->children().size() == 1) btnEditorUnitRemove->set_sensitive(false);
}

void Editor::on_treeEditorUnits_row_activated(Gtk::Widget*, GtkTreePath*, GtkTreeViewColumn*) {
  update_editor_values(get_selected_editor_unit().second);
}

void Editor::check_vocabulary_data(const std::string& text) {
  const auto rows = listEditorVocabulary->children();
  const bool incomplete = incomplete_rows > 0;
  imgVocabularyWarning->set_tooltip_text(
      incomplete ? _("There are incomplete vocable pairs in this unit. They will not be saved!") : "");
  imgVocabularyWarning->set_visible(incomplete);
  if (text.empty()) return;
  const Gtk::TreeIter selected = treeEditorVocabulary->get_selection()->get_selected();
  if (selected && listEditorVocabulary->get_path(selected)[0] == static_cast<int>(rows.size()) - 1)
    append_empty_row(listEditorVocabulary);
}

void Editor::edited(int column, const char* path, const char* text) {
  if (const Gtk::TreeIter row = listEditorVocabulary->get_iter(path)) {
    incomplete_rows -= is_incomplete(*row);
    row->set_value(column, Glib::ustring(text));
    incomplete_rows += is_incomplete(*row);
  }
  check_vocabulary_data(text);
}

void Editor::on_celltxtEditorVocable_edited(Gtk::CellRendererText*, const char* path, const char* text) {
  edited(0, path, text);
}

void Editor::on_celltxtEditorTranslation_edited(Gtk::CellRendererText*, const char* path, const char* text) {
  edited(1, path, text);
}

namespace {

void limit_cell_entry(GtkCellEditable* editable) {
  if (GTK_IS_ENTRY(editable)) gtk_entry_set_max_length(GTK_ENTRY(editable), 25);
}

}  // namespace

void Editor::on_celltxtEditorVocable_editing_started(Gtk::CellRendererText*, GtkCellEditable* editable, const char*) {
  limit_cell_entry(editable);
}

void Editor::on_celltxtEditorTranslation_editing_started(Gtk::CellRendererText*, GtkCellEditable* editable,
                                                         const char*) {
  limit_cell_entry(editable);
}

bool Editor::on_treeEditorVocabulary_key_release_event(Gtk::Widget*, GdkEventKey* event) {
  if (listEditorVocabulary->children().size() == 1) return false;
  if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_Tab) return false;
  Gtk::TreePath path;
  Gtk::TreeViewColumn* column = nullptr;
  treeEditorVocabulary->get_cursor(path, column);
  if (path.empty() || column == nullptr) return false;
  Gtk::TreeViewColumn* translation = treeEditorVocabulary->get_column(1);
  if (column == treecolEditorVocable) {
    treeEditorVocabulary->set_cursor(path, *translation, true);
  } else if (event->keyval == GDK_KEY_Tab) {
    treeEditorVocabulary->set_cursor(path, *treecolEditorVocable, true);
  } else if (path.next(); listEditorVocabulary->get_iter(path)) {
    treeEditorVocabulary->set_cursor(path, *treecolEditorVocable, true);
  } else {
    // Below the last row there is nothing to edit.
    treeEditorVocabulary->get_selection()->unselect_all();
  }
  return false;
}

bool Editor::on_treeEditorVocabulary_focus_out_event(Gtk::Widget*, GdkEventFocus*) {
  const std::string name = get_selected_editor_unit().second;
  if (name.empty()) return false;
  std::vector<core::VocablePair> pairs;
  for (const auto& row : listEditorVocabulary->children()) {
    core::VocablePair pair{without_separators(text_at(row, 0)), without_separators(text_at(row, 1))};
    if (!pair.vocable.empty() || !pair.translation.empty()) pairs.push_back(std::move(pair));
  }
  voc_units[name] = std::move(pairs);
  return false;
}

void Editor::ask_about_changes(const std::string& question, const std::string& action) {
  dlgEditor->set_message(question, true);
  btnDialogEditorNoSave->set_label(action);
  btnDialogEditorSave->set_label(voc_file_path.empty() ? _("Save as …") : _("Save"));
  dlgEditor->show();
}

void Editor::on_btnEditorOpen_clicked(Gtk::Widget*) {
  if (check_vocabulary_list_changed())
    ask_about_changes(_("Do you want to save the current vocabulary list before opening a new one?"), _("Open"));
  else
    open_existing_vocabulary_list();
}

void Editor::open_existing_vocabulary_list() {
  std::string error;
  bool converted = false;
  {
    {
      const auto dialog = list::show_vocabulary_dialog(*winEditor);
      if (dialog->run() != Gtk::RESPONSE_ACCEPT) return;
      voc_file_path = list::chosen_list(*dialog);
    }
    // The dialog's end has taken its time: the editor draws before the
    // reading.
    ui::let_windows_draw();
    const auto ask = [this] {
      Gtk::MessageDialog question(*winEditor,
                                  _("The file is not in UTF-8. Open it as Western European text (Windows-1252)?"),
                                  false, Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_YES_NO, true);
      return question.run() == Gtk::RESPONSE_YES;
    };
    filling_units = true;
    {
      // The old rows go while no view watches (one by one before a watching
      // view, they would take long); the new ones come in slices into the
      // view, which then need not take them all at once.
      const ui::DetachedModel detached(*treeEditorUnits);
      listEditorUnits->clear();
    }
    auto [message, units] =
        list::get_vocabulary(listEditorUnits, voc_file_path, winEditor, ask, &converted, &unit_names);
    filling_units = false;
    voc_units = std::move(units);
    error = std::move(message);
  }
  if (!error.empty()) {
    list::get_vocabulary_error(voc_file_path, *winEditor, error);
    reset_editor();
    return;
  }
  // A converted list is a new one, to be saved in UTF-8 under a name the
  // user chooses; until then it is unsaved.
  if (converted) voc_file_path.clear();
  lblEditorFileName->set_text(converted ? _("Untitled List") : Glib::filename_display_basename(voc_file_path).raw());
  treeEditorUnits->set_cursor(Gtk::TreePath("0"), *treecolEditorUnits, false);
  update_editor_values(get_selected_editor_unit().second);
  // The copy that tells unsaved changes is made in the background: for a
  // long list it takes a while.
  if (converted)
    voc_units_orig = core::VocUnits{};
  else
    ui::run_in_background(winEditor, core::fill(_("Reading {} …"), {lblEditorFileName->get_text().raw()}),
                          [] { voc_units_orig = voc_units; });
  btnEditorUnitRemove->set_sensitive(listEditorUnits->children().size() > 1);
}

void Editor::on_btnEditorNew_clicked(Gtk::Widget*) {
  if (check_vocabulary_list_changed())
    ask_about_changes(_("Do you want to save the current vocabulary list before creating a new one?"), _("New"));
  else
    reset_editor();
}

bool Editor::write_or_report() {
  const std::string message = write_vocabulary(voc_file_path);
  if (message.empty()) return true;
  Gtk::MessageDialog error(*winEditor, message, false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_CLOSE);
  error.run();
  return false;
}

void Editor::on_btnEditorSave_clicked(Gtk::Widget*) {
  if (voc_file_path.empty())
    save_new_vocabulary_list();
  else
    write_or_report();
}

void Editor::on_btnEditorSaveAs_clicked(Gtk::Widget*) { save_new_vocabulary_list(); }

void Editor::save_new_vocabulary_list() {
  const std::string previous = voc_file_path;
  Gtk::FileChooserDialog dialog(*winEditor, _("Save Vocabulary List"), Gtk::FILE_CHOOSER_ACTION_SAVE);
  dialog.add_button(_("Cancel"), Gtk::RESPONSE_CANCEL);
  dialog.add_button(_("Save"), Gtk::RESPONSE_ACCEPT);
  dialog.set_current_folder(app::preferences.default_folder);
  dialog.set_do_overwrite_confirmation(true);
  dialog.add_filter(list::csv_filter());
  if (dialog.run() != Gtk::RESPONSE_ACCEPT) return;
  std::string path = dialog.get_filename();
  if (!ends_with_csv(path)) {
    path += ".csv";
    // The dialog asked about the name as chosen, not about this one.
    if (core::path_exists(path) &&
        !ui::ask_destructive(*winEditor,
                             core::fill(_("A file named “{}” already exists. Do you want to replace it?"),
                                        {Glib::filename_display_basename(path).raw()}),
                             _("Replace")))
      return;
  }
  voc_file_path = path;
  if (!write_or_report()) {
    voc_file_path = previous;
    return;
  }
  lblEditorFileName->set_text(Glib::filename_display_basename(voc_file_path));
}

void Editor::on_btnDialogEditorCancel_clicked(Gtk::Widget*) { dlgEditor->hide(); }

void Editor::on_btnDialogEditorNoSave_clicked(Gtk::Widget*) {
  dlgEditor->hide();
  const std::string action = btnDialogEditorNoSave->get_label();
  if (action == _("Close without Saving"))
    winEditor->hide();
  else if (action == _("New"))
    reset_editor();
  else if (action == _("Open"))
    open_existing_vocabulary_list();
}

void Editor::on_btnDialogEditorSave_clicked(Gtk::Widget*) {
  if (voc_file_path.empty()) {
    save_new_vocabulary_list();
    if (!voc_file_path.empty()) dlgEditor->hide();
    return;
  }
  if (!write_or_report()) return;
  dlgEditor->hide();
  if (btnDialogEditorNoSave->get_label() == _("Close without Saving")) winEditor->hide();
}

bool Editor::on_dlgEditor_delete_event(Gtk::Widget*, GdkEventAny*) {
  dlgEditor->hide();
  return true;
}

bool Editor::ask_before_closing() {
  on_treeEditorVocabulary_focus_out_event(treeEditorVocabulary, nullptr);
  if (!check_vocabulary_list_changed()) return false;
  ask_about_changes(_("Do you want to save the current vocabulary list before closing?"), _("Close without Saving"));
  return true;
}

bool Editor::on_winEditor_delete_event(Gtk::Widget*, GdkEventAny*) {
  if (!ask_before_closing()) winEditor->hide();
  return true;
}

}  // namespace kicklex::editor
