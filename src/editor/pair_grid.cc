#include "editor/pair_grid.h"

#include <gtkmm/entry.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "app/language.h"
#include "core/list_field.h"
#include "ui/background.h"
#include "ui/tree.h"

namespace kicklex::editor {

using app::_;

namespace {

std::string text_at(const Gtk::TreeRow& row, int column) {
  Glib::ustring text;
  row.get_value(column, text);
  return text;
}

// A pair with one side filled in and the other empty, which Save leaves out.
bool is_incomplete(std::string_view vocable, std::string_view translation) {
  // Two empty sides are equal here, so the empty row at the end raises no warning.
  return vocable.empty() != translation.empty();
}

bool is_incomplete(const Gtk::TreeRow& row) { return is_incomplete(text_at(row, 0), text_at(row, 1)); }

// The longest text that typing makes in a cell.
constexpr int TYPED_LENGTH = 25;
// GTK's own limit of an entry's length, which cuts what is longer.
constexpr long ENTRY_LENGTH = 65535;

// "insert-text" of a cell's entry: separators become " / " as they are
// typed or pasted, visibly.
void insert_as_list_field(GtkEditable* editable, const char* text, int length, int* position, gpointer) {
  const char* current = gtk_entry_get_text(GTK_ENTRY(editable));
  const char* cursor = g_utf8_offset_to_pointer(current, *position);
  std::optional<core::FieldTyping> typing = core::typed_into_field(
      std::string_view(current, cursor - current), std::string_view(text, length < 0 ? std::strlen(text) : length));
  if (!typing) return;
  g_signal_stop_emission_by_name(editable, "insert-text");
  std::string& inserted = typing->inserted;
  // Where the limit leaves too little room, a typed separator goes in whole
  // or not at all; pasted text is cut as GTK cuts it.
  if (const int max = gtk_entry_get_max_length(GTK_ENTRY(editable)); max > 0) {
    const long room = max - (g_utf8_strlen(current, -1) - static_cast<long>(typing->erased));
    if (g_utf8_strlen(inserted.c_str(), -1) > room) {
      if (room <= 0 || g_utf8_strlen(text, length) == 1) {
        gtk_widget_error_bell(GTK_WIDGET(editable));
        return;
      }
      inserted.resize(g_utf8_offset_to_pointer(inserted.c_str(), room) - inserted.c_str());
    }
  }
  g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(insert_as_list_field), nullptr);
  if (typing->erased > 0) {
    *position -= static_cast<int>(typing->erased);
    gtk_editable_delete_text(editable, *position, *position + static_cast<int>(typing->erased));
  }
  gtk_editable_insert_text(editable, inserted.data(), static_cast<int>(inserted.size()), position);
  g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(insert_as_list_field), nullptr);
}

// The rows put into the grid between two chances for the windows to draw:
// about 10 ms of work.
constexpr std::size_t ROWS_A_SLICE = 10'000;

void append_empty_row(const Glib::RefPtr<Gtk::ListStore>& grid) {
  const Gtk::TreeRow row = *grid->append();
  row.set_value(0, Glib::ustring());
  row.set_value(1, Glib::ustring());
}

}  // namespace

PairGrid::PairGrid(ListDocument& document, const Widgets& widgets)
    : document_(document),
      rows_(widgets.rows),
      view_(*widgets.view),
      vocable_column_(*widgets.vocable_column),
      warning_(*widgets.warning) {}

void PairGrid::clear() {
  rows_->clear();
  append_empty_row(rows_);
  incomplete_rows_ = 0;
  unsynced_ = false;
  warning_.hide();
}

void PairGrid::show(const std::string& unit_name) {
  {
    const ui::DetachedModel detached(view_);
    rows_->clear();
    incomplete_rows_ = 0;
    unsynced_ = false;
    // Straight into the store, without a value boxed for each cell; a
    // unit of many thousand pairs goes in slices, between which the windows
    // draw themselves.
    std::size_t in_slice = 0;
    for (const core::VocablePair& pair : document_.voc_units[unit_name]) {
      gtk_list_store_insert_with_values(rows_->gobj(), nullptr, -1, 0, pair.vocable.c_str(), 1,
                                        pair.translation.c_str(), -1);
      incomplete_rows_ += is_incomplete(pair.vocable, pair.translation);
      if (++in_slice == ROWS_A_SLICE) {
        in_slice = 0;
        ui::let_windows_draw();
      }
    }
    append_empty_row(rows_);
  }
  check_vocabulary_data("");
}

void PairGrid::check_vocabulary_data(const std::string& text) {
  const bool incomplete = incomplete_rows_ > 0;
  warning_.set_tooltip_text(incomplete ? _("There are incomplete vocable pairs in this unit. They will not be saved!")
                                       : "");
  warning_.set_visible(incomplete);
  if (text.empty()) return;
  const Gtk::TreeIter selected = view_.get_selection()->get_selected();
  // Rows count from 0: of five rows the last has path 4. Typing higher up adds no row.
  if (selected && rows_->get_path(selected)[0] == static_cast<int>(rows_->children().size()) - 1)
    append_empty_row(rows_);
}

void PairGrid::edited(int column, const char* path, const char* text) {
  // Typed text has its separators replaced already; this holds for any.
  const std::string kept = core::as_typed(text);
  if (const Gtk::TreeIter row = rows_->get_iter(path); row && text_at(*row, column) != kept) {
    incomplete_rows_ -= is_incomplete(*row);
    row->set_value(column, Glib::ustring(kept));
    incomplete_rows_ += is_incomplete(*row);
    unsynced_ = true;
  }
  check_vocabulary_data(kept);
}

void PairGrid::key_released(const GdkEventKey& event) {
  if (rows_->children().size() == 1) return;
  if (event.keyval != GDK_KEY_Return && event.keyval != GDK_KEY_Tab) return;
  Gtk::TreePath path;
  Gtk::TreeViewColumn* column = nullptr;
  view_.get_cursor(path, column);
  if (path.empty() || column == nullptr) return;
  Gtk::TreeViewColumn* translation = view_.get_column(1);
  // From the vocable both keys go to the translation; from there Tab returns to the same row's
  // vocable and Return goes on to the next row's.
  if (column == &vocable_column_) {
    view_.set_cursor(path, *translation, true);
  } else if (event.keyval == GDK_KEY_Tab) {
    view_.set_cursor(path, vocable_column_, true);
  } else if (path.next(); rows_->get_iter(path)) {
    view_.set_cursor(path, vocable_column_, true);
  } else {
    // Below the last row there is nothing to edit.
    view_.get_selection()->unselect_all();
  }
}

void PairGrid::start_typing_if_empty() {
  Gtk::TreePath cursor;
  Gtk::TreeViewColumn* column = nullptr;
  view_.get_cursor(cursor, column);
  if (cursor.empty() && rows_->children().size() == 1) view_.set_cursor(Gtk::TreePath("0"), vocable_column_, true);
}

bool PairGrid::copy_to_unit(const std::string& unit_name) {
  if (unit_name.empty() || !unsynced_) return false;
  unsynced_ = false;
  std::vector<core::VocablePair> pairs;
  for (const auto& row : rows_->children()) {
    core::VocablePair pair{text_at(row, 0), text_at(row, 1)};
    if (!pair.vocable.empty() || !pair.translation.empty()) pairs.push_back(std::move(pair));
  }
  std::vector<core::VocablePair>& unit = document_.voc_units[unit_name];
  if (unit == pairs) return false;
  unit = std::move(pairs);
  return true;
}

void PairGrid::limit_cell(GtkCellEditable* editable) {
  if (!GTK_IS_ENTRY(editable)) return;
  GtkEntry* entry = GTK_ENTRY(editable);
  // What the list holds stays whole: a longer text may be mended, but
  // typing makes it no longer. Beyond GTK's own limit nothing is cut.
  const long held = g_utf8_strlen(gtk_entry_get_text(entry), -1);
  gtk_entry_set_max_length(entry, held > ENTRY_LENGTH ? 0 : static_cast<int>(std::max<long>(TYPED_LENGTH, held)));
  g_signal_connect(editable, "insert-text", G_CALLBACK(insert_as_list_field), nullptr);
}

}  // namespace kicklex::editor
