#pragma once

#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/combobox.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/dialog.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/liststore.h>
#include <gtkmm/treeview.h>
#include <gtkmm/treeviewcolumn.h>
#include <gtkmm/window.h>

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "core/import_kvtml.h"
#include "core/import_text.h"
#include "ui/binding.h"

namespace kicklex::editor {

// What a file to import holds, read once: a text of pairs (as UTF-8) or a
// KVTML document.
struct ImportSource {
  std::string text;
  bool converted = false;  // the text was Windows-1252
  std::optional<core::KvtmlDocument> document;
};

// Reads a file to import, by the rules the list reader follows (a regular
// file only) and up to a size that a list of that kind never reaches; the
// reason for the user, translated, when it cannot.
std::variant<ImportSource, std::string> read_import_source(const std::string& path);

// Controller of the import preview, built from import.ui over the editor:
// how the file is read (the separators, the header row, whether the first
// column names the units, and the unit's name for a text; the two languages
// of a document and whether its switched-off entries are taken in), the
// first pairs as they will be read, how many pairs and units there are, and
// what is left out and why.
class ImportDialog {
 public:
  ImportDialog(Gtk::Window& parent, const std::string& path, ImportSource source);
  ImportDialog(const ImportDialog&) = delete;
  ImportDialog& operator=(const ImportDialog&) = delete;

  static std::span<const ui::FieldBinding<ImportDialog>> fields();
  static std::span<const ui::HandlerBinding> handlers();

  // Shows the preview until the user answers: the pairs when they import.
  std::optional<core::ListContent> run();
  // What an import would give now.
  const core::Imported& imported() const { return imported_; }

  // The object of import.ui with this ID.
  GObject* object(const char* id) const { return builder.object(id); }

 private:
  void on_cmbImportSeparator_changed(Gtk::Widget* widget);
  void on_entImportSeparator_changed(Gtk::Widget* widget);
  void on_cmbImportCards_changed(Gtk::Widget* widget);
  void on_entImportCards_changed(Gtk::Widget* widget);
  void on_chkImportHeader_toggled(Gtk::Widget* widget);
  void on_chkImportUnits_toggled(Gtk::Widget* widget);
  void on_chkImportSwitchedOff_toggled(Gtk::Widget* widget);
  void on_entImportUnit_changed(Gtk::Widget* widget);
  void on_cmbImportVocable_changed(Gtk::Widget* widget);
  void on_cmbImportTranslation_changed(Gtk::Widget* widget);

  // The objects of import.ui.
  Glib::RefPtr<Gtk::ListStore> listImportPreview, listImportLanguages;
  Gtk::Dialog* dlgImport = nullptr;
  Gtk::Label *lblImportFile = nullptr, *lblImportSummary = nullptr;
  Gtk::Grid *gridImportText = nullptr, *gridImportLanguages = nullptr;
  Gtk::ComboBoxText *cmbImportSeparator = nullptr, *cmbImportCards = nullptr;
  Gtk::Entry *entImportSeparator = nullptr, *entImportCards = nullptr, *entImportUnit = nullptr;
  Gtk::CheckButton *chkImportHeader = nullptr, *chkImportUnits = nullptr, *chkImportSwitchedOff = nullptr;
  Gtk::ComboBox *cmbImportVocable = nullptr, *cmbImportTranslation = nullptr;
  Gtk::TreeView* treeImportPreview = nullptr;
  Gtk::TreeViewColumn* treecolImportTranslation = nullptr;
  Gtk::Button *btnImportCancel = nullptr, *btnImportAccept = nullptr;

  // Shows the layout's choices (with its separators or not) without reading
  // again.
  void show_layout(bool separators);
  // Guesses the layout anew with the separators chosen, keeping the header
  // row as the teacher set it.
  void choose_separators();
  // Keeps the two sides of a document in two languages: choosing for one
  // side the other's language swaps them.
  void choose_language(Gtk::ComboBox* changed);
  // Reads the source anew with the choices shown, and shows the result.
  void update();

  ui::Builder builder;
  std::string name_;  // the file's name without its folder and extension
  ImportSource source_;
  core::TextLayout layout_;
  core::Imported imported_;
  bool separator_missing_ = false;     // "Other" chosen with nothing typed
  std::optional<bool> header_chosen_;  // the header row as the teacher ticked it
  int vocable_ = 0, translation_ = 1;  // a document's languages
  bool one_language_ = false;          // a document's words are paired with their comments
  bool showing_ = false;               // the choices are being set, not changed by the user
};

}  // namespace kicklex::editor
