#include "game/options.h"

#include <glibmm/convert.h>
#include <gtkmm/messagedialog.h>

#include <algorithm>

#include "core/match_record.h"
#include "core/text.h"
#include "game/game.h"
#include "game/match.h"
#include "app/remembered.h"
#include "game/remembered.h"
#include "game/resume.h"
#include "game/team.h"
#include "list/vocabulary.h"
#include "app/language.h"
#include "app/preferences.h"
#include "ui/background.h"
#include "ui/tree.h"

namespace kicklex::game {

using app::_;

namespace {

// GTK 3.22 brought the popover its animations.
bool popover_animates() { return gtk_check_version(3, 22, 0) == nullptr; }

// The popover opens with the first name ready to be typed over, and Return
// in a name applies.
void show_popover(Game& app) {
  gtk_popover_set_default_widget(app.popOptions->gobj(), GTK_WIDGET(app.btnOptionsApply->gobj()));
  if (popover_animates())
    app.popOptions->popup();
  else
    app.popOptions->show_all();
  app.entTeamA->grab_focus();
}

// The popover without a list.
void show_no_list(Game& app) {
  app.listUnits->clear();
  app.voc_units().clear();
  app.lblListName->set_text(_("No list loaded."));
  change_voc_buttons_sensitivity(app, false);
}

void tick_all(Game& app, bool active) {
  for (auto& row : app.listUnits->children()) row[list::unit_row().active] = active;
}

}  // namespace

void show_game_options(Game& app) {
  show_team_names(app);
  show_voc_lists(app);
  app.voc_file_path().clear();
  if (!app.voc_list_current().empty())
    load_vocabulary_list(app, app.voc_list_current().path);
  else if (const std::string& file = app::preferences.default_file; core::path_exists(file))
    load_vocabulary_list(app, file);
  else
    // Nothing to load: the popover shows no list rather than one whose path
    // is no longer known.
    show_no_list(app);
  show_popover(app);
}

void load_vocabulary_list(Game& app, const std::string& file_path) {
  std::string error;
  {
    // Filled and ticked while no view watches.
    const ui::DetachedModel detached(*app.treeUnits);
    auto [message, units] = list::get_vocabulary(app.listUnits, file_path, app.winGame);
    error = std::move(message);
    app.voc_units() = std::move(units);
    // The units ticked at the last Apply tick again.
    if (error.empty()) list::tick_units(app.listUnits, app.voc_list_current().units_active, list::unit_row().label);
  }
  // A long list's rows have taken their time: the window draws before it
  // goes on (and the popover takes its own to show).
  ui::let_windows_draw();
  if (!error.empty()) {
    show_no_list(app);
    list::get_vocabulary_error(file_path, *app.winGame, error);
    return;
  }
  app.voc_file_path() = file_path;
  app.lblListName->set_text(Glib::filename_display_basename(file_path));
  change_voc_buttons_sensitivity(app, true);
}

void change_voc_buttons_sensitivity(Game& app, bool sensitive) {
  for (Gtk::Button* button : {app.btnListSelectAll, app.btnListDeselectAll, app.btnListTop, app.btnListUp,
                              app.btnListDown, app.btnListBottom})
    button->set_sensitive(sensitive);
}

bool create_teams(Game& app) {
  const std::string name_a = app.entTeamA->get_text(), name_b = app.entTeamB->get_text();
  if (name_a.empty() || name_b.empty() || name_a == name_b) {
    show_warning_dialog(*app.winGame, _("Please type in two different names!"));
    return false;
  }
  app::remember_team_name(name_a);
  app::remember_team_name(name_b);
  return true;
}

bool choose_unit(Game& app) {
  const auto children = app.listUnits->children();
  if (std::any_of(children.begin(), children.end(),
                  [](const Gtk::TreeRow& row) { return row.get_value(list::unit_row().active); }))
    return true;
  show_warning_dialog(*app.winGame, _("You have to choose one unit at least."));
  return false;
}

core::MatchSetup get_vocabulary_for_game(Game& app) {
  core::MatchSetup setup;
  std::vector<std::string> labels;
  for (const auto& row : app.listUnits->children()) {
    if (!row.get_value(list::unit_row().active)) continue;
    const auto unit = app.voc_units().find(row.get_value(list::unit_row().unit));
    if (unit == app.voc_units().end()) continue;
    labels.push_back(row.get_value(list::unit_row().label));
    setup.units_in_match.push_back(unit->first);
    setup.voc_active.insert(setup.voc_active.end(), unit->second.begin(), unit->second.end());
  }
  app.voc_list_current() = {app.voc_file_path(), std::move(labels)};
  setup.list = app.voc_file_path();
  app::remember_voc_list(app.voc_file_path());
  return setup;
}

std::optional<std::vector<int>> read_absent_numbers(Game& app) {
  const int players = app.cmbPlayerNr->get_active_row_number() + 5;
  const core::AbsentNumbers absent = core::read_absent_numbers(app.entAbsent->get_text().raw(), players);
  if (!absent.not_a_shirt.empty())
    show_warning_dialog(*app.winGame,
                        core::fill(_("\u201c{}\u201d is not a shirt number. Shirt numbers go from 1 to {}."),
                                   {absent.not_a_shirt, std::to_string(players - 1)}));
  else if (absent.none_left)
    show_warning_dialog(*app.winGame, _("With these absent shirt numbers no number is left to draw."));
  if (!absent.usable()) return std::nullopt;
  return absent.numbers;
}

void show_warning_dialog(Gtk::Window& parent_window, const std::string& message_text) {
  Gtk::MessageDialog dialog(parent_window, message_text, false, Gtk::MESSAGE_WARNING, Gtk::BUTTONS_OK, true);
  dialog.run();
}

void Game::on_menuGameOptions_clicked(Gtk::Widget*) {
  show_team_names(*this);
  show_voc_lists(*this);
  cmbScoreA->set_active(match_.teamA().score);
  cmbScoreB->set_active(match_.teamB().score);
  show_popover(*this);
}

void Game::on_btnVocabularyNew_clicked(Gtk::Widget*) {
  const auto dialog = list::show_vocabulary_dialog(*winGame);
  if (dialog->run() != Gtk::RESPONSE_ACCEPT) return;
  voc_list_current_ = {};
  voc_file_path_ = list::chosen_list(*dialog);
  dialog->hide();
  load_vocabulary_list(*this, voc_file_path_);
}

void Game::on_menuRecent_clicked(Gtk::Widget* entry) {
  const std::string name = entry->get_name();
  const std::size_t position = name.empty() ? 0 : name.back() - '0';
  if (position < 1 || position > app::voc_lists.size()) return;
  voc_list_current_ = {};
  voc_file_path_ = app::voc_lists[position - 1];
  load_vocabulary_list(*this, voc_file_path_);
}

void Game::on_btnListSelectAll_clicked(Gtk::Widget*) { tick_all(*this, true); }

void Game::on_btnListDeselectAll_clicked(Gtk::Widget*) { tick_all(*this, false); }

void Game::on_btnListTop_clicked(Gtk::Widget*) {
  const auto rows = listUnits->children();
  if (!rows.empty()) treeUnits->scroll_to_row(listUnits->get_path(rows.begin()));
}

void Game::on_btnListUp_clicked(Gtk::Widget*) {
  Gdk::Rectangle visible;
  treeUnits->get_visible_rect(visible);
  treeUnits->scroll_to_point(0, visible.get_y() - visible.get_height());
}

void Game::on_btnListDown_clicked(Gtk::Widget*) {
  Gdk::Rectangle visible;
  treeUnits->get_visible_rect(visible);
  treeUnits->scroll_to_point(0, visible.get_y() + visible.get_height());
}

void Game::on_btnListBottom_clicked(Gtk::Widget*) {
  const auto rows = listUnits->children();
  if (!rows.empty()) treeUnits->scroll_to_row(listUnits->get_path(--rows.end()));
}

void Game::on_treeUnits_row_activated(Gtk::Widget*, GtkTreePath* path, GtkTreeViewColumn*) {
  if (auto row = listUnits->get_iter(Gtk::TreePath(path, true))) {
    const bool active = (*row)[list::unit_row().active];
    (*row)[list::unit_row().active] = !active;
  }
}

void Game::on_entTeam_icon_press(Gtk::Widget* entry, GtkEntryIconPosition, GdkEvent*) {
  static_cast<Gtk::Entry*>(entry)->set_text("");
}

void Game::on_btnOptionsApply_clicked(Gtk::Widget*) {
  const std::optional<std::vector<int>> absent = read_absent_numbers(*this);
  if (!absent || !create_teams(*this) || !choose_unit(*this)) return;
  core::MatchSetup setup = get_vocabulary_for_game(*this);
  setup.teamA = read_team(*entTeamA, *colbtnTeamA, *cmbScoreA);
  setup.teamB = read_team(*entTeamB, *colbtnTeamB, *cmbScoreB);
  setup.player_number = cmbPlayerNr->get_active_row_number() + 5;
  setup.absent_numbers = *absent;
  match_.set_up(std::move(setup));
  if (popover_animates())
    popOptions->popdown();
  else
    popOptions->hide();
}

}  // namespace kicklex::game
