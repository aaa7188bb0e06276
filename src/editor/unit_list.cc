/*
 * Keeps the rows of units, the name entry and the grid of pairs on one unit. The view's selection
 * decides which: update_editor_values fills the grid and the entry from it, and shown_unit_
 * remembers the result so that the selection handler does not show the same unit again. A text in
 * the entry is first judged by name_changed, and Return passes on only a free or unchanged one to
 * name_selected_unit, which changes row and document together. While many rows are filled in,
 * filling_ holds the cursor still, and it is set once afterwards.
 */
#include "editor/unit_list.h"

#include <gtkmm/messagedialog.h>

#include "app/language.h"
#include "core/text.h"
#include "ui/tree.h"

namespace kicklex::editor {

using app::_;

namespace {

constexpr const char* WARNING_ICON = "dialog-warning-symbolic";

std::string unit_label(const std::string& name) { return core::fill(_("Unit {}"), {name}); }

// The label is the translated text, such as "Unit Animals"; the bare name beside it is what
// get_selected_editor_unit reads back.
void set_unit_row(const Gtk::TreeRow& row, const std::string& name) {
  row[list::unit_row().active] = false;
  row[list::unit_row().label] = unit_label(name);
  row[list::unit_row().unit] = name;
}

}  // namespace

UnitList::UnitList(ListDocument& document, PairGrid& grid, const Widgets& widgets, std::function<void()> changed)
    : document_(document),
      grid_(grid),
      window_(*widgets.window),
      rows_(widgets.rows),
      view_(*widgets.view),
      column_(*widgets.column),
      name_(*widgets.name),
      add_(*widgets.add),
      remove_(*widgets.remove),
      changed_(std::move(changed)) {
  // A unit chosen in the list by the keyboard is shown at once, so that the
  // grid always shows the unit that its rows are copied into.
  selection_changed_ = view_.get_selection()->signal_changed().connect([this] {
    if (!window_.get_visible()) return;
    const auto [row, name] = get_selected_editor_unit();
    // Clearing the rows leaves nothing selected, and a cursor set again on the shown unit needs no
    // second filling of the grid.
    if (row && name != shown_unit_) update_editor_values(name);
  });
}

// The window goes with its builder; its last signals must not reach here.
UnitList::~UnitList() { selection_changed_.disconnect(); }

void UnitList::show_name_state(NameState state) {
  name_state_ = state;
  const char* icon = nullptr;
  std::string tooltip;
  switch (state) {
    case NameState::empty:
      icon = WARNING_ICON;
      tooltip = _("Unit name must not be empty");
      break;
    case NameState::taken:
      icon = WARNING_ICON;
      tooltip = _("Unit already exists");
      break;
    case NameState::unchanged:
      break;
    case NameState::free:
      icon = "go-next-symbolic";
      tooltip = _("Name unit");
      break;
  }
  // No icon name takes the icon away.
  gtk_entry_set_icon_from_icon_name(name_.gobj(), GTK_ENTRY_ICON_SECONDARY, icon);
  name_.set_icon_activatable(state == NameState::free, Gtk::ENTRY_ICON_SECONDARY);
  name_.set_icon_tooltip_text(tooltip, Gtk::ENTRY_ICON_SECONDARY);
}

// Locked while the entry holds a name the unit has not taken, so that no other unit is chosen or
// added meanwhile. The remove button is left out, as it depends on the number of rows.
void UnitList::set_unit_controls_sensitive(bool sensitive) {
  add_.set_sensitive(sensitive);
  view_.set_sensitive(sensitive);
  grid_.set_sensitive(sensitive);
}

void UnitList::reset() {
  rows_->clear();
  set_unit_row(*rows_->append(), "");
  view_.set_cursor(Gtk::TreePath("0"), column_, false);
  shown_unit_.clear();
  name_.set_text("");
  name_.property_has_focus() = true;
  show_name_state(NameState::empty);
  remove_.set_sensitive(false);
  set_unit_controls_sensitive(false);
}

// An unnamed unit and a missing selection both give an empty name; only the iterator tells them
// apart.
std::pair<Gtk::TreeIter, std::string> UnitList::get_selected_editor_unit() const {
  const Gtk::TreeIter row = view_.get_selection()->get_selected();
  return {row, row ? Glib::ustring((*row)[list::unit_row().unit]).raw() : std::string()};
}

void UnitList::update_editor_values(const std::string& unit_name) {
  // Set before the grid is filled, since a long unit lets the windows draw in between and the
  // selection handler compares with this name.
  shown_unit_ = unit_name;
  grid_.show(unit_name);
  name_.set_text(unit_name);
}

std::pair<std::string, core::VocUnits> UnitList::read(const std::string& path, const list::ConversionQuestion& ask,
                                                      bool* converted, std::vector<std::string>* unit_order) {
  // From here row_changed ignores the new rows, until the last one is in.
  filling_ = true;
  {
    // The old rows go while no view watches (one by one before a watching
    // view, they would take long); the new ones come in slices into the
    // view, which then need not take them all at once.
    const ui::DetachedModel detached(view_);
    rows_->clear();
  }
  auto read = list::get_vocabulary(rows_, path, &window_, ask, converted, unit_order);
  filling_ = false;
  return read;
}

void UnitList::show_first() {
  view_.set_cursor(Gtk::TreePath("0"), column_, false);
  // The selection handler is not enough here: it does nothing while the window is hidden, or when
  // the new list's first unit has the name of the one shown before, though its pairs may differ.
  update_editor_values(get_selected_editor_unit().second);
}

void UnitList::show_units(const std::vector<std::string>& names, const std::string& shown) {
  // Stays 0, the first unit, when `shown` is empty or not among the names. With A, B, C and
  // `shown` B it becomes 1.
  int row = 0;
  filling_ = true;
  {
    // Thousands of imported units come quicker while no view watches.
    const ui::DetachedModel detached(view_);
    rows_->clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
      set_unit_row(*rows_->append(), names[i]);
      if (names[i] == shown) row = static_cast<int>(i);
    }
  }
  filling_ = false;
  view_.set_cursor(Gtk::TreePath(std::to_string(row)), column_, false);
  update_editor_values(get_selected_editor_unit().second);
}

void UnitList::name_changed() {
  // Locked first; of the four outcomes only the unit's own name unlocks the controls again.
  set_unit_controls_sensitive(false);
  const std::string text = name_.get_text();
  // Comes before the comparison with the unit's own name, which for an unnamed unit is empty too
  // and would count as unchanged.
  if (text.empty()) {
    show_name_state(NameState::empty);
  } else if (text == get_selected_editor_unit().second) {
    // Comes before the search in the document, where the unit's own name would be found and count
    // as taken.
    show_name_state(NameState::unchanged);
    set_unit_controls_sensitive(true);
  } else if (document_.has_unit(text)) {
    show_name_state(NameState::taken);
  } else {
    show_name_state(NameState::free);
  }
}

bool UnitList::name_key_pressed(const GdkEventKey& event) {
  switch (event.keyval) {
    case GDK_KEY_comma:
    case GDK_KEY_semicolon:
    case GDK_KEY_KP_Separator:
      // True ends the handling of the key, so the separator does not get into the entry.
      return true;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      // With an empty or taken name, Return does nothing here.
      if (name_state_ == NameState::unchanged || name_state_ == NameState::free) name_selected_unit();
      return false;
    default:
      return false;
  }
}

void UnitList::name_selected_unit() {
  const auto [row, old_name] = get_selected_editor_unit();
  const std::string new_name = name_.get_text();
  // An unchanged name skips the renaming but still unlocks the controls and may open the first
  // cell below.
  if (row && new_name != old_name) {
    // Before the row changes, whose cursor then stays on a unit that is
    // shown already.
    shown_unit_ = new_name;
    set_unit_row(*row, new_name);
    document_.rename_unit(old_name, new_name);
    changed_();
  }
  set_unit_controls_sensitive(true);
  show_name_state(NameState::unchanged);
  grid_.start_typing_if_empty();
}

void UnitList::row_changed(GtkTreePath* path) {
  // Following every row of an opened list would show each unit in the grid
  // in turn.
  if (filling_) return;
  // The path belongs to the caller, so the wrapper takes a copy to free.
  view_.set_cursor(Gtk::TreePath(path, true), column_, false);
}

void UnitList::add() {
  const auto [row, name] = get_selected_editor_unit();
  // Without a selection the last row counts as selected. With the second of five rows selected,
  // position is 1 and the new row goes in at 2; with no rows it is -1 and the new row is the
  // first.
  const int position = row ? rows_->get_path(row)[0] : static_cast<int>(rows_->children().size()) - 1;
  // In the document the unit goes to the end of the names; only its row stands below the selected
  // one.
  document_.add_unnamed_unit();
  const Gtk::TreeIter added = rows_->insert(rows_->children()[position + 1]);
  set_unit_row(*added, "");
  Gtk::TreePath path;
  path.push_back(position + 1);
  view_.set_cursor(path, column_, false);
  update_remove_button();
  name_.grab_focus();
  update_editor_values("");
  changed_();
}

void UnitList::remove() {
  const auto [row, name] = get_selected_editor_unit();
  if (!row) return;
  // A unit without pairs goes without a question.
  bool remove = document_.voc_units[name].empty();
  if (!remove) {
    Gtk::MessageDialog question(window_, core::fill(_("Do you want to delete unit {}?"), {name}), false,
                                Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_YES_NO);
    remove = question.run() == Gtk::RESPONSE_YES;
  }
  if (remove) {
    rows_->erase(row);
    // The name is a copy taken from the row, so it is still good after the row is erased.
    document_.remove_unit(name);
  }
  // After a No this shows the same unit again and puts its own name back into the entry in place
  // of a half-typed one, which is why the list and the add button can be unlocked next.
  update_editor_values(get_selected_editor_unit().second);
  view_.set_sensitive(true);
  add_.set_sensitive(true);
  update_remove_button();
  changed_();
}

}  // namespace kicklex::editor
