/*
 * Draws the state of the match on the main window's widgets and hands the user's input back to the
 * match. draw_match takes the kind of change and picks a drawing step; the steps read match_
 * afresh, so the match has to be up to date before they run. Vocable, answer and shirt number each
 * have a top and a bottom label with the same text, and the place functions decide which of the
 * two is seen. The handlers at the end run the other way, from a click or key to match_, options_
 * or input_.
 */
#include "game/match.h"

#include <glibmm/main.h>
#include <glibmm/markup.h>
#include <glibmm/miscutils.h>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "core/stylesheet.h"
#include "core/text.h"
#include "game/game.h"
#include "game/look.h"
#include "game/pitch.h"
#include "game/team.h"
#include "platform/sound.h"
#include "ui/access.h"
#include "ui/messages.h"

namespace kicklex::game {

using app::_;

// At opacity 0 an arrow is unseen but keeps its room, so the pitch between the arrows does not
// shift as they come and go.
void Game::set_arrows_opacity(double opacity) {
  evntArrowLeft->set_opacity(opacity);
  evntArrowRight->set_opacity(opacity);
}

void Game::clear_vocabulary() {
  lblVocabularyTop->set_text("");
  lblVocabularyBottom->set_text("");
  // Emptying the text is not enough: the number labels depend on the phase, and placing again
  // hides them once no turn is going on.
  place_vocabulary();
}

void Game::show_answer() {
  const core::Match& match = match_;
  // One branch makes a new string, so the conditional gives a temporary; binding it to the const
  // reference keeps it alive until the function ends.
  const std::string& answer = match.answer_shown() ? match.answer() : std::string();
  for (Gtk::Label* label : {lblAnswerTop, lblAnswerBottom}) label->set_text(answer);
  place_answer();
  ui::announce(*lblAnswerTop, answer);
}

// The answer can be shown while a vocable is on show, and goes with it.
void Game::end_answer_phase() {
  tglAnswer->set_sensitive(false);
  // Switching the button off fires its toggled handler, which compares it with the match and asks
  // for a change only where the two still differ.
  tglAnswer->set_active(false);
  show_answer();
}

void Game::end_countdown_phase() {
  tglHold->set_sensitive(false);
  tglHold->set_active(false);
}

void Game::hide_shirts() {
  lblShirtA->set_opacity(0);
  lblShirtB->set_opacity(0);
}

void Game::draw_scores() {
  update_score(*imgScoreA, match_.teamA(), look_->headerbar_color(), pitch_->board_growth());
  update_score(*imgScoreB, match_.teamB(), look_->headerbar_color(), pitch_->board_growth());
}

// A match set up, or resumed, waiting for its kick-off.
void Game::draw_set_up() {
  const core::Match& match = match_;
  for (const bool team_a : {true, false}) {
    const core::Team& team = team_a ? match.teamA() : match.teamB();
    const TeamWidgets widgets = team_widgets(team_a);
    update_score(*widgets.imgScore, team, look_->headerbar_color(), pitch_->board_growth());
    color_goal(*widgets.goal, team);
    color_score_label(*widgets.lblScore, team);
    widgets.goal->set_opacity(1);
    widgets.imgScore->show();
    widgets.lblShirt->set_opacity(0);
  }
  pitch_->move_ball(false);
  load_css_image("football", "football.svg", *imgFootball);
  load_css_image("shirt", "football_shirt.svg", *lblShirtA);
  load_css_image("shirt", "football_shirt.svg", *lblShirtB);
  btnGame->set_label(_("Kick-off!"));
  set_arrows_opacity(0);
  imgFootball->set_opacity(1);
  lblGame->hide();
  lblScore->show();
  clear_vocabulary();
  end_answer_phase();
  end_countdown_phase();
  menuGameOptions->set_sensitive(true);
}

// Back to the window as it starts.
void Game::draw_reset() {
  for (const bool team_a : {true, false}) {
    const TeamWidgets widgets = team_widgets(team_a);
    widgets.goal->set_opacity(0);
    widgets.imgScore->hide();
    widgets.lblScore->set_text("");
    widgets.lblShirt->set_opacity(0);
  }
  // The options exist only once the popovers are built, so their score boxes are set back only
  // then.
  if (popovers_built()) options().reset_scores();
  pitch_->move_ball(false);
  btnGame->set_label(_("New Game"));
  set_arrows_opacity(0);
  imgFootball->set_opacity(0);
  lblGame->show();
  lblGoal->hide();
  lblScore->hide();
  clear_vocabulary();
  end_answer_phase();
  end_countdown_phase();
  menuGameOptions->set_sensitive(false);
}

// The count on show, with a mark while it is held.
void Game::draw_count() {
  draw_turn_text();
  // The button follows the match here. Its toggled handler then finds both equal and does not call
  // hold again, which ends the circle.
  tglHold->set_active(match_.held());
}

// The count or the vocable of the turn in the board's text, and the turn's
// shirt number beside it where the text is larger than designed.
void Game::draw_turn_text() {
  const core::Match& match = match_;
  // A count of 3 gives "3", and "3 ‖" while held. The vocable is escaped because the labels take
  // markup: a "&" or "<" in a list would otherwise break it. In other phases the labels stay as
  // they are.
  std::string text;
  if (match.phase() == core::Phase::countdown)
    text = std::to_string(match.count()) + (match.held() ? " \u2016" : "");
  else if (match.phase() == core::Phase::answer)
    text = Glib::Markup::escape_text(match.asked());
  else
    return;
  // "No. 7" stays on one line.
  const std::string number =
      core::replace_all(core::fill(_("No. {}"), {std::to_string(match.player())}), " ", "\u00a0");
  for (Gtk::Label* label : {lblNumberTop, lblNumberBottom}) label->set_text(number);
  markup_vocabulary_label(core::turn_markup(text, preferences_.board_text()));
}

void Game::draw_drawn() {
  const core::Match& match = match_;
  show_number_on_shirt(*lblShirtA, match.teamA(), match.player());
  show_number_on_shirt(*lblShirtB, match.teamB(), match.player());
  btnGame->set_label(_("Next"));
  // Next and the menu are off from the draw until draw_vocable turns them on again, so the
  // countdown cannot be clicked past.
  btnGame->set_sensitive(false);
  btnMenu->set_sensitive(false);
  set_arrows_opacity(0);
  imgFootball->set_opacity(1);
  lblGoal->hide();
  end_answer_phase();
  draw_count();
  // Only now can the countdown be held; draw_count has already set the button to what the match
  // says.
  tglHold->set_sensitive(true);
}

void Game::draw_vocable() {
  draw_turn_text();
  // The announcement gets the vocable unescaped, as it is plain text and not markup.
  ui::announce(*lblVocabularyTop, match_.asked());
  end_countdown_phase();
  tglAnswer->set_sensitive(true);
  // The button has to be sensitive before it takes the focus, since GTK gives no focus to an
  // insensitive widget.
  btnGame->set_sensitive(true);
  btnGame->grab_focus();
  btnMenu->set_sensitive(true);
  set_arrows_opacity(1);
}

void Game::draw_goal() {
  // The digits are drawn first, so the board already has the new score when the goal is announced.
  draw_scores();
  play_sound("crowd.wav");
  btnGame->set_label(_("Kick-off!"));
  set_arrows_opacity(0);
  imgFootball->set_opacity(0);
  lblGoal->show();
  const core::Match& match = match_;
  ui::announce(*lblGoal,
               core::fill(_("Goal! {}: {}, {}: {}"), {match.teamA().name, std::to_string(match.teamA().score),
                                                      match.teamB().name, std::to_string(match.teamB().score)}));
  clear_vocabulary();
  end_answer_phase();
  pitch_->move_ball(false);
  hide_shirts();
}

void Game::draw_match(core::Change change) {
  switch (change) {
    case core::Change::set_up:
    case core::Change::resumed:
      draw_set_up();
      break;
    case core::Change::reset:
      draw_reset();
      break;
    case core::Change::drawn:
      draw_drawn();
      break;
    case core::Change::count:
      draw_count();
      break;
    case core::Change::vocable:
      draw_vocable();
      break;
    case core::Change::answer:
      show_answer();
      // The answer may have been shown by other means than the button, so the button is brought
      // into line with the match afterwards.
      tglAnswer->set_active(match_.answer_shown());
      break;
    case core::Change::ball:
      pitch_->move_ball(false);
      hide_shirts();
      break;
    case core::Change::lost_chance:
      // A lost chance is only heard; ball, shirts and texts stay as they are.
      play_sound("lostchance.wav");
      break;
    case core::Change::goal:
      draw_goal();
      break;
  }
  // A report from the match's first draw until the next match is set up.
  menuReport->set_sensitive(!match_.turns().empty());
}

void Game::place_answer() {
  const bool shown = match_.answer_shown();
  const bool top = preferences_.vocable_position() == core::VocablePosition::top;
  // At most one of the two labels is seen: with the answer shown and the vocable at the top it is
  // the top one, and with no answer shown it is neither.
  lblAnswerTop->set_opacity(shown && top ? 1 : 0);
  lblAnswerBottom->set_opacity(shown && !top ? 1 : 0);
}

void Game::place_vocabulary() {
  const bool top = preferences_.vocable_position() == core::VocablePosition::top;
  lblVocabularyTop->set_opacity(top ? 1 : 0);
  lblVocabularyBottom->set_opacity(top ? 0 : 1);
  // The board's larger text takes the room the other label keeps free, and
  // shows the turn's number for as long as the turn goes on.
  const bool designed = preferences_.board_text() == core::BoardText::designed;
  // With the designed text both boxes stay, one of them holding an unseen label, so the layout is
  // the same for either position. With larger text and the vocable at the top, the bottom box goes
  // and the top number label shows during countdown and answer.
  boxVocabularyTop->set_visible(top || designed);
  boxVocabularyBottom->set_visible(!top || designed);
  const core::Phase phase = match_.phase();
  const bool numbered = !designed && (phase == core::Phase::countdown || phase == core::Phase::answer);
  lblNumberTop->set_visible(numbered && top);
  lblNumberBottom->set_visible(numbered && !top);
  place_answer();
}

void Game::markup_vocabulary_label(const std::string& markup) {
  // Both labels get the markup, so a changed position preference needs no new text, only
  // place_vocabulary.
  lblVocabularyTop->set_markup(markup);
  lblVocabularyBottom->set_markup(markup);
  place_vocabulary();
}

void Game::play_sound(const std::string& file_name) {
  if (!preferences_.sound()) return;
  platform::sound_player(Glib::build_filename(app::SOUNDS_DIR, file_name));
}

void Game::on_tglAnswer_toggled(Gtk::Widget*) {
  // Toggled also fires when the drawing code sets the button. Only a difference from the match is
  // a wish of the user, and only that is passed on.
  if (tglAnswer->get_active() != match_.answer_shown()) match_.show_answer(tglAnswer->get_active());
}

void Game::on_tglHold_toggled(Gtk::Widget*) {
  if (tglHold->get_active() != match_.held()) match_.hold(tglHold->get_active());
}

// The result goes back to GTK: true means the key is dealt with and goes no further.
bool Game::on_winGame_key_press_event(Gtk::Widget*, GdkEventKey* event) { return input_->key_pressed(*event); }

bool Game::on_winGame_key_release_event(Gtk::Widget*, GdkEventKey* event) { return input_->key_released(*event); }

void Game::on_btnGame_clicked(Gtk::Widget*) {
  // Without a running match the button opens the options instead of starting a turn.
  if (!match_.running()) {
    if (build_popovers()) options_->show_for_new_match();
    return;
  }
  // The sound belongs to a turn that starts from the kick-off or after a goal. From an answer on
  // show the same click just draws the next turn, silently.
  const bool kick_off = match_.phase() == core::Phase::kick_off || match_.phase() == core::Phase::goal;
  if (kick_off) play_sound("kickoff.wav");
  match_.start_turn(preferences_.timer_length(), preferences_.selection());
}

bool Game::on_btnGame_key_press_event(Gtk::Widget*, GdkEventKey* event) {
  return input_->phase_button_key_pressed(*event);
}

bool Game::on_btnGame_key_release_event(Gtk::Widget*, GdkEventKey* event) {
  return input_->phase_button_key_released(*event);
}

bool Game::on_evntArrow_button_press_event(Gtk::Widget* arrow, GdkEventButton*) {
  input_->arrow_pressed(*arrow);
  // False lets GTK go on handling the press.
  return false;
}

bool Game::on_evntArrow_touch_event(Gtk::Widget* arrow, GdkEventTouch* event) {
  return input_->arrow_touched(*arrow, *event);
}

void Game::on_menuNew_clicked(Gtk::Widget*) {
  // The options are needed at the end, so nothing is asked or reset if they cannot be built. The
  // question comes only while a match is running, and declining it leaves that match untouched.
  if (!build_popovers()) return;
  if (match_.running() && !ui::ask_destructive(*winGame, _("Do you want to abort the current game?"), _("Abort")))
    return;
  match_.reset();
  options_->show_for_new_match();
}

}  // namespace kicklex::game
