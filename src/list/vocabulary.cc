#include "list/vocabulary.h"

#include <glibmm/convert.h>
#include <glibmm/miscutils.h>

#include <chrono>
#include <filesystem>
#include <unordered_set>

#include "app/language.h"
#include "app/locations.h"
#include "core/encoding.h"
#include "core/text.h"
#include "ui/background.h"
#include "ui/messages.h"

namespace kicklex::list {

using app::_;
namespace fs = std::filesystem;

const UnitRow& unit_row() {
  static const UnitRow columns;
  return columns;
}

namespace {

// The longest piece of work between two chances for the windows to draw.
constexpr std::chrono::milliseconds SLICE{5};

// Runs a step of reading a list in the background, over the window that
// waits for it.
class Reader {
 public:
  Reader(Gtk::Window* parent, const std::string& path)
      : parent_(parent), what_(core::fill(_("Reading {} …"), {Glib::filename_display_basename(path).raw()})) {}
  template <class Work>
  auto operator()(Work work, const std::function<void()>& meanwhile = nullptr) const {
    return ui::in_background<decltype(work())>(parent_, what_, work, meanwhile);
  }

 private:
  Gtk::Window* parent_;
  std::string what_;
};

// A list that is not UTF-8 (its bytes as read), converted where it can be:
// a UTF-16 file with its byte-order mark at once, a Windows-1252 one when
// `ask` says yes. Nothing, with the reason, otherwise.
std::optional<core::ParsedList> converted_list(const std::string& bytes, const ConversionQuestion& ask,
                                               std::string& reason, const Reader& read) {
  reason = _("The file is not a text in UTF-8.");
  const core::TextEncoding encoding = core::guess_encoding(bytes);
  if (encoding == core::TextEncoding::unknown || encoding == core::TextEncoding::utf8) return std::nullopt;
  if (!ask) {
    reason += " " + _("The vocabulary editor can convert it.");
    return std::nullopt;
  }
  if (encoding == core::TextEncoding::windows_1252 && !ask()) return std::nullopt;
  return read([&bytes, encoding]() -> std::optional<core::ParsedList> {
    const std::optional<std::string> text = core::to_utf8(bytes, encoding);
    if (!text) return std::nullopt;
    return core::parse_vocabulary(*text);
  });
}

}  // namespace

std::pair<std::string, VocUnits> get_vocabulary(const Glib::RefPtr<Gtk::ListStore>& list_store,
                                                const std::string& voc_file_path, Gtk::Window* shown_over,
                                                const ConversionQuestion& ask, bool* converted,
                                                std::vector<std::string>* unit_order) {
  if (converted != nullptr) *converted = false;
  const Reader reader(shown_over, voc_file_path);
  // The old units go while the file is read.
  // The thread has a path of its own: the caller's may change meanwhile.
  std::optional<core::ParsedList> read =
      reader([path = voc_file_path] { return core::read_vocabulary_file(path); }, [&] { list_store->clear(); });
  if (!read) return {_("The file could not be opened."), {}};
  if (read->error == core::ListError::not_utf8) {
    const std::string bytes = std::move(read->unconverted);
    std::string reason;
    read = converted_list(bytes, ask, reason, reader);
    if (!read) return {reason, {}};
    if (converted != nullptr) *converted = true;
  }
  core::ParsedList& parsed = *read;
  switch (parsed.error) {
    case core::ListError::not_utf8:
      return {_("The file is not a text in UTF-8."), {}};
    case core::ListError::no_records:
      return {_("The data has to be separated by comma, semicolon or tab."), {}};
    case core::ListError::none:
      break;
  }
  const UnitRow& columns = unit_row();
  const std::string label = _("Unit {}");
  // Each row is made with its values at once: one signal a row. Thousands
  // of units take longer than a frame: the windows draw between slices.
  auto slice = std::chrono::steady_clock::now();
  std::size_t made = 0;
  for (const std::string& name : parsed.content.unit_order) {
    gtk_list_store_insert_with_values(list_store->gobj(), nullptr, -1, columns.active.index(), FALSE,
                                      columns.label.index(), core::fill(label, {name}).c_str(), columns.unit.index(),
                                      name.c_str(), -1);
    if (++made % 256 == 0 && std::chrono::steady_clock::now() - slice > SLICE) {
      ui::let_windows_draw();
      slice = std::chrono::steady_clock::now();
    }
  }
  if (unit_order != nullptr) *unit_order = std::move(parsed.content.unit_order);
  return {"", std::move(parsed.content.units)};
}

std::size_t tick_units(const Glib::RefPtr<Gtk::ListStore>& list_store, const std::vector<std::string>& names,
                       const Gtk::TreeModelColumn<Glib::ustring>& column) {
  if (names.empty()) return 0;
  const std::unordered_set<std::string> wanted(names.begin(), names.end());
  std::size_t ticked = 0;
  for (auto& row : list_store->children()) {
    if (!wanted.contains(row.get_value(column))) continue;
    row[unit_row().active] = true;
    ++ticked;
  }
  return ticked;
}

// The filter names are the same in every language.
Glib::RefPtr<Gtk::FileFilter> csv_filter() {
  auto csv = Gtk::FileFilter::create();
  csv->set_name("CSV");
  csv->add_mime_type("text/csv");
  csv->add_pattern("*.[Cc][Ss][Vv]");
  return csv;
}

void add_vocabulary_filters(Gtk::FileChooser& chooser) {
  auto csv = csv_filter();
  auto text = Gtk::FileFilter::create();
  text->set_name("Text");
  text->add_mime_type("text/plain");
  text->add_pattern("*.[Tt][Xx][Tt]");
  chooser.add_filter(csv);
  chooser.add_filter(text);
  chooser.set_filter(csv);
}

std::string sample_lists_link() {
  const std::string name = _("Sample Lists");
  if (name.find('/') != std::string::npos) return app::LISTS_DIR;
  // In the user's runtime folder: the dialogs' path bar shows the way there,
  // and the way into the cache holds a hidden folder (~/.cache). GLib gives
  // the cache where the system has no runtime folder; the folder itself
  // serves then.
  const std::string runtime = Glib::get_user_runtime_dir();
  if (runtime == Glib::get_user_cache_dir()) return app::LISTS_DIR;
  const std::string folder = Glib::build_filename(runtime, app::APP);
  const std::string link = Glib::build_filename(folder, name);
  std::error_code error;
  if (fs::read_symlink(link, error) == app::LISTS_DIR) return link;
  // A stale link, of an earlier build or installation, is made anew.
  fs::create_directories(folder, error);
  fs::remove(link, error);
  fs::create_directory_symlink(app::LISTS_DIR, link, error);
  return error ? app::LISTS_DIR : link;
}

std::unique_ptr<Gtk::FileChooserDialog> show_vocabulary_dialog(Gtk::Window& parent_window, const std::string& folder) {
  auto dialog =
      std::make_unique<Gtk::FileChooserDialog>(parent_window, _("Load Vocabulary List"), Gtk::FILE_CHOOSER_ACTION_OPEN);
  dialog->add_button(_("Cancel"), Gtk::RESPONSE_CANCEL);
  dialog->add_button(_("Open"), Gtk::RESPONSE_ACCEPT);
  dialog->set_current_folder(folder);
  if (core::path_exists(app::LISTS_DIR)) {
    try {
      dialog->add_shortcut_folder(sample_lists_link());
    } catch (const Glib::Error&) {
      // A dialog without the shortcut still opens every list.
    }
  }
  add_vocabulary_filters(*dialog);
  return dialog;
}

std::string chosen_list(const Gtk::FileChooser& dialog) {
  const std::string path = dialog.get_filename();
  const std::string link = sample_lists_link() + "/";
  if (path.compare(0, link.size(), link) == 0) return Glib::build_filename(app::LISTS_DIR, path.substr(link.size()));
  return path;
}

void get_vocabulary_error(const std::string& voc_file_path, Gtk::Window& parent_window,
                          const std::string& secondary_text) {
  ui::show_error(&parent_window,
                 core::fill(_("Vocabulary list '{}' could not be loaded!"), {Glib::path_get_basename(voc_file_path)}),
                 secondary_text);
}

}  // namespace kicklex::list
