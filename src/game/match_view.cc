#include "game/match_view.h"

#include <glibmm/markup.h>
#include <glibmm/miscutils.h>

#include "app/language.h"
#include "app/locations.h"
#include "core/stylesheet.h"
#include "core/text.h"
#include "platform/sound.h"
#include "ui/access.h"

namespace kicklex::game {

using app::_;

MatchView::MatchView(const MatchWidgets& widgets, const core::Match& match, const app::Preferences& preferences,
                     PitchLayout& pitch, const Look& look)
    : widgets_(widgets), match_(match), preferences_(preferences), pitch_(pitch), look_(look) {}

TeamWidgets MatchView::team_widgets(bool team_a) {
  if (team_a) return {&widgets_.goalA, &widgets_.imgScoreA, &widgets_.lblScoreA, &widgets_.lblShirtA};
  return {&widgets_.goalB, &widgets_.imgScoreB, &widgets_.lblScoreB, &widgets_.lblShirtB};
}

void MatchView::set_arrows_opacity(double opacity) {
  widgets_.evntArrowLeft.set_opacity(opacity);
  widgets_.evntArrowRight.set_opacity(opacity);
}

void MatchView::clear_vocabulary() {
  widgets_.lblVocabularyTop.set_text("");
  widgets_.lblVocabularyBottom.set_text("");
  place_vocabulary();
}

void MatchView::show_answer() {
  const core::Match& match = match_;
  const std::string& answer = match.answer_shown() ? match.answer() : std::string();
  for (Gtk::Label* label : {&widgets_.lblAnswerTop, &widgets_.lblAnswerBottom}) label->set_text(answer);
  place_answer();
  ui::announce(widgets_.lblAnswerTop, answer);
}

// The answer can be shown while a vocable is on show, and goes with it.
void MatchView::end_answer_phase() {
  widgets_.tglAnswer.set_sensitive(false);
  widgets_.tglAnswer.set_active(false);
  show_answer();
}

void MatchView::end_countdown_phase() {
  widgets_.tglHold.set_sensitive(false);
  widgets_.tglHold.set_active(false);
}

void MatchView::hide_shirts() {
  widgets_.lblShirtA.set_opacity(0);
  widgets_.lblShirtB.set_opacity(0);
}

void MatchView::draw_scores() {
  update_score(widgets_.imgScoreA, match_.teamA(), look_.headerbar_color(), pitch_.board_growth());
  update_score(widgets_.imgScoreB, match_.teamB(), look_.headerbar_color(), pitch_.board_growth());
}

// A match set up, or resumed, waiting for its kick-off.
void MatchView::draw_set_up() {
  const core::Match& match = match_;
  for (const bool team_a : {true, false}) {
    const core::Team& team = team_a ? match.teamA() : match.teamB();
    const TeamWidgets widgets = team_widgets(team_a);
    update_score(*widgets.imgScore, team, look_.headerbar_color(), pitch_.board_growth());
    color_goal(*widgets.goal, team);
    color_score_label(*widgets.lblScore, team);
    widgets.goal->set_opacity(1);
    widgets.imgScore->show();
    widgets.lblShirt->set_opacity(0);
  }
  pitch_.move_ball(false);
  load_css_image("football", "football.svg", widgets_.imgFootball);
  load_css_image("shirt", "football_shirt.svg", widgets_.lblShirtA);
  load_css_image("shirt", "football_shirt.svg", widgets_.lblShirtB);
  widgets_.btnGame.set_label(_("Kick-off!"));
  set_arrows_opacity(0);
  widgets_.imgFootball.set_opacity(1);
  widgets_.lblGame.hide();
  widgets_.lblScore.show();
  clear_vocabulary();
  end_answer_phase();
  end_countdown_phase();
  widgets_.menuGameOptions.set_sensitive(true);
}

// Back to the window as it starts.
void MatchView::draw_reset() {
  for (const bool team_a : {true, false}) {
    const TeamWidgets widgets = team_widgets(team_a);
    widgets.goal->set_opacity(0);
    widgets.imgScore->hide();
    widgets.lblScore->set_text("");
    widgets.lblShirt->set_opacity(0);
  }
  pitch_.move_ball(false);
  widgets_.btnGame.set_label(_("New Game"));
  set_arrows_opacity(0);
  widgets_.imgFootball.set_opacity(0);
  widgets_.lblGame.show();
  widgets_.lblGoal.hide();
  widgets_.lblScore.hide();
  clear_vocabulary();
  end_answer_phase();
  end_countdown_phase();
  widgets_.menuGameOptions.set_sensitive(false);
}

// The count on show, with a mark while it is held.
void MatchView::draw_count() {
  draw_turn_text();
  widgets_.tglHold.set_active(match_.held());
}

// The count or the vocable of the turn in the board's text, and the turn's
// shirt number beside it where the text is larger than designed.
void MatchView::draw_turn_text() {
  const core::Match& match = match_;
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
  for (Gtk::Label* label : {&widgets_.lblNumberTop, &widgets_.lblNumberBottom}) label->set_text(number);
  markup_vocabulary_label(core::turn_markup(text, preferences_.board_text()));
}

void MatchView::draw_drawn() {
  const core::Match& match = match_;
  show_number_on_shirt(widgets_.lblShirtA, match.teamA(), match.player());
  show_number_on_shirt(widgets_.lblShirtB, match.teamB(), match.player());
  widgets_.btnGame.set_label(_("Next"));
  widgets_.btnGame.set_sensitive(false);
  widgets_.btnMenu.set_sensitive(false);
  set_arrows_opacity(0);
  widgets_.imgFootball.set_opacity(1);
  widgets_.lblGoal.hide();
  end_answer_phase();
  draw_count();
  widgets_.tglHold.set_sensitive(true);
}

void MatchView::draw_vocable() {
  draw_turn_text();
  ui::announce(widgets_.lblVocabularyTop, match_.asked());
  end_countdown_phase();
  widgets_.tglAnswer.set_sensitive(true);
  widgets_.btnGame.set_sensitive(true);
  widgets_.btnGame.grab_focus();
  widgets_.btnMenu.set_sensitive(true);
  set_arrows_opacity(1);
}

void MatchView::draw_goal() {
  draw_scores();
  play_sound("crowd.wav");
  widgets_.btnGame.set_label(_("Kick-off!"));
  set_arrows_opacity(0);
  widgets_.imgFootball.set_opacity(0);
  widgets_.lblGoal.show();
  const core::Match& match = match_;
  ui::announce(widgets_.lblGoal,
               core::fill(_("Goal! {}: {}, {}: {}"), {match.teamA().name, std::to_string(match.teamA().score),
                                                      match.teamB().name, std::to_string(match.teamB().score)}));
  clear_vocabulary();
  end_answer_phase();
  pitch_.move_ball(false);
  hide_shirts();
}

// Half-time or the final whistle: no turn, the ball on the kick-off spot;
// the phase button starts the second half, or a new match.
void MatchView::draw_break() {
  widgets_.btnGame.set_label(match_.phase() == core::Phase::full_time ? _("New Game") : _("Kick-off!"));
  set_arrows_opacity(0);
  clear_vocabulary();
  end_answer_phase();
  end_countdown_phase();
  pitch_.move_ball(false);
  hide_shirts();
}

void MatchView::draw_match(core::Change change) {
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
      widgets_.tglAnswer.set_active(match_.answer_shown());
      break;
    case core::Change::ball:
      pitch_.move_ball(false);
      hide_shirts();
      break;
    case core::Change::lost_chance:
      play_sound("lostchance.wav");
      break;
    case core::Change::goal:
      draw_goal();
      break;
    case core::Change::half_time:
    case core::Change::full_time:
      draw_break();
      break;
    case core::Change::ends_changed:
      draw_set_up();
      break;
    case core::Change::clock:
      break;
  }
  // A report from the match's first draw until the next match is set up.
  widgets_.menuReport.set_sensitive(!match_.turns().empty());
}

void MatchView::place_answer() {
  const bool shown = match_.answer_shown();
  const bool top = preferences_.vocable_position() == core::VocablePosition::top;
  widgets_.lblAnswerTop.set_opacity(shown && top ? 1 : 0);
  widgets_.lblAnswerBottom.set_opacity(shown && !top ? 1 : 0);
}

void MatchView::place_vocabulary() {
  const bool top = preferences_.vocable_position() == core::VocablePosition::top;
  widgets_.lblVocabularyTop.set_opacity(top ? 1 : 0);
  widgets_.lblVocabularyBottom.set_opacity(top ? 0 : 1);
  // The board's larger text takes the room the other label keeps free, and
  // shows the turn's number for as long as the turn goes on.
  const bool designed = preferences_.board_text() == core::BoardText::designed;
  widgets_.boxVocabularyTop.set_visible(top || designed);
  widgets_.boxVocabularyBottom.set_visible(!top || designed);
  const bool numbered = !designed && match_.turn_going_on();
  widgets_.lblNumberTop.set_visible(numbered && top);
  widgets_.lblNumberBottom.set_visible(numbered && !top);
  place_answer();
}

void MatchView::markup_vocabulary_label(const std::string& markup) {
  widgets_.lblVocabularyTop.set_markup(markup);
  widgets_.lblVocabularyBottom.set_markup(markup);
  place_vocabulary();
}

void MatchView::play_sound(const std::string& file_name) {
  if (!preferences_.sound()) return;
  platform::sound_player(Glib::build_filename(app::SOUNDS_DIR, file_name));
}

}  // namespace kicklex::game
