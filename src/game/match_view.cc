/*
 * Turns each change of the match into what the main window shows and plays, without ever changing
 * the match itself. draw_match is the way in: it picks the drawing step for the change, then
 * brings the break screen, the time or amount left, the clock and the report entry up to date
 * whatever the change was. The steps read the match through a const reference, so it must already
 * be in its new state. Widgets that belong to a team are reached through team_widgets, which knows
 * the side the team plays on.
 */
#include "game/match_view.h"

#include <glibmm/markup.h>
#include <glibmm/main.h>
#include <glibmm/miscutils.h>

#include "app/language.h"
#include "app/locations.h"
#include "core/report.h"
#include "core/stylesheet.h"
#include "core/text.h"
#include "platform/sound.h"
#include "ui/access.h"
#include "ui/match_text.h"

namespace kicklex::game {

using app::_;

// The widgets struct is copied but holds references, and the other arguments are kept as
// references too, so all of them must outlive the view. The clock's callback holds this, which is
// one reason the view cannot be copied.
MatchView::MatchView(const MatchWidgets& widgets, const core::Match& match, const app::Preferences& preferences,
                     PitchLayout& pitch, const Look& look)
    : widgets_(widgets), match_(match), preferences_(preferences), pitch_(pitch), look_(look),
      clock_([this] { draw_left(); }) {}

MatchView::~MatchView() = default;

// Team A plays on the left until the teams change ends.
TeamWidgets MatchView::team_widgets(bool team_a) {
  // The comparison works as an exclusive or. Before the change of ends team A gives true != false
  // and gets the A widgets; afterwards it gives true != true and gets the B widgets, while team B
  // gets those of A.
  if (team_a != match_.ends_changed())
    return {&widgets_.goalA, &widgets_.imgScoreA, &widgets_.lblScoreA, &widgets_.lblShirtA};
  return {&widgets_.goalB, &widgets_.imgScoreB, &widgets_.lblScoreB, &widgets_.lblShirtB};
}

void MatchView::set_arrows_opacity(double opacity) {
  widgets_.evntArrowLeft.set_opacity(opacity);
  widgets_.evntArrowRight.set_opacity(opacity);
}

void MatchView::clear_vocabulary() {
  widgets_.lblVocabularyTop.set_text("");
  widgets_.lblVocabularyBottom.set_text("");
  // The text is gone by now, but whether the number labels show depends on the match, so they are
  // placed again as well.
  place_vocabulary();
}

void MatchView::show_answer() {
  const core::Match& match = match_;
  const std::string& answer = match.answer_shown() ? match.answer() : std::string();
  for (Gtk::Label* label : {&widgets_.lblAnswerTop, &widgets_.lblAnswerBottom}) label->set_text(answer);
  // The text goes into both labels first; placing then makes one of them seen, or neither when no
  // answer is shown.
  place_answer();
  ui::announce(widgets_.lblAnswerTop, answer);
}

// The answer can be shown while a vocable is on show, and goes with it.
void MatchView::end_answer_phase() {
  widgets_.tglAnswer.set_sensitive(false);
  // This can fire the button's toggled signal, so a listener has to compare the button with the
  // match before it takes the signal for a click.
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
  // Team A's score goes to the left-hand image or the right-hand one, depending on the ends;
  // drawing to a fixed image would swap the scores after half-time.
  update_score(*team_widgets(true).imgScore, match_.teamA(), look_.headerbar_color(), pitch_.board_growth());
  update_score(*team_widgets(false).imgScore, match_.teamB(), look_.headerbar_color(), pitch_.board_growth());
}

// A match set up, or resumed, waiting for its kick-off.
void MatchView::draw_set_up() {
  const core::Match& match = match_;
  for (const bool team_a : {true, false}) {
    const core::Team& team = team_a ? match.teamA() : match.teamB();
    const TeamWidgets widgets = team_widgets(team_a);
    update_score(*widgets.imgScore, team, look_.headerbar_color(), pitch_.board_growth());
    // Only team B can be striped. The stripes go with the team and not with the side, so they move
    // along when the ends change.
    const bool striped = !team_a && match.striped_b();
    color_goal(*widgets.goal, team, striped);
    color_score_label(*widgets.lblScore, team, striped);
    widgets.goal->set_opacity(1);
    widgets.imgScore->show();
    widgets.lblShirt->set_opacity(0);
  }
  pitch_.move_ball(false);
  load_css_image("football", "football.svg", widgets_.imgFootball);
  load_css_image("shirt", "football_shirt.svg", widgets_.lblShirtA);
  load_css_image("shirt", "football_shirt.svg", widgets_.lblShirtB);
  // The label comes from the phase, because this step serves a fresh match, a resumed one and a
  // change of ends alike.
  widgets_.btnGame.set_label(ui::phase_button_label(match_.phase()));
  set_arrows_opacity(0);
  widgets_.imgFootball.set_opacity(1);
  widgets_.lblGame.hide();
  widgets_.lblScore.show();
  // These three put away what a turn may have left behind: its text and number, its answer and its
  // hold button.
  clear_vocabulary();
  end_answer_phase();
  end_countdown_phase();
  widgets_.menuGameOptions.set_sensitive(true);
}

// Back to the window as it starts.
void MatchView::draw_reset() {
  // Both sides get the same treatment, so it does not matter here which team is on which end.
  for (const bool team_a : {true, false}) {
    const TeamWidgets widgets = team_widgets(team_a);
    widgets.goal->set_opacity(0);
    widgets.imgScore->hide();
    widgets.lblScore->set_text("");
    widgets.lblShirt->set_opacity(0);
  }
  pitch_.move_ball(false);
  widgets_.btnGame.set_label(ui::phase_button_label(match_.phase()));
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
  // The text carries the hold mark and the button carries the same state; both are read from the
  // match, so they agree.
  draw_turn_text();
  widgets_.tglHold.set_active(match_.held());
}

// The count or the vocable of the turn in the board's text, and the turn's
// shirt number beside it where the text is larger than designed.
void MatchView::draw_turn_text() {
  const core::Match& match = match_;
  // The text ends up as markup. A count needs no escaping, but a vocable comes from a list and may
  // hold "&" or "<". Outside countdown and answer there is nothing to write, and the labels keep
  // their text.
  std::string text;
  if (match.phase() == core::Phase::countdown)
    text = std::to_string(match.count()) + (match.held() ? " \u2016" : "");
  else if (match.phase() == core::Phase::answer)
    text = Glib::Markup::escape_text(match.asked());
  else
    return;
  const std::string number = ui::shirt_text(match.player());
  for (Gtk::Label* label : {&widgets_.lblNumberTop, &widgets_.lblNumberBottom}) label->set_text(number);
  markup_vocabulary_label(core::turn_markup(text, preferences_.board_text()));
}

void MatchView::draw_drawn() {
  const core::Match& match = match_;
  // The shirts follow the ends like the goals do: after a change of ends team A's number appears
  // on the widget named for B.
  show_number_on_shirt(*team_widgets(true).lblShirt, match.teamA(), match.player());
  show_number_on_shirt(*team_widgets(false).lblShirt, match.teamB(), match.player());
  widgets_.btnGame.set_label(ui::phase_button_label(match_.phase()));
  widgets_.btnGame.set_sensitive(false);
  widgets_.btnMenu.set_sensitive(false);
  set_arrows_opacity(0);
  widgets_.imgFootball.set_opacity(1);
  widgets_.lblGoal.hide();
  // The answer of the turn before is cleared before the new count is drawn, so the two are never
  // on show together.
  end_answer_phase();
  draw_count();
  widgets_.tglHold.set_sensitive(true);
}

void MatchView::draw_vocable() {
  draw_turn_text();
  ui::announce(widgets_.lblVocabularyTop, match_.asked());
  // The hold button goes off before the answer button comes on: a turn offers one or the other.
  end_countdown_phase();
  widgets_.tglAnswer.set_sensitive(true);
  widgets_.btnGame.set_sensitive(true);
  // The focus follows set_sensitive because an insensitive button cannot take it.
  widgets_.btnGame.grab_focus();
  widgets_.btnMenu.set_sensitive(true);
  set_arrows_opacity(1);
}

void MatchView::draw_goal() {
  draw_scores();
  play_sound("crowd.wav");
  widgets_.btnGame.set_label(ui::phase_button_label(match_.phase()));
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
  // Ball and shirts go back to where a kick-off needs them, while the goal text stays until the
  // next draw or a break.
  hide_shirts();
}

// Half-time or the final whistle: no turn, the ball on the kick-off spot,
// and a screen over the pitch with the score and the class's words; its
// button starts the second half, or a new match. No wording picks a loser.
void MatchView::draw_break() {
  const core::Match& match = match_;
  // The phase tells the two breaks apart, so the match must have entered it before this runs.
  const bool full_time = match.phase() == core::Phase::full_time;
  play_sound("whistle.wav");
  widgets_.btnGame.set_label(ui::phase_button_label(match.phase()));
  set_arrows_opacity(0);
  clear_vocabulary();
  end_answer_phase();
  end_countdown_phase();
  pitch_.move_ball(false);
  hide_shirts();
  // A goal may have come just before the break, and its text would otherwise stay on the pitch
  // behind the screen.
  widgets_.lblGoal.hide();

  widgets_.lblBreakTitle.set_text(full_time ? _("Full time") : _("Half-time"));
  // The score as the board shows it, the team on the left first.
  const core::Team& left = match.left_team();
  const core::Team& right = match.right_team();
  // Left and right follow the ends, as the board does: three goals for Reds on the left and two
  // for Blues give "Reds  3 : 2  Blues".
  widgets_.lblBreakScore.set_text(core::fill("{}  {} : {}  {}", {left.name, std::to_string(left.score),
                                                               std::to_string(right.score), right.name}));
  std::string words;
  if (full_time) {
    // Full time praises and lists what was known; half-time lists what was missed. With nothing
    // missed at half-time the words stay empty and their label is hidden.
    const auto known = core::known_pairs(match.turns());
    words = _("Well played, both teams!");
    if (!known.empty())
      words += "\n" + core::fill(_("Words the class knew today: {}"), {ui::vocables_of(known)});
  } else if (const auto missed = core::missed_pairs(match.turns()); !missed.empty()) {
    words = core::fill(_("Words to practise: {}"), {ui::vocables_of(missed)});
  }
  widgets_.lblBreakWords.set_text(words);
  widgets_.lblBreakWords.set_visible(!words.empty());
  const core::AnsweredRun run =
      core::best_run(core::report_rows(match.turns(), match.teamA().name, match.teamB().name));
  // A single answer is no run, so the line shows from two in a row on. Its text is set either way
  // and simply stays unseen.
  widgets_.lblBreakRun.set_visible(run.turns > 1);
  widgets_.lblBreakRun.set_text(
      core::fill(_("Best run: {}, {} answers in a row"), {run.team, std::to_string(run.turns)}));
  widgets_.btnBreakNext.set_label(full_time ? _("New Game") : _("Second Half"));
  widgets_.revBreak.set_reveal_child(true);
  // With the focus on the button, the keyboard alone can go on from the break.
  widgets_.btnBreakNext.grab_focus();
  // The announcement is put together from the labels, so it has to come after they are filled:
  // "Half-time. Reds  3 : 2  Blues".
  ui::announce(widgets_.lblBreakTitle, widgets_.lblBreakTitle.get_text() + ". " + widgets_.lblBreakScore.get_text());
}

void MatchView::draw_left() {
  const std::string left = ui::left_text(match_);
  // An empty text hides the label altogether, so it takes no room in the header bar.
  widgets_.lblLeft.set_visible(!left.empty());
  widgets_.lblLeft.set_text(left);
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
      // Goals, score labels and colours all change sides, so the whole board is drawn again as for
      // a new match.
      draw_set_up();
      break;
    case core::Change::clock:
    case core::Change::ending:
      // These two have no drawing of their own; what they alter is covered by the lines after the
      // switch.
      break;
  }
  // Any change other than a break closes the break screen, so the single steps need not think of
  // it.
  if (change != core::Change::half_time && change != core::Change::full_time)
    widgets_.revBreak.set_reveal_child(false);
  draw_left();
  // The clock is followed after every change, since any of them may start or stop it; between
  // changes it calls draw_left.
  clock_.follow(match_);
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
  // The turn's number needs both: text larger than designed, since the designed board has no
  // number, and a turn under way.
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
  // Two separate switches can silence the view, the user's preference and the platform's own
  // muting; either is enough.
  if (!preferences_.sound() || platform::sounds_muted()) return;
  platform::sound_player(Glib::build_filename(app::SOUNDS_DIR, file_name));
}

}  // namespace kicklex::game
