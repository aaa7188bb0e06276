#include "game/match.h"

#include <glibmm/main.h>
#include <glibmm/markup.h>
#include <glibmm/miscutils.h>

#include <algorithm>
#include <random>

#include "core/match_record.h"
#include "core/preferences.h"
#include "core/text.h"
#include "game/game.h"
#include "game/look.h"
#include "game/options.h"
#include "game/pitch.h"
#include "game/resume.h"
#include "game/state.h"
#include "game/team.h"
#include "platform/sound.h"
#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "ui/messages.h"

namespace kicklex::game {

using app::_;

namespace {

std::mt19937& random_engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

// A whole number from 0 to `last`, each as likely.
std::size_t draw(std::size_t last) { return std::uniform_int_distribution<std::size_t>(0, last)(random_engine()); }

// Black on yellow: the countdown and the vocable.
std::string countdown_markup(const std::string& text) {
  return core::fill("<span background='#ffdd00' foreground='#000000'>{}</span>", {text});
}

void set_arrows_opacity(Game& app, double opacity) {
  app.evntArrowLeft->set_opacity(opacity);
  app.evntArrowRight->set_opacity(opacity);
}

void clear_vocabulary(Game& app) {
  app.lblVocabularyTop->set_text("");
  app.lblVocabularyBottom->set_text("");
}

// The count on show, held or not ("3" or "3 ‖").
int shown_count(Game& app) {
  const std::string text = app.lblVocabularyTop->get_text();
  return core::parse_whole_number(text.substr(0, text.find(' '))).value_or(1);
}

void show_answer(Game& app, bool shown) {
  for (Gtk::Label* label : {app.lblAnswerTop, app.lblAnswerBottom}) label->set_text(shown ? answer : "");
  place_answer(app);
}

// The answer can be shown while a vocable is on show, and goes with it.
void end_answer_phase(Game& app) {
  app.tglAnswer->set_sensitive(false);
  app.tglAnswer->set_active(false);
}

void end_countdown_phase(Game& app) {
  app.tglHold->set_sensitive(false);
  app.tglHold->set_active(false);
}

}  // namespace

void setup_game(Game& app) {
  ballpos = 0;
  player_number = app.cmbPlayerNr->get_active_row_number() + 5;
  players.clear();
  for (Team* team : {&*teamA, &*teamB}) {
    team->update_score(false);
    team->color_goal();
    team->color_score_label();
    team->goal->set_opacity(1);
    team->imgScore->show();
    team->lblShirt->set_opacity(0);
  }
  // Options applied during a match put the ball back on the kick-off spot,
  // where it is drawn at once.
  move_ball(app, false);
  load_css_image("football", "football.svg", *app.imgFootball);
  load_css_image("shirt", "football_shirt.svg", *app.lblShirtA);
  load_css_image("shirt", "football_shirt.svg", *app.lblShirtB);
  app.btnGame->set_label(_("Kick-off!"));
  set_arrows_opacity(app, 0);
  app.imgFootball->set_opacity(1);
  app.lblGame->hide();
  app.lblScore->show();
  clear_vocabulary(app);
  end_answer_phase(app);
  end_countdown_phase(app);
  app.menuGameOptions->set_sensitive(true);
}

void reset_game(Game& app) {
  ballpos = 0;
  players.clear();
  voc_active.clear();
  for (Team* team : {&*teamA, &*teamB}) {
    team->goal->set_opacity(0);
    team->imgScore->hide();
    team->lblScore->set_text("");
    team->lblShirt->set_opacity(0);
    team->score = 0;
    team->cmbScore->set_active(0);
  }
  move_ball(app, false);
  app.btnGame->set_label(_("New Game"));
  set_arrows_opacity(app, 0);
  app.imgFootball->set_opacity(0);
  app.lblGame->show();
  app.lblGoal->hide();
  app.lblScore->hide();
  clear_vocabulary(app);
  end_answer_phase(app);
  end_countdown_phase(app);
  app.menuGameOptions->set_sensitive(false);
  forget_match();
}

void play_game(Game& app) {
  if (players.empty()) players = core::draw_pool(player_number, absent_numbers);
  const std::size_t player = draw(players.size() - 1);
  teamA->show_number_on_shirt(player);
  teamB->show_number_on_shirt(player);
  players.erase(players.begin() + static_cast<std::ptrdiff_t>(player));

  app.btnGame->set_label(_("Next"));
  app.btnGame->set_sensitive(false);
  app.btnMenu->set_sensitive(false);
  set_arrows_opacity(app, 0);
  app.imgFootball->set_opacity(1);
  app.lblGoal->hide();
  // The countdown needs at least one second to reach its vocable.
  end_answer_phase(app);
  markup_vocabulary_label(app, countdown_markup(std::to_string(std::max(app::preferences.timer_length, 1))));
  app.tglHold->set_sensitive(true);
  app.start_countdown();
  keep_match();
}

bool select_vocable(Game& app) {
  const int count = shown_count(app) - 1;
  if (count > 0) {
    markup_vocabulary_label(app, countdown_markup(std::to_string(count)));
    return true;
  }
  // At 0 the vocable takes the count's place at once: no 0 is ever shown.
  const std::string& selection = app::preferences.selection;
  const std::size_t side = selection == "source" ? 0 : selection == "target" ? 1 : draw(1);
  const core::VocablePair& pair = voc_active.at(draw(voc_active.size() - 1));
  markup_vocabulary_label(app,
                          countdown_markup(Glib::Markup::escape_text(side == 0 ? pair.vocable : pair.translation)));
  answer = side == 0 ? pair.translation : pair.vocable;
  end_countdown_phase(app);
  app.tglAnswer->set_sensitive(true);

  app.btnGame->set_sensitive(true);
  app.btnGame->grab_focus();
  app.btnMenu->set_sensitive(true);
  set_arrows_opacity(app, 1);
  return false;
}

void place_answer(Game& app) {
  const bool shown = !app.lblAnswerTop->get_text().empty();
  const bool top = app::preferences.vocabulary_position == "top";
  app.lblAnswerTop->set_opacity(shown && top ? 1 : 0);
  app.lblAnswerBottom->set_opacity(shown && !top ? 1 : 0);
}

void place_vocabulary(Game& app) {
  const bool top = app::preferences.vocabulary_position == "top";
  app.lblVocabularyTop->set_opacity(top ? 1 : 0);
  app.lblVocabularyBottom->set_opacity(top ? 0 : 1);
  place_answer(app);
}

void markup_vocabulary_label(Game& app, const std::string& markup) {
  app.lblVocabularyTop->set_markup(markup);
  app.lblVocabularyBottom->set_markup(markup);
  const bool top = app::preferences.vocabulary_position == "top";
  app.lblVocabularyTop->set_opacity(top ? 1 : 0);
  app.lblVocabularyBottom->set_opacity(top ? 0 : 1);
}

void celebrate_goal(Game& app, const std::string& team_letter) {
  (team_letter == "A" ? teamA : teamB)->update_score(true);
  play_sound("crowd.wav");
  app.btnGame->set_label(_("Kick-off!"));
  set_arrows_opacity(app, 0);
  app.imgFootball->set_opacity(0);
  app.lblGoal->show();
  clear_vocabulary(app);
  end_answer_phase(app);
}

void play_sound(const std::string& file_name) {
  if (!app::preferences.sound) return;
  platform::sound_player(Glib::build_filename(app::SOUNDS_DIR, file_name));
}

void Game::start_countdown() {
  countdown.disconnect();
  countdown = Glib::signal_timeout().connect([this] { return select_vocable(*this); }, 1000);
}

void Game::on_tglAnswer_toggled(Gtk::Widget*) { show_answer(*this, tglAnswer->get_active()); }

// Held, the count stays on show with a mark and its timer stops; let go, it
// goes on from there a second later.
void Game::on_tglHold_toggled(Gtk::Widget*) {
  if (!tglHold->get_sensitive()) return;
  const std::string count = std::to_string(shown_count(*this));
  if (tglHold->get_active()) {
    countdown.disconnect();
    markup_vocabulary_label(*this, countdown_markup(count + " \u2016"));
  } else {
    markup_vocabulary_label(*this, countdown_markup(count));
    start_countdown();
  }
}

// The vocable at once, as if the count had reached 0.
bool Game::skip_countdown() {
  if (!tglHold->get_sensitive()) return false;
  countdown.disconnect();
  markup_vocabulary_label(*this, countdown_markup("1"));
  select_vocable(*this);
  return true;
}

// A, P and S in the main window, without a modifier and never taken from a
// text entry or from the options popover.
bool Game::on_winGame_key_press_event(Gtk::Widget*, GdkEventKey* event) {
  if ((event->state & gtk_accelerator_get_default_mod_mask()) != 0 || (popOptions && popOptions->get_visible()))
    return false;
  if (Gtk::Widget* focus = winGame->get_focus(); focus != nullptr && GTK_IS_EDITABLE(focus->gobj())) return false;
  Gtk::ToggleButton* toggle = nullptr;
  switch (event->keyval) {
    case GDK_KEY_a:
    case GDK_KEY_A:
      toggle = tglAnswer;
      break;
    case GDK_KEY_p:
    case GDK_KEY_P:
      toggle = tglHold;
      break;
    case GDK_KEY_s:
    case GDK_KEY_S:
      return skip_countdown();
    default:
      return false;
  }
  if (!toggle->get_sensitive()) return false;
  toggle->set_active(!toggle->get_active());
  return true;
}

void Game::on_btnGame_clicked(Gtk::Widget*) {
  if (lblGame->get_visible()) {
    if (!build_popovers()) return;
    show_game_options(*this);
    return;
  }
  if (btnGame->get_label() == _("Kick-off!")) play_sound("kickoff.wav");
  play_game(*this);
}

namespace {

// Whether Left and Right steer the ball now.
bool arrow_keys_steer(Game& app, const GdkEventKey& event) {
  return app::preferences.keyboard && app.btnGame->get_label() == _("Next") &&
         (event.keyval == GDK_KEY_Left || event.keyval == GDK_KEY_Right);
}

}  // namespace

// Left and Right pressed on a focused button would move the focus to the
// next button, and their release would never reach the phase button: while
// the keys steer the ball, their presses stop here.
bool Game::on_btnGame_key_press_event(Gtk::Widget*, GdkEventKey* event) { return arrow_keys_steer(*this, *event); }

bool Game::on_btnGame_key_release_event(Gtk::Widget*, GdkEventKey* event) {
  if (!arrow_keys_steer(*this, *event)) return false;
  if (event->keyval == GDK_KEY_Left)
    on_evntArrow_button_press_event(evntArrowLeft, nullptr);
  else if (event->keyval == GDK_KEY_Right)
    on_evntArrow_button_press_event(evntArrowRight, nullptr);
  return false;
}

bool Game::on_evntArrow_button_press_event(Gtk::Widget* arrow, GdkEventButton*) {
  if (arrow->get_opacity() == 0) return false;
  if (arrow->get_name() == "arrow_left") {
    --ballpos;
    if (ballpos == core::BALLPOS_MAX - 1) play_sound("lostchance.wav");
    if (ballpos < core::BALLPOS_MIN) {
      ballpos = 0;
      celebrate_goal(*this, "A");
    }
  } else {
    ++ballpos;
    if (ballpos == core::BALLPOS_MIN + 1) play_sound("lostchance.wav");
    if (ballpos > core::BALLPOS_MAX) {
      ballpos = 0;
      celebrate_goal(*this, "B");
    }
  }
  move_ball(*this, false);
  teamA->lblShirt->set_opacity(0);
  teamB->lblShirt->set_opacity(0);
  keep_match();
  return false;
}

void Game::on_menuNew_clicked(Gtk::Widget*) {
  if (lblGame->get_visible()) {
    show_game_options(*this);
    return;
  }
  if (!ui::ask_destructive(*winGame, _("Do you want to abort the current game?"), _("Abort"))) return;
  reset_game(*this);
  show_game_options(*this);
}

}  // namespace kicklex::game
