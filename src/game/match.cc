#include "game/match.h"

#include <glibmm/main.h>
#include <glibmm/markup.h>
#include <glibmm/miscutils.h>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "core/text.h"
#include "game/game.h"
#include "game/look.h"
#include "game/options.h"
#include "game/pitch.h"
#include "game/team.h"
#include "platform/sound.h"
#include "ui/messages.h"

namespace kicklex::game {

using app::_;

namespace {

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

void show_answer(Game& app) {
  const core::Match& match = app.match();
  const std::string& answer = match.answer_shown() ? match.answer() : std::string();
  for (Gtk::Label* label : {app.lblAnswerTop, app.lblAnswerBottom}) label->set_text(answer);
  place_answer(app);
}

// The answer can be shown while a vocable is on show, and goes with it.
void end_answer_phase(Game& app) {
  app.tglAnswer->set_sensitive(false);
  app.tglAnswer->set_active(false);
  show_answer(app);
}

void end_countdown_phase(Game& app) {
  app.tglHold->set_sensitive(false);
  app.tglHold->set_active(false);
}

void hide_shirts(Game& app) {
  app.lblShirtA->set_opacity(0);
  app.lblShirtB->set_opacity(0);
}

void draw_scores(Game& app) {
  update_score(*app.imgScoreA, app.match().teamA(), app.headerbar_color());
  update_score(*app.imgScoreB, app.match().teamB(), app.headerbar_color());
}

// A match set up, or resumed, waiting for its kick-off.
void draw_set_up(Game& app) {
  const core::Match& match = app.match();
  for (const bool team_a : {true, false}) {
    const core::Team& team = team_a ? match.teamA() : match.teamB();
    const TeamWidgets widgets = team_widgets(app, team_a);
    update_score(*widgets.imgScore, team, app.headerbar_color());
    color_goal(*widgets.goal, team);
    color_score_label(*widgets.lblScore, team);
    widgets.goal->set_opacity(1);
    widgets.imgScore->show();
    widgets.lblShirt->set_opacity(0);
  }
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

// Back to the window as it starts.
void draw_reset(Game& app) {
  for (const bool team_a : {true, false}) {
    const TeamWidgets widgets = team_widgets(app, team_a);
    widgets.goal->set_opacity(0);
    widgets.imgScore->hide();
    widgets.lblScore->set_text("");
    widgets.lblShirt->set_opacity(0);
  }
  if (app.cmbScoreA != nullptr) {
    app.cmbScoreA->set_active(0);
    app.cmbScoreB->set_active(0);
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
}

// The count on show, with a mark while it is held.
void draw_count(Game& app) {
  const core::Match& match = app.match();
  markup_vocabulary_label(app, countdown_markup(std::to_string(match.count()) + (match.held() ? " \u2016" : "")));
  app.tglHold->set_active(match.held());
}

void draw_drawn(Game& app) {
  const core::Match& match = app.match();
  show_number_on_shirt(*app.lblShirtA, match.teamA(), match.player());
  show_number_on_shirt(*app.lblShirtB, match.teamB(), match.player());
  app.btnGame->set_label(_("Next"));
  app.btnGame->set_sensitive(false);
  app.btnMenu->set_sensitive(false);
  set_arrows_opacity(app, 0);
  app.imgFootball->set_opacity(1);
  app.lblGoal->hide();
  end_answer_phase(app);
  draw_count(app);
  app.tglHold->set_sensitive(true);
}

void draw_vocable(Game& app) {
  markup_vocabulary_label(app, countdown_markup(Glib::Markup::escape_text(app.match().asked())));
  end_countdown_phase(app);
  app.tglAnswer->set_sensitive(true);
  app.btnGame->set_sensitive(true);
  app.btnGame->grab_focus();
  app.btnMenu->set_sensitive(true);
  set_arrows_opacity(app, 1);
}

void draw_goal(Game& app) {
  draw_scores(app);
  play_sound("crowd.wav");
  app.btnGame->set_label(_("Kick-off!"));
  set_arrows_opacity(app, 0);
  app.imgFootball->set_opacity(0);
  app.lblGoal->show();
  clear_vocabulary(app);
  end_answer_phase(app);
  move_ball(app, false);
  hide_shirts(app);
}

}  // namespace

void draw_match(Game& app, core::Change change) {
  switch (change) {
    case core::Change::set_up:
    case core::Change::resumed:
      draw_set_up(app);
      break;
    case core::Change::reset:
      draw_reset(app);
      break;
    case core::Change::drawn:
      draw_drawn(app);
      break;
    case core::Change::count:
      draw_count(app);
      break;
    case core::Change::vocable:
      draw_vocable(app);
      break;
    case core::Change::answer:
      show_answer(app);
      app.tglAnswer->set_active(app.match().answer_shown());
      break;
    case core::Change::ball:
      move_ball(app, false);
      hide_shirts(app);
      break;
    case core::Change::lost_chance:
      play_sound("lostchance.wav");
      break;
    case core::Change::goal:
      draw_goal(app);
      break;
  }
}

void place_answer(Game& app) {
  const bool shown = app.match().answer_shown();
  const bool top = core::vocable_position_of(app::preferences) == core::VocablePosition::top;
  app.lblAnswerTop->set_opacity(shown && top ? 1 : 0);
  app.lblAnswerBottom->set_opacity(shown && !top ? 1 : 0);
}

void place_vocabulary(Game& app) {
  const bool top = core::vocable_position_of(app::preferences) == core::VocablePosition::top;
  app.lblVocabularyTop->set_opacity(top ? 1 : 0);
  app.lblVocabularyBottom->set_opacity(top ? 0 : 1);
  place_answer(app);
}

void markup_vocabulary_label(Game& app, const std::string& markup) {
  app.lblVocabularyTop->set_markup(markup);
  app.lblVocabularyBottom->set_markup(markup);
  place_vocabulary(app);
}

core::Selection selection_preference() { return core::selection_of(app::preferences); }

void play_sound(const std::string& file_name) {
  if (!app::preferences.sound) return;
  platform::sound_player(Glib::build_filename(app::SOUNDS_DIR, file_name));
}

void Game::start_countdown() {
  countdown.disconnect();
  countdown = Glib::signal_timeout().connect([this] { return match_.tick(selection_preference()); }, 1000);
}

void Game::on_tglAnswer_toggled(Gtk::Widget*) {
  if (tglAnswer->get_active() != match_.answer_shown()) match_.show_answer(tglAnswer->get_active());
}

// Held, the count stays on show with a mark and its timer stops; let go, it
// goes on from there a second later.
void Game::on_tglHold_toggled(Gtk::Widget*) {
  const bool held = tglHold->get_active();
  if (held == match_.held() || !match_.hold(held)) return;
  if (held)
    countdown.disconnect();
  else
    start_countdown();
}

// The vocable at once, as if the count had reached 0.
bool Game::skip_countdown() {
  if (!match_.skip(selection_preference())) return false;
  countdown.disconnect();
  return true;
}

// A, P and S in the main window, without a modifier and never taken from a
// text entry or from the options popover.
bool Game::on_winGame_key_press_event(Gtk::Widget*, GdkEventKey* event) {
  if ((event->state & gtk_accelerator_get_default_mod_mask()) != 0 || (popOptions && popOptions->get_visible()))
    return false;
  if (Gtk::Widget* focus = winGame->get_focus(); focus != nullptr && GTK_IS_EDITABLE(focus->gobj())) return false;
  switch (event->keyval) {
    case GDK_KEY_a:
    case GDK_KEY_A:
      return match_.show_answer(!match_.answer_shown());
    case GDK_KEY_p:
    case GDK_KEY_P:
      if (match_.phase() != core::Phase::countdown) return false;
      tglHold->set_active(!tglHold->get_active());
      return true;
    case GDK_KEY_s:
    case GDK_KEY_S:
      return skip_countdown();
    default:
      return false;
  }
}

void Game::on_btnGame_clicked(Gtk::Widget*) {
  if (!match_.running()) {
    if (!build_popovers()) return;
    show_game_options(*this);
    return;
  }
  const bool kick_off = match_.phase() == core::Phase::kick_off || match_.phase() == core::Phase::goal;
  if (kick_off) play_sound("kickoff.wav");
  if (match_.start_turn(app::preferences.timer_length)) start_countdown();
}

namespace {

// Whether Left and Right steer the ball now: from the draw on, until a goal.
bool arrow_keys_steer(Game& app, const GdkEventKey& event) {
  const core::Phase phase = app.match().phase();
  return app::preferences.keyboard && (phase == core::Phase::countdown || phase == core::Phase::answer) &&
         (event.keyval == GDK_KEY_Left || event.keyval == GDK_KEY_Right);
}

}  // namespace

// Left and Right pressed on a focused button would move the focus to the
// next button, and their release would never reach the phase button: while
// the keys steer the ball, their presses stop here.
bool Game::on_btnGame_key_press_event(Gtk::Widget*, GdkEventKey* event) { return arrow_keys_steer(*this, *event); }

bool Game::on_btnGame_key_release_event(Gtk::Widget*, GdkEventKey* event) {
  if (!arrow_keys_steer(*this, *event)) return false;
  match_.move_ball(event->keyval == GDK_KEY_Left ? core::Direction::left : core::Direction::right);
  return false;
}

// The left arrow's event box is named "arrow_left".
bool Game::on_evntArrow_button_press_event(Gtk::Widget* arrow, GdkEventButton*) {
  match_.move_ball(arrow->get_name() == "arrow_left" ? core::Direction::left : core::Direction::right);
  return false;
}

void Game::on_menuNew_clicked(Gtk::Widget*) {
  if (!match_.running()) {
    show_game_options(*this);
    return;
  }
  if (!ui::ask_destructive(*winGame, _("Do you want to abort the current game?"), _("Abort"))) return;
  match_.reset();
  show_game_options(*this);
}

}  // namespace kicklex::game
