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
// how the file is read (separator, header row and unit name for a text; the
// two languages of a document), the first pairs as they will be read, and
// how many pairs, units and unreadable lines there are.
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

  void on_cmbImportSeparator_changed(Gtk::Widget* widget);
  void on_entImportSeparator_changed(Gtk::Widget* widget);
  void on_chkImportHeader_toggled(Gtk::Widget* widget);
  void on_entImportUnit_changed(Gtk::Widget* widget);
  void on_cmbImportVocable_changed(Gtk::Widget* widget);
  void on_cmbImportTranslation_changed(Gtk::Widget* widget);

  // The objects of import.ui.
  Glib::RefPtr<Gtk::ListStore> listImportPreview, listImportLanguages;
  Gtk::Dialog* dlgImport = nullptr;
  Gtk::Label *lblImportFile = nullptr, *lblImportSummary = nullptr;
  Gtk::Grid *gridImportText = nullptr, *gridImportLanguages = nullptr;
  Gtk::ComboBoxText* cmbImportSeparator = nullptr;
  Gtk::Entry *entImportSeparator = nullptr, *entImportUnit = nullptr;
  Gtk::CheckButton* chkImportHeader = nullptr;
  Gtk::ComboBox *cmbImportVocable = nullptr, *cmbImportTranslation = nullptr;
  Gtk::TreeView* treeImportPreview = nullptr;
  Gtk::Button *btnImportCancel = nullptr, *btnImportAccept = nullptr;

 private:
  // Shows the layout's choices without reading again.
  void show_layout();
  // Reads the source anew with the choices shown, and shows the result.
  void update();

  ui::Builder builder;
  std::string name_;  // the file's name without its folder and extension
  ImportSource source_;
  core::TextLayout layout_;
  core::Imported imported_;
  bool showing_ = false;  // the choices are being set, not changed by the user
};

}  // namespace kicklex::editor
