/*
 * Turns a chosen file into vocabulary units and lets the user adjust how it is read before
 * accepting. The source is read once and then kept; the signal handlers only record a choice (a
 * layout, a language, a tick) and call update(), which imports the whole source again and rebuilds
 * the preview, the summary and the state of the accept button from that one result. While code
 * itself sets the widgets, showing_ is up and the handlers do nothing, so a change made by the
 * program does not start another import. run() hands out the result of the last update().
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

// The member's name is also turned into the string it is looked up by, so renaming a member here
// means renaming the object in import.ui as well. The handlers' table below works in the same way.
#define FIELD(id) ui::field<&ImportDialog::id>(#id)
std::span<const ui::FieldBinding<ImportDialog>> ImportDialog::fields() {
  static const ui::FieldBinding<ImportDialog> table[] = {
      FIELD(listImportPreview),
      FIELD(listImportLanguages),
      FIELD(dlgImport),
      FIELD(lblImportFile),
      FIELD(lblImportSummary),
      FIELD(gridImportText),
      FIELD(gridImportLanguages),
      FIELD(cmbImportSeparator),
      FIELD(cmbImportCards),
      FIELD(entImportSeparator),
      FIELD(entImportCards),
      FIELD(entImportUnit),
      FIELD(chkImportHeader),
      FIELD(chkImportUnits),
      FIELD(chkImportSwitchedOff),
      FIELD(cmbImportVocable),
      FIELD(cmbImportTranslation),
      FIELD(treeImportPreview),
      FIELD(treecolImportTranslation),
      FIELD(btnImportCancel),
      FIELD(btnImportAccept),
  };
  // The span points into a static table, so it stays valid after the call.
  return table;
}
#undef FIELD

#define HANDLER(name) ui::handler<&ImportDialog::name>(#name)
std::span<const ui::HandlerBinding> ImportDialog::handlers() {
  static const ui::HandlerBinding table[] = {
      HANDLER(on_cmbImportSeparator_changed),   HANDLER(on_entImportSeparator_changed),
      HANDLER(on_cmbImportCards_changed),       HANDLER(on_entImportCards_changed),
      HANDLER(on_chkImportHeader_toggled),      HANDLER(on_chkImportUnits_toggled),
      HANDLER(on_chkImportSwitchedOff_toggled), HANDLER(on_entImportUnit_changed),
      HANDLER(on_cmbImportVocable_changed),     HANDLER(on_cmbImportTranslation_changed),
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

// The length is checked first because size() - 6 is unsigned: for "a.txt", of 5 characters, it
// would wrap round to a huge start and substr would throw. The case of the extension does not
// matter.
bool ends_with_kvtml(const std::string& path) {
  return path.size() >= 6 && core::ascii_lower(path.substr(path.size() - 6)) == ".kvtml";
}

// The separators a list offers, by their ids in import.ui; "other" is
// typed.
struct Separator {
  const char* id;
  const char* separator;
};
constexpr Separator FIELD_SEPARATORS[] = {{"tab", "\t"}, {"comma", ","}, {"semicolon", ";"}};
constexpr Separator CARD_SEPARATORS[] = {{"newline", ""}, {"semicolon", ";"}};

// Shows a separator in its list, and in the field beside it (shown for
// "other" only).
void show_separator(Gtk::ComboBoxText& list, Gtk::Entry& typed, std::span<const Separator> known,
                    const std::string& separator) {
  // Stays "other" unless the separator is a known one: "," ends as "comma" with the field hidden,
  // while "|" ends as "other" with the field shown and holding "|".
  const char* id = "other";
  for (const Separator& each : known)
    if (separator == each.separator) id = each.id;
  list.set_active_id(id);
  const bool other = std::string_view(id) == "other";
  typed.set_visible(other);
  // A field that already holds the separator is left alone, so its text is not replaced
  // needlessly.
  if (other && typed.get_text() != separator) typed.set_text(separator);
}

// The separator a list and its field say; nothing for "other" with nothing
// typed.
std::optional<std::string> chosen_separator(Gtk::ComboBoxText& list, Gtk::Entry& typed,
                                            std::span<const Separator> known) {
  const std::string id = list.get_active_id();
  for (const Separator& each : known)
    if (id == each.id) return each.separator;
  // Reached for "other", and also when no entry of the list is active.
  if (typed.get_text().empty()) return std::nullopt;
  return typed.get_text();
}

}  // namespace

std::variant<ImportSource, std::string> read_import_source(const std::string& path) {
  // Cleared so that an EFBIG left by some earlier call is not taken for the reason this read
  // failed.
  errno = 0;
  const std::optional<std::string> bytes = core::read_regular_file(path, LARGEST_IMPORT);
  if (!bytes) return errno == EFBIG ? _("The file is too large to import.") : _("The file could not be opened.");
  ImportSource source;
  std::optional<std::string> text = core::import_encoding(*bytes, &source.converted);
  if (!text) return _("The file is not a text file.");
  // Either sign is enough. A file with the extension but other content is therefore reported as an
  // error below, not imported as plain text.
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
    // For a document the text stays empty; from here on, whether document has a value tells the
    // two kinds of source apart.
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
  // Only the last extension goes: "unit.one.txt" gives "unit.one". A name whose only dot comes
  // first, such as ".words", is kept whole, as cutting it would leave nothing.
  name_ = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
  // Filling in the choices below sets off their signals. With the flag up the handlers return at
  // once, and the single update() at the end does the first import.
  showing_ = true;
  if (source_.document) {
    gridImportText->hide();
    const auto& languages = source_.document->languages;
    // One row for each language, in the document's order and without gaps, because the active
    // row's number is later used as the language's index. A language without a label becomes
    // "Language 1" for index 0, and so on.
    for (std::size_t i = 0; i < languages.size(); ++i) {
      std::string label = core::language_label(languages[i]);
      if (label.empty()) label = core::fill(_("Language {}"), {std::to_string(i + 1)});
      gtk_list_store_insert_with_values(listImportLanguages->gobj(), nullptr, -1, 0, label.c_str(), -1);
    }
    // A document of one language pairs its words with their comments, and
    // the preview says so.
    one_language_ = source_.document->language_ids().size() == 1;
    gridImportLanguages->set_visible(languages.size() > 1);
    if (one_language_) treecolImportTranslation->set_title(_("Comment"));
    chkImportSwitchedOff->set_visible(
        std::any_of(source_.document->entries.begin(), source_.document->entries.end(),
                    [](const core::KvtmlDocument::Entry& entry) { return !entry.active; }));
    // The rows have to be in the list store before a row can be made active.
    cmbImportVocable->set_active(vocable_);
    cmbImportTranslation->set_active(translation_);
  } else {
    gridImportLanguages->hide();
    layout_ = core::guess_layout(source_.text);
    entImportUnit->set_text(name_);
    show_layout(true);
  }
  showing_ = false;
  update();
}

// Puts showing_ back to what it was instead of to false: the constructor calls this with the flag
// already up and lowers it itself.
void ImportDialog::show_layout(bool separators) {
  const bool was_showing = showing_;
  showing_ = true;
  if (separators) {
    show_separator(*cmbImportSeparator, *entImportSeparator, FIELD_SEPARATORS, layout_.separator);
    show_separator(*cmbImportCards, *entImportCards, CARD_SEPARATORS, layout_.cards);
  }
  chkImportHeader->set_active(layout_.header);
  chkImportUnits->set_active(layout_.units);
  showing_ = was_showing;
}

void ImportDialog::choose_separators() {
  if (showing_) return;
  const std::optional<std::string> separator =
      chosen_separator(*cmbImportSeparator, *entImportSeparator, FIELD_SEPARATORS);
  const std::optional<std::string> cards = chosen_separator(*cmbImportCards, *entImportCards, CARD_SEPARATORS);
  separator_missing_ = !separator || !cards;
  layout_ = core::guess_layout(source_.text, separator.value_or("\t"), cards.value_or(""));
  // Only a header tick made by the user outlives the new guess; the choice about units is guessed
  // again with each change of separator.
  if (header_chosen_) layout_.header = *header_chosen_;
  // The separators stay as chosen ("Other" while its field is emptied).
  show_layout(false);
  // show_separator() is not used here, since it would override the choice: a ";" typed under
  // "Other" would make the list jump to "semicolon" and hide the field being typed in. So only the
  // visibility of the fields is set.
  entImportSeparator->set_visible(cmbImportSeparator->get_active_id() == "other");
  entImportCards->set_visible(cmbImportCards->get_active_id() == "other");
  update();
}

void ImportDialog::on_cmbImportSeparator_changed(Gtk::Widget*) { choose_separators(); }

void ImportDialog::on_entImportSeparator_changed(Gtk::Widget*) {
  // The field counts only while "Other" is chosen; otherwise its text plays no part in the layout.
  if (cmbImportSeparator->get_active_id() == "other") choose_separators();
}

void ImportDialog::on_cmbImportCards_changed(Gtk::Widget*) { choose_separators(); }

void ImportDialog::on_entImportCards_changed(Gtk::Widget*) {
  if (cmbImportCards->get_active_id() == "other") choose_separators();
}

void ImportDialog::on_chkImportHeader_toggled(Gtk::Widget*) {
  if (showing_) return;
  layout_.header = chkImportHeader->get_active();
  // Remembered apart from layout_, which choose_separators() replaces as a whole.
  header_chosen_ = layout_.header;
  update();
}

void ImportDialog::on_chkImportUnits_toggled(Gtk::Widget*) {
  if (showing_) return;
  layout_.units = chkImportUnits->get_active();
  update();
}

void ImportDialog::on_chkImportSwitchedOff_toggled(Gtk::Widget*) {
  if (!showing_) update();
}

void ImportDialog::on_entImportUnit_changed(Gtk::Widget*) {
  if (!showing_) update();
}

void ImportDialog::choose_language(Gtk::ComboBox* changed) {
  if (showing_) return;
  Gtk::ComboBox* other = changed == cmbImportVocable ? cmbImportTranslation : cmbImportVocable;
  // vocable_ and translation_ still hold the rows from before the change, which makes the swap
  // possible. With 0 and 1, choosing row 1 for the vocable finds the translation on row 1 too, so
  // the translation gets the vocable's old row 0, and the pair becomes 1 and 0. The flag keeps
  // that second change from coming back in here.
  if (changed->get_active_row_number() == other->get_active_row_number()) {
    showing_ = true;
    other->set_active(changed == cmbImportVocable ? vocable_ : translation_);
    showing_ = false;
  }
  vocable_ = cmbImportVocable->get_active_row_number();
  translation_ = cmbImportTranslation->get_active_row_number();
  update();
}

void ImportDialog::on_cmbImportVocable_changed(Gtk::Widget*) { choose_language(cmbImportVocable); }

void ImportDialog::on_cmbImportTranslation_changed(Gtk::Widget*) { choose_language(cmbImportTranslation); }

void ImportDialog::update() {
  // A long file takes a moment: the window over which it happens draws
  // meanwhile.
  Gtk::Window* over = dlgImport->get_visible() ? dlgImport : dlgImport->get_transient_for();
  const std::string what = core::fill(_("Reading {} …"), {lblImportFile->get_text().raw()});
  // Separators matter to a text only, so a document is never held back by them.
  const bool empty_separator = !source_.document && separator_missing_;
  if (source_.document) {
    // Widgets are read here, before the work starts, because GTK may be used from its own thread
    // only; the same goes for the unit's name below.
    const bool switched_off = chkImportSwitchedOff->get_active();
    // The thread reads the file's text or document, which never change, and
    // copies of the choices, which a signal may change meanwhile.
    const auto vocable = static_cast<std::size_t>(std::max(vocable_, 0));
    // A combo box without an active row reports -1, which would become a huge index if cast as it
    // is.
    const auto translation = static_cast<std::size_t>(std::max(translation_, 0));
    imported_ = ui::in_background<core::Imported>(over, what, [&, name = name_] {
      return core::import_kvtml(*source_.document, vocable, translation, name, switched_off);
    });
  } else if (empty_separator) {
    // An empty result clears the preview, and with no pairs the accept button goes insensitive.
    imported_ = {};
  } else {
    const std::string unit = entImportUnit->get_text();
    imported_ = ui::in_background<core::Imported>(
        over, what, [&, layout = layout_] { return core::import_text(source_.text, layout, unit); });
  }
  // Three columns or more may name their units themselves.
  const bool units_named = layout_.units && imported_.columns >= 3;
  chkImportUnits->set_visible(!source_.document && imported_.columns >= 3);
  entImportUnit->set_sensitive(!units_named);

  listImportPreview->clear();
  std::size_t pairs = 0, shown = 0;
  for (const std::string& unit : imported_.content.unit_order) {
    // at() throws for a name without an entry, so the import has to give each name in unit_order
    // its pairs.
    const auto& unit_pairs = imported_.content.units.at(unit);
    pairs += unit_pairs.size();
    // The limit runs across the units while pairs counts them all: units of 60 and 70 pairs show
    // 60 and 40 rows, and the summary says 130.
    for (std::size_t i = 0; i < unit_pairs.size() && shown < PREVIEW_ROWS; ++i, ++shown)
      gtk_list_store_insert_with_values(listImportPreview->gobj(), nullptr, -1, 0, unit.c_str(), 1,
                                        unit_pairs[i].vocable.c_str(), 2, unit_pairs[i].translation.c_str(), -1);
  }

  std::string summary = core::fill(_("Pairs: {}   Units: {}"),
                                   {std::to_string(pairs), std::to_string(imported_.content.unit_order.size())});
  const auto add = [&](const std::string& line) { summary += "\n" + line; };
  // What is left out, and why, in the words of the rows the teacher sees.
  const auto left_out = [&](std::size_t count, const std::string& text) {
    // A reason that applies to nothing adds no line.
    if (count > 0) add(core::fill(text, {std::to_string(count)}));
  };
  const bool document = source_.document.has_value();
  left_out(imported_.empty, document ? _("Empty entries, left out: {}") : _("Empty rows, left out: {}"));
  left_out(imported_.one_sided,
           document ? _("Entries with one side empty, left out: {}") : _("Rows with one side empty, left out: {}"));
  left_out(imported_.without_unit, _("Rows without a unit name, left out: {}"));
  if (imported_.switched_off > 0)
    add(core::fill(chkImportSwitchedOff->get_active() ? _("Switched off in the original program, taken in: {}")
                                                      : _("Switched off in the original program, left out: {}"),
                   {std::to_string(imported_.switched_off)}));
  left_out(imported_.missing, _("Entries a lesson names but the file lacks: {}"));
  if (!imported_.columns_left_out.empty()) {
    std::string columns;
    for (const std::string& column : imported_.columns_left_out) columns += (columns.empty() ? "" : ", ") + column;
    add(core::fill(_("Columns left out: {}"), {columns}));
  }
  if (one_language_)
    add(_("The file has one language: each word is paired with its comment."));
  if (imported_.replaced > 0)
    add(core::fill(_("Fields with a comma, semicolon or tab, each replaced by “ / ”: {}"),
                   {std::to_string(imported_.replaced)}));
  if (source_.converted) add(_("Read as Western European text (Windows-1252)."));
  if (empty_separator) add(_("Type the separator."));
  if (!source_.document && !units_named && entImportUnit->get_text().empty()) add(_("The unit needs a name."));
  lblImportSummary->set_text(summary);
  // Units without any pairs are not enough to import.
  btnImportAccept->set_sensitive(pairs > 0);
}

std::optional<core::ListContent> ImportDialog::run() {
  const int response = dlgImport->run();
  // Gtk::Dialog::run() returns with the window still up, so it is hidden here whatever the answer
  // was.
  dlgImport->hide();
  if (response != Gtk::RESPONSE_ACCEPT || imported_.content.unit_order.empty()) return std::nullopt;
  // The content is moved out, so after an accepted import imported() no longer holds the pairs.
  return std::move(imported_.content);
}

}  // namespace kicklex::editor
