/*
 * Joins the list editor's window to the document, which holds the list and its path, the grid with
 * one unit's pairs, and the list of units. Signal handlers pass events on to these; a committed
 * cell goes from the grid into the selected unit, and the file name label then shows whether
 * changes are unsaved. Actions that would replace a changed list are parked in pending while a
 * question is shown, and the question's buttons carry on from there. Saving and the reading of an
 * import run in the background, while the document is changed here.
 */
#include "editor/editor.h"

#include <glibmm/convert.h>
#include <glibmm/miscutils.h>
#include <gtkmm/filechooserdialog.h>

#include <tuple>
#include <variant>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "core/text.h"
#include "list/vocabulary.h"
#include "ui/background.h"
#include "ui/keys.h"
#include "ui/messages.h"

namespace kicklex::editor {

using app::_;

// The member's name also becomes the string given to the binding, so renaming a member changes
// that string, and whatever is looked up by it has to follow.
#define FIELD(id) ui::field<&Editor::id>(#id)
std::span<const ui::FieldBinding<Editor>> Editor::fields() {
  static const ui::FieldBinding<Editor> table[] = {
      FIELD(listEditorUnits),
      FIELD(listEditorVocabulary),
      FIELD(winEditor),
      FIELD(lblEditorFileName),
      FIELD(btnEditorOpen),
      FIELD(btnEditorNew),
      FIELD(btnEditorImport),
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

// As with the fields, the method's name is the signal handler's name. A handler left out of the
// table still compiles, but the table then does not announce it.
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
      HANDLER(on_btnEditorImport_clicked),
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

// Looks at the last four bytes in any case, so "Words.CSV" counts. The length test has to come
// first: for "ab" the subtraction would wrap around to a huge position and substr would throw.
bool ends_with_csv(const std::string& path) {
  return path.size() >= 4 && core::ascii_lower(path.substr(path.size() - 4)) == ".csv";
}

}  // namespace

Editor::Editor(Gtk::Window& winGame, const app::Preferences& preferences)
    : preferences(preferences), document(the_list()), builder(Glib::build_filename(app::UI_DIR, "editor.ui")) {
  // The widget members have to be bound before they are passed on below, so grid and units are
  // built here in the body and not in the initializer list.
  builder.attach(*this);
  grid.emplace(document, PairGrid::Widgets{.rows = listEditorVocabulary,
                                           .view = treeEditorVocabulary,
                                           .vocable_column = treecolEditorVocable,
                                           .warning = imgVocabularyWarning});
  // Needs *grid, so it comes after the grid. The callback lets the unit list have the label
  // redrawn, and it holds this object's address, so the editor must stay where it was built.
  units.emplace(document, *grid,
                UnitList::Widgets{.window = winEditor,
                                  .rows = listEditorUnits,
                                  .view = treeEditorUnits,
                                  .column = treecolEditorUnits,
                                  .name = entUnitName,
                                  .add = btnEditorUnitAdd,
                                  .remove = btnEditorUnitRemove},
                [this] { show_file_name(); });
  // Ctrl+W closes the window as its close button does, with the question
  // about unsaved changes; the buttons' keys come with editor.ui.
  ui::close_with_keys(*winEditor, {ui::CTRL_W});
  winEditor->set_transient_for(winGame);
}

// Shown, the window starts with a new, empty list.
void Editor::show() { winEditor->show(); }

bool Editor::is_visible() const { return winEditor->get_visible(); }

// Drops the current list without asking, so any question about unsaved changes has to come before
// the call.
void Editor::reset_editor() {
  units->reset();
  grid->clear();
  // Last, since showing the unnamed unit on the way adds it to the units.
  document.reset();
  // The label reads the path and the change state, so it is set once the document is empty again.
  show_file_name();
}

// The list's name, after a "•" while it has unsaved changes, as GNOME's
// editors mark a document.
void Editor::show_file_name() {
  // An empty path means that the list has no file yet; the same test decides elsewhere whether
  // saving must ask for a name. For "/lists/words.csv" the label reads "words.csv", or "•
  // words.csv" with changes.
  const std::string name = document.voc_file_path.empty()
                               ? _("Untitled List")
                               : Glib::filename_display_basename(document.voc_file_path).raw();
  lblEditorFileName->set_text(document.check_vocabulary_list_changed() ? "\u2022 " + name : name);
}

void Editor::on_winEditor_show(Gtk::Widget*) { reset_editor(); }

void Editor::on_entUnitName_changed(Gtk::Widget*) { units->name_changed(); }

bool Editor::on_entUnitName_key_press_event(Gtk::Widget*, GdkEventKey* event) {
  return units->name_key_pressed(*event);
}

void Editor::on_entUnitName_icon_press(Gtk::Widget*, GtkEntryIconPosition, GdkEvent*) { units->name_selected_unit(); }

void Editor::on_listEditorUnits_row_changed(GObject*, GtkTreePath* path, GtkTreeIter*) { units->row_changed(path); }

void Editor::on_btnEditorUnitAdd_clicked(Gtk::Widget*) { units->add(); }

void Editor::on_btnEditorUnitRemove_clicked(Gtk::Widget*) { units->remove(); }

void Editor::on_treeEditorUnits_row_activated(Gtk::Widget*, GtkTreePath*, GtkTreeViewColumn*) {
  units->update_editor_values(units->get_selected_editor_unit().second);
}

// What a cell shows is what the unit holds at once, and the name tells
// whether that is saved.
void Editor::on_celltxtEditorVocable_edited(Gtk::CellRendererText*, const char* path, const char* text) {
  // Column 0 of the grid is the vocable, column 1 the translation.
  grid->edited(0, path, text);
  take_grid_edits();
}

void Editor::on_celltxtEditorTranslation_edited(Gtk::CellRendererText*, const char* path, const char* text) {
  grid->edited(1, path, text);
  take_grid_edits();
}

// Only a committed cell changes the grid, and it reaches its unit at once:
// the unit is the list's truth, whatever has the focus.
void Editor::take_grid_edits() {
  // The label's check for changes is skipped when copy_to_unit returns false, which matters
  // because this also runs each time the grid loses the focus.
  if (grid->copy_to_unit(units->get_selected_editor_unit().second)) show_file_name();
}

void Editor::on_celltxtEditorVocable_editing_started(Gtk::CellRendererText*, GtkCellEditable* editable, const char*) {
  PairGrid::limit_cell(editable);
}

void Editor::on_celltxtEditorTranslation_editing_started(Gtk::CellRendererText*, GtkCellEditable* editable,
                                                         const char*) {
  PairGrid::limit_cell(editable);
}

bool Editor::on_treeEditorVocabulary_key_release_event(Gtk::Widget*, GdkEventKey* event) {
  grid->key_released(*event);
  // False lets GTK go on with its own handling of the key.
  return false;
}

bool Editor::on_treeEditorVocabulary_focus_out_event(Gtk::Widget*, GdkEventFocus*) {
  take_grid_edits();
  // The tree view needs its own focus-out handling too, so the event must not be stopped here.
  return false;
}

// Returns at once, before there is an answer: the dialog's button handlers act later and read from
// pending what was wanted. Callers must therefore leave the action itself to those handlers, and a
// further question replaces the action that was waiting.
void Editor::ask_about_changes(Pending action) {
  pending = action;
  switch (action) {
    case Pending::close:
      dlgEditor->set_message(_("Do you want to save the current vocabulary list before closing?"), true);
      btnDialogEditorNoSave->set_label(_("Close without Saving"));
      break;
    case Pending::new_list:
    // Both cases put the same question, but pending keeps them apart: going on without saving
    // gives an empty list in one and the parked practice list in the other.
    case Pending::practice_list:
      dlgEditor->set_message(_("Do you want to save the current vocabulary list before creating a new one?"), true);
      btnDialogEditorNoSave->set_label(_("New"));
      break;
    case Pending::open_list:
      dlgEditor->set_message(_("Do you want to save the current vocabulary list before opening a new one?"), true);
      btnDialogEditorNoSave->set_label(_("Open"));
      break;
  }
  btnDialogEditorSave->set_label(document.voc_file_path.empty() ? _("Save as …") : _("Save"));
  dlgEditor->show();
}

void Editor::on_btnEditorOpen_clicked(Gtk::Widget*) {
  if (document.check_vocabulary_list_changed())
    ask_about_changes(Pending::open_list);
  else
    open_existing_vocabulary_list();
}

// Replaces the current list without asking about its changes; callers do that first. Cancelling
// the file dialog leaves the list as it was.
void Editor::open_existing_vocabulary_list() {
  std::string path;
  {
    // The block ends the dialog's life before the reading starts, so only the path is carried out
    // of it.
    const auto dialog = list::show_vocabulary_dialog(*winEditor, preferences.default_folder());
    if (dialog->run() != Gtk::RESPONSE_ACCEPT) return;
    path = list::chosen_list(*dialog);
  }
  // The dialog's end has taken its time: the editor draws before the
  // reading.
  ui::let_windows_draw();
  // Waits in a dialog of its own for the answer. Only Yes gives true, so closing the question
  // counts as No.
  const auto ask = [this] {
    Gtk::MessageDialog question(*winEditor,
                                _("The file is not in UTF-8. Open it as Western European text (Windows-1252)?"), false,
                                Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_YES_NO, true);
    return question.run() == Gtk::RESPONSE_YES;
  };
  bool converted = false;
  core::ListContent content;
  std::string error;
  std::tie(error, content.units) = units->read(path, ask, &converted, &content.unit_order);
  if (!error.empty()) {
    list::get_vocabulary_error(path, *winEditor, error);
    // After a failed reading the editor holds a new, empty list, not the one that was open before
    // the attempt.
    reset_editor();
    return;
  }
  // The copy that tells unsaved changes takes a while for a long list: it is
  // made in the background, from the units read, which nothing else sees
  // before they are opened.
  core::VocUnitsSnapshot as_opened;
  if (!converted)
    ui::run_in_background(winEditor, core::fill(_("Reading {} …"), {Glib::filename_display_basename(path).raw()}),
                          [&] { as_opened = content.units; });
  // Moves content away, so the snapshot above has to be taken before this line.
  document.open(path, std::move(content), converted);
  // A converted list is left unmarked and so has changes to save: its text as UTF-8 is not yet in
  // any file.
  if (!converted) document.mark_saved(std::move(as_opened));
  units->show_first();
  show_file_name();
  units->update_remove_button();
}

// The pairs are parked in practice because the question returns before it is answered; the button
// for going on without saving fetches them from there. A second call replaces pairs that are still
// waiting.
void Editor::open_practice_list(const std::string& unit_name, std::vector<core::VocablePair> pairs) {
  practice.unit_order = {unit_name};
  practice.units = {{unit_name, std::move(pairs)}};
  if (document.check_vocabulary_list_changed())
    ask_about_changes(Pending::practice_list);
  else
    show_practice_list();
}

// Opened as a converted list is: untitled, and with changes to save.
void Editor::show_practice_list() {
  // Copied first, since the next line moves practice into the document and the names are needed
  // after that.
  const std::vector<std::string> names = practice.unit_order;
  document.open({}, std::move(practice), true);
  // A moved-from object has unspecified contents; the assignment makes it empty for certain.
  practice = {};
  units->show_units(names);
  show_file_name();
  units->update_remove_button();
}

void Editor::on_btnEditorNew_clicked(Gtk::Widget*) {
  if (document.check_vocabulary_list_changed())
    ask_about_changes(Pending::new_list);
  else
    reset_editor();
}

// The units of a file from another program join the list, after a preview;
// nothing is saved: the list has changes to save as after any edit.
void Editor::on_btnEditorImport_clicked(Gtk::Widget*) {
  std::string path;
  {
    Gtk::FileChooserDialog dialog(*winEditor, _("Import Vocabulary"), Gtk::FILE_CHOOSER_ACTION_OPEN);
    dialog.add_button(_("Cancel"), Gtk::RESPONSE_CANCEL);
    dialog.add_button(_("Open"), Gtk::RESPONSE_ACCEPT);
    dialog.set_current_folder(preferences.default_folder());
    const auto files = Gtk::FileFilter::create();
    files->set_name(_("Text, CSV, TSV and KVTML"));
    for (const char* type : {"text/plain", "text/csv", "text/tab-separated-values", "application/x-kvtml"})
      files->add_mime_type(type);
    // GTK matches these patterns with regard to case, so each letter is given in both forms:
    // "Words.Csv" passes as well as "words.csv".
    for (const char* pattern : {"*.[Tt][Xx][Tt]", "*.[Cc][Ss][Vv]", "*.[Tt][Ss][Vv]", "*.[Kk][Vv][Tt][Mm][Ll]"})
      files->add_pattern(pattern);
    dialog.add_filter(files);
    if (dialog.run() != Gtk::RESPONSE_ACCEPT) return;
    path = dialog.get_filename();
  }
  ui::let_windows_draw();
  const std::string name = Glib::filename_display_basename(path);
  // The result is either the source to preview or the text of the error. The lambda borrows path
  // from this frame, which works because the call returns only with the result.
  auto read = ui::in_background<std::variant<ImportSource, std::string>>(
      winEditor, core::fill(_("Reading {} …"), {name}), [&] { return read_import_source(path); });
  if (const auto* error = std::get_if<std::string>(&read)) {
    ui::show_error(winEditor, core::fill(_("“{}” could not be imported."), {name}), *error);
    return;
  }
  std::optional<core::ListContent> content;
  {
    ImportDialog dialog(*winEditor, path, std::move(std::get<ImportSource>(read)));
    // Points to a dialog on the stack, so it is valid only while run() lasts and is cleared before
    // the block destroys the dialog.
    importing = &dialog;
    content = dialog.run();
    importing = nullptr;
  }
  // No content means that the dialog ended without an import, and the document has not been
  // touched.
  if (!content) return;
  const std::vector<std::string> added = document.add_units(std::move(*content));
  // front() needs at least one added name, so content without units must not get this far.
  units->show_units(document.unit_names, added.front());
  show_file_name();
  units->update_remove_button();
}

// The file is written on a thread of its own, from a copy: on a slow disk
// the window goes on drawing itself and, after half a second, says that it
// is saving. The list stays this thread's; a click that arrives meanwhile as
// a signal (the user's own input waits) works on it as at any other time,
// and the list learns that it is saved once the file has landed.
bool Editor::write_or_report(const std::string& path) {
  // The background work is given saving and nothing of the document. The same object then goes to
  // document.saved, so what is recorded as saved is what was written, even if the list has changed
  // in between.
  ListDocument::Saving saving = document.prepare_save(path);
  const std::string message = ui::in_background<std::string>(
      winEditor, core::fill(_("Saving {} …"), {Glib::filename_display_basename(path).raw()}),
      [&saving] { return ListDocument::write_file(saving); });
  if (message.empty()) {
    // An empty message means that the file was written. saved() can still return false, and the
    // caller then treats the save as not done.
    const bool saved = document.saved(std::move(saving));
    show_file_name();
    return saved;
  }
  Gtk::MessageDialog error(*winEditor, message, false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_CLOSE);
  error.run();
  return false;
}

void Editor::on_btnEditorSave_clicked(Gtk::Widget*) {
  if (document.voc_file_path.empty())
    save_new_vocabulary_list();
  else
    write_or_report(document.voc_file_path);
}

void Editor::on_btnEditorSaveAs_clicked(Gtk::Widget*) { save_new_vocabulary_list(); }

void Editor::save_new_vocabulary_list() {
  Gtk::FileChooserDialog dialog(*winEditor, _("Save Vocabulary List"), Gtk::FILE_CHOOSER_ACTION_SAVE);
  dialog.add_button(_("Cancel"), Gtk::RESPONSE_CANCEL);
  dialog.add_button(_("Save"), Gtk::RESPONSE_ACCEPT);
  dialog.set_current_folder(preferences.default_folder());
  dialog.set_do_overwrite_confirmation(true);
  dialog.add_filter(list::csv_filter());
  if (dialog.run() != Gtk::RESPONSE_ACCEPT) return;
  std::string path = dialog.get_filename();
  // "words" becomes "words.csv" and "words.txt" becomes "words.txt.csv", while "words.CSV" stays
  // as it is.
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
  write_or_report(path);
}

void Editor::on_btnDialogEditorCancel_clicked(Gtk::Widget*) { dlgEditor->hide(); }

void Editor::on_btnDialogEditorNoSave_clicked(Gtk::Widget*) {
  // Hidden before the action runs, since opening a list waits in a file dialog and the question
  // would stay on the screen behind it.
  dlgEditor->hide();
  switch (pending) {
    case Pending::close:
      // Hiding does not empty the document; the list is dropped when the window is next shown.
      winEditor->hide();
      break;
    case Pending::new_list:
      reset_editor();
      break;
    case Pending::practice_list:
      show_practice_list();
      break;
    case Pending::open_list:
      open_existing_vocabulary_list();
      break;
  }
}

void Editor::on_btnDialogEditorSave_clicked(Gtk::Widget*) {
  if (document.voc_file_path.empty()) {
    save_new_vocabulary_list();
    // save_new_vocabulary_list reports nothing, so the path serves as the sign: after a cancelled
    // file dialog it is still empty and the question stays.
    if (!document.voc_file_path.empty()) dlgEditor->hide();
    return;
  }
  // After a failed save the question stays open, so the user can try again or choose another
  // button.
  if (!write_or_report(document.voc_file_path)) return;
  dlgEditor->hide();
  if (pending == Pending::close) winEditor->hide();
}

bool Editor::on_dlgEditor_delete_event(Gtk::Widget*, GdkEventAny*) {
  dlgEditor->hide();
  // True stops GTK's default, which would destroy the dialog; it is built once and shown again for
  // the next question.
  return true;
}

// True means that the question is now on the screen and closing has to wait for its answer; false
// means that there is nothing to save. The window itself is left to the caller.
bool Editor::ask_before_closing() {
  if (!document.check_vocabulary_list_changed()) return false;
  ask_about_changes(Pending::close);
  return true;
}

bool Editor::on_winEditor_delete_event(Gtk::Widget*, GdkEventAny*) {
  if (!ask_before_closing()) winEditor->hide();
  // True in both cases: the window is either hidden already or waits for the answer, and it must
  // not be destroyed, since show() brings the same one back.
  return true;
}

}  // namespace kicklex::editor
