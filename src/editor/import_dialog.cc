/*
 * Reads a file into either a text or a KVTML document and lets the user adjust how its pairs are
 * taken from it. read_import_source gives the source or a message; the constructor sets the
 * controls from the source, and their handlers lead to update(), which reads the source anew in
 * the background, stores the result in imported_ and rebuilds the preview. While showing_ is true
 * the handlers do nothing, so controls set by code start no reading. run() comes last, as it moves
 * the result out.
 */
#include "editor/import_dialog.h"

#include <glibmm/convert.h>
#include <glibmm/miscutils.h>

#include <cerrno>

#include "app/language.h"
#include "app/locations.h"
#include "core/regular_file.h"
#include "core/text.h"
#include "ui/background.h"

namespace kicklex::editor {

using app::_;

#define FIELD(id) ui::field<&ImportDialog::id>(#id)
std::span<const ui::FieldBinding<ImportDialog>> ImportDialog::fields() {
  static const ui::FieldBinding<ImportDialog> table[] = {
      FIELD(listImportPreview),    FIELD(listImportLanguages), FIELD(dlgImport),           FIELD(lblImportFile),
      FIELD(lblImportSummary),     FIELD(gridImportText),      FIELD(gridImportLanguages), FIELD(cmbImportSeparator),
      FIELD(entImportSeparator),   FIELD(entImportUnit),       FIELD(chkImportHeader),     FIELD(cmbImportVocable),
      FIELD(cmbImportTranslation), FIELD(treeImportPreview),   FIELD(btnImportCancel),     FIELD(btnImportAccept),
  };
  return table;
}
#undef FIELD

#define HANDLER(name) ui::handler<&ImportDialog::name>(#name)
std::span<const ui::HandlerBinding> ImportDialog::handlers() {
  static const ui::HandlerBinding table[] = {
      HANDLER(on_cmbImportSeparator_changed), HANDLER(on_entImportSeparator_changed),
      HANDLER(on_chkImportHeader_toggled),    HANDLER(on_entImportUnit_changed),
      HANDLER(on_cmbImportVocable_changed),   HANDLER(on_cmbImportTranslation_changed),
  };
  return table;
}
#undef HANDLER

namespace {

// Far more than any vocabulary: a file this long is no list of words, and
// it is held whole while it is read.
constexpr std::size_t LARGEST_IMPORT = std::size_t{256} << 20;

// The pairs the preview shows.
constexpr std::size_t PREVIEW_ROWS = 100;

bool ends_with_kvtml(const std::string& path) {
  // The length is tested first, since the subtraction would wrap around for a path under six
  // characters. "a.KVTML" has seven: its last six, lowered, match.
  return path.size() >= 6 && core::ascii_lower(path.substr(path.size() - 6)) == ".kvtml";
}

// The separators the list offers, by their ids in import.ui.
constexpr struct {
  const char* id;
  const char* separator;
} SEPARATORS[] = {{"tab", "\t"}, {"comma", ","}, {"semicolon", ";"}};

}  // namespace

std::variant<ImportSource, std::string> read_import_source(const std::string& path) {
  // An errno left from earlier work could be EFBIG and give the wrong message, as the empty result
  // alone does not tell the reason.
  errno = 0;
  const std::optional<std::string> bytes = core::read_regular_file(path, LARGEST_IMPORT);
  if (!bytes) return errno == EFBIG ? _("The file is too large to import.") : _("The file could not be opened.");
  ImportSource source;
  std::optional<std::string> text = core::import_encoding(*bytes, &source.converted);
  if (!text) return _("The file is not a text file.");
  // Either sign is enough: a KVTML document under another name is still read as one, and a file
  // named .kvtml goes to the KVTML reader whatever it holds, not to the text import.
  if (ends_with_kvtml(path) || core::looks_like_kvtml(*text)) {
    core::KvtmlRead read = core::read_kvtml(*text);
    switch (read.error) {
      case core::KvtmlRead::Error::not_well_formed:
        return core::fill(_("The file is not well-formed XML: the error is on line {}."), {std::to_string(read.line)});
      case core::KvtmlRead::Error::not_kvtml:
        return _("The file is not a KVTML vocabulary document.");
      case core::KvtmlRead::Error::none:
        break;
    }
    // The text stays empty here: a set document is what tells the two kinds of source apart.
    source.document = std::move(read.document);
    return source;
  }
  source.text = std::move(*text);
  return source;
}

ImportDialog::ImportDialog(Gtk::Window& parent, const std::string& path, ImportSource source)
    : builder(Glib::build_filename(app::UI_DIR, "import.ui")), source_(std::move(source)) {
  builder.attach(*this);
  dlgImport->set_transient_for(parent);
  // The name as the file system's encoding allows it shown (and given to
  // the units).
  const std::string file = Glib::filename_display_basename(path).raw();
  lblImportFile->set_text(file);
  const std::size_t dot = file.rfind('.');
  // Only the last extension goes: "food.en.csv" gives "food.en". A dot at the start, as in
  // ".words", counts as part of the name.
  name_ = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
  // Setting the controls below emits their changed signals; with this set they are ignored, and
  // the source is read once, by the update() at the end.
  showing_ = true;
  if (source_.document) {
    gridImportText->hide();
    for (const core::KvtmlLanguage& language : source_.document->languages) {
      const std::string& name = language.name.empty() ? language.id : language.name;
      const std::string label = language.locale.empty() ? name : name + " (" + language.locale + ")";
      // Rows are appended in the document's order, so a row's number is the language index that
      // update() passes on.
      gtk_list_store_insert_with_values(listImportLanguages->gobj(), nullptr, -1, 0, label.c_str(), -1);
    }
    // A document of one language pairs its words with their comments.
    gridImportLanguages->set_visible(source_.document->languages.size() > 1);
    cmbImportVocable->set_active(0);
    // With a single language there is no row 1 and nothing becomes active; update() then takes 1
    // by its fallback.
    cmbImportTranslation->set_active(1);
  } else {
    gridImportLanguages->hide();
    layout_ = core::guess_layout(source_.text);
    entImportUnit->set_text(name_);
    show_layout();
  }
  showing_ = false;
  update();
}

void ImportDialog::show_layout() {
  // Kept and put back at the end, because the constructor calls this with the flag already set.
  const bool was_showing = showing_;
  showing_ = true;
  // Stays unless the layout's separator is in the table: ";" selects "semicolon" and greys out the
  // entry, while "|" remains "other" and goes into the entry.
  const char* id = "other";
  for (const auto& known : SEPARATORS)
    if (layout_.separator == known.separator) id = known.id;
  cmbImportSeparator->set_active_id(id);
  entImportSeparator->set_sensitive(std::string_view(id) == "other");
  if (std::string_view(id) == "other" && entImportSeparator->get_text() != layout_.separator)
    entImportSeparator->set_text(layout_.separator);
  chkImportHeader->set_active(layout_.header);
  // Three columns name their units themselves.
  entImportUnit->set_sensitive(!layout_.units);
  showing_ = was_showing;
}

void ImportDialog::on_cmbImportSeparator_changed(Gtk::Widget*) {
  if (showing_) return;
  const std::string id = cmbImportSeparator->get_active_id();
  std::string separator = entImportSeparator->get_text();
  for (const auto& known : SEPARATORS)
    if (id == known.id) separator = known.separator;
  // The whole layout is replaced, so an earlier choice about the header gives way to the new
  // guess.
  layout_ = core::guess_layout(source_.text, separator);
  show_layout();
  update();
}

void ImportDialog::on_entImportSeparator_changed(Gtk::Widget*) {
  if (!showing_ && cmbImportSeparator->get_active_id() == "other") on_cmbImportSeparator_changed(nullptr);
}

void ImportDialog::on_chkImportHeader_toggled(Gtk::Widget*) {
  if (showing_) return;
  // Changes this one setting without guessing again, which would overwrite the user's choice.
  layout_.header = chkImportHeader->get_active();
  update();
}

void ImportDialog::on_entImportUnit_changed(Gtk::Widget*) {
  if (!showing_) update();
}

void ImportDialog::on_cmbImportVocable_changed(Gtk::Widget*) {
  if (!showing_) update();
}

void ImportDialog::on_cmbImportTranslation_changed(Gtk::Widget*) {
  if (!showing_) update();
}

void ImportDialog::update() {
  // A long file takes a moment: the window over which it happens draws
  // meanwhile.
  Gtk::Window* over = dlgImport->get_visible() ? dlgImport : dlgImport->get_transient_for();
  const std::string what = core::fill(_("Reading {} …"), {lblImportFile->get_text().raw()});
  // Without a separator there is nothing to split by: the result is emptied below, which also
  // disables the accept button.
  const bool empty_separator = !source_.document && layout_.separator.empty();
  if (source_.document) {
    const auto chosen = [](Gtk::ComboBox* languages, int otherwise) {
      // No active row is -1, which would become a huge index when cast to size_t.
      const int active = languages->get_active_row_number();
      return static_cast<std::size_t>(active < 0 ? otherwise : active);
    };
    const std::size_t vocable = chosen(cmbImportVocable, 0), translation = chosen(cmbImportTranslation, 1);
    imported_ = ui::in_background<core::Imported>(
        over, what, [&] { return core::import_kvtml(*source_.document, vocable, translation, name_); });
  } else if (empty_separator) {
    imported_ = {};
  } else {
    // Taken from the entry here, so that the background work touches no widget.
    const std::string unit = entImportUnit->get_text();
    imported_ =
        ui::in_background<core::Imported>(over, what, [&] { return core::import_text(source_.text, layout_, unit); });
  }

  listImportPreview->clear();
  // pairs counts everything, shown only the preview's rows over all units: units of 80 and 50
  // pairs give 130 pairs, with 80 and 20 rows shown.
  std::size_t pairs = 0, shown = 0;
  for (const std::string& unit : imported_.content.unit_order) {
    // at() throws for a name in unit_order that has no entry in units, so the two must agree.
    const auto& unit_pairs = imported_.content.units.at(unit);
    pairs += unit_pairs.size();
    for (std::size_t i = 0; i < unit_pairs.size() && shown < PREVIEW_ROWS; ++i, ++shown)
      gtk_list_store_insert_with_values(listImportPreview->gobj(), nullptr, -1, 0, unit.c_str(), 1,
                                        unit_pairs[i].vocable.c_str(), 2, unit_pairs[i].translation.c_str(), -1);
  }

  std::string summary = core::fill(_("Pairs: {}   Units: {}"),
                                   {std::to_string(pairs), std::to_string(imported_.content.unit_order.size())});
  const auto add = [&](const std::string& line) { summary += "\n" + line; };
  if (imported_.unreadable > 0)
    add(core::fill(source_.document ? _("Entries that cannot be read: {}") : _("Lines that cannot be read: {}"),
                   {std::to_string(imported_.unreadable)}));
  if (imported_.replaced > 0)
    add(core::fill(_("Fields with a comma, semicolon or tab, each replaced by “ / ”: {}"),
                   {std::to_string(imported_.replaced)}));
  if (source_.converted) add(_("Read as Western European text (Windows-1252)."));
  if (empty_separator) add(_("Type the separator."));
  if (!source_.document && !layout_.units && entImportUnit->get_text().empty()) add(_("The unit needs a name."));
  lblImportSummary->set_text(summary);
  btnImportAccept->set_sensitive(pairs > 0);
}

std::optional<core::ListContent> ImportDialog::run() {
  const int response = dlgImport->run();
  dlgImport->hide();
  // Any other answer, closing the window included, gives nothing. An accepted one moves the
  // content out, so imported() no longer has it to show afterwards.
  if (response != Gtk::RESPONSE_ACCEPT || imported_.content.unit_order.empty()) return std::nullopt;
  return std::move(imported_.content);
}

}  // namespace kicklex::editor
