/*
 * Collects everything a match needs to start, or to be corrected, and turns it into one setup. The
 * two show functions fill the popover, the handlers keep its parts in step while the user changes
 * them, and apply checks the entries before it reads them. The rows of listUnits and the pairs in
 * voc_units_ describe the same list and have to be replaced or cleared together. during_match_
 * decides which choices are locked, so it is set before anything else is filled. A kept match
 * comes in by another path: read_kept_list first, then set_as_kept.
 */
#include "game/options.h"

#include <glibmm/convert.h>
#include <glibmm/markup.h>
#include <gtkmm/messagedialog.h>

#include <algorithm>

#include "app/language.h"
#include "app/preferences.h"
#include "app/remembered.h"
#include "core/color_vision.h"
#include "core/match_record.h"
#include "core/text.h"
#include "game/main_window.h"
#include "game/team.h"
#include "list/vocabulary.h"
#include "ui/background.h"
#include "ui/tree.h"

namespace kicklex::game {

using app::_;

// One name gives both the member pointer and the string that goes with it, so the two cannot drift
// apart; renaming a member changes the string as well.
#define FIELD(id) ui::field<&OptionsPopover::id>(#id)
std::span<const ui::FieldBinding<OptionsPopover>> OptionsPopover::fields() {
  // The table is static because the span returned only points to it.
  static const ui::FieldBinding<OptionsPopover> table[] = {
      FIELD(listTeamA),           FIELD(listTeamB),       FIELD(listUnits),   FIELD(complTeamA),
      FIELD(complTeamB),          FIELD(popOptions),      FIELD(entTeamA),    FIELD(entTeamB),
      FIELD(colbtnTeamA),         FIELD(colbtnTeamB),     FIELD(cmbScoreA),   FIELD(cmbScoreB),
      FIELD(cmbPlayerNr),         FIELD(entAbsent),       FIELD(lblListName), FIELD(btnVocabularyNew),
      FIELD(btnVocabularyRecent), FIELD(popRecent),       FIELD(menuRecent1), FIELD(menuRecent2),
      FIELD(menuRecent3),         FIELD(menuRecent4),     FIELD(treeUnits),   FIELD(btnListSelectAll),
      FIELD(btnListDeselectAll),  FIELD(btnListTop),      FIELD(btnListUp),   FIELD(btnListDown),
      FIELD(btnListBottom),       FIELD(btnOptionsApply),
      FIELD(adjLength),           FIELD(cmbLength),       FIELD(spnLength),   FIELD(chkHalfTime),
      FIELD(chkEachWordOnce),     FIELD(chkCountdown),    FIELD(lblColorWarning), FIELD(btnSafeColors),
      FIELD(chkStripedB),         FIELD(listClasses),     FIELD(complClass),  FIELD(entClass),
      FIELD(chkDueWords),         FIELD(lblDue),
  };
  return table;
}
#undef FIELD

namespace {

// A widget and all it holds, inner parts too, made ready to be shown: their
// windows, styles and fonts, which their first showing would make otherwise.
void realize_all(GtkWidget* widget, gpointer = nullptr) {
  // The widget itself comes first, then its children. The function has the shape of a GTK
  // callback, so it can pass itself on and reach every depth; the second parameter is there only
  // for that.
  gtk_widget_realize(widget);
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), realize_all, nullptr);
}

void append_name(GtkListStore* store, const std::string& name) {
  // Position -1 appends the row, 0 is the column written, and the last -1 ends the list of
  // columns.
  gtk_list_store_insert_with_values(store, nullptr, -1, 0, name.c_str(), -1);
}

// The colour buttons offer first the colours that pupils with any kind of
// colour blindness tell apart (but black, which a goal loses on a dark
// theme), then familiar ones.
void add_team_palettes(Gtk::ColorButton& button) {
  std::vector<GdkRGBA> colors;
  for (const core::NamedColor& color : core::OKABE_ITO)
    if (color.name != "black") colors.push_back(*Gdk::RGBA(std::string(color.color)).gobj());
  // This count marks the border inside one vector. With 7 colours in front, the first palette
  // takes entries 0 to 6 and the second starts at index 7.
  const std::size_t safe = colors.size();
  for (const char* familiar : {"#e01b24", "#1c71d8", "#2ec27e", "#f6d32d", "#ff7800", "#9141ac", "#986a44"})
    colors.push_back(*Gdk::RGBA(familiar).gobj());
  auto* chooser = GTK_COLOR_CHOOSER(button.gobj());
  // The number of colours per line equals the number of colours, so each palette fills one row.
  // The data pointer is taken after the last push_back, because a growing vector can move its
  // contents.
  gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, static_cast<int>(safe), static_cast<int>(safe),
                                colors.data());
  gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, static_cast<int>(colors.size() - safe),
                                static_cast<int>(colors.size() - safe), colors.data() + safe);
}

}  // namespace

OptionsPopover::OptionsPopover(ui::Builder& builder, Gtk::Window& window, const app::Preferences& preferences,
                               const ClassRecord& classes)
    : window_(window), preferences_(preferences), classes_(classes) {
  // The binding fills the widget members, so it has to come before the first of them is used.
  builder.bind(*this);
  add_team_palettes(*colbtnTeamA);
  add_team_palettes(*colbtnTeamB);
  // Showing and hiding send the same signal without saying which it was; a listener asks
  // is_visible.
  shown_ = popOptions->signal_show().connect([this] { open_changed_.emit(); });
  hidden_ = popOptions->signal_hide().connect([this] { open_changed_.emit(); });
}

OptionsPopover::~OptionsPopover() {
  // Both handlers hold this. If the popover widget lived on, its next show or hide would call into
  // a destroyed object.
  shown_.disconnect();
  hidden_.disconnect();
}

namespace {

// The alpha value is left out: the comparison of colours works on red, green and blue, each from 0
// to 1.
core::Rgb rgb_of(const Gtk::ColorButton& button) {
  const Gdk::RGBA rgba = button.get_rgba();
  return {rgba.get_red(), rgba.get_green(), rgba.get_blue()};
}

// The amount a length of each kind starts from when it is chosen.
int first_amount(core::LengthKind kind) {
  // Kinds without an amount of their own start from 0. The return after the switch covers a value
  // outside the enumeration.
  switch (kind) {
    case core::LengthKind::minutes:
      return 20;
    case core::LengthKind::goals:
      return 5;
    case core::LengthKind::turns:
      return 20;
    case core::LengthKind::none:
    case core::LengthKind::words:
      return 0;
  }
  return 0;
}

}  // namespace

void OptionsPopover::length_kind_changed() {
  // The rows of the box must stand in the order of the enumerators, as the row number is cast to
  // the kind. With no row chosen GTK gives -1, which is raised to 0, the first kind.
  const auto kind = static_cast<core::LengthKind>(std::max(cmbLength->get_active_row_number(), 0));
  const int most = core::max_length_amount(kind);
  // Another kind of length starts from its own amount.
  if (most > 0 && kind != amount_kind_) {
    // The upper bound is set before the value, or an adjustment with a lower old bound would clip
    // it. Remembering the kind keeps the user's amount: 12 goals stay 12 when this runs again for
    // goals, and also after a detour to a kind without an amount.
    adjLength->set_upper(most);
    adjLength->set_value(first_amount(kind));
    amount_kind_ = kind;
  }
  for (Gtk::Widget* course : std::initializer_list<Gtk::Widget*>{cmbLength, chkEachWordOnce, chkCountdown})
    course->set_sensitive(!during_match_);
  // The amount can be edited only for a kind that has one, and half-time needs some length to
  // halve. A running match locks both.
  spnLength->set_sensitive(most > 0 && !during_match_);
  chkHalfTime->set_sensitive(kind != core::LengthKind::none && !during_match_);
}

core::MatchLength OptionsPopover::chosen_length() const {
  const auto kind = static_cast<core::LengthKind>(std::max(cmbLength->get_active_row_number(), 0));
  // The spin button keeps its last number even when it does not apply, so the amount counts only
  // for kinds that have one. In the same way a ticked half-time is ignored without a length.
  const int amount = core::max_length_amount(kind) > 0 ? static_cast<int>(adjLength->get_value()) : 0;
  return {kind, amount, kind != core::LengthKind::none && chkHalfTime->get_active()};
}

void OptionsPopover::show_course(const core::MatchLength& length, bool each_word_once, bool countdown,
                                 bool striped_b) {
  cmbLength->set_active(static_cast<int>(length.kind));
  // Called directly because the box sends no change when its row stays the same, and the locks may
  // have changed all the same. It has to come before the amount: for 12 goals it may first put in
  // the starting 5, which the next line then replaces.
  length_kind_changed();
  if (length.amount > 0) adjLength->set_value(length.amount);
  chkHalfTime->set_active(length.half_time);
  chkEachWordOnce->set_active(each_word_once);
  chkCountdown->set_active(countdown);
  chkStripedB->set_active(striped_b);
}

void OptionsPopover::check_colors() {
  const core::Rgb a = rgb_of(*colbtnTeamA), b = rgb_of(*colbtnTeamB);
  const bool hard = core::hard_to_tell_apart(a, b);
  // Warning and offer come and go together; for a pair that is easy to tell apart nothing else is
  // worked out.
  lblColorWarning->set_visible(hard);
  btnSafeColors->set_visible(hard);
  if (!hard) return;
  lblColorWarning->set_text(_("Some pupils may not tell these two colours apart."));
  // The label is markup, with two squares in each offered colour before the words. The translated
  // words are escaped, and the cast skips the step if the button holds something other than a
  // label.
  const auto [safe_a, safe_b] = core::nearest_safe_pair(a, b);
  // The button shows the pair it offers.
  if (auto* label = dynamic_cast<Gtk::Label*>(btnSafeColors->get_child()))
    label->set_markup(core::fill("<span foreground='{}'>■■</span> <span foreground='{}'>■■</span> {}",
                                 {std::string(safe_a), std::string(safe_b),
                                  Glib::Markup::escape_text(_("Use These Colours")).raw()}));
}

void OptionsPopover::use_safe_colors() {
  // The pair is worked out again from the two buttons, which gives what check_colors offered as
  // long as the colours are unchanged.
  const auto [safe_a, safe_b] = core::nearest_safe_pair(rgb_of(*colbtnTeamA), rgb_of(*colbtnTeamB));
  colbtnTeamA->set_rgba(Gdk::RGBA(std::string(safe_a)));
  colbtnTeamB->set_rgba(Gdk::RGBA(std::string(safe_b)));
  // GTK reports a colour only when the user picks it, not when code sets it, so the warning has to
  // be checked here.
  check_colors();
}

bool OptionsPopover::is_visible() const { return popOptions->get_visible(); }

void OptionsPopover::realize() { realize_all(GTK_WIDGET(popOptions->gobj())); }

// The popover opens with the first name ready to be typed over, and Return
// in a name applies.
void OptionsPopover::show() {
  gtk_popover_set_default_widget(popOptions->gobj(), GTK_WIDGET(btnOptionsApply->gobj()));
  popOptions->popup();
  entTeamA->grab_focus();
}

void OptionsPopover::show_for_new_match() {
  // This comes first because the functions called next read it to lock or unlock their widgets.
  during_match_ = false;
  length_kind_changed();
  check_colors();
  show_team_names();
  show_voc_lists();
  // The path is forgotten until a load succeeds. The list used last is tried first, then the
  // preferred file if it exists, and after that the popover is left without a list.
  voc_file_path_.clear();
  if (!voc_list_current_.empty())
    load_vocabulary_list(voc_list_current_.path);
  else if (const std::string& file = preferences_.default_file(); core::path_exists(file))
    load_vocabulary_list(file);
  else
    // Nothing to load: the popover shows no list rather than one whose path
    // is no longer known.
    show_no_list();
  show();
}

void OptionsPopover::show_during_match(const core::Match& match) {
  during_match_ = true;
  // The class name goes in before show_team_names, which ends by working out what depends on it.
  // The list and its ticked units are not loaded again, so they stand as they were left.
  entClass->set_text(match.class_name());
  show_team_names();
  show_voc_lists();
  // A score serves directly as the row number: row 3 stands for 3 goals.
  cmbScoreA->set_active(match.teamA().score);
  cmbScoreB->set_active(match.teamB().score);
  // A match keeps its length and pace: a correction cannot change them.
  show_course(match.length(), match.each_word_once(), match.countdown(), match.striped_b());
  check_colors();
  show();
}

void OptionsPopover::show_team_names() {
  for (const auto& store : {listTeamA, listTeamB}) {
    // Emptied first, since every opening fills the names in anew and would otherwise double them.
    store->clear();
    for (const std::string& name : app::team_names) append_name(store->gobj(), name);
  }
  listClasses->clear();
  for (const std::string& name : classes_.class_names()) append_name(listClasses->gobj(), name);
  // The list of classes is new, so what hangs on the class name is worked out again.
  class_changed();
}

std::string OptionsPopover::class_name() const {
  const std::string text = entClass->get_text();
  return std::string(core::trimmed(text));
}

void OptionsPopover::class_changed() {
  const std::string name = class_name();
  // Due words need a class to look them up for, and during a match the choice is fixed. This
  // function is called after each change of the name, the ticks or the list, as all three decide
  // the number.
  chkDueWords->set_sensitive(!name.empty() && !during_match_);
  entClass->set_sensitive(!during_match_);
  // The due words are looked up only while the box is ticked; otherwise the number is 0.
  const std::size_t due = chkDueWords->get_active() ? classes_.due(name, ticked_pairs()).size() : 0;
  lblDue->set_visible(!name.empty() && !during_match_);
  lblDue->set_text(core::fill(_("Words due: {}"), {std::to_string(due)}));
}

void OptionsPopover::show_voc_lists() {
  // Lists that are gone are dropped before the menu is filled, so no entry leads to a missing file
  // and the positions match those open_recent_list uses.
  app::drop_gone_voc_lists();
  const auto& voc_lists = app::voc_lists;
  btnVocabularyRecent->set_visible(!voc_lists.empty());
  Gtk::ModelButton* entries[] = {menuRecent1, menuRecent2, menuRecent3, menuRecent4};
  // Of five lists the first three are offered; the fifth is dropped at the
  // next showing.
  const std::size_t shown = voc_lists.size() == 4 ? 4 : std::min<std::size_t>(voc_lists.size(), 3);
  // All four entries are gone through, so those left over from a longer menu are hidden. Two lists
  // show two entries, four show four, and five show three.
  for (std::size_t i = 0; i < 4; ++i) {
    if (i < shown) entries[i]->property_text() = Glib::filename_display_basename(voc_lists[i]);
    entries[i]->set_visible(i < shown);
  }
}

// The popover without a list.
void OptionsPopover::show_no_list() {
  listUnits->clear();
  // The pairs go with the rows, so nothing of the old list can reach a match.
  voc_units_.clear();
  lblListName->set_text(_("No list loaded."));
  change_voc_buttons_sensitivity(false);
}

void OptionsPopover::load_vocabulary_list(const std::string& file_path) {
  std::string error;
  {
    // Filled and ticked while no view watches.
    const ui::DetachedModel detached(*treeUnits);
    // The rows go into listUnits and the pairs come back as units. The inner block ends before the
    // windows draw, so the view has its model again by then.
    auto [message, units] = list::get_vocabulary(listUnits, file_path, &window_);
    error = std::move(message);
    voc_units_ = std::move(units);
    // The units ticked at the last Apply tick again.
    if (error.empty()) list::tick_units(listUnits, voc_list_current_.units_active, list::unit_row().label);
  }
  // A long list's rows have taken their time: the window draws before it
  // goes on (and the popover takes its own to show).
  ui::let_windows_draw();
  if (!error.empty()) {
    // The popover is emptied before the error is shown, so no half-read list stands behind the
    // message.
    show_no_list();
    list::get_vocabulary_error(file_path, window_, error);
    return;
  }
  // The path is taken over only once the list has been read. A caller may pass voc_file_path_
  // itself, which makes this a harmless assignment to itself.
  voc_file_path_ = file_path;
  lblListName->set_text(Glib::filename_display_basename(file_path));
  change_voc_buttons_sensitivity(true);
  // Other units are ticked now, so the number of due words may have changed.
  class_changed();
}

// The six buttons of the units list work only while a list is loaded.
void OptionsPopover::change_voc_buttons_sensitivity(bool sensitive) {
  for (Gtk::Button* button : {btnListSelectAll, btnListDeselectAll, btnListTop, btnListUp, btnListDown, btnListBottom})
    button->set_sensitive(sensitive);
}

void OptionsPopover::choose_vocabulary_list() {
  const auto dialog = list::show_vocabulary_dialog(window_, preferences_.default_folder());
  // Cancelling leaves the loaded list and its ticks alone.
  if (dialog->run() != Gtk::RESPONSE_ACCEPT) return;
  // Emptied so that the ticks of the old list are not carried over to units of the same name in
  // the new one.
  voc_list_current_ = {};
  voc_file_path_ = list::chosen_list(*dialog);
  // Hidden before the load, which can take a while and would otherwise leave the dialog standing.
  dialog->hide();
  load_vocabulary_list(voc_file_path_);
}

void OptionsPopover::open_recent_list(Gtk::Widget& entry) {
  const Gtk::Widget* entries[] = {menuRecent1, menuRecent2, menuRecent3, menuRecent4};
  // The entries are compared by address. The place found is also the index into the recent lists,
  // because show_voc_lists fills the menu in that order.
  const auto found = std::find(std::begin(entries), std::end(entries), &entry);
  const auto position = static_cast<std::size_t>(found - std::begin(entries));
  if (position >= app::voc_lists.size()) return;
  voc_list_current_ = {};
  voc_file_path_ = app::voc_lists[position];
  load_vocabulary_list(voc_file_path_);
}

void OptionsPopover::tick_all(bool active) {
  for (auto& row : listUnits->children()) row[list::unit_row().active] = active;
  // Once after the loop rather than for each row, as it goes through all ticked pairs.
  class_changed();
}

void OptionsPopover::scroll_units(int pages) {
  Gdk::Rectangle visible;
  treeUnits->get_visible_rect(visible);
  // Both calls use the tree's own coordinates. With the view at 300 and 200 high, one page down
  // goes to 500 and one page up to 100.
  treeUnits->scroll_to_point(0, visible.get_y() + pages * visible.get_height());
}

void OptionsPopover::scroll_to_end(bool bottom) {
  const auto rows = listUnits->children();
  // An empty list has no last row to step back to, so it is left alone.
  if (!rows.empty()) treeUnits->scroll_to_row(listUnits->get_path(bottom ? --rows.end() : rows.begin()));
}

void OptionsPopover::toggle_unit(const Gtk::TreePath& path) {
  // A path without a row gives an iterator that counts as false, and nothing is toggled.
  if (auto row = listUnits->get_iter(path)) {
    const bool active = (*row)[list::unit_row().active];
    (*row)[list::unit_row().active] = !active;
  }
  class_changed();
}

void OptionsPopover::reset_scores() {
  // Row 0 stands for a score of 0.
  cmbScoreA->set_active(0);
  cmbScoreB->set_active(0);
}

// Both names given and different; they are remembered.
bool OptionsPopover::create_teams() {
  const std::string name_a = entTeamA->get_text(), name_b = entTeamB->get_text();
  if (name_a.empty() || name_b.empty() || name_a == name_b) {
    show_warning_dialog(_("Please type in two different names!"));
    return false;
  }
  // Only names that passed the check are remembered, so an empty name or a clash never gets into
  // the suggestions.
  app::remember_team_name(name_a);
  app::remember_team_name(name_b);
  return true;
}

bool OptionsPopover::choose_unit() {
  const auto children = listUnits->children();
  // The search stops at the first ticked row, since one is enough.
  if (std::any_of(children.begin(), children.end(),
                  [](const Gtk::TreeRow& row) { return row.get_value(list::unit_row().active); }))
    return true;
  show_warning_dialog(_("You have to choose one unit at least."));
  return false;
}

// The pairs and names of the ticked units and the list, which becomes the
// current and most recent one.
std::vector<core::VocablePair> OptionsPopover::ticked_pairs(std::vector<std::string>* units,
                                                            std::vector<std::string>* labels) const {
  // The pairs come in the order of the rows, and a pair that stands in two ticked units comes
  // twice. A row whose unit is not in voc_units_ is left out of all three results, so names and
  // labels stay in step. Callers that need just the pairs leave both pointers out.
  std::vector<core::VocablePair> pairs;
  for (const auto& row : listUnits->children()) {
    if (!row.get_value(list::unit_row().active)) continue;
    const auto unit = voc_units_.find(row.get_value(list::unit_row().unit));
    if (unit == voc_units_.end()) continue;
    if (labels) labels->push_back(row.get_value(list::unit_row().label));
    if (units) units->push_back(unit->first);
    pairs.insert(pairs.end(), unit->second.begin(), unit->second.end());
  }
  return pairs;
}

core::MatchSetup OptionsPopover::get_vocabulary_for_game() {
  core::MatchSetup setup = teams_and_players();
  std::vector<std::string> labels;
  setup.voc_active = ticked_pairs(&setup.units_in_match, &labels);
  // The labels are kept for ticking the same rows at the next load, while the setup gets the unit
  // keys. Moving the labels is fine here because ticked_pairs has already filled them.
  voc_list_current_ = {voc_file_path_, std::move(labels)};
  setup.list = voc_file_path_;
  app::remember_voc_list(voc_file_path_);
  return setup;
}

core::MatchSetup OptionsPopover::teams_and_players() const {
  core::MatchSetup setup;
  setup.teamA = read_team(*entTeamA, *colbtnTeamA, *cmbScoreA);
  setup.teamB = read_team(*entTeamB, *colbtnTeamB, *cmbScoreB);
  // The first row stands for 5, so row 3 means 8. set_as_kept takes off the same 5, and
  // read_absent_numbers adds it as well; the three have to agree.
  setup.player_number = cmbPlayerNr->get_active_row_number() + 5;
  return setup;
}

// The absent shirt numbers; nothing, after a warning, when an entry is not
// one of 1 to players − 1 or no number would be left to draw.
std::optional<std::vector<int>> OptionsPopover::read_absent_numbers() {
  const int players = cmbPlayerNr->get_active_row_number() + 5;
  const core::AbsentNumbers absent = core::read_absent_numbers(entAbsent->get_text().raw(), players);
  // One warning at a time, the wrong entry before the empty draw. With row 3 chosen there are 8
  // players, and the message names 1 to 7.
  if (!absent.not_a_shirt.empty())
    show_warning_dialog(core::fill(_("\u201c{}\u201d is not a shirt number. Shirt numbers go from 1 to {}."),
                                   {absent.not_a_shirt, std::to_string(players - 1)}));
  else if (absent.none_left)
    show_warning_dialog(_("With these absent shirt numbers no number is left to draw."));
  // No value means the entries cannot be used; an empty vector means that nobody is absent.
  if (!absent.usable()) return std::nullopt;
  return absent.numbers;
}

// A modal warning with an OK button.
void OptionsPopover::show_warning_dialog(const std::string& message_text) {
  // The first false switches markup off, so an entry with "&" or "<" quoted in the message appears
  // as typed. The last true makes the dialog modal, and run waits for the answer.
  Gtk::MessageDialog dialog(window_, message_text, false, Gtk::MESSAGE_WARNING, Gtk::BUTTONS_OK, true);
  dialog.run();
}

std::optional<core::MatchSetup> OptionsPopover::apply() {
  auto absent = read_absent_numbers();
  // The checks stop at the first failure, so the user sees one warning and not three. Reading the
  // vocabulary comes after them because it changes the current and the recent lists.
  if (!absent || !create_teams() || !choose_unit()) return std::nullopt;
  core::MatchSetup setup = get_vocabulary_for_game();
  setup.absent_numbers = std::move(*absent);
  // Tells the match whether this corrects a running game or sets up a new one.
  setup.correction = during_match_;
  setup.length = chosen_length();
  setup.each_word_once = chkEachWordOnce->get_active();
  setup.countdown = chkCountdown->get_active();
  setup.striped_b = chkStripedB->get_active();
  setup.class_name = class_name();
  // Needs the class name and the pairs in the setup, so it comes after both.
  if (chkDueWords->get_active()) setup.due_first = classes_.due(setup.class_name, setup.voc_active);
  return setup;
}

void OptionsPopover::close() { popOptions->popdown(); }

bool OptionsPopover::read_kept_list(const core::MatchRecord& record) {
  // Read into a local first, so voc_units_ is replaced only when the list fits the match.
  core::VocUnits units;
  bool ticked = false;
  {
    // Filled and ticked while no view watches; a list without the units of
    // the match is no match.
    const ui::DetachedModel detached(*treeUnits);
    auto [error, read] = list::get_vocabulary(listUnits, record.list, &window_);
    units = std::move(read);
    // Ticked by unit key, as the record keeps keys, while a normal load ticks by label. A list
    // that can be read but holds none of the units counts as a failure too.
    ticked = error.empty() && list::tick_units(listUnits, record.units, list::unit_row().unit) > 0;
  }
  if (!ticked) {
    // The rows were already overwritten by the attempt, so rows and pairs are both cleared.
    forget_kept_list();
    return false;
  }
  voc_units_ = std::move(units);
  return true;
}

void OptionsPopover::forget_kept_list() {
  // Unlike show_no_list this leaves the list's name and its buttons as they are.
  listUnits->clear();
  voc_units_.clear();
}

core::MatchSetup OptionsPopover::set_as_kept(const core::MatchRecord& record) {
  // Needs a read_kept_list that succeeded, since the vocabulary is taken from the rows it ticked.
  entTeamA->set_text(record.team_a);
  entTeamB->set_text(record.team_b);
  colbtnTeamA->set_rgba(Gdk::RGBA(record.color_a));
  colbtnTeamB->set_rgba(Gdk::RGBA(record.color_b));
  cmbScoreA->set_active(record.score_a);
  cmbScoreB->set_active(record.score_b);
  // The reverse of the step in teams_and_players: 8 players choose row 3.
  cmbPlayerNr->set_active(record.players - 5);
  entAbsent->set_text(core::absent_text(record.absent));
  show_course(record.length, record.each_word_once, record.countdown, record.striped_b);
  entClass->set_text(record.class_name);
  // Set before the last line, which writes this path into the setup, the current list and the
  // recent lists.
  voc_file_path_ = record.list;
  voc_list_current_ = {};
  app::remember_team_name(record.team_a);
  app::remember_team_name(record.team_b);
  // The setup returned holds teams, scores, number of players, list and pairs. Absent numbers,
  // length, class and the other choices are put into the widgets but are not part of it.
  return get_vocabulary_for_game();
}

void MainWindow::on_menuGameOptions_clicked(Gtk::Widget*) { options_->show_during_match(match_); }

void MainWindow::on_btnVocabularyNew_clicked(Gtk::Widget*) { options_->choose_vocabulary_list(); }

void MainWindow::on_menuRecent_clicked(Gtk::Widget* entry) { options_->open_recent_list(*entry); }

void MainWindow::on_btnListSelectAll_clicked(Gtk::Widget*) { options_->tick_all(true); }

void MainWindow::on_btnListDeselectAll_clicked(Gtk::Widget*) { options_->tick_all(false); }

void MainWindow::on_btnListTop_clicked(Gtk::Widget*) { options_->scroll_to_end(false); }

void MainWindow::on_btnListUp_clicked(Gtk::Widget*) { options_->scroll_units(-1); }

void MainWindow::on_btnListDown_clicked(Gtk::Widget*) { options_->scroll_units(1); }

void MainWindow::on_btnListBottom_clicked(Gtk::Widget*) { options_->scroll_to_end(true); }

void MainWindow::on_treeUnits_row_activated(Gtk::Widget*, GtkTreePath* path, GtkTreeViewColumn*) {
  // The path belongs to GTK, so the wrapper takes a copy of its own to free.
  options_->toggle_unit(Gtk::TreePath(path, true));
}

void MainWindow::on_entTeam_icon_press(Gtk::Widget* entry, GtkEntryIconPosition, GdkEvent*) {
  // The cast is unchecked, so this handler may be connected to entries only.
  static_cast<Gtk::Entry*>(entry)->set_text("");
}

// Also runs when show_course picks a row; a second call for the same kind leaves the amount alone.
void MainWindow::on_cmbLength_changed(Gtk::Widget*) { options_->length_kind_changed(); }

void MainWindow::on_colbtnTeam_color_set(Gtk::Widget*) { options_->check_colors(); }

void MainWindow::on_btnSafeColors_clicked(Gtk::Widget*) { options_->use_safe_colors(); }

void MainWindow::on_entClass_changed(Gtk::Widget*) { options_->class_changed(); }

void MainWindow::on_btnOptionsApply_clicked(Gtk::Widget*) {
  std::optional<core::MatchSetup> setup = options_->apply();
  // After a warning the popover stays open with all entries, so they can be put right and applied
  // again.
  if (!setup) return;
  match_.set_up(std::move(*setup));
  options_->close();
}

}  // namespace kicklex::game
